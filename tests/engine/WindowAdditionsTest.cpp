/*
 * Exercises the window features that nodes, layers and menus carry: command ids on menu items,
 * modal layers that disable others, and messages broadcast when a tagged action ends. The fixture
 * puts up a running scene, addMenuItem hangs a counting item in it, and tap() sends a touch
 * straight to the dispatcher. RecordingLayer stands in for a window, so a test can compare the
 * messages that arrive with the callbacks that ran.
 */
#include "EngineTestSupport.h"

#include "engine/actions/DelayTime.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Touch.h"
#include "window/WndExports.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::RecordingScriptEngine;

namespace {

class WindowAdditionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // One frame runs so that tests add their nodes to a scene that is already being shown.
        runFrames(1);
    }
    // A touch that goes down and up at (x, y) in design points.
    void tap(float x, float y) {
        // Each tap gets a fresh id and a touch of its own. The release at the end drops the
        // reference that new gave.
        auto* touch = new Touch(++touchId);
        touch->setTouchInfo(Point(x, y));
        TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
        dispatcher->touchesBegan({touch});
        dispatcher->touchesEnded({touch});
        touch->release();
    }
    // A menu with one 40x40 item centred at (50, 50) that counts its taps.
    MenuItem* addMenuItem(Node* parent) {
        MenuItem* item = MenuItem::create(nullptr, nullptr);
        item->setContentSize(Size(40, 40));
        item->setPosition(50, 50);
        item->setCallback([this](Ref*) { ++taps; });
        Menu* menu = Menu::create({item});
        // With the menu at the origin, the item's position equals design points: it spans 30 to 70
        // both ways, so tap(50, 50) hits it.
        menu->setPosition(0, 0);
        parent->addChild(menu);
        return item;
    }

    Scene* scene = nullptr;
    int touchId = 0;
    int taps = 0;
};

// A window that records the messages it handles.
struct RecordingLayer : Layer {
    // Construction also does init and autorelease, so a plain new gives a layer the caller must
    // not release. It has to be added to a parent or retained to stay alive.
    RecordingLayer() {
        init();
        autorelease();
    }
    int OnWndMsg(unsigned msg, int wparam, int lparam) override {
        messages.push_back({msg, wparam, lparam});
        return 1;
    }
    struct Message {
        unsigned msg;
        int wparam;
        int lparam;
        bool operator==(const Message& o) const { return msg == o.msg && wparam == o.wparam && lparam == o.lparam; }
    };
    std::vector<Message> messages;
};

TEST_F(WindowAdditionsTest, ACommandIdSendsTheCommandToTheFrameInsteadOfTheCallbacks) {
    std::vector<std::string> scriptCalls;
    ScriptEngineManager::sharedManager()->setScriptEngine(new RecordingScriptEngine(&scriptCalls));
    auto* frame = new RecordingLayer();
    // The frame is found by this style. `inner` and the menu lie between it and the item, so the
    // command has to pass over both on its way up.
    frame->SetStyle(WNDSTYLE_FRAME);
    scene->addChild(frame);
    Layer* inner = Layer::create();
    frame->addChild(inner);
    MenuItem* item = addMenuItem(inner);
    // The item now has a native callback and a script handler, and the command must silence the
    // two of them.
    item->registerScriptTapHandler(1);
    item->setCommand(7);
    tap(50, 50);
    ASSERT_EQ(frame->messages.size(), 1u);
    EXPECT_EQ(frame->messages[0], (RecordingLayer::Message{WNDMSG_COMMAND, 7, item->GetHandle()}));
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(scriptCalls.empty());
    // -1 restores the callbacks.
    item->setCommand(MenuItem::kNoCommand);
    tap(50, 50);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(scriptCalls, std::vector<std::string>{"menu"});
    // Still the one message from the first tap: without a command id the item sends nothing to the
    // frame.
    EXPECT_EQ(frame->messages.size(), 1u);
}

TEST_F(WindowAdditionsTest, ACommandWithoutAFrameAncestorDoesNothing) {
    MenuItem* item = addMenuItem(scene);
    item->setCommand(3);
    tap(50, 50);
    // Having a command id is enough to hold back the callback, even when no ancestor takes the
    // command.
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(MenuItem::create(nullptr, nullptr)->getCommand(), -1);
}

TEST_F(WindowAdditionsTest, ChildByCommandIsTheFirstInChildOrder) {
    MenuItem* a = MenuItem::create(nullptr, nullptr);
    MenuItem* b = MenuItem::create(nullptr, nullptr);
    MenuItem* c = MenuItem::create(nullptr, nullptr);
    a->setCommand(1);
    b->setCommand(2);
    c->setCommand(2);
    // b and c share id 2, so the search has to return b, which comes earlier in the menu.
    Menu* menu = Menu::create({a, b, c});
    EXPECT_EQ(menu->getChildByCmd(2), b);
    EXPECT_EQ(menu->getChildByCmd(1), a);
    EXPECT_EQ(menu->getChildByCmd(5), nullptr);
}

