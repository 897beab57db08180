#pragma once

namespace engine {

class ScriptEngineProtocol;

// Holds the script engine the engine calls, if any.
class ScriptEngineManager {
public:
    static ScriptEngineManager* sharedManager();
    // Destroys the manager and the installed script engine with it.
    static void purgeSharedManager();

    // Installs `engine` and takes ownership; an engine installed before is destroyed first.
    void setScriptEngine(ScriptEngineProtocol* engine);
    // The installed engine, or null.
    ScriptEngineProtocol* getScriptEngine() const { return m_engine; }
    // Destroys the installed engine; none is installed afterwards.
    void removeScriptEngine();

private:
    ScriptEngineManager() = default;
    ~ScriptEngineManager();
    ScriptEngineProtocol* m_engine = nullptr;
};

// The installed script engine, or null: what engine code asks before it calls a handler.
ScriptEngineProtocol* currentScriptEngine();

} // namespace engine
