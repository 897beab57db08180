#include "engine/script/RefCountingMethods.h"

#include "engine/base/Log.h"
#include "engine/script/BindingThunks.h"

namespace engine::script {

namespace {

// The proxy behind `this` when it holds a live engine object; reports and returns null otherwise.
Proxy* thisRefProxy(JSContext* cx, const JS::CallArgs& args) {
    Proxy* proxy = args.thisv().isObject() ? proxyOf(&args.thisv().toObject()) : nullptr;
    if (!proxy || !proxy->type->isRef) {
        VORLAP_FAIL_CALL(cx, args, kInvalidNativeObject);
        return nullptr;
    }
    return proxy;
}

bool retainObject(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Proxy* proxy = thisRefProxy(cx, args);
    if (!proxy) return false;
    if (args.length() != 0) return reportArgumentCount(cx, args.length(), 0);
    static_cast<Ref*>(proxy->native)->retain();
    ++proxy->scriptRetains;
    args.rval().setUndefined();
    return true;
}

bool releaseObject(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Proxy* proxy = thisRefProxy(cx, args);
    if (!proxy) return false;
    if (args.length() != 0) return reportArgumentCount(cx, args.length(), 0);
    args.rval().setUndefined();
    if (proxy->scriptRetains == 0) {
        engine::log("script: release() without a retain() from a script is ignored (%s)", proxy->type->className.c_str());
        return true;
    }
    --proxy->scriptRetains;
    // May destroy the object, and its proxy with it: nothing of the proxy is read afterwards.
    static_cast<Ref*>(proxy->native)->release();
    return true;
}

VORLAP_DECLARE_SIGNATURE(retainObject, "()");
VORLAP_DECLARE_SIGNATURE(releaseObject, "()");

const FunctionEntry kEntries[] = {
    {"retain", retainObject, 0},
    {"release", releaseObject, 0},
};

} // namespace

const FunctionTable kRefCountingMethods = kEntries;

} // namespace engine::script
