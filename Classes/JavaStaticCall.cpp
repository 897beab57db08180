/*
 * Wraps one static Java method call per object. The constructor looks the method up, the arg()
 * overloads collect jvalues in signature order, one of the call methods hands that array to JNI,
 * and the destructor frees the local references.
 */
#include "Classes/JavaStaticCall.h"

namespace vorlap {

// Only the pointer to `methodName` is kept, so the string must outlive the object.
JavaStaticCall::JavaStaticCall(const char* className, const char* methodName, const char* signature)
    : m_methodName(methodName) {
    m_found = engine::JniHelper::getStaticMethodInfo(m_info, className, methodName, signature);
}

JavaStaticCall::~JavaStaticCall() {
    if (!m_found) return;
    for (jstring text : m_strings)
        if (text) m_info.env->DeleteLocalRef(text);
    m_info.release();
}

JavaStaticCall& JavaStaticCall::arg(int value) {
    jvalue argument;
    argument.i = static_cast<jint>(value);
    m_arguments.push_back(argument);
    return *this;
}

JavaStaticCall& JavaStaticCall::arg(const char* text) {
    jvalue argument;
    argument.l = nullptr;
    // Without a found method there is no environment to make strings with; the null argument is
    // never sent.
    if (m_found) {
        jstring made = engine::JniHelper::newStringUTF(m_info.env, text);
        if (!made) m_argumentsMade = false;
        m_strings.push_back(made);
        argument.l = made;
    }
    m_arguments.push_back(argument);
    return *this;
}

void JavaStaticCall::checkException() { engine::JniHelper::checkException(m_info.env, m_methodName); }

void JavaStaticCall::callVoid() {
    if (!ready()) return;
    m_info.env->CallStaticVoidMethodA(m_info.classID, m_info.methodID, m_arguments.data());
    checkException();
}

int JavaStaticCall::callInt() {
    if (!ready()) return 0;
    const jint result = m_info.env->CallStaticIntMethodA(m_info.classID, m_info.methodID, m_arguments.data());
    return engine::JniHelper::checkException(m_info.env, m_methodName) ? 0 : static_cast<int>(result);
}

std::string JavaStaticCall::callString() {
    if (!ready()) return std::string();
    auto text = static_cast<jstring>(
        m_info.env->CallStaticObjectMethodA(m_info.classID, m_info.methodID, m_arguments.data()));
    // Checked before the conversion, because JNI allows few calls while an exception is pending.
    if (engine::JniHelper::checkException(m_info.env, m_methodName)) return std::string();
    std::string result = engine::JniHelper::jstring2string(m_info.env, text);
    if (text) m_info.env->DeleteLocalRef(text);
    return result;
}

} // namespace vorlap
