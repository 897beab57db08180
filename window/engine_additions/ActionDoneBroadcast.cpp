// The window layer's action-done broadcast: a tagged action that finishes tells every message
// window, with the tag and its target's window handle (a pointer does not fit the 32-bit lparam).
#include "engine/actions/ActionManager.h"
#include "engine/nodes/Node.h"
#include "window/WndExports.h"

namespace engine {

void ActionManager::broadcastActionDone(int tag, Node* target) {
    WndNotifyAllMessageWnd(WNDMSG_ACTION_DONE, tag, target ? target->GetHandle() : 0);
}

} // namespace engine
