package com.vorlap.host;

import java.io.File;
import java.util.ArrayList;
import java.util.List;
import java.util.TreeMap;

/** The desktop host's command line. Frame numbers count from 1, the first frame drawn. */
final class HostOptions {
    int width = 1280;
    int height = 720;
    /** Frames to run on the virtual clock; 0 runs in real time until the process is stopped. */
    int frames = 0;
    String packageDir;
    String writableDir;
    final TreeMap<Integer, List<String>> screenshots = new TreeMap<>();
    final TreeMap<Integer, List<Integer>> keys = new TreeMap<>();
    final TreeMap<Integer, List<float[]>> touches = new TreeMap<>();
    final List<Integer> pauseAt = new ArrayList<>();
    final List<Integer> resumeAt = new ArrayList<>();

    static final String USAGE = String.join("\n",
        "usage: vorlap-host --package DIR [--writable DIR] [options]",
        "  --size WxH            surface size in pixels (default 1280x720)",
        "  --frames N            run N frames on the virtual clock, then exit",
        "  --screenshot N:FILE   save what the screen shows after frame N as a PNG",
        "  --pause-at N          enter the background before frame N",
        "  --resume-at N         return to the foreground before frame N",
        "  --key N:CODE          press the Android key CODE before frame N",
        "  --touch N:X,Y         tap at pixel (X, Y) before frame N",
        "  --share-result ok|refuse, --ad-result ok|refuse   how the platform services answer");

    static HostOptions parse(String[] args) {
        HostOptions o = new HostOptions();
        for (int i = 0; i < args.length; i++) {
            String flag = args[i];
            if (flag.equals("--help") || flag.equals("-h")) throw new IllegalArgumentException("");
            if (i + 1 >= args.length) throw new IllegalArgumentException("missing value after " + flag);
            String value = args[++i];
            switch (flag) {
                case "--size": {
                    String[] wh = value.split("x");
                    if (wh.length != 2) throw new IllegalArgumentException("--size wants WxH, got " + value);
                    o.width = positive(wh[0], flag);
                    o.height = positive(wh[1], flag);
                    break;
                }
                case "--frames": o.frames = positive(value, flag); break;
                case "--package": o.packageDir = absolute(value); break;
                case "--writable": o.writableDir = absolute(value); break;
                case "--screenshot": {
                    int colon = value.indexOf(':');
                    if (colon <= 0 || colon == value.length() - 1)
                        throw new IllegalArgumentException("--screenshot wants N:FILE, got " + value);
                    add(o.screenshots, positive(value.substring(0, colon), flag), absolute(value.substring(colon + 1)));
                    break;
                }
                case "--pause-at": o.pauseAt.add(positive(value, flag)); break;
                case "--resume-at": o.resumeAt.add(positive(value, flag)); break;
                case "--key": {
                    String[] parts = value.split(":");
                    if (parts.length != 2) throw new IllegalArgumentException("--key wants N:CODE, got " + value);
                    add(o.keys, positive(parts[0], flag), integer(parts[1], flag));
                    break;
                }
                case "--touch": {
                    String[] parts = value.split("[:,]");
                    if (parts.length != 3) throw new IllegalArgumentException("--touch wants N:X,Y, got " + value);
                    add(o.touches, positive(parts[0], flag),
                        new float[] {number(parts[1], flag), number(parts[2], flag)});
                    break;
                }
                case "--share-result": System.setProperty("vorlap.share.result", choice(value, flag)); break;
                case "--ad-result": System.setProperty("vorlap.ad.result", choice(value, flag)); break;
                default: throw new IllegalArgumentException("unknown option " + flag);
            }
        }
        if (o.packageDir == null) throw new IllegalArgumentException("--package is required");
        if (o.writableDir == null) {
            File parent = new File(o.packageDir).getParentFile();
            o.writableDir = new File(parent != null ? parent : new File(o.packageDir), "writable").getPath();
        }
        return o;
    }

    /**
     * A path of the command line as the caller meant it: relative to the folder the host was
     * started in (the library later works in the writable folder).
     */
    static String absolute(String path) {
        return new File(path).getAbsoluteFile().toPath().normalize().toString();
    }

    private static <T> void add(TreeMap<Integer, List<T>> map, int frame, T value) {
        map.computeIfAbsent(frame, k -> new ArrayList<>()).add(value);
    }

    private static int integer(String text, String flag) {
        try {
            return Integer.parseInt(text.trim());
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException(flag + " wants a whole number, got " + text);
        }
    }

    private static int positive(String text, String flag) {
        int n = integer(text, flag);
        if (n <= 0) throw new IllegalArgumentException(flag + " wants a number above 0, got " + text);
        return n;
    }

    private static float number(String text, String flag) {
        try {
            return Float.parseFloat(text.trim());
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException(flag + " wants a number, got " + text);
        }
    }

    private static String choice(String value, String flag) {
        if (!value.equals("ok") && !value.equals("refuse"))
            throw new IllegalArgumentException(flag + " wants ok or refuse, got " + value);
        return value;
    }
}
