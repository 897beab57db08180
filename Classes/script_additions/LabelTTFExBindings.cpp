// The script class LabelTTFEx: the bordered label's factories, inits, text, colours and layout.
#include "Classes/script_additions/LabelTTFExBindings.h"

#include "Classes/LabelTTFEx.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/bindings/EngineBindings.h"

#include <js/Exception.h>

namespace vorlap {

namespace {

using namespace engine::script;
using engine::Color3B;
using engine::Size;

// The text and layout of a label as scripts hand them to the factories and initWithString, which
// take 3, 5 or 6 arguments in one of two orders.
struct LabelArguments {
    std::string text;
    std::string font;
    float size = 0;
    Size dimensions;
    int32_t hAlign = 0;
    int32_t vAlign = 0;
};

// (text, font, size[, dimensions, hAlign[, vAlign]]), as create and initWithString take them.
bool fromCreateOrder(JSContext* cx, const JS::CallArgs& args, LabelArguments* out) {
    const unsigned n = args.length();
    return toString(cx, args[0], &out->text) && toString(cx, args[1], &out->font) && toFloat(cx, args[2], &out->size) &&
           (n < 5 || (toSize(cx, args[3], &out->dimensions) && toInt32(cx, args[4], &out->hAlign))) &&
           (n < 6 || toInt32(cx, args[5], &out->vAlign));
}

// (text[, dimensions, hAlign[, vAlign]], font, size), as labelWithString takes them.
bool fromLabelWithStringOrder(JSContext* cx, const JS::CallArgs& args, LabelArguments* out) {
    const unsigned n = args.length();
    if (!toString(cx, args[0], &out->text)) return false;
    if (n >= 5 && !(toSize(cx, args[1], &out->dimensions) && toInt32(cx, args[2], &out->hAlign))) return false;
    if (n == 6 && !toInt32(cx, args[3], &out->vAlign)) return false;
    return toString(cx, args[n - 2], &out->font) && toFloat(cx, args[n - 1], &out->size);
}

// Functions that take several counts answer both a count they do not take and arguments that do
// not convert with "wrong number of arguments" (an exception the script engine threw stays).
bool wrongCount(JSContext* cx) {
    if (JS_IsExceptionPending(cx)) return false;
    return reportArgumentCount(cx);
}

bool takesTextForms(unsigned count) { return count == 3 || count == 5 || count == 6; }

bool returnLabel(const JS::CallArgs& args, LabelTTFEx* label) {
    returnObject(args, scriptObjectFor(label));
    return true;
}

// LabelTTFEx.create() / (text, font, size) / (+ dimensions, hAlign) / (+ vAlign)
bool create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() == 0) return returnLabel(args, LabelTTFEx::create());
    LabelArguments a;
    if (!takesTextForms(args.length()) || !fromCreateOrder(cx, args, &a)) return wrongCount(cx);
    switch (args.length()) {
    case 3: return returnLabel(args, LabelTTFEx::create(a.text, a.font, a.size));
    case 5: return returnLabel(args, LabelTTFEx::create(a.text, a.font, a.size, a.dimensions, a.hAlign));
    default: return returnLabel(args, LabelTTFEx::create(a.text, a.font, a.size, a.dimensions, a.hAlign, a.vAlign));
    }
}

// LabelTTFEx.labelWithString(text, font, size) / (text, dimensions, hAlign, font, size) /
// (text, dimensions, hAlign, vAlign, font, size)
bool labelWithString(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    LabelArguments a;
    if (!takesTextForms(args.length()) || !fromLabelWithStringOrder(cx, args, &a)) return wrongCount(cx);
    switch (args.length()) {
    case 3: return returnLabel(args, LabelTTFEx::labelWithString(a.text, a.font, a.size));
    case 5: return returnLabel(args, LabelTTFEx::labelWithString(a.text, a.dimensions, a.hAlign, a.font, a.size));
    default:
        return returnLabel(args, LabelTTFEx::labelWithString(a.text, a.dimensions, a.hAlign, a.vAlign, a.font, a.size));
    }
}

