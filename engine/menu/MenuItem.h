#pragma once

#include "engine/nodes/Node.h"

#include <functional>

namespace engine {

// A member function of an engine object that a menu item calls with itself when tapped.
using SEL_MenuHandler = void (Ref::*)(Ref* sender);

// Something in a menu that can be tapped. A tap calls its target's selector, its function and
// then its script tap handler, unless the item carries a command id: then it sends
// WNDMSG_COMMAND to its nearest frame ancestor instead.
class MenuItem : public Node {
public:
    // The command id of an item that has none.
    static constexpr int kNoCommand = -1;

    // `target` is not retained: it must outlive the item (it is usually the item's layer).
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    bool initWithTarget(Ref* target, SEL_MenuHandler selector);

    // Runs the tap (see the class comment); a disabled item does nothing.
    virtual void activate();
    // The touch is over the item.
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The item's rectangle in its parent's space, in points.
    Rect rect() const;

    void setTarget(Ref* target, SEL_MenuHandler selector);
    void setCallback(std::function<void(Ref* sender)> callback) { m_callback = std::move(callback); }
    // Taps go to the script engine (executeMenuItemEvent) under `handler`.
    void registerScriptTapHandler(int handler) { m_scriptTapHandler = handler; }
    void unregisterScriptTapHandler() { m_scriptTapHandler = 0; }
    int getScriptTapHandler() const { return m_scriptTapHandler; }

    // The command id, kNoCommand (-1) unless set.
    int getCommand() const;
    // Any id but -1 turns the tap into a command message; -1 restores the callbacks.
    void setCommand(int command);

    MenuItem() = default;
    // An item without a target: taps reach only its function, script handler or command.
    bool init() override { return initWithTarget(nullptr, nullptr); }

protected:
    // When the item has a command id: sends it to the nearest frame ancestor, if any, and
    // returns true (the callbacks are not called). False when it has none.
    bool sendCommand();

    bool m_selected = false;
    bool m_enabled = true;
    Ref* m_target = nullptr;
    SEL_MenuHandler m_selector = nullptr;
    std::function<void(Ref*)> m_callback;
    int m_scriptTapHandler = 0;
    int m_command = kNoCommand;
};

} // namespace engine
