/*
 * Starts the script host with the engine's and the game's bindings, then publishes a native node
 * to scripts as the global `target`. The requested methods are added to it in script and push what
 * they receive into the global array `received`, which calls() reads back through eval().
 * Evaluation needs a started host and otherwise gives a fixed text.
 */
#include "tests/game/ScriptedTarget.h"

#include "tests/script/ScriptEvaluation.h"

#include "Classes/gen/vorlap/jsb_vorlap_auto.h"
#include "engine/nodes/Node.h"
#include "engine/script/BindingLayer.h"
#include "engine/script/Conversions.h"
#include "engine/script/ScriptHost.h"
#include "engine/script/bindings/EngineBindings.h"
#include "engine/script_support/ScriptEngineManager.h"

#include <gtest/gtest.h>
#include <js/Exception.h>
#include <js/PropertyAndElement.h>

namespace vorlap::test {

ScriptedTarget::ScriptedTarget(const std::string& methods) {
    engine::ScriptHost* host = engine::ScriptHost::getInstance();
    engine::script::addEngineRegisterCallbacks(host);
    host->addRegisterCallback(vorlap::register_all_vorlap);
    // On failure the constructor returns early: the node stays null and the test goes on, already
    // marked as failed.
    if (!host->start()) {
        ADD_FAILURE() << "the script host did not start";
        return;
    }
    engine::ScriptEngineManager::sharedManager()->setScriptEngine(host);

    m_node = engine::Node::create();
    // Keeps the node alive until the destructor releases it.
    m_node->retain();
    JSContext* cx = host->getGlobalContext();
    JS::RootedObject scriptObject(cx, engine::script::scriptObjectFor(m_node));
    JS::RootedObject global(cx, host->getGlobalObject());
    JS_DefineProperty(cx, global, "target", scriptObject, JSPROP_ENUMERATE);
    // The names are pasted into a quoted script string, so they must not contain a single quote.
    eval("var received = [];"
         "'" + methods + "'.split(',').forEach(function (name) {"
         "  target[name] = function (value) { received.push(name + ' ' + value); };"
         "});");
}

ScriptedTarget::~ScriptedTarget() { engine::safeRelease(m_node); }

std::string ScriptedTarget::calls() const { return eval("received.join()"); }

std::string ScriptedTarget::eval(const std::string& code) const {
    engine::ScriptHost* host = engine::ScriptHost::existingInstance();
    if (!host || !host->isStarted()) return "no script host";
    return script_test::evaluateToText(host->getGlobalContext(), code, "target.js");
}

} // namespace vorlap::test
