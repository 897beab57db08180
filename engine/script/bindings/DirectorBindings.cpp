#include "Classes/script_additions/ScriptAdditions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/bindings/EngineClassGroups.h"

namespace engine::script {

namespace {

const FunctionEntry kDirectorMethods[] = {
    {"getRunningScene", method<&Director::getRunningScene>, 0},
    {"runWithScene", method<&Director::runWithScene>, 1},
    {"replaceScene", method<&Director::replaceScene>, 1},
    {"pushScene", method<&Director::pushScene>, 1},
    {"popScene", method<&Director::popScene>, 0},
    {"popToRootScene", method<&Director::popToRootScene>, 0},
    {"getWinSize", method<&Director::getWinSize>, 0},
    {"getWinSizeInPixels", method<&Director::getWinSizeInPixels>, 0},
    {"getVisibleSize", method<&Director::getVisibleSize>, 0},
    {"getVisibleOrigin", method<&Director::getVisibleOrigin>, 0},
    {"getContentScaleFactor", method<&Director::getContentScaleFactor>, 0},
    {"convertToGL", method<&Director::convertToGL>, 1},
    {"convertToUI", method<&Director::convertToUI>, 1},
    {"getAnimationInterval", method<&Director::getAnimationInterval>, 0},
    {"setAnimationInterval", method<&Director::setAnimationInterval>, 1},
    {"getDeltaTime", method<&Director::getDeltaTime>, 0},
    {"getTotalFrames", method<&Director::getTotalFrames>, 0},
    {"pause", method<&Director::pause>, 0},
    {"resume", method<&Director::resume>, 0},
    {"isPaused", method<&Director::isPaused>, 0},
    {"getNotificationNode", method<&Director::getNotificationNode>, 0},
};

const FunctionEntry kDirectorStatics[] = {
    {"getInstance", staticFunction<&Director::getInstance>, 0},
};

} // namespace

bool registerDirectorClasses(JSContext* cx, JS::HandleObject ns) {
    return ClassBinder<Director>("Director")
        .methods(kDirectorMethods)
        .methods(kDirectorKeyboardStateMethods)
        .statics(kDirectorStatics)
        .define(cx, ns);
}

} // namespace engine::script
