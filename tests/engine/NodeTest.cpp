/*
 * Exercises the node tree: child order, refused children, enter and exit events, transforms,
 * cascading colour, window behaviour, script handlers and clean-up on destruction. Tests build
 * small trees from autoreleased nodes, which the pool keeps alive until a parent holds them or the
 * pool is cleared. Those that need a running tree hand a scene to the director and step it by
 * frames, while the rest query the nodes directly. Event order is checked by comparing a log that
 * the nodes or a recording script engine fill.
 */
#include "EngineTestSupport.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "window/WndExports.h"

#include <cmath>

using namespace engine;
using enginetest::EngineTest;

namespace {

class NodeTest : public EngineTest {};

// A node that logs its enter and exit steps under a name.
struct TracingNode : Node {
    // The constructor hands the new node to the autorelease pool, so the tests create it with a
    // plain `new` and do not release it.
    TracingNode(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) { autorelease(); }
    // The line is logged after the base call, which passes the event on to the children. A child's
    // line therefore comes before its parent's, and the exit and cleanup overrides below follow
    // the same pattern.
    void onEnter() override {
        Node::onEnter();
        log->push_back("enter " + name);
    }
    void onExit() override {
        Node::onExit();
        log->push_back("exit " + name);
    }
    void cleanup() override {
        Node::cleanup();
        log->push_back("cleanup " + name);
    }
    std::vector<std::string>* log;
    std::string name;
};

std::vector<int> tagsInOrder(Node* parent) {
    // The children are sorted explicitly because no frame is run here that could do it before the
    // list is read.
    parent->sortAllChildren();
    std::vector<int> tags;
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenSortByZOrderThenByArrival) {
    Node* parent = Node::create();
    // The second argument is the z-order and the third the tag by which the result is read.
    parent->addChild(Node::create(), 1, 10);
    parent->addChild(Node::create(), -1, 11);
    parent->addChild(Node::create(), 1, 12);
    parent->addChild(Node::create(), 0, 13);
    // Tag 11 has z-order -1 and 13 has 0; 10 and 12 share 1 and keep their order of arrival.
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{11, 13, 10, 12}));
    // A reordered child goes behind the others already at its new z-order.
    parent->getChildByTag(13)->setZOrder(1);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{11, 10, 12, 13}));
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    EXPECT_EQ(parent->getChildByTag(Node::kInvalidTag), nullptr);
}

TEST_F(NodeTest, BadChildrenAreRefused) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    Node* other = Node::create();
    other->addChild(child);   // already has a parent
    child->addChild(parent);  // its own ancestor
    parent->addChild(parent); // itself
    parent->addChild(nullptr);
    // The refusals are silent, so the counts and the parent pointer are what show that nothing
    // changed.
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    // The count is 1 because the first child stays while the node itself and the null pointer are
    // turned away.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(child->getParent(), parent);
    parent->removeChild(other); // not a child: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, EnterExitAndCleanupReachEveryDescendant) {
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    auto* a = new TracingNode(&log, "a");
    auto* b = new TracingNode(&log, "b");
    a->addChild(b);
    scene->addChild(a);
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter b", "enter a"}));
    EXPECT_TRUE(b->isRunning());
    log.clear();
    auto* c = new TracingNode(&log, "c");
    b->addChild(c); // joins a running tree: enters at once
    EXPECT_EQ(log, (std::vector<std::string>{"enter c"}));
    log.clear();
    // The action lasts five seconds and no frame follows, so it cannot end by itself. The zero
    // count at the end has to come from the cleanup.
    c->runAction(DelayTime::create(5));
    a->removeFromParentAndCleanup(true);
    // The whole subtree exits before any of it is cleaned up, and in both passes the deepest node
    // logs first.
    EXPECT_EQ(log, (std::vector<std::string>{"exit c", "exit b", "exit a", "cleanup c", "cleanup b", "cleanup a"}));
    // `c` can still be read after its removal because it was created after the last frame, and the
    // pool has not been cleared since.
    EXPECT_EQ(c->numberOfRunningActions(), 0u);
}

