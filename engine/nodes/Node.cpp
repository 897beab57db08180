/*
 * Keeps the scene tree and carries enter, exit, cleanup, opacity, colour and drawing down through
 * it. A parent retains its children, while m_parent is a plain back pointer that removal and
 * destruction clear. m_running decides whether new children are entered at once and whether new
 * actions and callbacks start paused; onEnter resumes them and onExit pauses them. Setters mark
 * the transform or the child order dirty, and the work is done later, when nodeToParentTransform
 * or visit needs the result.
 */
#include "engine/nodes/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Touch.h"
#include "engine/script_support/ScriptEngineManager.h"
#include "engine/script_support/ScriptEngineProtocol.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Shared by all nodes and raised by addChild and reorderChild, so a later stamp is the larger one
// and breaks ties between siblings of equal z-order.
unsigned g_globalOrderOfArrival = 1;

float degreesToRadians(float degrees) { return degrees * static_cast<float>(M_PI) / 180.0f; }
} // namespace

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Both managers are retained here and used without null checks everywhere else, so m_actionManager
// and m_scheduler must stay non-null for the node's whole life. The setters keep this by ignoring
// null.
Node::Node() {
    Director* director = Director::getInstance();
    m_actionManager = director->getActionManager();
    m_actionManager->retain();
    m_scheduler = director->getScheduler();
    m_scheduler->retain();
}

// Callbacks and actions are withdrawn while both managers are still held. A child may outlive this
// node if something else retains it, so its back pointer is cleared before the release. Children
// get no exit or cleanup events from here.
Node::~Node() {
    m_scheduler->unscheduleAllForTarget(this);
    m_actionManager->removeAllActionsFromTarget(this);
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    safeRelease(m_shaderProgram);
    m_actionManager->release();
    m_scheduler->release();
}

bool Node::init() { return true; }

// ---- the tree --------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (!child) {
        log("Node: addChild of null refused");
        return;
    }
    // The null check has to come first, since the child's own z-order and tag are read here.
    addChild(child, child->m_zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder) {
    if (!child) {
        log("Node: addChild of null refused");
        return;
    }
    addChild(child, zOrder, child->m_tag);
}

// The other overloads end here. The checks come before the first change, so a refused child leaves
// both nodes untouched.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("Node: addChild of null refused");
        return;
    }
    if (child->m_parent) {
        log("Node: addChild of a node that already has a parent refused");
        return;
    }
    // Walks from this node up to the root. Accepting an ancestor would close a loop in the tree,
    // and visit or the nodeToWorldTransform walk would never finish.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child) {
            log("Node: addChild of the node itself or an ancestor refused");
            return;
        }
    }
    child->retain();
    m_children.push_back(child);
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_orderOfArrival = g_globalOrderOfArrival++;
    child->setParent(this);
    m_reorderChildDirty = true;
    // The inherited opacity and colour are in place before onEnter runs, so enter handlers already
    // see the displayed values.
    cascadeInto(child);
    // A parent that is not running skips this; its own onEnter will reach the child through
    // forEachChildSafely.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The exit and cleanup steps run while the child is still in the list and still has its parent, so
// handlers can use both. With `cleanup` false, its actions and callbacks are kept, paused by
// onExit if the parent was running, and resume when the child enters again.
void Node::removeChild(Node* child, bool cleanup) {
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (!child || found == m_children.end()) return;
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit steps may have changed the list.
    found = std::find(m_children.begin(), m_children.end(), child);
    // A handler that already removed the child has also done the release, so a second one must not
    // follow.
    if (found == m_children.end()) return;
    m_children.erase(found);
    child->setParent(nullptr);
    // Takes back what the old parent cascaded: 255 is the neutral factor, which leaves the child's
    // own opacity as the displayed one.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B());
    // Comes last because it may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) {
        const std::size_t before = m_children.size();
        removeChild(m_children.back(), cleanup);
        if (m_children.size() >= before) break; // a child that would not leave: stop rather than spin
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || std::find(m_children.begin(), m_children.end(), child) == m_children.end()) return;
    m_reorderChildDirty = true;
    // The fresh stamp puts the child last among equals even when the z-order is unchanged. With
    // stamps 5, 6 and 7 at z-order 0, reordering the first makes it 8, so it is drawn after the
    // other two.
    child->m_orderOfArrival = g_globalOrderOfArrival++;
    child->m_zOrder = zOrder;
}

