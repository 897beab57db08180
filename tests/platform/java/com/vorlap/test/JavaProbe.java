package com.vorlap.test;

/** Static methods whose answers the Java-call utility's tests know in advance. */
public final class JavaProbe {
    private JavaProbe() {}

    public static String nullText() { return null; }

    public static String echo(String text) { return text; }

    public static int twice(int value) { return 2 * value; }

    public static int fail(int value) { throw new IllegalStateException("probe refused " + value); }

    /** Live threads of the VM, native threads attached to it included. */
    public static int liveThreads() { return Thread.getAllStackTraces().size(); }
}
