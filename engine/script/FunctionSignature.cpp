#include "engine/script/FunctionSignature.h"

#include "engine/script/BindingLayer.h"

#include <unordered_map>

namespace engine::script {

namespace {

// Filled by static initialisers across the libraries, so made on first use.
std::unordered_map<JSNative, SignatureText>& signatures() {
    static std::unordered_map<JSNative, SignatureText> table;
    return table;
}

} // namespace

bool recordSignature(JSNative native, SignatureText describe) {
    signatures().emplace(native, describe);
    return true;
}

std::string signatureOf(JSNative native) {
    auto it = signatures().find(native);
    return it == signatures().end() ? std::string() : it->second();
}

std::string boundClassName(std::size_t type) {
    BindingLayer* layer = BindingLayer::current();
    const TypeRecord* record = layer ? layer->types().find(type) : nullptr;
    return record ? record->className : "object";
}

} // namespace engine::script
