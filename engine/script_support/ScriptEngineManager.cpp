/*
 * Keeps the one script engine in a manager made on first use; purging the manager deletes the
 * engine too.
 */
#include "engine/script_support/ScriptEngineManager.h"

#include "engine/script_support/ScriptEngineProtocol.h"

namespace engine {

namespace {
ScriptEngineManager* g_manager = nullptr;
}

ScriptEngineManager* ScriptEngineManager::sharedManager() {
    if (!g_manager) g_manager = new ScriptEngineManager();
    return g_manager;
}

void ScriptEngineManager::purgeSharedManager() {
    delete g_manager;
    g_manager = nullptr;
}

ScriptEngineManager::~ScriptEngineManager() { removeScriptEngine(); }

void ScriptEngineManager::setScriptEngine(ScriptEngineProtocol* engine) {
    // Without this test, installing the same engine again would delete it and then store the
    // dangling pointer.
    if (engine == m_engine) return;
    removeScriptEngine();
    m_engine = engine;
}

void ScriptEngineManager::removeScriptEngine() {
    // Cleared before the delete: the engine's destructor may still ask who is installed.
    ScriptEngineProtocol* engine = m_engine;
    m_engine = nullptr;
    delete engine;
}

// Unlike sharedManager, this never creates a manager, so asking before first use or after a purge
// gives null.
ScriptEngineProtocol* currentScriptEngine() { return g_manager ? g_manager->getScriptEngine() : nullptr; }

} // namespace engine
