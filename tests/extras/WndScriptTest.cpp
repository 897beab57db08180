// Scripts reach the window layer through engine.Wnd and the window methods of the engine's node,
// menu item, menu and layer classes, run by the real script host over real scene nodes.
#include "ExtrasScriptFixture.h"
#include "tests/message_queue/ScratchDir.h"
#include "tests/message_queue/TestClock.h"

#include "engine/app/Application.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "window/FrameCallback.h"
#include "window/WndExports.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The fixture keeps one instance alive through each test. The hooks do nothing except report a
// successful start.
class TestApplication : public Application {
public:
    bool onStartup() override { return true; }
    void onEnterBackground() override {}
    void onEnterForeground() override {}
};

// A layer that records the messages its handler gets; bound to scripts as a plain layer.
class RecordingLayer : public Layer {
public:
    // The layer comes back autoreleased, so it must be added to a parent before the pool is
    // cleared.
    static RecordingLayer* create() {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // The base handler is not called, so a message to this layer is recorded and has no default
    // effect through it. The answer 7 lets a test tell this handler's result from the 0 that other
    // calls give.
    int OnWndMsg(unsigned msg, int wparam, int lparam) override {
        messages.push_back(std::to_string(msg) + " " + std::to_string(wparam) + " " + std::to_string(lparam));
        return 7;
    }
    // One entry per message, in order of arrival, as "msg wparam lparam". The parameters are
    // signed, so 1024 with -1 and 2 reads "1024 -1 2".
    std::vector<std::string> messages;
};

// Each test gets a running scene with one frame-style layer in it, both visible to scripts as the
// globals `scene` and `frame`. Window functions are borrowed from engine.Wnd's prototype with
// call(), because nodes do not inherit from it.
class WndScriptTest : public ExtrasScriptFixture {
protected:
    void SetUp() override {
        ExtShutdown();
        EngineScriptFixture::SetUp();
        app = std::make_unique<TestApplication>();
        scene = Scene::create();
        director->runWithScene(scene);
        frame = RecordingLayer::create();
        // The style bit is what makes this layer a frame for the parent-frame searches; a plain
        // layer would be passed over.
        frame->SetStyle(WNDSTYLE_FRAME);
        scene->addChild(frame);
        runFrame();
        defineGlobal("scene", scene);
        defineGlobal("frame", frame);
        eval("var Wnd = engine.Wnd.prototype;");
    }
    // The script side is taken down first, while the application still exists; the window layer is
    // shut down last.
    void TearDown() override {
        EngineScriptFixture::TearDown();
        app.reset();
        ExtShutdown();
    }
    // Handles have no script method: tests put them into the scripts as numbers.
    static std::string handleOf(Node* node) { return std::to_string(node->GetHandle()); }

