#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/bindings/EngineClassGroups.h"
#include "engine/script/bindings/MenuItemTapHandler.h"

namespace engine::script {

namespace {

// Menu.create(item, item, ...): a menu of the given items (none gives an empty menu).
bool createMenu(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Array* items = Array::create();
    for (unsigned i = 0; i < args.length(); ++i) {
        MenuItem* item = nativeOf<MenuItem>(args[i]);
        if (!item) return VORLAP_FAIL_CALL(cx, args, kInvalidNativeObject);
        items->addObject(item);
    }
    returnObject(args, scriptObjectFor(Menu::createWithArray(items)));
    return true;
}

// item.setCallback(function[, target]) and item.registerScriptTapHandler(function[, target]).
bool setItemCallback(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MenuItem* item = thisNative<MenuItem>(cx, args);
    if (!item) return false;
    if (args.length() < 1 || args.length() > 2) return reportArgumentCount(cx, args.length(), 1);
    if (!attachTapHandler(cx, item, args[0], args.get(1))) return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
    args.rval().setUndefined();
    return true;
}

// The common end of the item constructors: null when the item could not be made, else the item
// with the tap handler given at `callback` (and its target after it), when there is one.
bool finishItemCreation(JSContext* cx, JS::CallArgs& args, MenuItem* item, unsigned callback) {
    if (!item) {
        args.rval().setNull();
        return true;
    }
    if (callback < args.length() && !attachTapHandler(cx, item, args[callback], args.get(callback + 1)))
        return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
    returnObject(args, scriptObjectFor(item));
    return true;
}

// MenuItemSprite.create(normal, selected[, disabled][, callback[, target]]): the images are
// nodes; `selected` and `disabled` may be null.
bool createMenuItemSprite(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() < 2 || args.length() > 5) return reportArgumentCount(cx);
    Node* normal = nativeOf<Node>(args[0]);
    Node* selected = args[1].isNull() ? nullptr : nativeOf<Node>(args[1]);
    if (!normal || (!selected && !args[1].isNull())) return VORLAP_FAIL_CALL(cx, args, kInvalidNativeObject);
    // The third argument is the disabled image when it is a bound object or null.
    Node* disabled = nullptr;
    unsigned next = 2;
    if (next < args.length() && (args[next].isNull() || (args[next].isObject() && isBoundObject(&args[next].toObject())))) {
        disabled = args[next].isNull() ? nullptr : nativeOf<Node>(args[next]);
        if (!disabled && !args[next].isNull()) return VORLAP_FAIL_CALL(cx, args, kInvalidNativeObject);
        ++next;
    }
    if (args.length() - next > 2) return reportArgumentCount(cx);
    return finishItemCreation(cx, args, MenuItemSprite::create(normal, selected, disabled, nullptr, nullptr), next);
}

// MenuItemLabel.create(label[, callback[, target]]).
bool createMenuItemLabel(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() < 1 || args.length() > 3) return reportArgumentCount(cx);
    Node* label = nativeOf<Node>(args[0]);
    if (!label) return VORLAP_FAIL_CALL(cx, args, kInvalidNativeObject);
    return finishItemCreation(cx, args, MenuItemLabel::create(label, nullptr, nullptr), 1);
}

// MenuItemImage.create(normalFile, selectedFile[, disabledFile][, callback[, target]]): a string
// third argument is the disabled image.
bool createMenuItemImage(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() < 2 || args.length() > 5) return reportArgumentCount(cx);
    std::string files[3];
    unsigned next = 0;
    for (; next < 3 && next < args.length() && (next < 2 || args[next].isString()); ++next)
        if (!toString(cx, args[next], &files[next])) return VORLAP_FAIL_CALL(cx, args, kErrorProcessingArguments);
    if (args.length() - next > 2) return reportArgumentCount(cx);
    return finishItemCreation(cx, args, MenuItemImage::create(files[0], files[1], files[2], nullptr, nullptr), next);
}

