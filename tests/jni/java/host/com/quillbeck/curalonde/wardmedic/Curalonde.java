package com.quillbeck.curalonde.wardmedic;

// Stand-in for the host activity: records the placements it is asked to show.
public class Curalonde {
    private static final StringBuilder calls = new StringBuilder();

    public static synchronized void showChartBoostInterstital(String placement) {
        if (placement.equals("throw")) {
            throw new IllegalStateException("ad network unavailable");
        }
        calls.append(placement).append('\n');
    }

    public static synchronized String takeCalls() {
        String s = calls.toString();
        calls.setLength(0);
        return s;
    }
}