TEST_F(NodeTest, TransformsTurnAroundTheAnchorPoint) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    Node* child = Node::create();
    parent->addChild(child);
    child->setContentSize(Size(20, 10));
    // On a 20 x 10 node this puts the anchor at (10, 5). With the parent at (100, 50) and the
    // child at (10, 10), the anchor lands at (110, 60) in the world.
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setPosition(10, 10);
    // The anchor (the child's centre) sits at its position.
    Point centre = child->convertToWorldSpace(Point(10, 5));
    EXPECT_NEAR(centre.x, 110, 1e-4);
    EXPECT_NEAR(centre.y, 60, 1e-4);
    child->setRotation(90); // clockwise: the child's right edge points down
    // The middle of the right edge lies 10 to the right of the anchor. A clockwise quarter turn
    // moves it 10 below instead, from (120, 60) to (110, 50).
    Point right = child->convertToWorldSpace(Point(20, 5));
    EXPECT_NEAR(right.x, 110, 1e-4);
    EXPECT_NEAR(right.y, 50, 1e-4);
    child->setRotation(0);
    child->setScale(2);
    // The corner is (-10, -5) from the anchor, doubled to (-20, -10), so it lands at (110 - 20, 60
    // - 10) = (90, 50).
    Point corner = child->convertToWorldSpace(Point(0, 0));
    EXPECT_NEAR(corner.x, 90, 1e-4);
    EXPECT_NEAR(corner.y, 50, 1e-4);
    Point back = child->convertToNodeSpace(Point(90, 50));
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // The box is in the parent's coordinates, so its left edge is 10 - 20 = -10 and not the
    // world's 90.
    Rect box = child->boundingBox();
    EXPECT_NEAR(box.size.width, 40, 1e-4);
    EXPECT_NEAR(box.origin.x, -10, 1e-4);
    // An additional transform applies after the node's own.
    child->setScale(1);
    // The matrix is the identity with a shift of 5 along x, which moves the centre from 110 to
    // 115.
    child->setAdditionalTransform(AffineTransform::make(1, 0, 0, 1, 5, 0));
    Point shifted = child->convertToWorldSpace(Point(10, 5));
    EXPECT_NEAR(shifted.x, 115, 1e-4);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(200);
    parent->setOpacity(128);
    // Without cascading the parent's 128 has no effect on the child.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    // The product is divided as integers: 25600 / 255 gives 100, with the fraction dropped.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(child->getOpacity(), 200);
    parent->setColor(Color3B(255, 0, 128));
    parent->setCascadeColorEnabled(true);
    child->setColor(Color3B(100, 100, 255));
    // Each channel is scaled separately: 100 * 255 / 255 = 100, 100 * 0 / 255 = 0 and 255 * 128 /
    // 255 = 128.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 0, 128));
    parent->removeChild(child, true);
    // Once it has left the parent, the child shows its own values again, so the parent's factors
    // must not stay behind in the displayed ones.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 100, 255));
}

TEST_F(NodeTest, NodesAreWindowsWithTheirParentFrameAndShowMessage) {
    Node* root = Node::create();
    Node* frame = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(frame);
    frame->addChild(middle);
    middle->addChild(leaf);
    frame->SetStyle(WNDSTYLE_FRAME);
    leaf->SetStyle(WNDSTYLE_FRAME); // a frame's own style never makes it its own answer
    // The search starts at the parent, passes over `middle`, which has no frame style, and stops
    // at `frame`.
    EXPECT_EQ(leaf->getParentFrame(), frame);
    EXPECT_EQ(leaf->GetParentFrame(), frame);
    // The only ancestor is `root`, which was given no frame style, so the answer is null.
    EXPECT_EQ(frame->getParentFrame(), nullptr);
    EXPECT_NE(leaf->GetHandle(), 0);
    EXPECT_EQ(Wnd::FromHandle(leaf->GetHandle()), leaf);
    // Default processing of a dispatched show message hides and shows the node.
    WndProc(leaf->GetHandle(), WNDMSG_SHOW, 0, 0);
    EXPECT_FALSE(leaf->isVisible());
    WndProc(leaf->GetHandle(), WNDMSG_SHOW, 1, 0);
    EXPECT_TRUE(leaf->isVisible());
    // The handle is copied first because the node is gone by the time it is looked up again.
    const int handle = leaf->GetHandle();
    leaf->removeFromParent();
    // Removal from the parent leaves the pool's reference, and clearing the pool destroys the
    // node. None of the node pointers in this test may be used after this.
    PoolManager::instance().currentPool().clear();
    EXPECT_EQ(Wnd::FromHandle(handle), nullptr);
}

TEST_F(NodeTest, ScriptHandlersHearNodeEventsAndUpdates) {
    std::vector<std::string> calls;
    ScriptEngineManager::sharedManager()->setScriptEngine(new enginetest::RecordingScriptEngine(&calls));
    Scene* scene = Scene::create();
    Node* plain = Node::create();
    Node* scripted = Node::create();
    scripted->registerScriptHandler(1);
    scripted->scheduleUpdateWithScriptHandler(2);
    // This node is updated too but has no script handler, so it must add no line to the calls.
    plain->scheduleUpdate();
    scene->addChild(plain);
    scene->addChild(scripted);
    Director::getInstance()->runWithScene(scene);
    runFrames(2);
    scripted->removeFromParent();
    // Events 0 and 2 come before the first update, each of the two frames adds one "schedule", and
    // the removal adds 3, 1 and 4.
    EXPECT_EQ(calls, (std::vector<std::string>{"node 0", "node 2", "schedule", "schedule", "node 3", "node 1",
                                               "node 4"}));
}

TEST_F(NodeTest, DestroyingANodeRemovesItsActionsAndCallbacks) {
    // Made with `new` and not put into the pool, so the release below destroys it at once.
    Node* node = new Node();
    node->runAction(DelayTime::create(1));
    node->scheduleUpdate();
    // Both managers are fetched through the node while it still exists, since they are needed
    // after it has gone.
    ActionManager* actions = node->getActionManager();
    Scheduler* scheduler = node->getScheduler();
    node->release();
    // Nothing is left that points at the node (the sanitizer build would see a stale one run).
    EXPECT_EQ(actions->numberOfRunningActionsInTarget(node), 0u);
    EXPECT_FALSE(scheduler->isTargetPaused(node));
    // Stepping both managers would reach the node through anything left behind. The step of 0.1 is
    // shorter than the one-second delay, so a leftover action would still be in progress.
    actions->update(0.1f);
    scheduler->update(0.1f);
}

} // namespace
