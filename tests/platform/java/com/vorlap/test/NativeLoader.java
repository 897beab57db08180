package com.vorlap.test;

/**
 * Binds the natives that a test program defines itself: loading the program's own built-in library
 * by name makes the VM look the natives of this class loader's classes up in the program, by
 * their exported names, as it does in libvorlap.
 */
public final class NativeLoader {
    private NativeLoader() {}

    public static void load(String builtInLibrary) { System.loadLibrary(builtInLibrary); }
}
