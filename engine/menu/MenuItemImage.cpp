/*
 * Turns image file names into sprites and hands them to the base class's initWithNormalSprite,
 * which adopts them as children and picks the one to show.
 */
#include "engine/menu/MenuItemImage.h"

#include "engine/nodes/Sprite.h"

namespace engine {

namespace {
// An empty name gives null without trying to load anything, which marks the image as absent.
Node* spriteOrNull(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, Ref* target, SEL_MenuHandler selector) {
    Node* normal = spriteOrNull(normalImage);
    // Tested before the item is allocated, so there is nothing to delete on this path.
    if (!normal) return nullptr;
    auto* item = new MenuItemImage();
    if (!item->initWithNormalSprite(normal, spriteOrNull(selectedImage), spriteOrNull(disabledImage), target,
                                    selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage, Ref* target,
                                     SEL_MenuHandler selector) {
    return create(normalImage, selectedImage, std::string(), target, selector);
}

} // namespace engine