// label.initWithString(...), in create's orders; note the 3-argument form aligns left.
bool initWithString(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    LabelTTFEx* self = thisNative<LabelTTFEx>(cx, args);
    if (!self) return false;
    LabelArguments a;
    if (!takesTextForms(args.length()) || !fromCreateOrder(cx, args, &a)) return wrongCount(cx);
    bool ok = false;
    switch (args.length()) {
    case 3: ok = self->initWithString(a.text, a.font, a.size); break;
    case 5: ok = self->initWithString(a.text, a.font, a.size, a.dimensions, a.hAlign); break;
    default: ok = self->initWithString(a.text, a.font, a.size, a.dimensions, a.hAlign, a.vAlign); break;
    }
    args.rval().setBoolean(ok);
    return true;
}

// The shared border colour, read and set through any label.
void setSharedBorderColor(LabelTTFEx*, const Color3B& color) { LabelTTFEx::setBorderColor(color); }
Color3B sharedBorderColor(LabelTTFEx*) { return LabelTTFEx::getBorderColor(); }

VORLAP_DECLARE_SIGNATURE(create, "() -> LabelTTFEx or (string, string, number) -> LabelTTFEx or (string, string, number, Size, int) -> LabelTTFEx or "
                         "(string, string, number, Size, int, int) -> LabelTTFEx");
VORLAP_DECLARE_SIGNATURE(labelWithString, "(string, string, number) -> LabelTTFEx or (string, Size, int, string, number) -> LabelTTFEx or "
                         "(string, Size, int, int, string, number) -> LabelTTFEx");
VORLAP_DECLARE_SIGNATURE(initWithString, "(string, string, number) -> bool or (string, string, number, Size, int) -> bool or "
                         "(string, string, number, Size, int, int) -> bool");

const FunctionEntry kLabelTTFExMethods[] = {
    {"init", method<&LabelTTFEx::init>, 0},
    {"initWithString", initWithString, 3},
    {"setString", method<&LabelTTFEx::setString>, 1},
    {"getString", method<&LabelTTFEx::getString>, 0},
    {"setColor", method<&LabelTTFEx::setColor>, 1},
    {"setBorderColor", methodOf<&setSharedBorderColor>, 1},
    {"getBorderColor", methodOf<&sharedBorderColor>, 0},
    {"updateRender", method<&LabelTTFEx::updateRender>, 0},
    {"setFontName", method<&LabelTTFEx::setFontName>, 1},
    {"getFontName", method<&LabelTTFEx::getFontName>, 0},
    {"setFontSize", method<&LabelTTFEx::setFontSize>, 1},
    {"getFontSize", method<&LabelTTFEx::getFontSize>, 0},
    {"setDimensions", method<&LabelTTFEx::setDimensions>, 1},
    {"getDimensions", method<&LabelTTFEx::getDimensions>, 0},
    {"setHorizontalAlignment", method<&LabelTTFEx::setHorizontalAlignment>, 1},
    {"getHorizontalAlignment", method<&LabelTTFEx::getHorizontalAlignment>, 0},
    {"setVerticalAlignment", method<&LabelTTFEx::setVerticalAlignment>, 1},
    {"getVerticalAlignment", method<&LabelTTFEx::getVerticalAlignment>, 0},
};
const FunctionEntry kLabelTTFExStatics[] = {
    {"node", staticFunction<&LabelTTFEx::node>, 0},
    {"create", create, 0},
    {"labelWithString", labelWithString, 3},
};

void registerLabelTTFEx(JSContext* cx, JS::HandleObject ns) {
    // A failure leaves its exception for the host, which logs it.
    ClassBinder<LabelTTFEx>("LabelTTFEx", "vorlap")
        .parent<engine::Sprite>()
        .constructor(constructor<LabelTTFEx>)
        .methods(kLabelTTFExMethods)
        .statics(kLabelTTFExStatics)
        .define(cx, ns);
}

} // namespace

void addLabelTTFExScriptClass() {
    static bool added = false;
    if (added) return;
    added = true;
    addEngineClassRegistration(registerLabelTTFEx);
}

} // namespace vorlap
