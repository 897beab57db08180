#pragma once

#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/nodes/Node.h"

namespace engine {

// A node the size of the window that can take touches and keys while it is running, and can be
// opened as a modal layer over a parent (which switches the parent's other layers off).
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    enum TouchMode { kTouchesAllAtOnce = 0, kTouchesOneByOne = 1 };
    // Modal flag: the layer is open as a modal layer.
    static constexpr unsigned kModalOpen = 0x10;
    // Flags EndDialog tests (0x08 is set by nothing, but ends a dialog too).
    static constexpr unsigned kModalEndMask = 0x18;

    static Layer* create();
    bool init() override;
    ~Layer() override;

    void onEnter() override;
    void onExit() override;

    // ---- touches ----
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Registers with the director's touch dispatcher while running.
    virtual void setTouchEnabled(bool enabled);
    TouchMode getTouchMode() const { return m_touchMode; }
    void setTouchMode(TouchMode mode);
    // Dispatcher priority: lower values get touches first.
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchPriority(int priority);
    // Whether a touch claimed one by one is kept from the delegates after this one.
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    void setSwallowsTouches(bool swallows) { m_swallowsTouches = swallows; }
    // Registers this layer with the touch dispatcher as its mode and handler say.
    virtual void registerWithTouchDispatcher();
    // Touches go to the script engine (executeLayerTouchEvent) under `handler`; `multiTouches`
    // takes all touches of a report, else one by one with `priority` and `swallows`.
    void registerScriptTouchHandler(int handler, bool multiTouches = false, int priority = 0, bool swallows = false);
    void unregisterScriptTouchHandler();
    int getScriptTouchHandler() const { return m_scriptTouchHandler; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onTouchesBegan(const std::vector<Touch*>& touches) override;
    void onTouchesMoved(const std::vector<Touch*>& touches) override;
    void onTouchesEnded(const std::vector<Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<Touch*>& touches) override;

    // ---- keys ----
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    // Registers with the director's key dispatcher while running.
    virtual void setKeypadEnabled(bool enabled);
    // Keys go to the script engine (executeLayerKeypadEvent) under `handler`.
    void registerScriptKeypadHandler(int handler) { m_scriptKeypadHandler = handler; }
    void unregisterScriptKeypadHandler() { m_scriptKeypadHandler = 0; }
    int getScriptKeypadHandler() const { return m_scriptKeypadHandler; }
    // Each hands its code to the script engine when a script key handler is registered.
    void keyBackClicked() override;
    void keyMenuClicked() override;
    void keyEnterClicked() override;
    void keyArrowClicked(int code) override;

    // ---- modal layers ----
    // Opens this layer over `parent` at z-order `z` and switches the parent's layers off.
    // Returns the modal result, -1: no loop runs.
    int doModal(Node* parent, int z);
    // Returns 0; no loop runs.
    int RunModalLoop(int flags);
    // Records `code`, switches on every layer under the parent and leaves the parent.
    void EndModalLoop(int code);
    // EndModalLoop(code) when the layer is open as a modal layer; nothing otherwise.
    void EndDialog(int code);
    // on == 0 sets WNDSTYLE_DISABLED on every layer among node's children and below them; any
    // other value clears it. Children that are not layers are skipped with what lies below them.
    static void enableAllChildLayer(Node* node, int on);
    // The modal flags (kModalOpen while open).
    unsigned getModalFlags() const { return m_modalFlags; }
    // The code of the last EndModalLoop; -1 while open.
    int getModalResult() const { return m_modalResult; }

protected:
    int sendScriptTouch(int eventType, Touch* touch);

    bool m_touchEnabled = false;
    TouchMode m_touchMode = kTouchesAllAtOnce;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
    int m_scriptTouchHandler = 0;
    bool m_scriptTouchMulti = false;
    int m_scriptTouchPriority = 0;
    bool m_scriptTouchSwallows = false;

    bool m_keypadEnabled = false;
    int m_scriptKeypadHandler = 0;

    unsigned m_modalFlags = 0;
    int m_modalResult = 0;
};

} // namespace engine
