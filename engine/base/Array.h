#pragma once

#include "Ref.h"

#include <cstddef>
#include <vector>

namespace engine {

// An ordered list of retained objects.
class Array : public Ref {
public:
    static Array* create();
    ~Array() override;

    std::size_t count() const { return m_items.size(); }
    // The object at `index`, or null when out of range.
    Ref* objectAtIndex(std::size_t index) const;
    Ref* lastObject() const;
    bool containsObject(const Ref* object) const;
    // Index of the first entry equal to `object`, or -1.
    long indexOfObject(const Ref* object) const;

    void addObject(Ref* object);
    void insertObject(Ref* object, std::size_t index);
    // Removes the first entry equal to `object`.
    void removeObject(Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeAllObjects();

    const std::vector<Ref*>& data() const { return m_items; }
    std::vector<Ref*>::const_iterator begin() const { return m_items.begin(); }
    std::vector<Ref*>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<Ref*> m_items;
};

} // namespace engine
