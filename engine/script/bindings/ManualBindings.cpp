#include "engine/script/bindings/ManualBindings.h"

#include "Classes/script_additions/ScriptAdditions.h"

namespace engine::script {

bool registerManualBindings(JSContext* cx, JS::HandleObject ns) {
    return registerSequenceCreate2(cx, ns) && registerGetByteArrayFromFile(cx, ns);
}

} // namespace engine::script
