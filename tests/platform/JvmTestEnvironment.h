#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

namespace vorlap::test {

// One Java VM for the whole test program (a process can hold only one), created before the first
// test and handed to the Java-call utility as the load hook would. The class path comes from the
// environment variable VORLAP_TEST_CLASSPATH. The VM runs with -Xcheck:jni, so a JNI misuse
// aborts the test.
class JvmTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override;

    // The VM, or null before SetUp.
    static JavaVM* vm();
};

// The calling thread's environment (the main thread is the VM's creator).
JNIEnv* testEnv();

// Calls a static "()Ljava/lang/String;" method and returns its text; fails the test on a
// missing method or a Java exception.
std::string callStaticText(const char* className, const char* methodName);
// Calls a static "(Ljava/lang/String;)V" method; null `text` passes a null string.
void callStaticWithText(const char* className, const char* methodName, const char* text);
// Calls a static "(I)V" method.
void callStaticWithInt(const char* className, const char* methodName, int value);
// Calls a static "(Ljava/lang/Boolean;)V" method; `value` < 0 passes null.
void callStaticWithBoolean(const char* className, const char* methodName, int value);
// Calls a static "()V" method.
void callStaticVoid(const char* className, const char* methodName);

// Loads the test program's built-in library (it must define JNI_OnLoad_<name> and be linked
// with exported symbols), so the VM binds natives by their exported names.
void loadBuiltInLibrary(const char* name);

} // namespace vorlap::test
