#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

// A member function of an engine object, with no arguments, as a call-function action calls it.
using SEL_CallFunc = void (Ref::*)();

// Calls a function once, when it is stepped: a native member function on its target object, a
// native function, and/or a script handler through the script engine.
class CallFunc : public ActionInstant {
public:
    // Calls `(selectorTarget->*selector)()`; the target object is retained until the action dies.
    static CallFunc* create(Ref* selectorTarget, SEL_CallFunc selector);
    template <class T>
    static CallFunc* create(T* selectorTarget, void (T::*method)()) {
        return create(static_cast<Ref*>(selectorTarget), static_cast<SEL_CallFunc>(method));
    }
    static CallFunc* create(std::function<void()> function);
    // An action for a script function: the script engine keeps the function under `handler`.
    static CallFunc* createWithScriptHandler(int handler);
    ~CallFunc() override;

    void update(float t) override;
    // Makes the call: the native member or function first, then the script handler.
    virtual void execute();

    // Marks a script function to call, kept by the script engine; 0 for none.
    void registerScriptHandler(int handler) { m_scriptHandler = handler; }
    void unregisterScriptHandler() { m_scriptHandler = 0; }
    // The script handler id, 0 when there is none.
    int getScriptHandler() const { return m_scriptHandler; }
    // The object whose member is called; may be null.
    Ref* getSelectorTarget() const { return m_selectorTarget; }

    // Calls nothing until given a handler.
    CallFunc() = default;

private:
    Ref* m_selectorTarget = nullptr;
    SEL_CallFunc m_selector = nullptr;
    std::function<void()> m_function;
    int m_scriptHandler = 0;
};

} // namespace engine
