#include "engine/platform/JniHelper.h"

#include "engine/base/Log.h"
#include "engine/platform/Utf16Text.h"

#include <pthread.h>

#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace engine {

namespace {

struct KeptMethod {
    jclass classRef;  // global reference
    jmethodID methodID;
};

std::mutex g_mutex;
JavaVM* g_vm = nullptr;
// Keyed by class name; values are global references.
std::map<std::string, jclass> g_classes;
// Keyed by class name, method name and signature, separated by NULs.
std::map<std::string, KeptMethod> g_methods;
// Misses already logged, so a platform without a service logs it once, not on every call.
std::set<std::string> g_reportedMisses;

pthread_key_t g_detachKey;
std::once_flag g_detachKeyOnce;

// Runs as a thread that we attached ends: a thread must leave the VM before it exits.
void detachThread(void* vm) {
    if (vm) static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

void rememberToDetach(JavaVM* vm) {
    std::call_once(g_detachKeyOnce, [] { pthread_key_create(&g_detachKey, detachThread); });
    pthread_setspecific(g_detachKey, vm);
}

std::string methodKey(const char* className, const char* methodName, const char* signature) {
    std::string key(className);
    key.push_back('\0');
    key.append(methodName);
    key.push_back('\0');
    key.append(signature);
    return key;
}

// Logs a failed lookup the first time it happens.
void reportMiss(const std::string& key, const char* what, const char* className, const char* methodName,
                const char* signature) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_reportedMisses.insert(key).second) return;
    }
    engine::log("JniHelper: %s %s.%s%s not found; calls to it do nothing", what, className, methodName, signature);
}

// The class as a global reference, from what is kept or found now; null when there is none.
jclass findClass(JNIEnv* env, const char* className) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_classes.find(className);
        if (it != g_classes.end()) return it->second;
    }
    jclass local = env->FindClass(className);
    if (!local) {
        // A missing class leaves NoClassDefFoundError pending; the caller only learns "not found".
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) {
        env->ExceptionClear();
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    auto inserted = g_classes.emplace(className, global);
    if (!inserted.second) {
        // Another thread kept it first.
        env->DeleteGlobalRef(global);
        return inserted.first->second;
    }
    return global;
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (vm != g_vm) {
        // References of another VM are meaningless here; they cannot be deleted through this one.
        g_classes.clear();
        g_methods.clear();
        g_reportedMisses.clear();
    }
    g_vm = vm;
}

JavaVM* JniHelper::getJavaVM() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_vm;
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        engine::log("JniHelper: GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        engine::log("JniHelper: cannot attach this thread to the Java VM");
        return nullptr;
    }
    rememberToDetach(vm);
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    // A lookup made while an exception is pending is not allowed; that exception belongs to an
    // earlier call that did not check, so it is logged here rather than lost.
    checkException(env, "an earlier Java call");

    const std::string key = methodKey(className, methodName, signature);
    jclass classRef = nullptr;
    jmethodID methodID = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_methods.find(key);
        if (it != g_methods.end()) {
            classRef = it->second.classRef;
            methodID = it->second.methodID;
        }
    }
    if (!methodID) {
        classRef = findClass(env, className);
        if (!classRef) {
            reportMiss(key, "class of", className, methodName, signature);
            return false;
        }
        methodID = env->GetStaticMethodID(classRef, methodName, signature);
        if (!methodID) {
            env->ExceptionClear();  // NoSuchMethodError
            reportMiss(key, "static method", className, methodName, signature);
            return false;
        }
        std::lock_guard<std::mutex> lock(g_mutex);
        g_methods.emplace(key, KeptMethod{classRef, methodID});
    }

    auto local = static_cast<jclass>(env->NewLocalRef(classRef));
    if (!local) {
        checkException(env, "NewLocalRef");
        return false;
    }
    info.env = env;
    info.classID = local;
    info.methodID = methodID;
    return true;
}

std::string JniHelper::jstring2string(jstring text) {
    if (!text) return std::string();
    return jstring2string(getEnv(), text);
}

// Text crosses as UTF-16: the JNI functions for UTF-8 take and give modified UTF-8.
std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length > 0 ? length : 0), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t), "a Java char is one UTF-16 unit");
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (checkException(env, "GetStringRegion")) return std::string();
    return utf8FromUtf16(units);
}

jstring JniHelper::newStringUTF(JNIEnv* env, const char* text) {
    if (!env) return nullptr;
    const std::u16string units = utf16FromUtf8(text ? std::string_view(text) : std::string_view());
    if (units.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
        engine::log("JniHelper: a text of %zu UTF-16 units is too long for a Java string", units.size());
        return nullptr;
    }
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!result) checkException(env, "NewString");
    return result;
}

bool JniHelper::checkException(JNIEnv* env, const char* context) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string description = "(no description)";
    if (thrown) {
        jclass thrownClass = env->GetObjectClass(thrown);
        jmethodID toString = thrownClass ? env->GetMethodID(thrownClass, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (env->ExceptionCheck()) {
                env->ExceptionClear();  // toString itself threw; the first exception is what matters
            } else if (text) {
                description = jstring2string(env, text);
            }
            if (text) env->DeleteLocalRef(text);
        } else {
            env->ExceptionClear();
        }
        if (thrownClass) env->DeleteLocalRef(thrownClass);
        env->DeleteLocalRef(thrown);
    }
    engine::log("JniHelper: Java exception in %s, cleared: %s", context ? context : "a Java call", description.c_str());
    return true;
}

} // namespace engine
