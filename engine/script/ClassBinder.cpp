/*
 * Turns class definitions and function tables into script constructors, prototypes and accessors,
 * and registers a type record for each class. defineClass does the whole job once per type id;
 * addMethods and addStatics later look that record up to extend the same prototype or constructor.
 * Each function made here carries a pointer to its binding site in a reserved slot. At run time a
 * native constructor calls finishConstruction to create the script object and tie it to its
 * native. All of this works on the current BindingLayer, so a parent class must be defined there
 * before its children.
 */
#include "engine/script/ClassBinder.h"

#include "engine/base/Log.h"
#include "engine/script/BindingLayer.h"
#include "engine/script/BindingThunks.h"

#include <js/PropertyAndElement.h>
#include <jsfriendapi.h>

#include <memory>

namespace engine::script {

namespace {

// Permanent but not read-only: scripts cannot delete or reconfigure these functions, yet they can
// still assign over them.
constexpr unsigned kFunctionAttrs = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// Prefix "engine", owner "Sprite" and name "create" give "js_engine_Sprite_create".
std::string bindingName(const char* prefix, const char* owner, const char* name) {
    std::string text = "js_";
    text += prefix;
    text += '_';
    text += owner;
    text += '_';
    text += name;
    return text;
}

// Precondition: a BindingLayer is current, since it is used below without a check; defineClass,
// defineFunctions and definedRecord each test for it first. Scripts see entry.name, while
// nativeName, when given, changes only the name stored in the binding site.
bool defineFunction(JSContext* cx, JS::HandleObject object, const char* prefix, const char* owner,
                    const FunctionEntry& entry) {
    JSFunction* function = js::DefineFunctionWithReserved(cx, object, entry.name, entry.native, entry.nargs, kFunctionAttrs);
    if (!function) return false;
    const BindingSite* site =
        BindingLayer::current()->addSite(bindingName(prefix, owner, entry.nativeName ? entry.nativeName : entry.name),
                                         entry.native);
    // A private value is a raw pointer that the garbage collector does not follow, so the site has
    // to outlive the function object.
    js::SetFunctionNativeReserved(JS_GetFunctionObject(function), kFunctionSlotSite,
                                  JS::PrivateValue(const_cast<BindingSite*>(site)));
    return true;
}

// Defines one accessor property. Getter and setter are separate function objects with separate
// sites, but both sites carry the same binding name.
bool defineProperty(JSContext* cx, JS::HandleObject object, const char* prefix, const char* owner,
                    const PropertyEntry& entry) {
    auto accessor = [&](JSNative native, unsigned nargs, JS::MutableHandleObject out) {
        // A missing accessor is no failure: `out` stays null, and a property without a setter
        // cannot be changed by assignment.
        if (!native) return true;
        JSFunction* function = js::NewFunctionWithReserved(cx, native, nargs, 0, entry.name);
        if (!function) return false;
        const BindingSite* site = BindingLayer::current()->addSite(bindingName(prefix, owner, entry.name), native);
        out.set(JS_GetFunctionObject(function));
        js::SetFunctionNativeReserved(out, kFunctionSlotSite, JS::PrivateValue(const_cast<BindingSite*>(site)));
        return true;
    };
    JS::RootedObject getter(cx), setter(cx);
    if (!accessor(entry.getter, 0, &getter) || !accessor(entry.setter, 1, &setter)) return false;
    return JS_DefineProperty(cx, object, entry.name, getter, setter, JSPROP_ENUMERATE | JSPROP_PERMANENT);
}

} // namespace

// Creates the class, fills in its functions and properties, and registers the record as the last
// step. A failure on the way returns null before types.add, so a later lookup by type id does not
// find a half-defined class.
JSObject* defineClass(JSContext* cx, JS::HandleObject ns, const ClassDefinition& definition) {
    BindingLayer* layer = BindingLayer::current();
    if (!layer) {
        JS_ReportErrorUTF8(cx, "no script host runs to define %s", definition.name);
        return nullptr;
    }
    TypeRegistry& types = layer->types();
    // The match is by type id, not by name. A second definition returns the first prototype and
    // puts nothing on `ns`, even when the name or the namespace differs.
    if (TypeRecord* existing = types.find(definition.typeId)) {
        engine::log("script: class %s is bound already (as %s); kept as it was", definition.name, existing->className.c_str());
        return existing->proto;
    }

    JS::RootedObject parentProto(cx);
    // The child's prototype is chained to the parent's at creation, so the parent's record must
    // exist by now: Node before Sprite, for example.
    if (definition.scriptParentId) {
        TypeRecord* parent = types.find(definition.scriptParentId);
        if (!parent) {
            JS_ReportErrorUTF8(cx, "the parent class of %s must be defined before it", definition.name);
            return nullptr;
        }
        parentProto = parent->proto;
    }

    // The layer's storage owns the JSClass because objects point to it for as long as they live.
    // Sharing kBoundClassOps is what lets isBoundObject recognise instances, and the slot count
    // makes room for all of BoundSlot.
    const JSClass* scriptClass =
        layer->classes().add(definition.name, JSCLASS_HAS_RESERVED_SLOTS(kSlotCount), &kBoundClassOps);
    auto record = std::make_unique<TypeRecord>(cx, definition.typeId, definition.name, definition.bindingPrefix, scriptClass);
    record->isRef = definition.isRef;
    record->isInstance = definition.isInstance;
    record->onBind = definition.onBind;
    record->nativeBaseId = definition.nativeBaseId;
    record->constructor = definition.constructor;

    JSNative constructor = definition.constructor ? definition.constructor : noConstructor;
    JS::RootedObject proto(cx, JS_InitClass(cx, ns, parentProto, record->jsClass, constructor,
                                            definition.constructorArgs, nullptr, nullptr, nullptr, nullptr));
    if (!proto) return nullptr;
    // Statics belong on the constructor function, which is reached through the new prototype.
    JS::RootedObject ctor(cx, JS_GetConstructor(cx, proto));
    if (!ctor) return nullptr;

    for (const FunctionTable& table : definition.methods)
        for (const FunctionEntry& entry : table)
            if (!defineFunction(cx, proto, definition.bindingPrefix, definition.name, entry)) return nullptr;
    for (const FunctionTable& table : definition.statics)
        for (const FunctionEntry& entry : table)
            if (!defineFunction(cx, ctor, definition.bindingPrefix, definition.name, entry)) return nullptr;
    for (const PropertyTable& table : definition.properties)
        for (const PropertyEntry& entry : table)
            if (!defineProperty(cx, proto, definition.bindingPrefix, definition.name, entry)) return nullptr;

    // Scripts may read the class from the namespace but not replace it.
    if (!JS_DefineProperty(cx, ns, definition.name, ctor, JSPROP_ENUMERATE | JSPROP_READONLY)) return nullptr;

    // Only a complete class gets this far. The record is moved into the registry, so it must not
    // be touched after add.
    record->proto = proto;
    record->parentProto = parentProto;
    types.add(std::move(record));
    return proto;
}

// Stops at the first failure; functions defined before it stay on `object`.
bool defineFunctions(JSContext* cx, JS::HandleObject object, const char* prefix, const char* owner,
                     FunctionTable functions) {
    if (!BindingLayer::current()) return false;
    for (const FunctionEntry& entry : functions)
        if (!defineFunction(cx, object, prefix, owner, entry)) return false;
    return true;
}

namespace {

// The record of a defined class; reports and returns null when there is none.
const TypeRecord* definedRecord(JSContext* cx, TypeId type) {
    // A missing layer and an unknown type id end in the same error.
    BindingLayer* layer = BindingLayer::current();
    const TypeRecord* record = layer ? layer->types().find(type) : nullptr;
    if (!record) JS_ReportErrorUTF8(cx, "methods added to a class that is not defined");
    return record;
}

} // namespace

// The record supplies prefix and class name, so added methods get binding names of the same form
// as those from defineClass. As they go on the prototype, objects that exist already and objects
// of derived classes see them too.
bool addMethods(JSContext* cx, TypeId type, FunctionTable methods) {
    const TypeRecord* record = definedRecord(cx, type);
    if (!record) return false;
    JS::RootedObject proto(cx, record->proto);
    for (const FunctionEntry& entry : methods)
        if (!defineFunction(cx, proto, record->bindingPrefix.c_str(), record->className.c_str(), entry)) return false;
    return true;
}

bool addStatics(JSContext* cx, TypeId type, FunctionTable statics) {
    const TypeRecord* record = definedRecord(cx, type);
    if (!record) return false;
    JS::RootedObject proto(cx, record->proto);
    // The record's `constructor` is only the native function pointer; the script function object
    // has to be fetched from the prototype.
    JS::RootedObject ctor(cx, JS_GetConstructor(cx, proto));
    if (!ctor) return false;
    for (const FunctionEntry& entry : statics)
        if (!defineFunction(cx, ctor, record->bindingPrefix.c_str(), record->className.c_str(), entry)) return false;
    return true;
}

// Last step of a native constructor, run once the native object exists. `key` must be the address
// that proxyKey gives, which for a Ref class is its Ref address and not that of the derived type.
bool finishConstruction(JSContext* cx, const JS::CallArgs& args, TypeId type, void* key) {
    BindingLayer* layer = BindingLayer::current();
    const TypeRecord* record = layer ? layer->types().find(type) : nullptr;
    if (!record) {
        JS_ReportErrorUTF8(cx, "the class is not bound");
        return false;
    }
    // Checked before any object is made, so a plain call such as `Sprite()` fails with an error
    // that names the class.
    if (!args.isConstructing()) {
        JS_ReportErrorUTF8(cx, "%s must be called with new", record->className.c_str());
        return false;
    }
    JS::RootedObject object(cx, JS_NewObjectForConstructor(cx, record->jsClass, args));
    if (!object) return false;
    // Binding comes before the return value is set, so the script receives an object already tied
    // to its native.
    layer->bind(key, record, object);
    args.rval().setObject(*object);
    return true;
}

// Fails without reporting an error, unlike noConstructor, so there is no exception for a script to
// catch.
bool refusingConstructor(JSContext*, unsigned, JS::Value*) { return false; }

// One native serves every class without a constructor, so the class name is read from the called
// function's own id: "Sprite has no script constructor". Without a readable id the text falls back
// to "this class".
bool noConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSFunction* function = JS_GetObjectFunction(&args.callee());
    JS::RootedString id(cx, function ? JS_GetFunctionId(function) : nullptr);
    JS::UniqueChars text = id ? JS_EncodeStringToUTF8(cx, id) : nullptr;
    JS_ReportErrorUTF8(cx, "%s has no script constructor", text ? text.get() : "this class");
    return false;
}

} // namespace engine::script
