#pragma once

#include "Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class String;

// A map from text keys to retained objects that remembers the order in which keys were first set.
class Dictionary : public Ref {
public:
    static Dictionary* create();
    ~Dictionary() override;

    std::size_t count() const { return m_keys.size(); }
    // The object under `key`, or null.
    Ref* objectForKey(const std::string& key) const;
    // The text under `key` when it is a `String`, else null.
    const String* valueForKey(const std::string& key) const;
    // Replaces any earlier value; a new key goes to the end of the order.
    void setObject(Ref* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();

    // Keys in insertion order.
    const std::vector<std::string>& allKeys() const { return m_keys; }

private:
    std::vector<std::string> m_keys;
    std::unordered_map<std::string, Ref*> m_values;
};

} // namespace engine
