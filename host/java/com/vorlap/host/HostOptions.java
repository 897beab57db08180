package com.vorlap.host;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Collection;
import java.util.Set;
import java.util.List;
import java.util.TreeMap;

/** The desktop host's command line. Frame numbers count from 1, the first frame drawn. */
final class HostOptions {
    /** The exit status of a command line the host refuses. */
    static final int REFUSED = 2;

    /** The one line that says why the host refuses its command line. */
    static String refusal(String why) {
        return "vorlap-host: " + why + " (--help lists the options)";
    }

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

    /** Show the screen in a desktop window. */
    boolean window;
    /** True when --help was given: print {@link #usage} and do nothing else. */
    boolean help;

    /** The usage text, as ./run.sh --help prints it too. */
    static String usage() {
        try (InputStream in = HostOptions.class.getResourceAsStream("usage.txt")) {
            if (in == null) return "usage: vorlap-host --package DIR [options]\n";
            return new String(in.readAllBytes(), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "usage: vorlap-host --package DIR [options]\n";
        }
    }

    static HostOptions parse(String[] args) {
        HostOptions o = new HostOptions();
        for (int i = 0; i < args.length; i++) {
            String flag = args[i];
            if (flag.equals("--help") || flag.equals("-h")) {
                o.help = true;
                return o;
            }
            if (flag.equals("--window")) {
                o.window = true;
                continue;
            }
            if (!KNOWN.contains(flag)) throw new IllegalArgumentException("unknown option " + flag);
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
        if (o.frames > 0) {
            // An event after the last frame would never happen: say so rather than skip it.
            beyond(o.frames, "--screenshot", o.screenshots.keySet());
            beyond(o.frames, "--key", o.keys.keySet());
            beyond(o.frames, "--touch", o.touches.keySet());
            beyond(o.frames, "--pause-at", o.pauseAt);
            beyond(o.frames, "--resume-at", o.resumeAt);
        }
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

    private static final Set<String> KNOWN = Set.of("--size", "--frames", "--package", "--writable",
        "--screenshot", "--pause-at", "--resume-at", "--key", "--touch", "--share-result", "--ad-result");

    private static void beyond(int frames, String flag, Collection<Integer> at) {
        for (int frame : at) {
            if (frame > frames)
                throw new IllegalArgumentException(flag + " at frame " + frame + " is beyond --frames " + frames);
        }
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
