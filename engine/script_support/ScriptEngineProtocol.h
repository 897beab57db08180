#pragma once

namespace engine {

class CallFunc;
class Layer;
class MenuItem;
class Node;
class Ref;
class Touch;

enum ScriptType { kScriptTypeNone = 0, kScriptTypeLua = 1, kScriptTypeJavascript = 2 };

// The node events a script hears about, as executeNodeEvent's `action`.
enum ScriptNodeEvent {
    kNodeOnEnter = 0,
    kNodeOnExit = 1,
    kNodeOnEnterTransitionDidFinish = 2,
    kNodeOnExitTransitionDidStart = 3,
    kNodeOnCleanup = 4,
};

// The touch phases of executeLayerTouchEvent's `eventType`.
enum ScriptTouchEvent { kTouchBegan = 0, kTouchMoved = 1, kTouchEnded = 2, kTouchCancelled = 3 };

// What the engine asks of a script engine. The engine calls a handler only when the object has
// one registered (a non-zero handler id kept by the native object); the script engine keeps the
// script functions themselves.
class ScriptEngineProtocol {
public:
    virtual ~ScriptEngineProtocol() = default;

    virtual ScriptType getScriptType() { return kScriptTypeNone; }
    // Forgets the script object bound to a native object that is going away.
    virtual void removeScriptObjectByObject(Ref* object) = 0;
    // Runs a piece of script text; 0 on success.
    virtual int executeString(const char* code) = 0;
    // Runs a script file; 0 on success.
    virtual int executeScriptFile(const char* filename) = 0;
    // Calls a global script function by name; its integer result.
    virtual int executeGlobalFunction(const char* functionName) = 0;
    // Calls the method `name` of the script object bound to `object` with the argument 1.
    // 1 when there was a script object, 0 when there was none.
    virtual int executeObjectEvent(Ref* object, const char* name) = 0;
    // A node event (ScriptNodeEvent) for a node with a script handler.
    virtual int executeNodeEvent(Node* node, int action) = 0;
    // A tap on a menu item with a script tap handler.
    virtual int executeMenuItemEvent(MenuItem* item) = 0;
    // A call-function action with a script handler; `target` is the node the action runs on.
    virtual int executeCallFuncActionEvent(CallFunc* action, Ref* target) = 0;
    // A script-scheduled update of a node; `dt` in seconds.
    virtual int executeSchedule(Node* node, float dt) = 0;
    // A touch (ScriptTouchEvent) on a layer with a script touch handler; for a touch-began the
    // result says whether the layer claims the touch (non-zero).
    virtual int executeLayerTouchEvent(Layer* layer, int eventType, Touch* touch) = 0;
    // A key code (1 back, 2 menu, 4 enter, 5-8 arrows) for a layer with a script key handler.
    virtual int executeLayerKeypadEvent(Layer* layer, int keyCode) = 0;
};

} // namespace engine
