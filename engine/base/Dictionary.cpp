#include "Dictionary.h"

#include "String.h"

#include <algorithm>

namespace engine {

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : it->second;
}

const String* Dictionary::valueForKey(const std::string& key) const {
    return dynamic_cast<const String*>(objectForKey(key));
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) return;
    object->retain();
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        it->second->release();
        it->second = object;
        return;
    }
    m_keys.push_back(key);
    m_values.emplace(key, object);
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    Ref* object = it->second;
    m_values.erase(it);
    m_keys.erase(std::find(m_keys.begin(), m_keys.end(), key));
    object->release();
}

void Dictionary::removeAllObjects() {
    std::unordered_map<std::string, Ref*> values;
    values.swap(m_values);
    m_keys.clear();
    for (auto& entry : values) entry.second->release();
}

} // namespace engine
