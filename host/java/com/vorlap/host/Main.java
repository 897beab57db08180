package com.vorlap.host;

import com.vorlap.engine.EngineRenderer;

import java.io.File;
import java.util.List;

/**
 * The desktop host: it plays the platform's part. It loads libvorlap the way the game's Java side
 * does (so the JVM itself calls JNI_OnLoad), creates the surface, and drives the renderer's
 * natives frame by frame; events given on the command line arrive before the frame they name.
 */
public final class Main {
    private static final long FRAME_NANOS = 1_000_000_000L / 60;

    public static void main(String[] args) {
        HostOptions options;
        try {
            options = HostOptions.parse(args);
        } catch (IllegalArgumentException e) {
            if (!e.getMessage().isEmpty()) System.err.println("vorlap-host: " + e.getMessage());
            System.err.println(HostOptions.USAGE);
            System.exit(2);
            return;
        }
        File writable = new File(options.writableDir);
        if (!writable.isDirectory() && !writable.mkdirs()) {
            System.err.println("vorlap-host: cannot create the writable folder " + writable);
            System.exit(1);
        }
        if (!new File(options.packageDir).isDirectory()) {
            System.err.println("vorlap-host: no package folder " + options.packageDir);
            System.exit(1);
        }

        System.loadLibrary("vorlap");
        EngineRenderer.nativeSetPaths(absolute(options.packageDir), absolute(options.writableDir));
        EngineRenderer.nativeSetVirtualClock(options.frames > 0);
        EngineRenderer.nativeInit(options.width, options.height);
        if (options.frames == 0) System.out.println("host: running in real time at 60 frames a second; Ctrl-C ends it");

        int failures = 0;
        boolean paused = false;
        long next = System.nanoTime();
        for (int frame = 1; options.frames == 0 || frame <= options.frames; frame++) {
            if (options.pauseAt.contains(frame) && !paused) {
                System.out.println("host: frame " + frame + ": pause");
                EngineRenderer.nativeOnPause();
                paused = true;
            }
            if (options.resumeAt.contains(frame) && paused) {
                System.out.println("host: frame " + frame + ": resume");
                EngineRenderer.nativeOnResume();
                paused = false;
            }
            for (int code : options.keys.getOrDefault(frame, List.of())) {
                boolean taken = EngineRenderer.nativeKeyDown(code);
                System.out.println("host: frame " + frame + ": key " + code + (taken ? " taken" : " not taken"));
            }
            for (float[] xy : options.touches.getOrDefault(frame, List.of())) {
                System.out.println("host: frame " + frame + ": tap " + xy[0] + "," + xy[1]);
                EngineRenderer.nativeTouchesBegin(0, xy[0], xy[1]);
                EngineRenderer.nativeTouchesEnd(0, xy[0], xy[1]);
            }
            // A paused platform stops calling the renderer, as a paused GL surface does.
            if (!paused) EngineRenderer.nativeRender();
            for (String file : options.screenshots.getOrDefault(frame, List.of())) {
                boolean saved = EngineRenderer.nativeSaveScreen(absolute(file));
                System.out.println("host: frame " + frame + ": screenshot " + file + (saved ? "" : " FAILED"));
                if (!saved) failures++;
            }
            if (options.frames == 0) next = sleepUntil(next + FRAME_NANOS);
        }
        EngineRenderer.nativeShutdown();
        System.out.println("host: done after " + options.frames + " frames");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static String absolute(String path) {
        return new File(path).getAbsolutePath();
    }

    private static long sleepUntil(long deadline) {
        long wait = deadline - System.nanoTime();
        if (wait > 0) {
            try {
                Thread.sleep(wait / 1_000_000, (int) (wait % 1_000_000));
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
        return Math.max(deadline, System.nanoTime() - FRAME_NANOS);
    }
}
