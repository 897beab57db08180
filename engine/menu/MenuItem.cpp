/*
 * Creates autoreleased menu items and runs their taps: activate offers a tap to sendCommand first,
 * and only when that returns false does it go on to the target's selector, the stored function and
 * the script handler, in that order.
 */
#include "engine/menu/MenuItem.h"

#include "engine/script_support/ScriptEngineManager.h"
#include "engine/script_support/ScriptEngineProtocol.h"

namespace engine {

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    auto* item = new MenuItem();
    if (!item->initWithTarget(target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    setAnchorPoint(Point(0.5f, 0.5f));
    setTarget(target, selector);
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    m_target = target;
    m_selector = selector;
}

Rect MenuItem::rect() const {
    // An item at (100, 50), 40 wide and 20 high with anchor (0.5, 0.5), gets the origin (80, 40).
    return Rect(m_position.x - m_contentSize.width * m_anchorPoint.x,
                m_position.y - m_contentSize.height * m_anchorPoint.y, m_contentSize.width, m_contentSize.height);
}

void MenuItem::activate() {
    if (!m_enabled) return;
    if (sendCommand()) return;
    // A callback may end the item (a scene change): keep it until the last one has run.
    retain();
    // The three routes are tested separately, so an item may use one, several or none of them.
    if (m_target && m_selector) (m_target->*m_selector)(this);
    if (m_callback) m_callback(this);
    if (m_scriptTapHandler) {
        if (ScriptEngineProtocol* engine = currentScriptEngine()) engine->executeMenuItemEvent(this);
    }
    release();
}

} // namespace engine
