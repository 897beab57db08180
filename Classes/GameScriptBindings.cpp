#include "Classes/GameScriptBindings.h"

#include "Classes/gen/vorlap/jsb_vorlap_auto.h"
#include "Classes/script_additions/LabelTTFExBindings.h"
#include "armature/script/ArmatureScriptRegistration.h"
#include "engine/script/ScriptHost.h"
#include "engine/script/bindings/EngineBindings.h"
#include "window/script/WndScript.h"

namespace vorlap {

void addGameScriptBindings(engine::ScriptHost* host) {
    // The system's own script classes join the engine's in the first callback.
    addWndScriptClass();
    addLabelTTFExScriptClass();
    Kelvra::KvArmature::registerArmatureScriptClasses();
    engine::script::addEngineRegisterCallbacks(host);
    host->addRegisterCallback(register_all_vorlap);
}

} // namespace vorlap
