#include "engine/script/FunctionSignature.h"

#include "engine/script/BindingLayer.h"

namespace engine::script {

namespace {

// The list's head. Constant-initialised, so the static initialisers that link records across the
// libraries all find it in place.
const SignatureNode* g_signatures = nullptr;

} // namespace

bool recordSignature(SignatureNode& node) {
    node.next = g_signatures;
    g_signatures = &node;
    return true;
}

std::string signatureOf(JSNative native) {
    // Only the script API reference asks, once per function: a walk of the few hundred records.
    for (const SignatureNode* node = g_signatures; node; node = node->next)
        if (node->native == native) return node->describe();
    return std::string();
}

std::string boundClassName(std::size_t type) {
    BindingLayer* layer = BindingLayer::current();
    const TypeRecord* record = layer ? layer->types().find(type) : nullptr;
    return record ? record->className : "object";
}

} // namespace engine::script
