// The JNI entry points of libvorlap: the load hook and the renderer's natives. Each one only
// converts its arguments and hands over to the game host (Classes/RendererEntry.h).
#include "Classes/RendererEntry.h"
#include "engine/platform/JniHelper.h"

#include <jni.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

std::string toString(JNIEnv* env, jstring text) { return engine::JniHelper::jstring2string(env, text); }

// Touch lists arrive as parallel arrays; a short array ends the list where it ends.
std::vector<vorlap::TouchPoint> toTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    std::vector<vorlap::TouchPoint> touches;
    // A null array yields an empty list, because GetArrayLength must not be given null. The move
    // and cancel natives still call the renderer in that case, with no touches.
    if (!ids || !xs || !ys) return touches;
    jsize n = env->GetArrayLength(ids);
    // After both checks n is the shortest of the three lengths: 3 ids, 2 xs and 3 ys give n = 2,
    // and the third touch is dropped. This also keeps the region copies below in range for all
    // three arrays, so none of them raises an index exception.
    if (env->GetArrayLength(xs) < n) n = env->GetArrayLength(xs);
    if (env->GetArrayLength(ys) < n) n = env->GetArrayLength(ys);
    // The regions are copied into these vectors rather than pinned, so there is nothing to release
    // before returning.
    std::vector<jint> id(static_cast<size_t>(n));
    std::vector<jfloat> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    for (jsize i = 0; i < n; ++i) touches.push_back({id[static_cast<size_t>(i)], x[static_cast<size_t>(i)], y[static_cast<size_t>(i)]});
    return touches;
}

} // namespace

extern "C" {

// The VM runs this while loading the library, before the natives below can be called, so JniHelper
// has its VM by the time they convert strings. The returned number is the JNI version the library
// asks for; a VM that does not support it refuses the load.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved) {
    (void)reserved;
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// The VM finds this function by its exported name, which spells out the Java package, class and
// method. Renaming any of them on the Java side alone makes the first call fail with an
// UnsatisfiedLinkError. The jclass parameter means the Java method is static.
JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    vorlap::rendererInit(width, height);
}

JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    vorlap::rendererFrame();
}

JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    vorlap::rendererPause();
}

JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    vorlap::rendererResume();
}

JNIEXPORT jboolean JNICALL Java_com_vorlap_engine_EngineRenderer_nativeKeyDown(JNIEnv*, jclass, jint code) {
    return vorlap::rendererKeyDown(code) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                               jfloat y) {
    // Begin and end carry a single touch per call, so it is built in place; move and cancel carry
    // arrays and go through toTouches().
    vorlap::rendererTouchesBegin({id, x, y});
}

JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                              jfloatArray xs, jfloatArray ys) {
    vorlap::rendererTouchesMove(toTouches(env, ids, xs, ys));
}

JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                             jfloat y) {
    vorlap::rendererTouchesEnd({id, x, y});
}

JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
                                                                                jfloatArray xs, jfloatArray ys) {
    vorlap::rendererTouchesCancel(toTouches(env, ids, xs, ys));
}

JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring packageDir,
                                                                           jstring writableDir) {
    vorlap::hostSetPaths(toString(env, packageDir), toString(env, writableDir));
}

JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeSetVirtualClock(JNIEnv*, jclass, jboolean on) {
    vorlap::hostSetVirtualClock(on == JNI_TRUE);
}

JNIEXPORT jboolean JNICALL Java_com_vorlap_engine_EngineRenderer_nativeSaveScreen(JNIEnv* env, jclass, jstring path) {
    return vorlap::hostSaveScreen(toString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_vorlap_engine_EngineRenderer_nativeReadScreen(JNIEnv* env, jclass,
                                                                                jintArray pixels) {
    if (!pixels) return JNI_FALSE;
    // The length is taken before the critical region opens, since JNI calls are not allowed inside
    // it. Widening before the multiplication keeps the byte count out of jint arithmetic: 1280 x
    // 720 pixels give 921600 * 4 = 3686400 bytes.
    const std::size_t bytes = static_cast<std::size_t>(env->GetArrayLength(pixels)) * sizeof(jint);
    // GL writes into the array itself: the window's image shares it, so nothing is copied after
    // the read. Nothing in between calls into Java, as a critical region requires.
    void* memory = env->GetPrimitiveArrayCritical(pixels, nullptr);
    // Null means the VM could not provide the memory, so no critical region is open and nothing
    // has to be released.
    if (!memory) return JNI_FALSE;
    const bool read = vorlap::hostReadScreen(memory, bytes);
    // The region has to be closed on both outcomes. If the VM handed out a copy, mode 0 writes it
    // back to the Java array, while JNI_ABORT discards it after a failed read. If it handed out
    // the array itself, whatever was written stays in either case.
    env->ReleasePrimitiveArrayCritical(pixels, memory, read ? 0 : JNI_ABORT);
    return read ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_vorlap_engine_EngineRenderer_nativeLargestScreenSide(JNIEnv*, jclass) {
    return vorlap::hostLargestScreenSide();
}

JNIEXPORT jboolean JNICALL Java_com_vorlap_engine_EngineRenderer_nativeBootScriptFailed(JNIEnv*, jclass) {
    return vorlap::hostBootScriptFailed() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeRequestStop(JNIEnv*, jclass) {
    vorlap::hostRequestStop();
}

JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeShutdown(JNIEnv*, jclass) {
    vorlap::hostShutdown();
}

JNIEXPORT void JNICALL Java_com_vorlap_engine_EngineRenderer_nativeExitNow(JNIEnv* env, jclass, jint status,
                                                                          jstring line) {
    // The line is optional: null becomes an empty string here, so toString() is not called on it.
    vorlap::hostExitNow(status, line ? toString(env, line) : std::string());
}

} // extern "C"
