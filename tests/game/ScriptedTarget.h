#pragma once

#include <string>

namespace engine {
class Node;
}

namespace vorlap::test {

// The real script host, started with the engine's bindings and the game's `vl`, installed as the
// engine's script engine, and a node (the script global `target`) whose script object has the
// given methods; each method records its name and argument ("onGems 1") in a script array. The host goes when the engine's script engine is
// removed; make one per test.
class ScriptedTarget {
public:
    // `methods`: comma-separated method names.
    explicit ScriptedTarget(const std::string& methods);
    ~ScriptedTarget();
    ScriptedTarget(const ScriptedTarget&) = delete;
    ScriptedTarget& operator=(const ScriptedTarget&) = delete;

    // The native node to hand to the game state as a callback target.
    engine::Node* node() const { return m_node; }
    // What the script methods received so far, comma-separated, in order.
    std::string calls() const;
    // Runs script code; its completion value as text ("threw: ..." for an exception).
    std::string eval(const std::string& code) const;

private:
    engine::Node* m_node = nullptr;
};

} // namespace vorlap::test
