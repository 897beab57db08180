// The window layer's modal layers: opening one switches off the layers beside and below it
// (their menus then ignore touches); ending it switches every layer under the parent on again.
#include "engine/nodes/Layer.h"
#include "window/WndTypes.h"

namespace engine {

int Layer::doModal(Node* parent, int z) {
    m_modalFlags = 0;
    m_modalResult = -1;
    if (!parent) return m_modalResult;
    enableAllChildLayer(parent, 0);
    parent->addChild(this, z);
    m_modalFlags |= kModalOpen;
    return m_modalResult;
}

int Layer::RunModalLoop(int flags) {
    (void)flags;
    return 0;
}

void Layer::EndModalLoop(int code) {
    m_modalResult = code;
    m_modalFlags &= ~kModalOpen;
    Node* parent = getParent();
    if (!parent) return;
    // Removal may release the last reference: finish with the layer first.
    retain();
    enableAllChildLayer(parent, 1);
    removeFromParentAndCleanup(true);
    release();
}

void Layer::EndDialog(int code) {
    if (m_modalFlags & kModalEndMask) EndModalLoop(code);
}

void Layer::enableAllChildLayer(Node* node, int on) {
    if (!node) return;
    for (Node* child : node->getChildren()) {
        if (!child) return;
        auto* layer = dynamic_cast<Layer*>(child);
        if (!layer) continue;
        if (on == 0)
            layer->SetStyle(layer->GetStyle() | WNDSTYLE_DISABLED);
        else
            layer->SetStyle(layer->GetStyle() & ~WNDSTYLE_DISABLED);
        enableAllChildLayer(layer, on);
    }
}

} // namespace engine
