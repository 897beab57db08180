#pragma once

#include <jsapi.h>

#include <string>

namespace engine::script {

// Where a call that native code made into `callee` went wrong, for an error that carries no script
// location of its own (it was raised before any script frame ran): "<file>:<line>" where a script
// function begins, else "<name> (<binding name>, called by <caller>)" for a native function or a
// value that is no function. `name` is what the caller looked up or calls the value.
std::string callLocation(JSContext* cx, JS::HandleValue callee, const char* caller, const char* name);

} // namespace engine::script
