#pragma once

#include "engine/base/Array.h"
#include "engine/nodes/Layer.h"

#include <initializer_list>

namespace engine {

class MenuItem;

// A layer of menu items that takes touches one by one ahead of other layers: a touch that begins
// on an enabled item selects it, moving re-selects the item under the finger, lifting activates
// the selected item, a cancel just unselects it. While the menu's window style has
// WNDSTYLE_DISABLED (a modal layer is open over it) it takes no new touch and taps nothing; a
// touch it was tracking only closes.
class Menu : public Layer {
public:
    // Touch priority of menus: ahead of layers at the default priority 0.
    static constexpr int kHandlerPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(Array* items);
    bool init() override;
    ~Menu() override;
    bool initWithArray(Array* items);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    // The first child, in child order, whose command id is `cmd`; null when none.
    virtual MenuItem* getChildByCmd(int cmd);

    // The item the touch being tracked is over, or null.
    MenuItem* getSelectedItem() const { return m_selectedItem; }
    bool isTrackingTouch() const { return m_state == kTrackingTouch; }

protected:
    enum State { kWaiting, kTrackingTouch };

    // True while the window style has WNDSTYLE_DISABLED: the touch handlers then do nothing.
    bool isTouchSwitchedOff() const;
    // The topmost visible, enabled item under the touch, or null.
    MenuItem* itemForTouch(Touch* touch);

    bool m_enabled = true;
    State m_state = kWaiting;
    MenuItem* m_selectedItem = nullptr; // retained while a touch is tracked
};

} // namespace engine
