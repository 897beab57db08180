// The file utilities' getByteArrayFromFile: kept for the scripts that name it, it never reads.
#include "Classes/script_additions/ScriptAdditions.h"
#include "engine/files/FileUtils.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/FunctionSignature.h"

namespace engine::script {

namespace {

// Fails at once and sets no error text: the calling script ends there.
bool getByteArrayFromFile(JSContext*, unsigned, JS::Value*) { return false; }

VORLAP_DECLARE_SIGNATURE(getByteArrayFromFile, "(any), always fails");

const FunctionEntry kByteArray[] = {{"getByteArrayFromFile", getByteArrayFromFile, 1}};

} // namespace

bool registerGetByteArrayFromFile(JSContext* cx, JS::HandleObject) { return addMethods<FileUtils>(cx, kByteArray); }

} // namespace engine::script