    // As members these two are built before SetUp runs and destroyed after TearDown, so folder and
    // clock cover the whole life of the application and the scripts.
    ScratchDir scratch; // the main-thread processor's logger makes its folder here
    TestClock clock;
    std::unique_ptr<TestApplication> app;
    // Neither pointer owns its node: the director runs the scene, and the scene holds the frame as
    // its child.
    Scene* scene = nullptr;
    RecordingLayer* frame = nullptr;
};

TEST_F(WndScriptTest, FromHandleGivesTheWindowsOwnScriptObjectOrNull) {
    const std::string h = handleOf(frame);
    EXPECT_EQ(eval("engine.Wnd.FromHandle(0)"), "null");
    EXPECT_EQ(eval("engine.Wnd.FromHandle(" + h + ") === frame"), "true");
    EXPECT_EQ(eval("engine.Wnd.FromHandle(" + h + ") === engine.Wnd.FromHandle(" + h + ")"), "true");
    // A node without a script object yet gets one of its own class.
    Layer* fresh = Layer::create();
    scene->addChild(fresh);
    // The new object is an engine.Layer but no engine.Wnd, although FromHandle handed it out: the
    // script class follows the node.
    EXPECT_EQ(eval("var w = engine.Wnd.FromHandle(" + handleOf(fresh) + "); [w instanceof engine.Layer, w instanceof "
                   "engine.Wnd, w.getParent() === scene].join()"),
              "true,false,true");
    for (const char* call : {"engine.Wnd.FromHandle()", "engine.Wnd.FromHandle(1, 2)"}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(errorOf(call), "wrong number of arguments");
    }
}

TEST_F(WndScriptTest, WndStandsApartFromTheEngineClassesAndCannotBeConstructed) {
    EXPECT_EQ(eval("Object.getPrototypeOf(engine.Wnd.prototype) === Object.prototype"), "true");
    EXPECT_EQ(eval("frame instanceof engine.Wnd"), "false");
    // Object.keys lists own enumerable names in the order they were defined, so this pins the
    // order of definition as well as the set.
    EXPECT_EQ(eval("Object.keys(engine.Wnd.prototype).join()"),
              "PostMessage,GetParentFrame,SendParentFrameMessage,SetStyle,KillTimer,GetStyle,SendMessage,OnWndMsg");
    // The constructor ends the script without an error text.
    EXPECT_EQ(eval("new engine.Wnd()"), "terminated");
}

TEST_F(WndScriptTest, OnWndMsgRunsOnlyTheHandlerWhileAPostedShowHidesOnDispatch) {
    Layer* node = Layer::create();
    scene->addChild(node);
    defineGlobal("node", node);
    // Calling the handler directly skips the dispatch step, and it is the dispatch that hides the
    // node. The same numbers posted below do hide it, once a frame pumps the queue.
    EXPECT_EQ(eval("Wnd.OnWndMsg.call(node, 24, 0, 0)"), "0");
    EXPECT_EQ(eval("Wnd.OnWndMsg.call(frame, 5, 6, 7)"), "7") << "the window's own handler answers";
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(eval("Wnd.PostMessage.call(node, 24, 0, 0)"), "0");
    EXPECT_TRUE(node->isVisible()) << "not before the pump";
    runFrame();
    EXPECT_FALSE(node->isVisible());
}

TEST_F(WndScriptTest, SentMessagesArriveAtOnceAndReachTheParentFrame) {
    Node* child = Node::create();
    Node* grandchild = Node::create();
    frame->addChild(child);
    child->addChild(grandchild);
    defineGlobal("grandchild", grandchild);
    // The script gets 0 although the recording handler answers 7, so the handler's result does not
    // travel back through SendMessage.
    EXPECT_EQ(eval("Wnd.SendMessage.call(frame, 1024, -1, 2)"), "0");
    // The search climbs from the grandchild past `child`, which has no frame style, to `frame`.
    EXPECT_EQ(eval("Wnd.SendParentFrameMessage.call(grandchild, 273, 5, 6)"), "0");
    EXPECT_EQ(frame->messages, (std::vector<std::string>{"1024 -1 2", "273 5 6"}));
    // join() writes null as empty text, so the two trailing commas stand for two missing results:
    // a frame is not its own parent frame, and the scene above it is none either.
    EXPECT_EQ(eval("[grandchild.getParentFrame() === frame, Wnd.GetParentFrame.call(grandchild) === frame, "
                   "frame.getParentFrame(), Wnd.GetParentFrame.call(frame)].join()"),
              "true,true,,");
    EXPECT_EQ(eval("Wnd.SendParentFrameMessage.call(frame, 273, 1, 1)"), "0") << "no frame above: nothing sent";
    EXPECT_EQ(frame->messages.size(), 2u);
}

TEST_F(WndScriptTest, StyleWordsTravelAsSignedIntegers) {
    struct Case {
        const char* given;
        const char* read;
        unsigned native;
    };
    // The same 32 bits are read as signed in script and unsigned in native code: -1 comes out as
    // 0xFFFFFFFF, while 1073741824 is 0x40000000 and stays positive. A numeric string is converted
    // first, so '12' stores 12.
    const Case cases[] = {
        {"4194304", "4194304", WNDSTYLE_FRAME},
        {"-1", "-1", 0xFFFFFFFFu},
        {"1073741824", "1073741824", WNDSTYLE_DISABLED},
        {"'12'", "12", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(eval(std::string("Wnd.SetStyle.call(frame, ") + c.given + "); Wnd.GetStyle.call(frame)"), c.read);
        EXPECT_EQ(frame->GetStyle(), c.native);
    }
}

TEST_F(WndScriptTest, AScriptKillsAWindowTimer) {
    frame->SetTimer(3, 100, nullptr);
    // 150 ms passes the 100 ms interval once, so exactly one message is due, carrying timer id 3
    // and interval 100.
    TestClock::advance_ms(150);
    runFrame();
    runFrame(); // the timer's posted message is pumped in the frame after it fires
    ASSERT_EQ(frame->messages, (std::vector<std::string>{"275 3 100"}));
    EXPECT_EQ(eval("Wnd.KillTimer.call(frame, 3)"), "0");
    // Five more intervals go by, and two frames give any late message time to arrive; the count
    // must stay at 1.
    TestClock::advance_ms(500);
    runFrame();
    runFrame();
    EXPECT_EQ(frame->messages.size(), 1u);
}

TEST_F(WndScriptTest, MenuItemsCarryCommandsThatMenusFindAndTapsSendToTheFrame) {
    Menu* menu = Menu::create();
    MenuItem* item = MenuItem::create(nullptr, nullptr);
    menu->addChild(item);
    frame->addChild(menu);
    defineGlobal("menu", menu);
    defineGlobal("item", item);
    EXPECT_EQ(eval("item.getCommand()"), "-1");
    // Command 3 belongs to no item, so that lookup adds only empty text after the last comma.
    EXPECT_EQ(eval("item.setCommand(5); [item.getCommand(), menu.getChildByCmd(5) === item, menu.getChildByCmd(3)].join()"),
              "5,true,");
    // A tap sends the frame the item's command as wparam and the item's handle as lparam.
    eval("item.activate()");
    EXPECT_EQ(frame->messages, (std::vector<std::string>{"273 5 " + std::to_string(item->GetHandle())}));
}

TEST_F(WndScriptTest, DoModalSwitchesTheOtherLayersOffUntilEndDialog) {
    Layer* below = Layer::create();
    frame->addChild(below);
    defineGlobal("below", below);
    // Both forms must end alike, which fixes the default z-order at 10. The second pass also
    // relies on EndDialog having undone the first.
    for (const char* open : {"modal.doModal(scene)", "modal.doModal(scene, 10)"}) {
        SCOPED_TRACE(open);
        EXPECT_EQ(eval(std::string("var modal = engine.Layer.create(); ") + open), "-1");
        // 0x40000000 is the WNDSTYLE_DISABLED bit. It is set on `below` too, a layer nested inside
        // the frame, and not only on the scene's direct children.
        EXPECT_EQ(eval("[modal.getParent() === scene, modal.getZOrder(), (Wnd.GetStyle.call(frame) & 0x40000000) != 0, "
                       "(Wnd.GetStyle.call(below) & 0x40000000) != 0].join()"),
                  "true,10,true,true");
        eval("modal.EndDialog(1)");
        // Closing detaches the modal layer and restores the earlier style words: 4194304, the
        // frame bit alone, and 0.
        EXPECT_EQ(eval("[modal.getParent(), Wnd.GetStyle.call(frame), Wnd.GetStyle.call(below)].join()"),
                  ",4194304,0");
    }
    EXPECT_EQ(eval("var layer = engine.Layer.create(); layer.doModal(scene, 3); layer.getZOrder()"), "3");
}

TEST_F(WndScriptTest, WrongCountsBadArgumentsAndForeignObjectsAreReported) {
    defineGlobal("item", MenuItem::create(nullptr, nullptr));
    defineGlobal("menu", Menu::create());
    struct Case {
        const char* call;
        const char* error;
    };
    // The cases cover three checks: argument count, argument conversion and the native object
    // behind `this`. Where two fail at once, as in PostMessage on {} with one argument, the object
    // error is the one reported, so that check comes first. doModal accepts one or two arguments,
    // yet its count error names 1 both for none and for three.
    const Case cases[] = {
        {"Wnd.PostMessage.call(frame, 1)", "wrong number of arguments: 1, was expecting 3"},
        {"Wnd.GetStyle.call(frame, 1)", "wrong number of arguments: 1, was expecting 0"},
        {"frame.doModal()", "wrong number of arguments: 0, was expecting 1"},
        {"frame.doModal(scene, 1, 2)", "wrong number of arguments: 3, was expecting 1"},
        {"frame.EndDialog()", "wrong number of arguments: 0, was expecting 1"},
        {"item.setCommand()", "wrong number of arguments: 0, was expecting 1"},
        {"frame.getParentFrame(1)", "wrong number of arguments: 1, was expecting 0"},
        {"Wnd.PostMessage.call(frame, 'x', 0, 0)", "Error processing arguments"},
        {"Wnd.SetStyle.call(frame, NaN)", "Error processing arguments"},
        {"frame.doModal({})", "Error processing arguments"},
        {"frame.doModal(scene, 'z')", "Error processing arguments"},
        {"menu.getChildByCmd('c')", "Error processing arguments"},
        {"Wnd.GetStyle.call({})", "Invalid Native Object"},
        {"Wnd.PostMessage.call({}, 1)", "Invalid Native Object"},
        {"engine.Node.prototype.getParentFrame.call(Wnd)", "Invalid Native Object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(errorOf(c.call), c.error);
    }
    // The loop above has filled the log, so it is emptied to let the two lines of a single failed
    // call be counted.
    clearLog();
    errorOf("frame.doModal({})");
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_NE(logLines()[0].find("jsb: ERROR: File "), std::string::npos);
    EXPECT_NE(logLines()[0].find("Function: js_engine_Layer_doModal"), std::string::npos);
    EXPECT_EQ(logLines()[1], "Error processing arguments");
    EXPECT_EQ(frame->getChildrenCount(), 0u) << "nothing was opened";
}

} // namespace