void Node::sortAllChildren() {
    // Sorting is put off until the order is needed, so many additions in one frame cost a single
    // sort.
    if (!m_reorderChildDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder) return a->m_zOrder < b->m_zOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderChildDirty = false;
}

Node* Node::getChildByTag(int tag) const {
    // Untagged children all carry kInvalidTag, so a search for it would return an arbitrary one of
    // them.
    if (tag == kInvalidTag) return nullptr;
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getParentFrame() const {
    Node* p = getParent();
    while (p && !(p->GetStyle() & WNDSTYLE_FRAME)) p = p->getParent();
    return p;
}

// The whole snapshot is retained before the first call, so a child removed by a sibling's handler
// stays alive until the loop ends. A child added meanwhile is not in the snapshot; during onEnter,
// addChild has already entered it because m_running is set.
template <class Fn>
void Node::forEachChildSafely(Fn fn) {
    std::vector<Node*> snapshot = m_children;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) fn(child);
    for (Node* child : snapshot) child->release();
}

// ---- identity and geometry -------------------------------------------------------------------

void Node::setZOrder(int zOrder) {
    // With a parent this goes through reorderChild, which also gives a new arrival stamp. Without
    // one there is no order to keep, and addChild stamps the node later.
    if (m_parent)
        m_parent->reorderChild(this, zOrder);
    else
        m_zOrder = zOrder;
}

void Node::setVertexZ(float z) { m_vertexZ = z; }

void Node::markTransformDirty() { m_transformDirty = true; }

