#pragma once

#include "engine/base/Ref.h"
#include "engine/script/FunctionEntry.h"
#include "engine/script/TypeId.h"

#include <jsapi.h>

#include <type_traits>
#include <vector>

namespace engine::script {

struct TypeRecord;

// Everything needed to define one bound class on a namespace object.
struct ClassDefinition {
    const char* name = nullptr;          // the script class name, e.g. "Sprite"
    const char* bindingPrefix = "engine"; // error lines name js_<prefix>_<class>_<method>
    TypeId typeId = 0;
    TypeId nativeBaseId = 0;       // a bound native base class; 0 for none
    TypeId scriptParentId = 0;     // the class whose prototype this one's is chained to; 0 for none
    JSNative constructor = nullptr; // null: the class has no script constructor
    unsigned constructorArgs = 0;
    std::vector<FunctionTable> methods; // on the prototype, in table order
    std::vector<FunctionTable> statics; // on the constructor
    std::vector<PropertyTable> properties;
    bool isRef = false;
    bool (*isInstance)(Ref*) = nullptr;
    void (*onBind)(void*) = nullptr;
};

// Defines a class on `ns` (a namespace object such as the global `engine`) and adds its type
// record: the constructor property (enumerable, read-only), the methods on the prototype and the
// static functions on the constructor (enumerable, permanent), each with its binding name for
// error lines. A class whose type id is registered already is left as it was. Returns the
// prototype, or null with an exception pending.
JSObject* defineClass(JSContext* cx, JS::HandleObject ns, const ClassDefinition& definition);

// Defines plain functions (no class) on `object`, enumerable and permanent; the binding names of
// their error lines are js_<prefix>_<owner>_<name>. False with an exception pending on failure.
bool defineFunctions(JSContext* cx, JS::HandleObject object, const char* prefix, const char* owner,
                     FunctionTable functions);

// Adds methods to the prototype of a class defined already (the additions other subsystems make
// to the engine's script classes). False with an exception pending when it is not defined.
bool addMethods(JSContext* cx, TypeId type, FunctionTable methods);
template <class T>
bool addMethods(JSContext* cx, FunctionTable methods) {
    return addMethods(cx, typeIdOf<T>(), methods);
}
// Adds static functions to the constructor of a class defined already; as addMethods.
bool addStatics(JSContext* cx, TypeId type, FunctionTable statics);
template <class T>
bool addStatics(JSContext* cx, FunctionTable statics) {
    return addStatics(cx, typeIdOf<T>(), statics);
}

// Builds the ClassDefinition of native class T:
//     ClassBinder<Sprite>("Sprite").parent<Node>().constructor(constructorWithInit<Sprite>)
//         .methods(kSpriteMethods).statics(kSpriteStatics).define(cx, ns);
template <class T>
class ClassBinder {
public:
    explicit ClassBinder(const char* name, const char* bindingPrefix = "engine") {
        m_definition.name = name;
        m_definition.bindingPrefix = bindingPrefix;
        m_definition.typeId = typeIdOf<T>();
        if constexpr (std::is_base_of_v<Ref, T>) {
            m_definition.isRef = true;
            m_definition.isInstance = [](Ref* object) { return dynamic_cast<T*>(object) != nullptr; };
        }
    }
    // Chains the prototype to Base's and makes Base the native base.
    template <class Base>
    ClassBinder& parent() {
        static_assert(std::is_base_of_v<Base, T>, "a script parent must be a native base");
        m_definition.scriptParentId = typeIdOf<Base>();
        m_definition.nativeBaseId = typeIdOf<Base>();
        return *this;
    }
    // Makes Base the native base without chaining the prototypes.
    template <class Base>
    ClassBinder& nativeBase() {
        static_assert(std::is_base_of_v<Base, T>, "a native base must be a base class");
        m_definition.nativeBaseId = typeIdOf<Base>();
        return *this;
    }
    ClassBinder& constructor(JSNative native, unsigned nargs = 0) {
        m_definition.constructor = native;
        m_definition.constructorArgs = nargs;
        return *this;
    }
    ClassBinder& methods(FunctionTable table) {
        m_definition.methods.push_back(table);
        return *this;
    }
    ClassBinder& statics(FunctionTable table) {
        m_definition.statics.push_back(table);
        return *this;
    }
    ClassBinder& properties(PropertyTable table) {
        m_definition.properties.push_back(table);
        return *this;
    }
    // Runs `hook` with the native object (as void*, the Ref address for Ref classes) whenever an
    // object of this class or a derived one gets its script object.
    ClassBinder& onBind(void (*hook)(void*)) {
        m_definition.onBind = hook;
        return *this;
    }
    const ClassDefinition& definition() const { return m_definition; }
    JSObject* define(JSContext* cx, JS::HandleObject ns) const { return defineClass(cx, ns, m_definition); }

private:
    ClassDefinition m_definition;
};

} // namespace engine::script
