package org.wardmedic.engine;

// An older host activity: openURL exists but takes no string.
public class EngineActivity {
    private static int calls = 0;

    public static synchronized void openURL(int ignored) {
        calls++;
    }

    public static synchronized String takeCalls() {
        return Integer.toString(calls);
    }
}