VORLAP_DECLARE_SIGNATURE(createMenu, "(MenuItem...) -> Menu");
VORLAP_DECLARE_SIGNATURE(setItemCallback, "(function, [any])");
VORLAP_DECLARE_SIGNATURE(createMenuItemSprite, "(Node, Node, [Node], [function], [any]) -> MenuItemSprite");
VORLAP_DECLARE_SIGNATURE(createMenuItemLabel, "(Node, [function], [any]) -> MenuItemLabel");
VORLAP_DECLARE_SIGNATURE(createMenuItemImage, "(string, string, [string], [function], [any]) -> MenuItemImage");

const FunctionEntry kMenuMethods[] = {
    {"isEnabled", method<&Menu::isEnabled>, 0},
    {"setEnabled", method<&Menu::setEnabled>, 1},
    {"getSelectedItem", method<&Menu::getSelectedItem>, 0},
};
const FunctionEntry kMenuStatics[] = {{"create", createMenu, 0}};

const FunctionEntry kMenuItemMethods[] = {
    {"activate", method<&MenuItem::activate>, 0},
    {"selected", method<&MenuItem::selected>, 0},
    {"unselected", method<&MenuItem::unselected>, 0},
    {"isSelected", method<&MenuItem::isSelected>, 0},
    {"isEnabled", method<&MenuItem::isEnabled>, 0},
    {"setEnabled", method<&MenuItem::setEnabled>, 1},
    {"rect", method<&MenuItem::rect>, 0},
    {"setCallback", setItemCallback, 1},
    {"registerScriptTapHandler", setItemCallback, 1},
    {"unregisterScriptTapHandler", method<&MenuItem::unregisterScriptTapHandler>, 0},
};

const FunctionEntry kMenuItemSpriteMethods[] = {
    {"getNormalImage", method<&MenuItemSprite::getNormalImage>, 0},
    {"setNormalImage", method<&MenuItemSprite::setNormalImage>, 1},
    {"getSelectedImage", method<&MenuItemSprite::getSelectedImage>, 0},
    {"setSelectedImage", method<&MenuItemSprite::setSelectedImage>, 1},
    {"getDisabledImage", method<&MenuItemSprite::getDisabledImage>, 0},
    {"setDisabledImage", method<&MenuItemSprite::setDisabledImage>, 1},
};
const FunctionEntry kMenuItemSpriteStatics[] = {{"create", createMenuItemSprite, 2}};

const FunctionEntry kMenuItemImageStatics[] = {{"create", createMenuItemImage, 2}};

const FunctionEntry kMenuItemLabelMethods[] = {
    {"getLabel", method<&MenuItemLabel::getLabel>, 0},
    {"setLabel", method<&MenuItemLabel::setLabel>, 1},
    {"getDisabledColor", method<&MenuItemLabel::getDisabledColor>, 0},
    {"setDisabledColor", method<&MenuItemLabel::setDisabledColor>, 1},
};
const FunctionEntry kMenuItemLabelStatics[] = {{"create", createMenuItemLabel, 1}};

} // namespace

bool attachTapHandler(JSContext* cx, MenuItem* item, JS::HandleValue function, JS::HandleValue target) {
    (void)cx;
    if (!function.isObject() || !JS::IsCallable(&function.toObject())) return false;
    JSObject* object = scriptObjectFor(item);
    if (!object) return false;
    setScriptHandler(object, function, target);
    item->registerScriptTapHandler(1);
    return true;
}

bool registerMenuClasses(JSContext* cx, JS::HandleObject ns) {
    return ClassBinder<Menu>("Menu").parent<Layer>().methods(kMenuMethods).statics(kMenuStatics).define(cx, ns) &&
           ClassBinder<MenuItem>("MenuItem").parent<Node>().methods(kMenuItemMethods).define(cx, ns) &&
           ClassBinder<MenuItemSprite>("MenuItemSprite")
               .parent<MenuItem>()
               .methods(kMenuItemSpriteMethods)
               .statics(kMenuItemSpriteStatics)
               .define(cx, ns) &&
           ClassBinder<MenuItemImage>("MenuItemImage").parent<MenuItemSprite>().statics(kMenuItemImageStatics).define(cx, ns) &&
           ClassBinder<MenuItemLabel>("MenuItemLabel")
               .parent<MenuItem>()
               .methods(kMenuItemLabelMethods)
               .statics(kMenuItemLabelStatics)
               .define(cx, ns);
}

} // namespace engine::script
