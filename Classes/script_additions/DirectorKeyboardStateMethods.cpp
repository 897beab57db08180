// The director's key-state script methods. The native key-state array stays all zero, and these
// keep nothing either: a script reading a key state always gets 0.
#include "Classes/script_additions/ScriptAdditions.h"
#include "engine/director/Director.h"
#include "engine/script/BindingThunks.h"

namespace engine::script {

namespace {

void initKeyboardState(Director*) {}
void setKeyboardState(Director*, int, int) {}
int getKeyboardState(Director*, int) { return 0; }

const FunctionEntry kEntries[] = {
    {"initKeyboardState", methodOf<&initKeyboardState>, 0},
    {"setKeyboardState", methodOf<&setKeyboardState>, 2},
    {"getKeyboardState", methodOf<&getKeyboardState>, 1},
};

} // namespace

const FunctionTable kDirectorKeyboardStateMethods = kEntries;

} // namespace engine::script
