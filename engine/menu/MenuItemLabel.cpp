/*
 * Makes any node a menu item by adopting it as a child and taking its size; selection is shown
 * through the item's own scale and disabling through its own colour, each saved beforehand and put
 * back afterwards.
 */
#include "engine/menu/MenuItemLabel.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    auto* item = new MenuItemLabel();
    if (!item->initWithLabel(label, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector) {
    if (!label) return false;
    if (!MenuItem::initWithTarget(target, selector)) return false;
    m_originalScale = 1;
    m_colorBackup = getColor();
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (!label || label == m_label) return;
    if (m_label) removeChild(m_label, true);
    // A node can have only one parent, so the label leaves its old one before it is added here.
    if (label->getParent()) label->removeFromParentAndCleanup(true);
    addChild(label);
    label->setAnchorPoint(Point(0, 0));
    m_label = label;
    setContentSize(label->getContentSize());
}

void MenuItemLabel::selected() {
    if (!m_enabled) return;
    // Saved only on the first of repeated calls: from scale 1, a second call would otherwise save
    // 1.2 and zoom to 1.44.
    if (!m_selected) m_originalScale = getScale();
    MenuItem::selected();
    setScale(m_originalScale * kSelectedZoom);
}

void MenuItemLabel::unselected() {
    if (!m_enabled) return;
    if (m_selected) setScale(m_originalScale);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Without this return a second disable would save the disabled colour as the one to restore.
    if (enabled == m_enabled) return;
    if (!enabled) {
        m_colorBackup = getColor();
        setColor(m_disabledColor);
    } else {
        setColor(m_colorBackup);
    }
    MenuItem::setEnabled(enabled);
}

} // namespace engine
