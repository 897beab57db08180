/*
 * Starts a Java VM inside the test process and gives tests short calls into static Java methods.
 * SetUp creates the VM and hands it to the engine's JNI helper. The call functions then take the
 * calling thread's environment, look up class and method afresh, make the call and turn a missing
 * method or a Java exception into a test failure. They need SetUp to have run and a thread already
 * attached to the VM. They delete the local references they make, as no returning Java frame would
 * do it.
 */
#include "tests/platform/JvmTestEnvironment.h"

#include "engine/platform/JniHelper.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vorlap::test {

namespace {

JavaVM* g_vm = nullptr;

// Fails the current test when a Java exception is pending, clearing it.
void expectNoException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return;
    // Prints the Java stack trace to stderr, which the failure message doesn't contain. The
    // exception must then be gone before the caller makes further JNI calls.
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what;
}

// The static method, or null after a test failure.
jmethodID staticMethod(JNIEnv* env, const char* className, const char* methodName, const char* signature,
                       jclass* classOut) {
    // With no Java caller on the stack, FindClass searches through the system class loader and so
    // finds what the class path option names. The class is handed out only on success, and the
    // caller then owns that local reference.
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        ADD_FAILURE() << "no class " << className << " on the test class path";
        return nullptr;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        ADD_FAILURE() << "no method " << className << "." << methodName << signature;
        return nullptr;
    }
    *classOut = cls;
    return method;
}

} // namespace

// A failure in a global environment would only mark the tests skipped; without a VM none of them
// means anything, so the program stops with a failure instead.
[[noreturn]] static void stop(const char* why) {
    std::fprintf(stderr, "JvmTestEnvironment: %s\n", why);
    std::exit(1);
}

void JvmTestEnvironment::SetUp() {
    // Google Test can set an environment up again when tests are repeated, and a second VM can't
    // be created in the same process.
    if (g_vm) return;
    const char* classPath = std::getenv("VORLAP_TEST_CLASSPATH");
    if (!classPath) stop("VORLAP_TEST_CLASSPATH is not set (ctest sets it)");
    // The option struct keeps a bare pointer into this string, so it must stay alive and unchanged
    // until the VM has been created.
    std::string classPathOption = std::string("-Djava.class.path=") + classPath;
    std::vector<JavaVMOption> options(2);
    options[0].optionString = const_cast<char*>(classPathOption.c_str());
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM doesn't know makes creation fail instead of being dropped, so the JNI
    // checks can't go missing unnoticed.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) stop("cannot create the Java VM");
    engine::JniHelper::setJavaVM(g_vm);
}

JavaVM* JvmTestEnvironment::vm() { return g_vm; }

JNIEnv* testEnv() {
    JNIEnv* env = nullptr;
    // GetEnv doesn't attach: on a thread unknown to the VM the result stays null, unlike the
    // helper's getEnv, which attaches the thread.
    if (g_vm) g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    return env;
}

std::string callStaticText(const char* className, const char* methodName) {
    JNIEnv* env = testEnv();
    jclass cls = nullptr;
    jmethodID method = staticMethod(env, className, methodName, "()Ljava/lang/String;", &cls);
    if (!method) return std::string();
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, method));
    // Has to come before the conversion, which makes JNI calls of its own that aren't allowed
    // while an exception is pending.
    expectNoException(env, methodName);
    std::string result = engine::JniHelper::jstring2string(env, text);
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    return result;
}

void callStaticWithText(const char* className, const char* methodName, const char* text) {
    JNIEnv* env = testEnv();
    jclass cls = nullptr;
    jmethodID method = staticMethod(env, className, methodName, "(Ljava/lang/String;)V", &cls);
    if (!method) return;
    // Null is handled here because newStringUTF would turn it into an empty Java string, and the
    // Java method is meant to see a real null.
    jstring arg = text ? engine::JniHelper::newStringUTF(env, text) : nullptr;
    env->CallStaticVoidMethod(cls, method, arg);
    expectNoException(env, methodName);
    if (arg) env->DeleteLocalRef(arg);
    env->DeleteLocalRef(cls);
}

void callStaticWithInt(const char* className, const char* methodName, int value) {
    JNIEnv* env = testEnv();
    jclass cls = nullptr;
    jmethodID method = staticMethod(env, className, methodName, "(I)V", &cls);
    if (!method) return;
    env->CallStaticVoidMethod(cls, method, static_cast<jint>(value));
    expectNoException(env, methodName);
    env->DeleteLocalRef(cls);
}

void callStaticWithBoolean(const char* className, const char* methodName, int value) {
    JNIEnv* env = testEnv();
    jclass cls = nullptr;
    jmethodID method = staticMethod(env, className, methodName, "(Ljava/lang/Boolean;)V", &cls);
    if (!method) return;
    jobject boxed = nullptr;
    // Three states in one int: -1 passes null, 0 passes Boolean.FALSE and 1 passes Boolean.TRUE.
    // The shared constants are read from their static fields, so no Boolean has to be constructed.
    if (value >= 0) {
        jclass booleanClass = env->FindClass("java/lang/Boolean");
        jfieldID field = env->GetStaticFieldID(booleanClass, value ? "TRUE" : "FALSE", "Ljava/lang/Boolean;");
        boxed = env->GetStaticObjectField(booleanClass, field);
        env->DeleteLocalRef(booleanClass);
    }
    env->CallStaticVoidMethod(cls, method, boxed);
    expectNoException(env, methodName);
    if (boxed) env->DeleteLocalRef(boxed);
    env->DeleteLocalRef(cls);
}

void callStaticVoid(const char* className, const char* methodName) {
    JNIEnv* env = testEnv();
    jclass cls = nullptr;
    jmethodID method = staticMethod(env, className, methodName, "()V", &cls);
    if (!method) return;
    env->CallStaticVoidMethod(cls, method);
    expectNoException(env, methodName);
    env->DeleteLocalRef(cls);
}

void loadBuiltInLibrary(const char* name) { callStaticWithText("com/vorlap/test/NativeLoader", "load", name); }

} // namespace vorlap::test
