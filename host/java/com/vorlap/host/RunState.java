package com.vorlap.host;

import com.vorlap.engine.EngineRenderer;

import sun.misc.Signal;

/**
 * The state of a run of the host and every way it ends, in one place. The main thread runs the
 * frame loop and owns the script host and the engine: only it ends them. Other threads (a
 * signal's handler, the window's) only ask it to stop.
 *
 * <pre>
 * state     meaning                                       transitions
 * LOADING   the library is not loaded yet                 loaded() -> RUNNING, or STOPPING stays
 *                                                         stop()   -> STOPPING
 *                                                         ended()  -> ENDED
 * RUNNING   the frame loop runs                           stop()   -> STOPPING
 *                                                         ended()  -> ENDED
 * STOPPING  asked to end: every script is stopped, and    ended()  -> ENDED
 *           the loop ends at its next frame boundary
 * ENDED     the main thread has ended the script host     (none: the main thread exits the JVM
 *           and the engine, or never started them          with exitStatus())
 * </pre>
 *
 * A stop by SIGINT, SIGTERM or SIGHUP gives the run the status 128 + the signal's number, and
 * the signal's handler thread is the watchdog of the exit: when the process is still there
 * {@link #EXIT_WAIT_MILLIS} after the first signal (the main thread stuck in a write to a pipe
 * nobody reads, say), it ends the process at once from native code with that status. No exit
 * handler then runs beside a live main thread, and nothing on that path waits for output: its
 * one line is written only if that cannot block. Nothing else here writes output; the main
 * thread says why it stopped at the frame boundary.
 *
 * The library keeps two rules of its own under these states: the stop of every script (set on
 * entering STOPPING, for the rest of the process), and an exit on another thread while the
 * script engine is alive ending the process at once (a backstop that the paths here never
 * reach: each exit of the JVM happens in ENDED, or is the watchdog's).
 */
final class RunState {
    enum State { LOADING, RUNNING, STOPPING, ENDED }

    /** How long the exit of a signalled run may take before the process ends at once. */
    static final long EXIT_WAIT_MILLIS = 10_000;

    private State state = State.LOADING;
    /** Set on leaving LOADING: from then on the library's natives can be called. */
    private boolean libraryLoaded;
    /** Why a stop that came from no signal was asked, said at the frame boundary; null for none. */
    private String reason;
    /** 128 + the number of the first signal that stopped the run; 0 when none did. */
    private int signalStatus;
    /** When the watchdog ends the process (System.currentTimeMillis); set by the first signal. */
    private long exitDeadline;

    /**
     * Has SIGINT, SIGTERM and SIGHUP stop the run. A signal the JVM was started with ignored stays
     * ignored (a non-interactive shell's {@code &} leaves SIGINT so), and under -Xrs the JVM keeps
     * its hands off them all.
     */
    void handleSignals() {
        for (String name : new String[] {"INT", "TERM", "HUP"}) {
            try {
                Signal.handle(new Signal(name), signal -> onSignal(128 + signal.getNumber()));
            } catch (IllegalArgumentException refused) {
                // -Xrs: the signal keeps its default action.
            }
        }
    }

    synchronized State state() {
        return state;
    }

    /** True once the library's natives can be called. */
    synchronized boolean libraryLoaded() {
        return libraryLoaded;
    }

    /** LOADING -> RUNNING; a stop asked while loading is passed on to the library now. */
    synchronized void loaded() {
        libraryLoaded = true;
        if (state == State.LOADING) {
            state = State.RUNNING;
        } else if (state == State.STOPPING) {
            EngineRenderer.nativeRequestStop();
        }
    }

    /** Any thread: LOADING or RUNNING -> STOPPING. {@code why} is said at the frame boundary. */
    synchronized void stop(String why) {
        if (state == State.STOPPING || state == State.ENDED) return;
        state = State.STOPPING;
        reason = why;
        if (libraryLoaded) EngineRenderer.nativeRequestStop();
    }

    /** True once the run was asked to end. */
    synchronized boolean stopping() {
        return state == State.STOPPING;
    }

    /** Why a stop from no signal was asked, once (the frame loop says it); null otherwise. */
    synchronized String takeReason() {
        String why = reason;
        reason = null;
        return why;
    }

    /** The main thread, once the script host and the engine are ended (or were never started). */
    synchronized void ended() {
        state = State.ENDED;
    }

    /** The status the JVM exits with: a signal's when one stopped the run, else the run's own. */
    synchronized int exitStatus(int runStatus) {
        return signalStatus != 0 ? signalStatus : runStatus;
    }

    /** A signal's handler thread: stops the run, then watches that the process ends in time. */
    private void onSignal(int status) {
        long deadline;
        synchronized (this) {
            if (signalStatus == 0) {
                signalStatus = status;
                exitDeadline = System.currentTimeMillis() + EXIT_WAIT_MILLIS;
            }
            stop(null);
            deadline = exitDeadline;
            status = signalStatus;
        }
        // A later signal waits for the same deadline: it changes nothing of the first one's end.
        for (long left; (left = deadline - System.currentTimeMillis()) > 0; ) {
            try {
                Thread.sleep(left);
            } catch (InterruptedException e) {
                // Keep watching: this thread is what ends a stuck run.
            }
        }
        exitNow(status, state() == State.ENDED ? "vorlap-host: the run ended but its exit did not finish in time; ending at once"
                                               : "vorlap-host: the frame loop did not stop in time; ending at once");
    }

    /** Ends the process at once: natively, so that no exit handler of the library runs. */
    private void exitNow(int status, String line) {
        synchronized (this) {
            if (libraryLoaded) EngineRenderer.nativeExitNow(status, line);
        }
        // The library never loaded: the JVM's halt runs no hook, and nothing of ours is alive.
        Runtime.getRuntime().halt(status);
    }
}
