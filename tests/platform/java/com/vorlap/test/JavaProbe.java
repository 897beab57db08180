package com.vorlap.test;

/** Static methods whose answers the Java-call utility's tests know in advance. */
public final class JavaProbe {
    private JavaProbe() {}

    public static String nullText() { return null; }

    public static String echo(String text) { return text; }

    public static int twice(int value) { return 2 * value; }

    /** The text's UTF-16 units in lower-case hexadecimal, separated by spaces: what Java holds. */
    public static String units(String text) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < text.length(); ++i) {
            if (i > 0) out.append(' ');
            out.append(Integer.toHexString(text.charAt(i)));
        }
        return out.toString();
    }

    /** The text made of the given UTF-16 units (hexadecimal, separated by spaces). */
    public static String fromUnits(String hex) {
        StringBuilder out = new StringBuilder();
        for (String unit : hex.trim().split(" +")) {
            if (!unit.isEmpty()) out.append((char) Integer.parseInt(unit, 16));
        }
        return out.toString();
    }

    public static int fail(int value) { throw new IllegalStateException("probe refused " + value); }

    /** Live threads of the VM, native threads attached to it included. */
    public static int liveThreads() { return Thread.getAllStackTraces().size(); }
}
