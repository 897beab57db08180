#pragma once

#include <jsapi.h>

namespace engine {
class ScriptHost;
}

// The engine side of the script host's binding-registration callbacks, in the order start-up adds
// them; the game's own bindings come last.
namespace engine::script {

// 1. The engine's class bindings on the `engine` namespace (nodes, scenes, layers, sprites,
//    labels, menus, actions, director, touches, file utilities, user defaults), then the system's
//    classes added with addEngineClassRegistration.
void register_engine_classes(JSContext* cx, JS::HandleObject global);
// 2. The engine extension's class bindings. Our engine has no extension library: nothing.
void register_engine_extension_classes(JSContext* cx, JS::HandleObject global);
// 3. The engine's hand-written script extensions: create2 and getByteArrayFromFile.
void register_engine_manual_bindings(JSContext* cx, JS::HandleObject global);
// 4. The engine extension's hand-written bindings. No extension library: nothing.
void register_engine_extension_manual_bindings(JSContext* cx, JS::HandleObject global);
// 5. The physics library's bindings. The engine has no physics library: nothing.
void register_physics_bindings(JSContext* cx, JS::HandleObject global);
// 6. The system bindings. The game's scripts use none of them: nothing.
void register_system_bindings(JSContext* cx, JS::HandleObject global);
// 7. The scene-builder reader's bindings. The engine reads no scene-builder files: nothing.
void register_scene_reader_bindings(JSContext* cx, JS::HandleObject global);

// Adds the seven callbacks above to `host` in order.
void addEngineRegisterCallbacks(ScriptHost* host);

// A registration of script classes onto the `engine` namespace object.
using ClassRegistration = void (*)(JSContext* cx, JS::HandleObject ns);
// Adds a registration that register_engine_classes runs after the engine's own classes, in the
// order added: the system's classes defined above this layer (the window class, the bordered
// label, the armature classes) join the engine's this way. Add before the host starts.
void addEngineClassRegistration(ClassRegistration registration);

// The `engine` namespace object of `global`; null with an exception pending when it is missing.
JSObject* engineNamespace(JSContext* cx, JS::HandleObject global);

} // namespace engine::script
