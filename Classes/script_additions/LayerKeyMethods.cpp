// The layer's key script methods: a script can press enter and the arrows on a layer as the key
// dispatcher would.
#include "Classes/script_additions/ScriptAdditions.h"
#include "engine/input/KeyPath.h"
#include "engine/nodes/Layer.h"
#include "engine/script/BindingThunks.h"

namespace engine::script {

namespace {

void keyEnterClicked(Layer* layer) { layer->keyEnterClicked(); }
void keyLeftClicked(Layer* layer) { layer->keyArrowClicked(kKeyLeft); }
void keyUpClicked(Layer* layer) { layer->keyArrowClicked(kKeyUp); }
void keyRightClicked(Layer* layer) { layer->keyArrowClicked(kKeyRight); }
void keyDownClicked(Layer* layer) { layer->keyArrowClicked(kKeyDown); }

const FunctionEntry kEntries[] = {
    {"keyEnterClicked", methodOf<&keyEnterClicked>, 0},
    {"keyLeftClicked", methodOf<&keyLeftClicked>, 0},
    {"keyUpClicked", methodOf<&keyUpClicked>, 0},
    {"keyRightClicked", methodOf<&keyRightClicked>, 0},
    {"keyDownClicked", methodOf<&keyDownClicked>, 0},
};

} // namespace

const FunctionTable kLayerKeyMethods = kEntries;

} // namespace engine::script
