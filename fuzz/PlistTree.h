#pragma once

// A property list's objects as one line of text, so that two reads of a list can be compared.

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <string>

namespace fuzz {

inline std::string describeTree(const engine::Ref* object, int depth = 0) {
    if (depth > 256) return "...";
    if (const auto* text = dynamic_cast<const engine::String*>(object)) return "s" + std::to_string(text->getString().size()) + ":" + text->getString();
    if (const auto* array = dynamic_cast<const engine::Array*>(object)) {
        std::string out = "[";
        for (const engine::Ref* item : *array) out += describeTree(item, depth + 1) + ",";
        return out + "]";
    }
    if (const auto* dictionary = dynamic_cast<const engine::Dictionary*>(object)) {
        std::string out = "{";
        for (const std::string& key : dictionary->allKeys())
            out += "k" + std::to_string(key.size()) + ":" + key + "=" + describeTree(dictionary->objectForKey(key), depth + 1) + ",";
        return out + "}";
    }
    return object ? "?" : "null";
}

} // namespace fuzz
