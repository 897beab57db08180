#pragma once

#include "engine/menu/MenuItem.h"

namespace engine {

// A menu item shown by one of three images: normal, selected (falls back to normal) and disabled
// (falls back to normal). The images are its children; the item takes the normal image's size.
class MenuItemSprite : public MenuItem {
public:
    // Null when `normal` is null.
    static MenuItemSprite* create(Node* normal, Node* selectedImage, Node* disabled, Ref* target,
                                  SEL_MenuHandler selector);
    bool initWithNormalSprite(Node* normal, Node* selectedImage, Node* disabled, Ref* target,
                              SEL_MenuHandler selector);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    MenuItemSprite() = default;

protected:
    void replaceImage(Node*& slot, Node* image);
    // Shows the one image that fits the item's state.
    void updateImagesVisibility();

    Node* m_normal = nullptr;        // a child
    Node* m_selectedImage = nullptr; // a child
    Node* m_disabled = nullptr;      // a child
};

} // namespace engine
