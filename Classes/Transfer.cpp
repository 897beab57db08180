/*
 * Passes analytics events to a static Java method; the class method only delegates to the free
 * function, which makes the call.
 */
#include "Classes/Transfer.h"

#include "Classes/JavaStaticCall.h"

namespace vorlap {

void Transfer::logEvent(const char* name, const char* value) { logEvent_jni(name, value); }

void logEvent_jni(const char* name, const char* value) {
    JavaStaticCall("com/pay/tocpp/tocpp", "logEvent", "(Ljava/lang/String;Ljava/lang/String;)V")
        .arg(name)
        .arg(value)
        .callVoid();
}

} // namespace vorlap
