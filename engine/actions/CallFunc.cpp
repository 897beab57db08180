/*
 * Holds a member function, a native function and a script handler, each optional, and calls those
 * that are set. The inherited step leads to update and from there to execute, so every update
 * makes the calls again, whatever its progress value.
 */
#include "engine/actions/CallFunc.h"

#include "engine/nodes/Node.h"
#include "engine/script_support/ScriptEngineManager.h"
#include "engine/script_support/ScriptEngineProtocol.h"

namespace engine {

CallFunc* CallFunc::create(Ref* selectorTarget, SEL_CallFunc selector) {
    auto* action = new CallFunc();
    // This reference is given back by the destructor.
    assignRetained(action->m_selectorTarget, selectorTarget);
    action->m_selector = selector;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->m_function = std::move(function);
    action->autorelease();
    return action;
}

CallFunc* CallFunc::createWithScriptHandler(int handler) {
    auto* action = new CallFunc();
    action->m_scriptHandler = handler;
    action->autorelease();
    return action;
}

CallFunc::~CallFunc() { safeRelease(m_selectorTarget); }

void CallFunc::update(float t) {
    (void)t;
    execute();
}

void CallFunc::execute() {
    // The call may stop this action or end its target: keep both alive until it returns.
    retain();
    // A stop() during the call clears m_target, so the script event and the final release use this
    // copy.
    Node* target = m_target;
    if (target) target->retain();
    if (m_selectorTarget && m_selector) (m_selectorTarget->*m_selector)();
    if (m_function) m_function();
    if (m_scriptHandler) {
        // Without a current script engine the handler is skipped silently.
        if (ScriptEngineProtocol* engine = currentScriptEngine()) engine->executeCallFuncActionEvent(this, target);
    }
    if (target) target->release();
    release();
}

} // namespace engine
