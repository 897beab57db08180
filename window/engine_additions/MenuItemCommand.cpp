// The window layer's command path of menu items: an item with a command id sends WNDMSG_COMMAND
// to its nearest frame ancestor instead of calling its callbacks; menus find items by command id.
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "window/WndExports.h"

namespace engine {

int MenuItem::getCommand() const { return m_command; }

void MenuItem::setCommand(int command) { m_command = command; }

bool MenuItem::sendCommand() {
    if (m_command == kNoCommand) return false;
    // With no frame ancestor the tap does nothing at all.
    if (Node* frame = getParentFrame()) WndSendMessage(frame->GetHandle(), WNDMSG_COMMAND, m_command, GetHandle());
    return true;
}

MenuItem* Menu::getChildByCmd(int cmd) {
    for (Node* child : m_children) {
        if (!child) return nullptr;
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->getCommand() == cmd) return item;
    }
    return nullptr;
}

} // namespace engine
