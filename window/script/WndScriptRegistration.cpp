// The window layer's script glue joins the engine's classes when the script host starts.
#include "window/script/WndScript.h"

#include "engine/script/bindings/EngineBindings.h"

namespace {

void registerWindowScriptGlue(JSContext* cx, JS::HandleObject ns) {
    // A failure leaves its exception for the host, which logs it.
    if (defineWndScriptClass(cx, ns)) addWindowMethodsToEngineClasses(cx);
}

} // namespace

void addWndScriptClass() {
    static bool added = false;
    if (added) return;
    added = true;
    engine::script::addEngineClassRegistration(registerWindowScriptGlue);
}
