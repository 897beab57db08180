#include "engine/script/bindings/EngineBindings.h"

#include "engine/script/ScriptHost.h"
#include "engine/script/bindings/EngineClassGroups.h"
#include "engine/script/bindings/ManualBindings.h"

#include <js/PropertyAndElement.h>

#include <vector>

namespace engine::script {

namespace {
std::vector<ClassRegistration>& classRegistrations() {
    static std::vector<ClassRegistration> registrations;
    return registrations;
}
} // namespace

JSObject* engineNamespace(JSContext* cx, JS::HandleObject global) {
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, global, "engine", &value)) return nullptr;
    if (!value.isObject()) {
        JS_ReportErrorUTF8(cx, "the global has no engine namespace");
        return nullptr;
    }
    return &value.toObject();
}

void register_engine_classes(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject ns(cx, engineNamespace(cx, global));
    if (!ns) return;
    for (auto group : {registerDirectorClasses, registerNodeClasses, registerSpriteClasses, registerMenuClasses,
                       registerActionClasses, registerFileClasses, registerTileMapClasses})
        if (!group(cx, ns)) return;
    for (ClassRegistration registration : classRegistrations()) registration(cx, ns);
}

void register_engine_extension_classes(JSContext*, JS::HandleObject) {}

void register_engine_manual_bindings(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject ns(cx, engineNamespace(cx, global));
    if (ns) registerManualBindings(cx, ns);
}

void register_engine_extension_manual_bindings(JSContext*, JS::HandleObject) {}

void register_physics_bindings(JSContext*, JS::HandleObject) {}

void register_system_bindings(JSContext*, JS::HandleObject) {}

void register_scene_reader_bindings(JSContext*, JS::HandleObject) {}

void addEngineRegisterCallbacks(ScriptHost* host) {
    host->addRegisterCallback(register_engine_classes);
    host->addRegisterCallback(register_engine_extension_classes);
    host->addRegisterCallback(register_engine_manual_bindings);
    host->addRegisterCallback(register_engine_extension_manual_bindings);
    host->addRegisterCallback(register_physics_bindings);
    host->addRegisterCallback(register_system_bindings);
    host->addRegisterCallback(register_scene_reader_bindings);
}

void addEngineClassRegistration(ClassRegistration registration) {
    if (registration) classRegistrations().push_back(registration);
}

} // namespace engine::script
