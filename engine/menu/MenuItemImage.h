#pragma once

#include "engine/menu/MenuItemSprite.h"

#include <string>

namespace engine {

// A menu item shown by up to three images given by file name.
class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal image cannot be loaded; an empty or unloadable selected or disabled
    // image falls back to the normal one.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, Ref* target, SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage, Ref* target,
                                 SEL_MenuHandler selector);

    MenuItemImage() = default;
};

} // namespace engine
