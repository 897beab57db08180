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

    /** The run's state and every way it ends. */
    private static final RunState runState = new RunState();
    /** The desktop window with --window, once it is open; only the main thread sets it. */
    private static HostWindow window;

    public static void main(String[] args) {
        HostOptions options;
        try {
            options = HostOptions.parse(args);
        } catch (IllegalArgumentException e) {
            System.err.println(HostOptions.refusal(e.getMessage()));
            System.exit(HostOptions.REFUSED);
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
        if (options.window) {
            // Only a window that can be opened at all is checked here; it opens once init has told
            // whether --size fits GL, so that a size too large is refused as such.
            String why = HostWindow.whyNoWindow();
            if (why == null) why = whyNoWindowOn(HostWindow::reachDisplay);
            if (why != null) {
                System.err.println("vorlap-host: " + why);
                System.exit(1);
            }
        }

        // SIGINT, SIGTERM and SIGHUP stop the run from here on (RunState says how it ends).
        runState.handleSignals();
        int status = 1;
        boolean stopped = false;
        try {
            System.loadLibrary("vorlap");
            runState.loaded();
            status = run(options);
        } finally {
            stopped = runState.stopping();
            if (runState.libraryLoaded()) {
                EngineRenderer.nativeShutdown();
                if (stopped) System.out.println("host: script host and engine shut down");
            }
            runState.ended();
        }
        if (window != null) window.close();
        if (!stopped && status != HostOptions.REFUSED)
            System.out.println("host: done after " + options.frames + (options.frames == 1 ? " frame" : " frames"));
        System.exit(runState.exitStatus(status));
    }

    /** A step towards the window that throws when the window cannot be had. */
    private interface WindowStep {
        void run() throws Exception;
    }

    /** Why {@code step} failed, in the host's words; null when it succeeded. */
    private static String whyNoWindowOn(WindowStep step) {
        try {
            step.run();
            return null;
        } catch (Exception | LinkageError | java.awt.AWTError e) {
            Throwable cause = e instanceof InvocationTargetException && e.getCause() != null ? e.getCause() : e;
            return cause instanceof LinkageError
                ? "--window needs a window toolkit, and this Java has none (install the full JDK, default-jdk): " + cause
                : "--window cannot open a window on display " + System.getenv("DISPLAY") + ": " + cause;
        }
    }

    /** Runs the frames; the exit status when they all ran, also when a stop ended them early. */
    private static int run(HostOptions options) {
        EngineRenderer.nativeSetPaths(options.packageDir, options.writableDir);
        EngineRenderer.nativeSetVirtualClock(options.frames > 0);
        EngineRenderer.nativeInit(options.width, options.height);
        // GL's limit is known only now that init has made the context: a larger --size has no
        // screen, so it is refused like any other bad option, before the first frame.
        int largest = EngineRenderer.nativeLargestScreenSide();
        if (largest > 0 && (options.width > largest || options.height > largest)) {
            System.err.println(HostOptions.refusal("--size " + options.width + "x" + options.height
                                                   + " is larger than the GL limit of " + largest + " pixels a side"));
            return HostOptions.REFUSED;
        }
        if (options.window) {
            String why = whyNoWindowOn(() -> window = HostWindow.open(options.width, options.height,
                                                                       () -> runState.stop("the window was closed")));
            if (why != null) {
                System.err.println("vorlap-host: " + why);
                return 1;
            }
        }
        if (options.frames == 0)
            System.out.println("host: running in real time at 60 frames a second; Ctrl-C"
                               + (window != null ? " or closing the window" : "") + " ends it");

        int failures = 0;
        boolean paused = false;
        long next = System.nanoTime();
        for (int frame = 1; options.frames == 0 || frame <= options.frames; frame++) {
            if (runState.stopping()) {
                String why = runState.takeReason();
                if (why != null) System.out.println("host: " + why + "; ending the run");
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
        if (EngineRenderer.nativeBootScriptFailed()) {
            System.out.println("host: the boot script failed (the reason is above)");
            failures++;
        }
        return failures == 0 ? 0 : 1;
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
