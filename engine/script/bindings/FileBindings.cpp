#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/bindings/EngineClassGroups.h"

#include <js/Array.h>

#include <memory>

namespace engine::script {

namespace {

// getCrpytFileData(path, mode, ignored, flags): runs the crypt read and drops what it read; the
// content never reaches the script, which gets the number 0.
int readCryptFileAndDrop(FileUtils* self, const char* path, const char* mode, Ignored, int flags) {
    std::unique_ptr<unsigned char[]> data(self->getCrpytFileData(path, mode, nullptr, flags));
    return 0;
}

std::string fullPathFor(FileUtils* self, const std::string& name) { return self->fullPathForFilename(name); }
bool fileExists(FileUtils* self, const std::string& path) { return self->isFileExist(path); }

// The search paths as an array of strings.
bool getSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!thisNative<FileUtils>(cx, args)) return false;
    if (args.length() != 0) return reportArgumentCount(cx, args.length(), 0);
    const std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    JS::RootedObject array(cx, JS::NewArrayObject(cx, paths.size()));
    if (!array) return false;
    JS::RootedValue element(cx);
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!fromString(cx, paths[i], &element) || !JS_SetElement(cx, array, uint32_t(i), element)) return false;
    args.rval().setObject(*array);
    return true;
}

// setSearchPaths(array of strings).
bool setSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!thisNative<FileUtils>(cx, args)) return false;
    if (args.length() != 1) return reportArgumentCount(cx, args.length(), 1);
    bool isArray = false;
    if (!args[0].isObject() || !JS::IsArrayObject(cx, args[0], &isArray) || !isArray)
        return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
    JS::RootedObject array(cx, &args[0].toObject());
    uint32_t length = 0;
    if (!JS::GetArrayLength(cx, array, &length)) return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
    std::vector<std::string> paths(length);
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i)
        if (!JS_GetElement(cx, array, i, &element) || !toString(cx, element, &paths[i]))
            return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
    FileUtils::getInstance()->setSearchPaths(paths);
    args.rval().setUndefined();
    return true;
}

// The file utilities and user defaults are singletons that can be destroyed and made again: their
// methods always work on the current instance.
constexpr auto kFiles = &FileUtils::getInstance;
constexpr auto kDefaults = &UserDefault::getInstance;

VORLAP_DECLARE_SIGNATURE(getSearchPaths, "() -> array");
VORLAP_DECLARE_SIGNATURE(setSearchPaths, "(array)");

const FunctionEntry kFileUtilsMethods[] = {
    {"fullPathForFilename", singletonMethodOf<&fullPathFor, kFiles>, 1},
    {"isFileExist", singletonMethodOf<&fileExists, kFiles>, 1},
    {"getWritablePath", singletonMethod<&FileUtils::getWritablePath, kFiles>, 0},
    {"getStringFromFile", singletonMethod<&FileUtils::getStringFromFile, kFiles>, 1},
    {"getSearchPaths", getSearchPaths, 0},
    {"setSearchPaths", setSearchPaths, 1},
    {"getCrpytFileData", singletonMethodOf<&readCryptFileAndDrop, kFiles>, 4},
};
const FunctionEntry kFileUtilsStatics[] = {{"getInstance", staticFunction<&FileUtils::getInstance>, 0}};

std::string stringForKey(UserDefault* self, const char* key) { return self->getStringForKey(key); }
std::string stringForKeyOr(UserDefault* self, const char* key, const std::string& fallback) {
    return self->getStringForKey(key, fallback);
}

const FunctionEntry kUserDefaultMethods[] = {
    {"getBoolForKey", singletonMethod<&UserDefault::getBoolForKey, kDefaults, false>, 1},
    {"getIntegerForKey", singletonMethod<&UserDefault::getIntegerForKey, kDefaults, 0>, 1},
    {"getFloatForKey", singletonMethod<&UserDefault::getFloatForKey, kDefaults, 0>, 1},
    {"getDoubleForKey", singletonMethod<&UserDefault::getDoubleForKey, kDefaults, 0>, 1},
    {"getStringForKey",
     methodOverloadByCount<UserDefault, ByCount<1, singletonMethodOf<&stringForKey, kDefaults>>,
                           ByCount<2, singletonMethodOf<&stringForKeyOr, kDefaults>>>,
     1},
    {"setBoolForKey", singletonMethod<&UserDefault::setBoolForKey, kDefaults>, 2},
    {"setIntegerForKey", singletonMethod<&UserDefault::setIntegerForKey, kDefaults>, 2},
    {"setFloatForKey", singletonMethod<&UserDefault::setFloatForKey, kDefaults>, 2},
    {"setDoubleForKey", singletonMethod<&UserDefault::setDoubleForKey, kDefaults>, 2},
    {"setStringForKey", singletonMethod<&UserDefault::setStringForKey, kDefaults>, 2},
    {"flush", singletonMethod<&UserDefault::flush, kDefaults>, 0},
};
const FunctionEntry kUserDefaultStatics[] = {{"getInstance", staticFunction<&UserDefault::getInstance>, 0}};

} // namespace

bool registerFileClasses(JSContext* cx, JS::HandleObject ns) {
    return ClassBinder<FileUtils>("FileUtils").methods(kFileUtilsMethods).statics(kFileUtilsStatics).define(cx, ns) &&
           ClassBinder<UserDefault>("UserDefault").methods(kUserDefaultMethods).statics(kUserDefaultStatics).define(cx, ns);
}

} // namespace engine::script
