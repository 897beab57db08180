#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/director/Scheduler.h"
#include "window/Wnd.h"

#include <cstdint>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class GLProgram;
class Touch;

// A scene-graph node, and a window: every node takes a window handle for its lifetime. A node has
// children ordered by z-order and then by order of arrival, a transform relative to its parent
// (position, anchor point, scale, rotation, skew), an opacity and a colour that can cascade to its
// children, actions, and scheduled callbacks that run while it is in the running scene.
class Node : public Wnd {
public:
    // The tag of a node that nobody tagged.
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // ---- the tree ----
    // Adds `child` with its own z-order and tag. A null child, a child that already has a
    // parent, the node itself or one of its ancestors is refused with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Removes `child`; with `cleanup` its actions and callbacks are stopped too.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // Gives `child` a new z-order; it goes behind the children already at that z-order.
    virtual void reorderChild(Node* child, int zOrder);
    // Brings the children into drawing order (z-order, then order of arrival) when needed.
    virtual void sortAllChildren();
    // The first child with this tag, or null.
    Node* getChildByTag(int tag) const;
    // The children in drawing order as of the last sort (in order added, before any sort).
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    // The parent node; null for a root.
    virtual Node* getParent() const { return m_parent; }
    // The nearest ancestor (never the node itself) whose window style has WNDSTYLE_FRAME, or null.
    virtual Node* getParentFrame() const;
    virtual void setParent(Node* parent) { m_parent = parent; }

    // ---- identity and order ----
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Drawing order among siblings: lower first; negative ones draw before the parent.
    int getZOrder() const { return m_zOrder; }
    // Sets the z-order; the parent re-sorts its children.
    virtual void setZOrder(int zOrder);
    // Stores the z-order without asking the parent to re-sort (the next sort shows it).
    void storeZOrder(int zOrder) { m_zOrder = zOrder; }
    // Depth of the node for depth-tested drawing, in points along z.
    float getVertexZ() const { return m_vertexZ; }
    virtual void setVertexZ(float z);
    // Arrival stamp among siblings of equal z-order; later ones draw on top.
    unsigned getOrderOfArrival() const { return m_orderOfArrival; }
    void setOrderOfArrival(unsigned order) { m_orderOfArrival = order; }

    // ---- geometry ----
    // Position of the anchor point in the parent's space, in points.
    const Point& getPosition() const { return m_position; }
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
    // The point that is placed at the position and that rotation and scale turn around, as a
    // fraction of the content size ((0, 0) bottom left, (1, 1) top right).
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(const Point& anchor);
    // The anchor point in points.
    const Point& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    // Untransformed size, in points.
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& size);
    // When true, the position places the bottom left corner instead of the anchor point.
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    void ignoreAnchorPointForPosition(bool ignore);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The x scale; meaningful when both scales are equal.
    float getScale() const { return m_scaleX; }
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    virtual void setScale(float scale);
    // Rotation in degrees, clockwise.
    float getRotation() const { return m_rotation; }
    virtual void setRotation(float degrees);
    // Skew angles in degrees.
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    // An extra transform applied after the node's own (in the parent's space).
    void setAdditionalTransform(const AffineTransform& transform);
    void clearAdditionalTransform();

    // ---- transforms ----
    // The node's space to its parent's.
    virtual AffineTransform nodeToParentTransform();
    AffineTransform parentToNodeTransform();
    // The node's space to the world (the scene root's space).
    AffineTransform nodeToWorldTransform();
    AffineTransform worldToNodeTransform();
    Point convertToNodeSpace(const Point& worldPoint);
    Point convertToWorldSpace(const Point& nodePoint);
    // The same relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint);
    Point convertToWorldSpaceAR(const Point& nodePoint);
    Point convertTouchToNodeSpace(Touch* touch);
    // The node's rectangle in its parent's space.
    Rect boundingBox();

    // ---- opacity and colour ----
    // The node's own opacity, 0 to 255.
    uint8_t getOpacity() const { return m_realOpacity; }
    virtual void setOpacity(uint8_t opacity);
    // The opacity drawn: the own one times those that cascade from the parents.
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    // The node's own colour.
    const Color3B& getColor() const { return m_realColor; }
    virtual void setColor(const Color3B& color);
    // The colour drawn: the own one times those that cascade from the parents.
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeColorEnabled(bool enabled);

    // ---- actions ----
    // Runs `action` on this node (paused while the node is not running); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    std::size_t numberOfRunningActions();
    ActionManager* getActionManager() const { return m_actionManager; }
    void setActionManager(ActionManager* manager);

    // ---- scheduled callbacks ----
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    // A per-frame update handled by the script engine (executeSchedule) under `handler`.
    void scheduleUpdateWithScriptHandler(int handler, int priority = 0);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector) { schedule(selector, 0); }
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();
    Scheduler* getScheduler() const { return m_scheduler; }
    void setScheduler(Scheduler* scheduler);
    // Per-frame update, `dt` in seconds; hands it to the script engine when one is scheduled.
    void update(float dt) override;

    // ---- life in the running scene ----
    // True between onEnter and onExit.
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled callbacks, here and below.
    virtual void cleanup();
    // Marks a script object listening to this node's events (ScriptNodeEvent); 0 for none.
    void registerScriptHandler(int handler) { m_scriptHandler = handler; }
    void unregisterScriptHandler() { m_scriptHandler = 0; }
    int getScriptHandler() const { return m_scriptHandler; }

    // ---- drawing ----
    // Draws the node and its children in order with its transform pushed.
    virtual void visit();
    // Draws the node itself in its own space; a plain node draws nothing.
    virtual void draw();
    // Multiplies the model-view matrix by this node's transform.
    void transform();
    // The program the node draws with; may be null.
    GLProgram* getShaderProgram() const { return m_shaderProgram; }
    void setShaderProgram(GLProgram* program);

protected:
    Wnd* GetParentWnd() const override { return m_parent; }
    void OnDefaultShow(bool visible) override { setVisible(visible); }

    void markTransformDirty();
    // Calls `fn` on each child of a snapshot, each retained meanwhile: `fn` may change the list.
    template <class Fn>
    void forEachChildSafely(Fn fn);
    void sendScriptNodeEvent(int event);
    // The opacity and colour that cascade into a new child.
    void cascadeInto(Node* child);

    Node* m_parent = nullptr;
    std::vector<Node*> m_children; // retained
    bool m_reorderChildDirty = false;
    int m_tag = kInvalidTag;
    int m_zOrder = 0;
    float m_vertexZ = 0;
    unsigned m_orderOfArrival = 0;

    Point m_position;
    Point m_anchorPoint;
    Point m_anchorPointInPoints;
    Size m_contentSize;
    bool m_ignoreAnchorPointForPosition = false;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    float m_skewX = 0, m_skewY = 0;
    bool m_visible = true;
    AffineTransform m_transform;
    AffineTransform m_additionalTransform;
    bool m_useAdditionalTransform = false;
    bool m_transformDirty = true;

    uint8_t m_realOpacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_realColor;
    Color3B m_displayedColor;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    ActionManager* m_actionManager = nullptr; // retained
    Scheduler* m_scheduler = nullptr;         // retained
    bool m_running = false;
    int m_scriptHandler = 0;
    int m_updateScriptHandler = 0;
    GLProgram* m_shaderProgram = nullptr; // retained
};

} // namespace engine
