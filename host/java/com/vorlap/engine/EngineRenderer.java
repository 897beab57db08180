package com.vorlap.engine;

/**
 * The renderer's natives of libvorlap, as the platform's GL renderer calls them: one init with the
 * surface size, one frame callback per frame, pause and resume, keys and touches. The natives
 * after the touches exist for the desktop host only: where the package and the writable folder
 * are, the virtual clock, the screen saved and read back, GL's largest surface, whether the boot
 * script failed, and the end of the run.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    /** True when the key is one of the game's eight and was dispatched. */
    public static native boolean nativeKeyDown(int androidKeyCode);
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    public static native void nativeSetPaths(String packageDir, String writableDir);
    /** With the virtual clock every frame advances time by exactly the frame interval. */
    public static native void nativeSetVirtualClock(boolean virtualClock);
    /** Saves the screen as it stands after the last frame; false when it could not. */
    public static native boolean nativeSaveScreen(String pngPath);
    /**
     * Reads what the screen shows into {@code pixels} as GL keeps it: the bottom row first, and
     * each element one pixel's red, green, blue and alpha bytes in memory order (0xAABBGGRR on a
     * little-endian machine). False when there is no screen or the array is not width × height long.
     */
    public static native boolean nativeReadScreen(int[] pixels);
    /**
     * After the first init, the longest side of a surface that GL can give a screen; 0 when init
     * made no GL context.
     */
    public static native int nativeLargestScreenSide();
    /** True once the boot script was missing or unreadable, did not compile, or threw. */
    public static native boolean nativeBootScriptFailed();
    /** Stops every script from now on, a running one too; callable from any thread. */
    public static native void nativeRequestStop();
    /** Ends the script host and the engine before the process exits, on the render thread. */
    public static native void nativeShutdown();
    /**
     * Ends the process at once with {@code status}, from any thread, running no exit handler;
     * {@code line} goes to standard error only if that cannot wait. For a render thread that has
     * not ended in time.
     */
    public static native void nativeExitNow(int status, String line);
}
