#pragma once

#include <jni.h>

namespace engine {

// What a static-method lookup gives: usable only on the thread that asked. The class is a local
// reference, which the caller deletes (`release`) once the call is made.
struct JniMethodInfo {
    // The JNI environment of the thread that made the lookup.
    JNIEnv* env = nullptr;
    // Local reference to the class; null after a failed lookup.
    jclass classID = nullptr;
    // The static method; null after a failed lookup.
    jmethodID methodID = nullptr;

    // Deletes the class's local reference (once; later calls do nothing).
    void release();
};

} // namespace engine
