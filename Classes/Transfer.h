#pragma once

namespace vorlap {

// The analytics forwarder of the game host.
class Transfer {
public:
    // Sends the event to the platform's analytics ("com/pay/tocpp/tocpp".logEvent), name first;
    // the texts go as they are (an empty value stays empty).
    static void logEvent(const char* name, const char* value);
};

// The wrapper of the static Java method logEvent(String, String) of "com/pay/tocpp/tocpp"; a
// missing class or method makes it a no-op.
void logEvent_jni(const char* name, const char* value);

} // namespace vorlap