TEST_F(WindowAdditionsTest, AModalLayerSwitchesOffTheLayersBesideAndBelowIt) {
    Layer* left = Layer::create();
    Layer* right = Layer::create();
    Layer* nested = Layer::create();
    scene->addChild(left);
    scene->addChild(right);
    right->addChild(nested);
    addMenuItem(nested);
    // A plain node's menu is not entered by the switch.
    Node* holder = Node::create();
    scene->addChild(holder);
    Layer* underPlainNode = Layer::create();
    holder->addChild(underPlainNode);

    Layer* modal = Layer::create();
    // doModal returns -1 at once instead of waiting for the layer to close. The dialog's real
    // result is read from getModalResult after EndDialog.
    EXPECT_EQ(modal->doModal(scene, 10), -1);
    EXPECT_EQ(modal->getParent(), scene);
    EXPECT_EQ(modal->getZOrder(), 10);
    EXPECT_EQ(modal->getModalFlags() & Layer::kModalOpen, Layer::kModalOpen);
    // `nested` is a child of `right`, not of the scene, so the switch has to descend through
    // layers.
    for (Layer* layer : {left, right, nested}) EXPECT_TRUE(layer->GetStyle() & WNDSTYLE_DISABLED);
    EXPECT_FALSE(modal->GetStyle() & WNDSTYLE_DISABLED);
    EXPECT_FALSE(underPlainNode->GetStyle() & WNDSTYLE_DISABLED);
    Menu* menu = dynamic_cast<Menu*>(nested->getChildren()[0]);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->GetStyle() & WNDSTYLE_DISABLED);
    tap(50, 50); // the menu refuses the touch
    EXPECT_EQ(taps, 0);

    // EndDialog takes the layer off its parent, which drops the parent's reference. This one keeps
    // the layer alive for the checks that follow.
    modal->retain();
    modal->EndDialog(1);
    EXPECT_EQ(modal->getModalResult(), 1);
    EXPECT_EQ(modal->getParent(), nullptr);
    for (Layer* layer : {left, right, nested}) EXPECT_FALSE(layer->GetStyle() & WNDSTYLE_DISABLED);
    tap(50, 50);
    EXPECT_EQ(taps, 1);
    // A layer that is not open does nothing on EndDialog.
    modal->EndDialog(2);
    EXPECT_EQ(modal->getModalResult(), 1);
    EXPECT_EQ(modal->RunModalLoop(0), 0);
    modal->release();
}

TEST_F(WindowAdditionsTest, AMenuUnderAPlainNodeKeepsTakingTouchesDuringAModalLayer) {
    Node* holder = Node::create();
    scene->addChild(holder);
    addMenuItem(holder);
    Layer::create()->doModal(scene, 1);
    tap(50, 50);
    EXPECT_EQ(taps, 1);
}

TEST_F(WindowAdditionsTest, ATouchThatBeganBeforeTheSwitchClosesWithoutATap) {
    Layer* holder = Layer::create();
    scene->addChild(holder);
    MenuItem* item = addMenuItem(holder);
    // The same Touch object has to go down and come up, so tap() cannot be used: the modal layer
    // opens between the two.
    auto* touch = new Touch(50);
    touch->setTouchInfo(Point(50, 50));
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    dispatcher->touchesBegan({touch});
    EXPECT_TRUE(item->isSelected());
    Layer* modal = Layer::create();
    modal->doModal(scene, 1);
    // The disabled menu still has to hear the end of a touch it had accepted, or the item would
    // stay selected.
    dispatcher->touchesEnded({touch});
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(item->isSelected());
    // Once the modal layer ends, the menu takes taps again.
    modal->EndDialog(0);
    tap(50, 50);
    EXPECT_EQ(taps, 1);
    touch->release();
}

TEST_F(WindowAdditionsTest, TaggedActionsBroadcastTheirEndToMessageWindows) {
    auto* listener = new RecordingLayer();
    scene->addChild(listener);
    listener->AddToMessageWnd();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(DelayTime::create(0.05f)); // tag -1: no broadcast
    // Both delays end within the ten frames, as the count of running actions shows at the end, yet
    // just the tagged one may send a message.
    Action* tagged = DelayTime::create(0.1f);
    tagged->setTag(5);
    node->runAction(tagged);
    runFrames(10);
    ASSERT_EQ(listener->messages.size(), 1u);
    // The message carries the action's tag and the handle of the node that ran it.
    EXPECT_EQ(listener->messages[0], (RecordingLayer::Message{WNDMSG_ACTION_DONE, 5, node->GetHandle()}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(WindowAdditionsTest, AListenerMayStopTheFinishedActionsTargetDuringTheBroadcast) {
    struct Stopper : RecordingLayer {
        int OnWndMsg(unsigned msg, int wparam, int lparam) override {
            // The node is removed, with its actions cleaned up, while the action manager is still
            // reporting one of them. The cast gives null for a handle that is not a node, and then
            // nothing is removed.
            if (Node* node = dynamic_cast<Node*>(Wnd::FromHandle(lparam))) node->removeFromParentAndCleanup(true);
            return RecordingLayer::OnWndMsg(msg, wparam, lparam);
        }
    };
    auto* listener = new Stopper();
    scene->addChild(listener);
    listener->AddToMessageWnd();
    Node* node = Node::create();
    scene->addChild(node);
    Action* tagged = DelayTime::create(0.05f);
    tagged->setTag(9);
    node->runAction(tagged);
    // This action is still running when the broadcast comes, so the removal has to stop a live
    // action besides the finished one.
    node->runAction(DelayTime::create(1));
    runFrames(5);
    EXPECT_EQ(listener->messages.size(), 1u);
    // Only the listener is left, which proves the node really was removed during the broadcast.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

} // namespace
