// The armature script classes join the engine's classes when the script host starts.
#include "armature/script/ArmatureScriptRegistration.h"

#include "armature/display/BatchNodeManager.h"
#include "armature/script/ArmatureClassGroups.h"
#include "engine/script/bindings/EngineBindings.h"

namespace Kelvra::KvArmature {

namespace {

void registerArmatureClasses(JSContext* cx, JS::HandleObject ns) {
    // A failure leaves its exception for the host, which logs it.
    defineArmatureScriptClasses(cx, ns);
}

void forgetManager(BatchNodeManager* manager) { script::forgetBatchNodeManager(manager); }

} // namespace

bool defineArmatureScriptClasses(JSContext* cx, JS::HandleObject ns) {
    JS::RootedObject records(cx, JS_NewPlainObject(cx));
    if (!records) return false;
    // The table's order: parents before their children.
    return script::defineDataClasses(cx, ns, records) && script::defineProcessBaseClass(cx, ns) &&
           script::defineBoneClass(cx, ns) && script::defineBatchNodeClass(cx, ns) &&
           script::defineAnimationClass(cx, ns) && script::defineCallbackClass(cx, ns) &&
           script::defineArmatureClass(cx, ns) && script::defineManagerClasses(cx, ns);
}

void registerArmatureScriptClasses() {
    static bool added = false;
    if (added) return;
    added = true;
    // A destroyed batch-node manager takes its script binding with it, so a stale script object
    // reads as "Invalid Native Object" rather than reaching freed memory.
    BatchNodeManager::setDestructionObserver(forgetManager);
    engine::script::addEngineClassRegistration(registerArmatureClasses);
}

} // namespace Kelvra::KvArmature
