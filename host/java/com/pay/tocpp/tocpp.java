package com.pay.tocpp;

import java.util.ArrayList;
import java.util.List;

/**
 * The platform's analytics service as the desktop host plays it: each event prints one line on
 * standard output and is kept in a list that a test can read ({@link #takeEvents}).
 */
public final class tocpp {
    private static final List<String> events = new ArrayList<>();

    private tocpp() {}

    public static void logEvent(String name, String value) {
        String event = q(name) + ", " + q(value);
        System.out.println("tocpp: logEvent(" + event + ")");
        synchronized (events) {
            events.add(event);
        }
    }

    /** The events logged since the last time, one per line, and forgets them. */
    public static String takeEvents() {
        synchronized (events) {
            String all = String.join("\n", events);
            events.clear();
            return all;
        }
    }

    private static String q(String text) {
        return text == null ? "null" : "\"" + text + "\"";
    }
}
