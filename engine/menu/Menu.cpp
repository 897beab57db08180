#include "engine/menu/Menu.h"

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menu/MenuItem.h"
#include "engine/render/Touch.h"

namespace engine {

Menu* Menu::create() { return createWithArray(nullptr); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Array* array = Array::create();
    for (MenuItem* item : items) {
        if (item) array->addObject(item);
    }
    return createWithArray(array);
}

Menu* Menu::createWithArray(Array* items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() { return initWithArray(nullptr); }

bool Menu::initWithArray(Array* items) {
    if (!Layer::init()) return false;
    m_touchMode = kTouchesOneByOne;
    m_touchPriority = kHandlerPriority;
    m_touchEnabled = true;
    m_enabled = true;
    const Size win = Director::getInstance()->getWinSize();
    setPosition(Point(win.width / 2, win.height / 2));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    if (items) {
        int z = 0;
        for (Ref* object : *items) {
            if (auto* item = dynamic_cast<MenuItem*>(object)) addChild(item, z++);
        }
    }
    m_selectedItem = nullptr;
    m_state = kWaiting;
    return true;
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void Menu::onExit() {
    if (m_state == kTrackingTouch) {
        if (m_selectedItem) m_selectedItem->unselected();
        assignRetained(m_selectedItem, static_cast<MenuItem*>(nullptr));
        m_state = kWaiting;
    }
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    const Point location = touch->getLocation();
    sortAllChildren();
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Point local = item->convertToNodeSpace(location);
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (isTouchSwitchedOff()) return false;
    if (m_state != kWaiting || !m_visible || !m_enabled) return false;
    for (Node* ancestor = m_parent; ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    assignRetained(m_selectedItem, itemForTouch(touch));
    if (!m_selectedItem) return false;
    m_state = kTrackingTouch;
    m_selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (isTouchSwitchedOff() || m_state != kTrackingTouch) return;
    MenuItem* current = itemForTouch(touch);
    if (current == m_selectedItem) return;
    if (m_selectedItem) m_selectedItem->unselected();
    assignRetained(m_selectedItem, current);
    if (m_selectedItem) m_selectedItem->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    // A touch that began before the menu was switched off still closes, without a tap: left
    // open, the menu would refuse every later touch.
    if (isTouchSwitchedOff()) {
        onTouchCancelled(touch);
        return;
    }
    if (m_state != kTrackingTouch) return;
    m_state = kWaiting;
    MenuItem* item = m_selectedItem; // the reference moves to this call
    m_selectedItem = nullptr;
    if (!item) return;
    // Activation may remove the menu or the item (a scene change, a modal layer): keep both.
    retain();
    item->unselected();
    item->activate();
    item->release();
    release();
}

void Menu::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (m_state != kTrackingTouch) return;
    if (m_selectedItem) m_selectedItem->unselected();
    assignRetained(m_selectedItem, static_cast<MenuItem*>(nullptr));
    m_state = kWaiting;
}

Menu::~Menu() { safeRelease(m_selectedItem); }

} // namespace engine
