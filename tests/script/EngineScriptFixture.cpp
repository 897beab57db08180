/*
 * Wraps the engine's shared objects around the base script fixture: SetUp puts them in place and
 * TearDown purges them, so that no state passes from one test to the next. frames and defineGlobal
 * work only between the two, because they need the director and the host.
 */
#include "EngineScriptFixture.h"

#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/script/BindingLayer.h"
#include "engine/script/bindings/EngineBindings.h"
#include "engine/script_support/ScriptEngineManager.h"

#include <js/PropertyAndElement.h>

void EngineScriptFixture::registerBindings(engine::ScriptHost& h) { engine::script::addEngineRegisterCallbacks(&h); }

void EngineScriptFixture::SetUp() {
    // Set before the base fixture starts, so that the temporary folder is already in place when
    // the host comes up.
    engine::FileUtils::getInstance()->setWritablePath(writable.path());
    ScriptFixture::SetUp();
    engine::ScriptEngineManager::sharedManager()->setScriptEngine(host);
    director = engine::Director::getInstance();
    director->setVirtualClock(true);
}

void EngineScriptFixture::TearDown() {
    // The director goes before the base teardown, while the script host is still there for the
    // nodes it holds.
    engine::Director::purgeDirector();
    ScriptFixture::TearDown();
    engine::ScriptEngineManager::purgeSharedManager();
    engine::UserDefault::purgeSharedUserDefault();
    engine::FileUtils::purgeFileUtils();
}

void EngineScriptFixture::frames(int count) {
    for (int i = 0; i < count; ++i) director->mainLoop();
}

void EngineScriptFixture::defineGlobal(const char* name, engine::Ref* object) {
    // Both objects are kept in rooted handles because SpiderMonkey may collect garbage during
    // these calls, and a collection can move or free an object that is not rooted.
    JS::RootedObject scriptObject(cx, engine::script::scriptObjectFor(object));
    JS::RootedObject global(cx, host->getGlobalObject());
    JS_DefineProperty(cx, global, name, scriptObject, JSPROP_ENUMERATE);
}
