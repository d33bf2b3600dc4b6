package org.wardmedic.engine;

// Stand-in for the engine's host activity: records the links it is asked to open.
public class EngineActivity {
    private static final StringBuilder calls = new StringBuilder();

    public static synchronized void openURL(String link) {
        calls.append(link).append('\n');
    }

    public static synchronized String takeCalls() {
        String s = calls.toString();
        calls.setLength(0);
        return s;
    }
}
