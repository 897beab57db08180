/*
 * Keeps up to three image nodes as children and makes one of them visible at a time. The setters
 * go through replaceImage, which swaps the child and then refreshes visibility. State changes
 * store the new flag in the base class first and refresh afterwards, because
 * updateImagesVisibility reads those flags.
 */
#include "engine/menu/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selectedImage, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    auto* item = new MenuItemSprite();
    if (!item->initWithNormalSprite(normal, selectedImage, disabled, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selectedImage, Node* disabled, Ref* target,
                                          SEL_MenuHandler selector) {
    if (!normal) return false;
    if (!MenuItem::initWithTarget(target, selector)) return false;
    setNormalImage(normal);
    setSelectedImage(selectedImage);
    setDisabledImage(disabled);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// Takes the member pointer by reference so that one routine serves all three images; a null image
// just empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same image again must stop here, as the code below would remove that node from
    // the item before adding it back.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = nullptr;
    if (image) {
        if (image->getParent()) image->removeFromParentAndCleanup(true);
        addChild(image);
        image->setAnchorPoint(Point(0, 0));
        slot = image;
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image);
    // Only the normal image sets the size, so the touch area stays the same while another image
    // shows. Clearing the normal image keeps the last size.
    if (m_normal) setContentSize(m_normal->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(m_selectedImage, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(m_disabled, image); }

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    // Disabled wins over selected: an item that is both shows its disabled image, or the normal
    // one if it has none.
    if (!m_enabled && m_disabled) shown = m_disabled;
    if (m_enabled && m_selected && m_selectedImage) shown = m_selectedImage;
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

} // namespace engine
