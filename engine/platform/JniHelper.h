#pragma once

#include "engine/platform/JniMethodInfo.h"

#include <jni.h>

#include <string>

namespace engine {

// The engine's Java-call utility. It holds the Java VM that the library's load hook hands over,
// gives each thread its JNI environment and finds static Java methods by name. Every function may
// be called from any thread.
//
// Classes and method ids that were found are kept (the class as a global reference), so a thread
// that the VM did not start, whose class loader may not see the game's classes, still reaches them
// once any thread found them. A lookup that failed is tried again next time.
class JniHelper {
public:
    // Stores the VM; a different VM than before drops what was kept of the old one.
    static void setJavaVM(JavaVM* vm);
    // The VM set by the load hook; null before.
    static JavaVM* getJavaVM();

    // The calling thread's environment. A thread not yet known to the VM is attached, and detached
    // again when it ends. Null when no VM is set or attaching failed.
    static JNIEnv* getEnv();

    // Finds the static method `methodName` with `signature` in the class `className` (slashes, as
    // "com/sdk/sns_bridge"). On success fills `info` and returns true. On failure (no VM, no such
    // class or method) returns false, leaves no Java exception pending and fills nothing.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // The Java string as UTF-8 text, every character whole: one outside the BMP as its four
    // bytes, U+0000 as a NUL byte within the text, a surrogate without its partner as U+FFFD. A
    // null string (or no VM) gives "".
    static std::string jstring2string(jstring text);
    static std::string jstring2string(JNIEnv* env, jstring text);

    // A new Java string (local reference) from NUL-terminated UTF-8 text, every character whole;
    // bytes that are not well-formed UTF-8 become U+FFFD (see Utf16Text.h). Null text gives the
    // empty Java string. Null only when the VM could not make it (the exception is then logged and
    // cleared).
    static jstring newStringUTF(JNIEnv* env, const char* text);

    // When a Java exception is pending: clears it, logs it with `context` (which call raised it)
    // and returns true. Returns false when none is pending.
    static bool checkException(JNIEnv* env, const char* context);
};

} // namespace engine
