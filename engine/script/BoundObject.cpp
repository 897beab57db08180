/*
 * Defines the single hook table whose address marks a script class as bound.
 */
#include "engine/script/BoundObject.h"

namespace engine::script {

const JSClassOps kBoundClassOps = {};

} // namespace engine::script
