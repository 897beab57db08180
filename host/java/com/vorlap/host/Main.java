package com.vorlap.host;

import com.vorlap.engine.EngineRenderer;

import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.util.List;

/**
 * The desktop host: it plays the platform's part. It loads libvorlap the way the game's Java side
 * does (so the JVM itself calls JNI_OnLoad), creates the surface, and drives the renderer's
 * natives frame by frame; events given on the command line arrive before the frame they name.
 */
public final class Main {
    private static final long FRAME_NANOS = 1_000_000_000L / 60;

    /** How long the JVM's exit waits for the render thread to end the engine. */
    private static final long TEARDOWN_WAIT_MILLIS = 10_000;

    /** Set when the run is to end early (Ctrl-C, SIGTERM, the window closed); read at each frame boundary. */
    private static volatile boolean stopRequested;
    /** Set when the JVM is exiting already (a signal): the host then only ends the engine. */
    private static volatile boolean jvmExiting;
    private static volatile boolean nativesLoaded;
    private static final Object endLock = new Object();
    /** True once the render thread has ended the script host and the engine; guarded by endLock. */
    private static boolean ended;

    public static void main(String[] args) {
        HostOptions options;
        try {
            options = HostOptions.parse(args);
        } catch (IllegalArgumentException e) {
            System.err.println("vorlap-host: " + e.getMessage() + " (--help lists the options)");
            System.exit(2);
            return;
        }
        if (options.help) {
            System.out.print(HostOptions.usage());
            System.exit(0);
        }
        File writable = new File(options.writableDir);
        if (!writable.isDirectory() && !writable.mkdirs()) {
            System.err.println("vorlap-host: cannot create the writable folder " + writable);
            System.exit(1);
        }
        if (!WritableFolder.claim(writable)) System.exit(1);
        if (!new File(options.packageDir).isDirectory()) {
            System.err.println("vorlap-host: the package folder " + options.packageDir + " does not exist");
            System.exit(1);
        }
        HostWindow window = null;
        if (options.window) {
            String why = HostWindow.whyNoWindow();
            if (why == null) {
                try {
                    window = HostWindow.open(options.width, options.height, () -> requestStop("the window was closed"));
                } catch (Exception | LinkageError | java.awt.AWTError e) {
                    Throwable cause = e instanceof InvocationTargetException && e.getCause() != null ? e.getCause() : e;
                    why = cause instanceof LinkageError
                        ? "--window needs a window toolkit, and this Java has none (install the full JDK, default-jdk): " + cause
                        : "--window cannot open a window on display " + System.getenv("DISPLAY") + ": " + cause;
                }
            }
            if (why != null) {
                System.err.println("vorlap-host: " + why);
                System.exit(1);
            }
        }

        // The JVM ends on SIGINT and SIGTERM by running its shutdown hooks on a thread of its own,
        // then exits with 130 or 143. The script host and the engine belong to this thread, so the
        // hook only asks the frame loop to stop and waits until this thread has ended them.
        Runtime.getRuntime().addShutdownHook(new Thread(Main::stopAndAwaitTeardown, "vorlap-host-stop"));
        int status = 1;
        try {
            System.loadLibrary("vorlap");
            nativesLoaded = true;
            if (stopRequested) EngineRenderer.nativeRequestStop();
            status = run(options, window);
        } finally {
            if (nativesLoaded) {
                EngineRenderer.nativeShutdown();
                if (stopRequested) System.out.println("host: script host and engine shut down");
            }
            synchronized (endLock) {
                ended = true;
                endLock.notifyAll();
            }
        }
        // Stopped by a signal: the JVM is exiting already, with the signal's status.
        if (jvmExiting) return;
        if (window != null) window.close();
        if (!stopRequested) System.out.println("host: done after " + options.frames + " frames");
        System.exit(status);
    }

    /** Runs the frames; the exit status when they all ran, also when a stop ended them early. */
    private static int run(HostOptions options, HostWindow window) {
        EngineRenderer.nativeSetPaths(options.packageDir, options.writableDir);
        EngineRenderer.nativeSetVirtualClock(options.frames > 0);
        EngineRenderer.nativeInit(options.width, options.height);
        if (options.frames == 0)
            System.out.println("host: running in real time at 60 frames a second; Ctrl-C"
                               + (window != null ? " or closing the window" : "") + " ends it");

        int failures = 0;
        boolean paused = false;
        long next = System.nanoTime();
        for (int frame = 1; options.frames == 0 || frame <= options.frames; frame++) {
            if (stopRequested) {
                System.out.println("host: asked to end; stopping before frame " + frame);
                break;
            }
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
            if (window != null) window.deliverInput(frame);
            for (float[] xy : options.touches.getOrDefault(frame, List.of())) {
                System.out.println("host: frame " + frame + ": tap " + xy[0] + "," + xy[1]);
                EngineRenderer.nativeTouchesBegin(0, xy[0], xy[1]);
                EngineRenderer.nativeTouchesEnd(0, xy[0], xy[1]);
            }
            // A paused platform stops calling the renderer, as a paused GL surface does.
            if (!paused) {
                EngineRenderer.nativeRender();
                if (window != null) window.showScreen();
            }
            for (String file : options.screenshots.getOrDefault(frame, List.of())) {
                boolean saved = EngineRenderer.nativeSaveScreen(file);
                System.out.println("host: frame " + frame + ": screenshot " + file + (saved ? "" : " FAILED"));
                if (!saved) failures++;
            }
            // A window shows the frames at their pace, on the virtual clock too.
            if (options.frames == 0 || window != null) next = sleepUntil(next + FRAME_NANOS);
        }
        return failures == 0 ? 0 : 1;
    }

    /** Any thread: stops the scripts now and the frame loop at its next frame boundary. */
    private static void requestStop(String why) {
        if (!stopRequested) System.out.println("host: " + why + "; ending the run");
        stopRequested = true;
        if (nativesLoaded) EngineRenderer.nativeRequestStop();
    }

    /** The shutdown hook: stops the scripts and the frame loop, then waits for the teardown. */
    private static void stopAndAwaitTeardown() {
        synchronized (endLock) {
            if (ended) return;
        }
        jvmExiting = true;
        stopRequested = true;
        if (nativesLoaded) EngineRenderer.nativeRequestStop();
        long deadline = System.currentTimeMillis() + TEARDOWN_WAIT_MILLIS;
        synchronized (endLock) {
            while (!ended) {
                long left = deadline - System.currentTimeMillis();
                if (left <= 0) {
                    // The library then ends the process at once rather than touch the live engine.
                    System.err.println("vorlap-host: the frame loop did not stop in time");
                    return;
                }
                try {
                    endLock.wait(left);
                } catch (InterruptedException e) {
                    // Keep waiting: the JVM's exit must not overtake the teardown.
                }
            }
        }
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
