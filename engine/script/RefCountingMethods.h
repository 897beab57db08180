#pragma once

#include "engine/script/FunctionEntry.h"

namespace engine::script {

// `retain()` and `release()` for the classes of reference-counted engine objects. A script may
// give back only what it took: a release without a matching retain from a script is logged and
// ignored, so no script can free an object that native code still holds.
extern const FunctionTable kRefCountingMethods;

} // namespace engine::script