void Node::setPosition(const Point& position) {
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Point& anchor) {
    if (anchor == m_anchorPoint) return;
    m_anchorPoint = anchor;
    // Cached in points, so setContentSize has to recompute it as well. An anchor of (0.5, 0.5) on
    // a 100 × 40 node gives (50, 20).
    m_anchorPointInPoints = Point(m_contentSize.width * anchor.x, m_contentSize.height * anchor.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == m_contentSize) return;
    m_contentSize = size;
    m_anchorPointInPoints = Point(size.width * m_anchorPoint.x, size.height * m_anchorPoint.y);
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    if (ignore == m_ignoreAnchorPointForPosition) return;
    m_ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setScaleX(float scale) {
    m_scaleX = scale;
    markTransformDirty();
}

void Node::setScaleY(float scale) {
    m_scaleY = scale;
    markTransformDirty();
}

void Node::setScale(float scale) {
    m_scaleX = m_scaleY = scale;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    markTransformDirty();
}

void Node::setAdditionalTransform(const AffineTransform& transform) {
    m_additionalTransform = transform;
    m_useAdditionalTransform = true;
    markTransformDirty();
}

void Node::clearAdditionalTransform() {
    m_useAdditionalTransform = false;
    markTransformDirty();
}

// ---- transforms ------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() {
    // Returns the cached matrix until a setter marks it dirty. Code that changes a member used
    // below must call markTransformDirty, or the old matrix stays in use.
    if (!m_transformDirty) return m_transform;
    float x = m_position.x;
    float y = m_position.y;
    // Cancels the shift by the anchor point made further down. With anchor point (50, 20),
    // position (10, 10) and no scale or rotation, the corner (0, 0) lands at (10, 10) instead of
    // (-40, -10), while rotation still turns around the anchor.
    if (m_ignoreAnchorPointForPosition) {
        x += m_anchorPointInPoints.x;
        y += m_anchorPointInPoints.y;
    }
    // Clockwise degrees turn into a counter-clockwise angle in radians.
    const float radians = -degreesToRadians(m_rotation);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // For 90 degrees at scale 1, c is 0 and s is -1, so the x axis (1, 0) maps to (0, -1): a
    // clockwise turn with y pointing up.
    AffineTransform t = AffineTransform::make(c * m_scaleX, s * m_scaleX, -s * m_scaleY, c * m_scaleY, x, y);
    if (m_skewX != 0 || m_skewY != 0) {
        const AffineTransform skew = AffineTransform::make(1, std::tan(degreesToRadians(m_skewY)),
                                                           std::tan(degreesToRadians(m_skewX)), 1, 0, 0);
        // In a.concat(b), a is applied first, so skew acts before scale and rotation.
        t = skew.concat(t);
    }
    // Scale, skew and rotation turn around the anchor point.
    if (m_anchorPointInPoints.x != 0 || m_anchorPointInPoints.y != 0)
        t = AffineTransform::make(1, 0, 0, 1, -m_anchorPointInPoints.x, -m_anchorPointInPoints.y).concat(t);
    if (m_useAdditionalTransform) t = t.concat(m_additionalTransform);
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::parentToNodeTransform() { return nodeToParentTransform().invert(); }

AffineTransform Node::nodeToWorldTransform() {
    AffineTransform t = nodeToParentTransform();
    // Appends each parent's matrix going outwards, so the root's is applied last. Parents with a
    // clean transform return their cached matrix.
    for (Node* p = m_parent; p; p = p->m_parent) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() { return nodeToWorldTransform().invert(); }

Point Node::convertToNodeSpace(const Point& worldPoint) { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) {
    // Node space has its origin at the bottom left corner; subtracting the anchor point moves the
    // origin there. convertToWorldSpaceAR adds it back before converting.
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) {
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Point Node::convertTouchToNodeSpace(Touch* touch) {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

// All four corners are transformed because rotation or skew can make any of them the extreme one.
// A 100 × 40 node turned by 90 degrees yields a box 40 wide and 100 high.
Rect Node::boundingBox() {
    const AffineTransform t = nodeToParentTransform();
    const Point corners[4] = {t.apply(Point(0, 0)), t.apply(Point(m_contentSize.width, 0)),
                              t.apply(Point(0, m_contentSize.height)),
                              t.apply(Point(m_contentSize.width, m_contentSize.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// ---- opacity and colour ----------------------------------------------------------------------

void Node::cascadeInto(Node* child) {
    // Without cascading the child still gets neutral values, so its displayed opacity and colour
    // are recomputed in either case.
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B());
}

void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    // The parent's displayed value is used, not its own one, because it already contains what
    // cascades from further up.
    const bool inherit = m_parent && m_parent->m_cascadeOpacity;
    updateDisplayedOpacity(inherit ? m_parent->m_displayedOpacity : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so 255 * 255 does not overflow, and the division rounds
    // down: 128 under 128 gives 16384 / 255 = 64.
    m_displayedOpacity = static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
    // A node that does not cascade shields its subtree: its children keep their displayed values
    // when a value from above changes.
    if (!m_cascadeOpacity) return;
    for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == m_cascadeOpacity) return;
    m_cascadeOpacity = enabled;
    // Only the children need an update, since the flag does not enter this node's own displayed
    // opacity.
    for (Node* child : m_children) child->updateDisplayedOpacity(enabled ? m_displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    const bool inherit = m_parent && m_parent->m_cascadeColor;
    updateDisplayedColor(inherit ? m_parent->m_displayedColor : Color3B());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    m_displayedColor = Color3B(static_cast<uint8_t>(m_realColor.r * parentColor.r / 255),
                               static_cast<uint8_t>(m_realColor.g * parentColor.g / 255),
                               static_cast<uint8_t>(m_realColor.b * parentColor.b / 255));
    if (!m_cascadeColor) return;
    for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == m_cascadeColor) return;
    m_cascadeColor = enabled;
    for (Node* child : m_children) child->updateDisplayedColor(enabled ? m_displayedColor : Color3B());
}

// ---- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node: runAction of null refused");
        return nullptr;
    }
    // The last argument adds the action paused while the node is not running; onEnter resumes it.
    m_actionManager->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { m_actionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { m_actionManager->removeAction(action); }

void Node::stopActionByTag(int tag) { m_actionManager->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) { return m_actionManager->getActionByTag(tag, this); }

std::size_t Node::numberOfRunningActions() { return m_actionManager->numberOfRunningActionsInTarget(this); }

void Node::setActionManager(ActionManager* manager) {
    if (!manager || manager == m_actionManager) return;
    // Must come before the swap, because stopAllActions works on the current m_actionManager.
    // Running actions are dropped, not moved to the new manager.
    stopAllActions();
    assignRetained(m_actionManager, manager);
}

// ---- scheduled callbacks ---------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // Clears a handler left by scheduleUpdateWithScriptHandler, so that update no longer forwards
    // to the script engine.
    m_updateScriptHandler = 0;
    m_scheduler->scheduleUpdateForTarget(this, priority, !m_running);
}

void Node::scheduleUpdateWithScriptHandler(int handler, int priority) {
    m_scheduler->scheduleUpdateForTarget(this, priority, !m_running);
    m_updateScriptHandler = handler;
}

void Node::unscheduleUpdate() {
    m_scheduler->unscheduleUpdateForTarget(this);
    m_updateScriptHandler = 0;
}

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, Scheduler::kRepeatForever, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    m_scheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_running);
}

void Node::unschedule(SEL_SCHEDULE selector) { m_scheduler->unscheduleSelector(selector, this); }

void Node::unscheduleAllSelectors() {
    m_scheduler->unscheduleAllForTarget(this);
    m_updateScriptHandler = 0;
}

void Node::resumeSchedulerAndActions() {
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
}

void Node::pauseSchedulerAndActions() {
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
}

void Node::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == m_scheduler) return;
    // Callbacks are removed from the old scheduler while m_scheduler still points to it. They are
    // not carried over, so callers must schedule again.
    unscheduleAllSelectors();
    assignRetained(m_scheduler, scheduler);
}

void Node::update(float dt) {
    // The handler number serves here only as a switch; the engine is handed the node itself. An
    // override that does not call this version cuts off the script callback.
    if (!m_updateScriptHandler) return;
    if (ScriptEngineProtocol* engine = currentScriptEngine()) engine->executeSchedule(this, dt);
}

// ---- life in the running scene ---------------------------------------------------------------

void Node::sendScriptNodeEvent(int event) {
    if (!m_scriptHandler) return;
    if (ScriptEngineProtocol* engine = currentScriptEngine()) engine->executeNodeEvent(this, event);
}

void Node::onEnter() {
    // Set before the children enter, so that a child added by one of their handlers is entered by
    // addChild. Children finish entering before this node's callbacks resume and its script event
    // is sent.
    m_running = true;
    forEachChildSafely([](Node* child) { child->onEnter(); });
    resumeSchedulerAndActions();
    sendScriptNodeEvent(kNodeOnEnter);
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
    sendScriptNodeEvent(kNodeOnEnterTransitionDidFinish);
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely([](Node* child) { child->onExitTransitionDidStart(); });
    sendScriptNodeEvent(kNodeOnExitTransitionDidStart);
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by an exit handler is not entered into a
    // scene that is being left.
    m_running = false;
    forEachChildSafely([](Node* child) { child->onExit(); });
    sendScriptNodeEvent(kNodeOnExit);
}

// Sends this node's event before going down to the children, whereas the enter and exit steps send
// theirs after the children.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    sendScriptNodeEvent(kNodeOnCleanup);
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

// ---- drawing ---------------------------------------------------------------------------------

void Node::transform() {
    MatrixStack::modelView().multiply(Mat4::fromAffine(nodeToParentTransform(), m_vertexZ));
}

void Node::visit() {
    if (!m_visible) return;
    MatrixStack& modelView = MatrixStack::modelView();
    modelView.push();
    transform();
    // The loops below rely on the sorted order, with negative z-orders in front. For children at
    // -1, 0 and 2, the first is visited, then this node draws, then the other two are visited.
    sortAllChildren();
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) m_children[i]->visit();
    draw();
    for (; i < m_children.size(); ++i) m_children[i]->visit();
    // Every push needs this pop; an override that returns early between them would leave its
    // transform on whatever is drawn next.
    modelView.pop();
}

void Node::draw() {}

void Node::setShaderProgram(GLProgram* program) { assignRetained(m_shaderProgram, program); }

} // namespace engine
