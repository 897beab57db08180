#pragma once

#include <js/Class.h>

#include <deque>
#include <string>

namespace engine::script {

// Owns the script classes of the bound native classes. Every object keeps a pointer to its class
// until the garbage collector has freed it, and the last collection runs inside JS_DestroyContext:
// the host destroys this storage only after the context.
class ClassStorage {
public:
    ClassStorage() = default;
    ClassStorage(const ClassStorage&) = delete;
    ClassStorage& operator=(const ClassStorage&) = delete;

    // A new script class named `name` with `flags`, sharing `ops`; its address stays valid as long
    // as the storage lives.
    const JSClass* add(const std::string& name, uint32_t flags, const JSClassOps* ops);
    std::size_t size() const { return m_classes.size(); }

private:
    struct OwnedClass {
        std::string name;
        JSClass jsClass;
    };
    std::deque<OwnedClass> m_classes; // a deque: growing it never moves a class handed out
};

} // namespace engine::script
