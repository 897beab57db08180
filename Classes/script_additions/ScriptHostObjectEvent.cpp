// The script callback: native code holds a (target, method name) pair and calls the method of
// the target's script object by name.
#include "engine/script/BindingLayer.h"
#include "engine/script/ScriptHost.h"

#include <jsfriendapi.h>
#include <mozilla/Maybe.h>

namespace engine {

int ScriptHost::executeObjectEvent(Ref* object, const char* name) {
    if (!m_bindings || !object) return 0;
    script::Proxy* proxy = m_bindings->proxies().find(object);
    if (!proxy) return 0;
    JS::RootedObject owner(m_cx, proxy->scriptObject);
    JS::RootedValue one(m_cx, JS::Int32Value(1));
    // Whatever the call did, the target had a script object: the caller learns no more.
    callOwnerMethod(owner, name, JS::HandleValueArray(one), "executeObjectEvent");
    return 1;
}

bool ScriptHost::callOwnerMethod(JS::HandleObject owner, const char* name, const JS::HandleValueArray& args,
                                 const char* caller) {
    if (!m_cx || !owner || !name) return false;
    // The host stays in its global's realm, where the scripts' objects live: the call enters the
    // owner's realm only when it is another one. (The realm read is the inline one; a wrapper of
    // another compartment's object has none, so it is entered as before.)
    mozilla::Maybe<JSAutoRealm> realm;
    if (js::GetNonCCWObjectRealm(owner) != js::GetContextRealm(m_cx)) realm.emplace(m_cx, owner);
    JS::RootedId key(m_cx, methodKey(name));
    if (key.isVoid()) {
        reportPendingException();
        return false;
    }
    JS::RootedValue method(m_cx);
    if (!JS_GetPropertyById(m_cx, owner, key, &method)) {
        reportPendingException();
        return false;
    }
    // A target without the method is no error.
    if (method.isUndefined()) return false;
    JS::RootedValue result(m_cx);
    if (!JS::Call(m_cx, owner, method, args, &result)) {
        reportCallFailure(method, caller, name);
        return false;
    }
    return true;
}

} // namespace engine
