#include "Array.h"

#include <algorithm>

namespace engine {

Array* Array::create() {
    auto* array = new Array();
    array->autorelease();
    return array;
}

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(std::size_t index) const {
    return index < m_items.size() ? m_items[index] : nullptr;
}

Ref* Array::lastObject() const { return m_items.empty() ? nullptr : m_items.back(); }

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

long Array::indexOfObject(const Ref* object) const {
    auto it = std::find(m_items.begin(), m_items.end(), object);
    return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
}

void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    m_items.push_back(object);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!object) return;
    object->retain();
    m_items.insert(m_items.begin() + static_cast<long>(std::min(index, m_items.size())), object);
}

void Array::removeObject(Ref* object) {
    long index = indexOfObject(object);
    if (index >= 0) removeObjectAtIndex(static_cast<std::size_t>(index));
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= m_items.size()) return;
    Ref* object = m_items[index];
    m_items.erase(m_items.begin() + static_cast<long>(index));
    object->release();
}

void Array::removeAllObjects() {
    std::vector<Ref*> items;
    items.swap(m_items);
    for (Ref* object : items) object->release();
}

} // namespace engine
