#pragma once

#include "engine/platform/JniHelper.h"

#include <jni.h>

#include <string>
#include <vector>

namespace vorlap {

// The steps every platform wrapper takes to call one static Java method: look it up (a missing
// class or method makes the call a no-op), make the Java strings in argument order, call, check
// and clear a Java exception, then release the strings in the order made and the class.
class JavaStaticCall {
public:
    JavaStaticCall(const char* className, const char* methodName, const char* signature);
    ~JavaStaticCall();
    JavaStaticCall(const JavaStaticCall&) = delete;
    JavaStaticCall& operator=(const JavaStaticCall&) = delete;

    // Appends an int argument.
    JavaStaticCall& arg(int value);
    // Appends a text argument as a new Java string (null text is sent as "").
    JavaStaticCall& arg(const char* text);

    // Each runs the call when the lookup found the method and every argument could be made;
    // otherwise, and after a Java exception, they return 0 or "".
    void callVoid();
    int callInt();
    std::string callString();

private:
    bool ready() const { return m_found && m_argumentsMade; }
    void checkException();

    const char* m_methodName;
    engine::JniMethodInfo m_info;
    bool m_found = false;
    bool m_argumentsMade = true;
    std::vector<jvalue> m_arguments;
    std::vector<jstring> m_strings;  // in the order made
};

} // namespace vorlap
