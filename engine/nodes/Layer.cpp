/*
 * Connects a window-sized node to the touch and key dispatchers and passes touches on to the
 * script engine. The enabled flags record what the layer wants, and the dispatchers know about it
 * only while it runs: onEnter registers, onExit removes, and the setters touch the dispatchers
 * directly only on a running layer. Touch events, single or in batches, end up in sendScriptTouch
 * unless a subclass overrides the handlers.
 */
#include "engine/nodes/Layer.h"

#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/script_support/ScriptEngineManager.h"
#include "engine/script_support/ScriptEngineProtocol.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    // The position then places the layer's corner, so (0, 0) covers the window, while the centre
    // anchor set next still serves as the pivot for scaling and rotation.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    // The window size is read once, at init, so the director must already know it.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer() = default;

void Layer::onEnter() {
    Director* director = Director::getInstance();
    // Covers touches enabled before the layer was running, when setTouchEnabled only stored the
    // flag. The call is virtual, so a subclass can choose its own registration.
    if (m_touchEnabled) registerWithTouchDispatcher();
    if (m_keypadEnabled) director->getKeypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    Director* director = Director::getInstance();
    // The same flags decide the removal, which undoes what onEnter or a later setter registered.
    if (m_touchEnabled) director->getTouchDispatcher()->removeDelegate(this);
    if (m_keypadEnabled) director->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

// ---- touches ---------------------------------------------------------------------------------

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    // A script handler's settings replace the layer's own: with a layer priority of 5 and a script
    // priority of -10, the layer registers at -10.
    if (m_scriptTouchHandler) {
        if (m_scriptTouchMulti)
            dispatcher->addStandardDelegate(this, m_scriptTouchPriority);
        else
            dispatcher->addTargetedDelegate(this, m_scriptTouchPriority, m_scriptTouchSwallows);
        return;
    }
    if (m_touchMode == kTouchesAllAtOnce)
        dispatcher->addStandardDelegate(this, m_touchPriority);
    else
        dispatcher->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    // Off stage the flag alone is enough, as onEnter will act on it; registering here as well
    // would add the layer twice.
    if (!m_running) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == m_touchMode) return;
    m_touchMode = mode;
    if (m_touchEnabled && m_running) {
        // The mode decides which kind of delegate the layer is, so it has to be removed and
        // registered anew. Removing first keeps it from being registered under both modes.
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    if (priority == m_touchPriority) return;
    m_touchPriority = priority;
    // A new priority needs only a change to the existing registration, not a new one.
    if (m_touchEnabled && m_running) Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

// Only stores the settings. The mode, priority and swallowing are read at the next registration,
// so call this before the layer enters or its touches are enabled.
void Layer::registerScriptTouchHandler(int handler, bool multiTouches, int priority, bool swallows) {
    m_scriptTouchHandler = handler;
    m_scriptTouchMulti = multiTouches;
    m_scriptTouchPriority = priority;
    m_scriptTouchSwallows = swallows;
}

// Clears the handler only; the layer stays registered with the dispatcher, and sendScriptTouch
// returns 0 from then on.
void Layer::unregisterScriptTouchHandler() { m_scriptTouchHandler = 0; }

// Returns the engine's answer, or 0 when there is no handler or no engine, which onTouchBegan
// reports as a touch not taken.
int Layer::sendScriptTouch(int eventType, Touch* touch) {
    if (!m_scriptTouchHandler) return 0;
    ScriptEngineProtocol* engine = currentScriptEngine();
    return engine ? engine->executeLayerTouchEvent(this, eventType, touch) : 0;
}

// Any nonzero answer from the script, negative ones included, claims the touch.
bool Layer::onTouchBegan(Touch* touch) { return sendScriptTouch(kTouchBegan, touch) != 0; }

void Layer::onTouchMoved(Touch* touch) { sendScriptTouch(kTouchMoved, touch); }

void Layer::onTouchEnded(Touch* touch) { sendScriptTouch(kTouchEnded, touch); }

void Layer::onTouchCancelled(Touch* touch) { sendScriptTouch(kTouchCancelled, touch); }

// The script gets one call per touch, in the order of the list. The answers are dropped, as this
// form of the event has no result to return.
void Layer::onTouchesBegan(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) sendScriptTouch(kTouchBegan, touch);
}

void Layer::onTouchesMoved(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) sendScriptTouch(kTouchMoved, touch);
}

void Layer::onTouchesEnded(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) sendScriptTouch(kTouchEnded, touch);
}

void Layer::onTouchesCancelled(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) sendScriptTouch(kTouchCancelled, touch);
}

// ---- keys ------------------------------------------------------------------------------------

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == m_keypadEnabled) return;
    m_keypadEnabled = enabled;
    // As with touches, a layer that is not running keeps just the flag, and onEnter registers it
    // later.
    if (!m_running) return;
    KeypadDispatcher* dispatcher = Director::getInstance()->getKeypadDispatcher();
    if (enabled)
        dispatcher->addDelegate(this);
    else
        dispatcher->removeDelegate(this);
}

} // namespace engine
