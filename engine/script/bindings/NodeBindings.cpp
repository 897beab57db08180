#include "Classes/script_additions/ScriptAdditions.h"
#include "engine/actions/Action.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Touch.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/RefCountingMethods.h"
#include "engine/script/bindings/EngineClassGroups.h"

#include <js/Array.h>

#include <limits>

namespace engine::script {

namespace {

// The default of addChild's z-order and tag: keep the child's own.
constexpr int kChildsOwn = std::numeric_limits<int>::min();

void addChildTo(Node* self, Node* child, int zOrder, int tag) {
    if (zOrder == kChildsOwn)
        self->addChild(child);
    else if (tag == kChildsOwn)
        self->addChild(child, zOrder);
    else
        self->addChild(child, zOrder, tag);
}
void setPositionPoint(Node* self, const Point& p) { self->setPosition(p); }
void setPositionXY(Node* self, float x, float y) { self->setPosition(x, y); }
void setAnchorPointPoint(Node* self, const Point& p) { self->setAnchorPoint(p); }
void setAnchorPointXY(Node* self, float x, float y) { self->setAnchorPoint(Point(x, y)); }
void setContentSizeSize(Node* self, const Size& s) { self->setContentSize(s); }
void setContentSizeWH(Node* self, float w, float h) { self->setContentSize(Size(w, h)); }
void setScaleBoth(Node* self, float s) { self->setScale(s); }
void setScaleXY(Node* self, float sx, float sy) {
    self->setScaleX(sx);
    self->setScaleY(sy);
}
void removeAllChildren(Node* self, bool cleanup) { self->removeAllChildrenWithCleanup(cleanup); }
void removeFromParent(Node* self, bool cleanup) { self->removeFromParentAndCleanup(cleanup); }
unsigned childrenCount(Node* self) { return unsigned(self->getChildrenCount()); }
unsigned runningActionCount(Node* self) { return unsigned(self->numberOfRunningActions()); }
// The node's script object's "update" runs each frame (executeSchedule).
void scheduleScriptUpdate(Node* self) { self->scheduleUpdateWithScriptHandler(1); }
Action* runActionOn(Node* self, Action* action) { return self->runAction(action); }

// The children in drawing order, as an array of their script objects.
bool getChildren(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Node* self = thisNative<Node>(cx, args);
    if (!self) return false;
    if (args.length() != 0) return reportArgumentCount(cx, args.length(), 0);
    const std::vector<Node*> children = self->getChildren();
    JS::RootedObject array(cx, JS::NewArrayObject(cx, children.size()));
    if (!array) return false;
    JS::RootedValue element(cx);
    for (std::size_t i = 0; i < children.size(); ++i) {
        JSObject* object = scriptObjectFor(children[i]);
        element = object ? JS::ObjectValue(*object) : JS::NullValue();
        if (!JS_SetElement(cx, array, uint32_t(i), element)) return false;
    }
    args.rval().setObject(*array);
    return true;
}

// A bound node hears its node events (executeNodeEvent) from the start.
void listenToNodeEvents(void* key) {
    if (auto* node = dynamic_cast<Node*>(static_cast<Ref*>(key))) node->registerScriptHandler(1);
}

VORLAP_DECLARE_SIGNATURE(getChildren, "() -> array");

const FunctionEntry kNodeMethods[] = {
    {"addChild", methodOf<&addChildTo, kChildsOwn, kChildsOwn>, 1},
    {"removeChild", method<&Node::removeChild, true>, 1},
    {"removeChildByTag", method<&Node::removeChildByTag, true>, 1},
    {"removeAllChildren", methodOf<&removeAllChildren, true>, 0},
    {"removeFromParent", methodOf<&removeFromParent, true>, 0},
    {"getChildByTag", method<&Node::getChildByTag>, 1},
    {"getChildren", getChildren, 0},
    {"getChildrenCount", methodOf<&childrenCount>, 0},
    {"getParent", method<&Node::getParent>, 0},
    {"reorderChild", method<&Node::reorderChild>, 2},
    {"getTag", method<&Node::getTag>, 0},
    {"setTag", method<&Node::setTag>, 1},
    {"getZOrder", method<&Node::getZOrder>, 0},
    {"setZOrder", method<&Node::setZOrder>, 1},
    {"getPosition", method<&Node::getPosition>, 0},
    {"setPosition", methodOverloadByCount<Node, ByCount<1, methodOf<&setPositionPoint>>, ByCount<2, methodOf<&setPositionXY>>>, 1},
    {"getPositionX", method<&Node::getPositionX>, 0},
    {"getPositionY", method<&Node::getPositionY>, 0},
    {"setPositionX", method<&Node::setPositionX>, 1},
    {"setPositionY", method<&Node::setPositionY>, 1},
    {"getAnchorPoint", method<&Node::getAnchorPoint>, 0},
    {"setAnchorPoint", methodOverloadByCount<Node, ByCount<1, methodOf<&setAnchorPointPoint>>, ByCount<2, methodOf<&setAnchorPointXY>>>, 1},
    {"getContentSize", method<&Node::getContentSize>, 0},
    {"setContentSize", methodOverloadByCount<Node, ByCount<1, methodOf<&setContentSizeSize>>, ByCount<2, methodOf<&setContentSizeWH>>>, 1},
    {"getScale", method<&Node::getScale>, 0},
    {"getScaleX", method<&Node::getScaleX>, 0},
    {"getScaleY", method<&Node::getScaleY>, 0},
    {"setScale", methodOverloadByCount<Node, ByCount<1, methodOf<&setScaleBoth>>, ByCount<2, methodOf<&setScaleXY>>>, 1},
    {"setScaleX", method<&Node::setScaleX>, 1},
    {"setScaleY", method<&Node::setScaleY>, 1},
    {"getRotation", method<&Node::getRotation>, 0},
    {"setRotation", method<&Node::setRotation>, 1},
    {"getSkewX", method<&Node::getSkewX>, 0},
    {"getSkewY", method<&Node::getSkewY>, 0},
    {"setSkewX", method<&Node::setSkewX>, 1},
    {"setSkewY", method<&Node::setSkewY>, 1},
    {"isVisible", method<&Node::isVisible>, 0},
    {"setVisible", method<&Node::setVisible>, 1},
    {"getOpacity", method<&Node::getOpacity>, 0},
    {"setOpacity", method<&Node::setOpacity>, 1},
    {"getColor", method<&Node::getColor>, 0},
    {"setColor", method<&Node::setColor>, 1},
    {"setCascadeOpacityEnabled", method<&Node::setCascadeOpacityEnabled>, 1},
    {"setCascadeColorEnabled", method<&Node::setCascadeColorEnabled>, 1},
    {"boundingBox", method<&Node::boundingBox>, 0},
    {"convertToNodeSpace", method<&Node::convertToNodeSpace>, 1},
    {"convertToWorldSpace", method<&Node::convertToWorldSpace>, 1},
    {"isRunning", method<&Node::isRunning>, 0},
    {"runAction", methodOf<&runActionOn>, 1},
    {"stopAllActions", method<&Node::stopAllActions>, 0},
    {"stopAction", method<&Node::stopAction>, 1},
    {"stopActionByTag", method<&Node::stopActionByTag>, 1},
    {"getActionByTag", method<&Node::getActionByTag>, 1},
    {"getNumberOfRunningActions", methodOf<&runningActionCount>, 0},
    {"scheduleUpdate", methodOf<&scheduleScriptUpdate>, 0},
    {"unscheduleUpdate", method<&Node::unscheduleUpdate>, 0},
    {"pauseSchedulerAndActions", method<&Node::pauseSchedulerAndActions>, 0},
    {"resumeSchedulerAndActions", method<&Node::resumeSchedulerAndActions>, 0},
};
const FunctionEntry kNodeStatics[] = {
    {"create", staticFunction<&Node::create>, 0},
};

const FunctionEntry kSceneStatics[] = {
    {"create", staticFunction<&Scene::create>, 0},
};

// The key handler's argument is accepted and not used: keys reach the layer's script object's
// own key methods by name.
void registerKeypadHandler(Layer* self) { self->registerScriptKeypadHandler(1); }
void registerKeypadHandlerWith(Layer* self, Ignored) { self->registerScriptKeypadHandler(1); }
// Touches reach the layer's script object's onTouchBegan/Moved/Ended/Cancelled.
void registerTouchHandler(Layer* self, bool multiTouches, int priority, bool swallows) {
    self->registerScriptTouchHandler(1, multiTouches, priority, swallows);
}

const FunctionEntry kLayerMethods[] = {
    {"isTouchEnabled", method<&Layer::isTouchEnabled>, 0},
    {"setTouchEnabled", method<&Layer::setTouchEnabled>, 1},
    {"getTouchMode", method<&Layer::getTouchMode>, 0},
    {"setTouchMode", method<&Layer::setTouchMode>, 1},
    {"getTouchPriority", method<&Layer::getTouchPriority>, 0},
    {"setTouchPriority", method<&Layer::setTouchPriority>, 1},
    {"isSwallowsTouches", method<&Layer::isSwallowsTouches>, 0},
    {"setSwallowsTouches", method<&Layer::setSwallowsTouches>, 1},
    {"registerScriptTouchHandler", methodOf<&registerTouchHandler, false, 0, false>, 0},
    {"unregisterScriptTouchHandler", method<&Layer::unregisterScriptTouchHandler>, 0},
    {"isKeypadEnabled", method<&Layer::isKeypadEnabled>, 0},
    {"setKeypadEnabled", method<&Layer::setKeypadEnabled>, 1},
    {"registerScriptKeypadHandler",
     methodOverloadByCount<Layer, ByCount<0, methodOf<&registerKeypadHandler>>, ByCount<1, methodOf<&registerKeypadHandlerWith>>>, 0},
    {"unregisterScriptKeypadHandler", method<&Layer::unregisterScriptKeypadHandler>, 0},
    {"keyBackClicked", method<&Layer::keyBackClicked>, 0},
    {"keyMenuClicked", method<&Layer::keyMenuClicked>, 0},
};
const FunctionEntry kLayerStatics[] = {
    {"create", staticFunction<&Layer::create>, 0},
};

LayerColor* createColorLayer() { return LayerColor::create(); }
LayerColor* createColorLayerOver(const Color4B& color) { return LayerColor::create(color); }
LayerColor* createColorLayerSized(const Color4B& color, float width, float height) {
    return LayerColor::create(color, width, height);
}

const FunctionEntry kLayerColorMethods[] = {
    {"changeWidth", method<&LayerColor::changeWidth>, 1},
    {"changeHeight", method<&LayerColor::changeHeight>, 1},
    {"changeWidthAndHeight", method<&LayerColor::changeWidthAndHeight>, 2},
};
const FunctionEntry kLayerColorStatics[] = {
    {"create",
     overloadByCount<ByCount<0, staticFunction<&createColorLayer>>, ByCount<1, staticFunction<&createColorLayerOver>>,
                     ByCount<3, staticFunction<&createColorLayerSized>>>,
     0},
};

const FunctionEntry kTouchMethods[] = {
    {"getID", method<&Touch::getID>, 0},
    {"getLocation", method<&Touch::getLocation>, 0},
    {"getPreviousLocation", method<&Touch::getPreviousLocation>, 0},
    {"getStartLocation", method<&Touch::getStartLocation>, 0},
    {"getDelta", method<&Touch::getDelta>, 0},
};

} // namespace

bool registerNodeClasses(JSContext* cx, JS::HandleObject ns) {
    return ClassBinder<Node>("Node")
               .nativeBase<Wnd>()
               .constructor(constructorWithInit<Node>)
               .methods(kRefCountingMethods)
               .methods(kNodeMethods)
               .statics(kNodeStatics)
               .onBind(listenToNodeEvents)
               .define(cx, ns) &&
           ClassBinder<Scene>("Scene").parent<Node>().constructor(constructorWithInit<Scene>).statics(kSceneStatics).define(cx, ns) &&
           ClassBinder<Layer>("Layer")
               .parent<Node>()
               .constructor(constructorWithInit<Layer>)
               .methods(kLayerMethods)
               .methods(kLayerKeyMethods)
               .statics(kLayerStatics)
               .define(cx, ns) &&
           ClassBinder<LayerColor>("LayerColor")
               .parent<Layer>()
               .constructor(constructorWithInit<LayerColor>)
               .methods(kLayerColorMethods)
               .statics(kLayerColorStatics)
               .define(cx, ns) &&
           ClassBinder<Touch>("Touch").methods(kTouchMethods).define(cx, ns);
}

} // namespace engine::script
