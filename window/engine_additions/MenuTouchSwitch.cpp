// The window layer's touch switch of menus: a menu whose window style has WNDSTYLE_DISABLED (set
// while a modal layer is open over it) ignores touches.
#include "engine/menu/Menu.h"
#include "window/WndTypes.h"

namespace engine {

bool Menu::isTouchSwitchedOff() const { return (GetStyle() & WNDSTYLE_DISABLED) != 0; }

} // namespace engine
