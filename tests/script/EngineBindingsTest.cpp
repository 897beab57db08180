// Scripts build and drive scenes through the engine's bindings, and the engine calls the
// scripts' handlers back through the script-engine protocol.
#include "EngineScriptFixture.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Touch.h"

namespace {

// Adds nothing to the fixture; the separate type gives these tests a suite name of their own.
class EngineBindingsTest : public EngineScriptFixture {};

// The script's top-level variables become globals, so the later eval calls can still reach scene,
// layer and child by name.
TEST_F(EngineBindingsTest, ScriptBuildsASceneThatTheDirectorRuns) {
    // eval hands back the value of the last expression as text. Joining an array packs several
    // checks into one string, so a failure shows every value side by side.
    EXPECT_EQ(eval(R"(
        var scene = engine.Scene.create();
        var layer = engine.Layer.create();
        var child = engine.Node.create();
        child.setPosition(10, 20);
        child.setTag(7);
        layer.addChild(child, 3);
        scene.addChild(layer);
        engine.Director.getInstance().runWithScene(scene);
        [layer.getChildrenCount(), child.getZOrder(), layer.getChildByTag(7) === child,
         JSON.stringify(child.getPosition()), child.getParent() === layer].join())"),
              "1,3,true,{\"x\":10,\"y\":20},true");
    frames(1);
    // This is an ASSERT because the checks after it make sense only with a running scene.
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(eval("engine.Director.getInstance().getRunningScene() === scene"), "true");
    EXPECT_EQ(eval("layer.isRunning()"), "true");
    frames(3); // the autorelease pool has drained: the tree keeps what the scene holds
    EXPECT_EQ(eval("child.getTag()"), "7");
}

// The globals first and second outlive the swap on the script side. Once the native scene is
// destroyed, a call through its script object must raise an error instead of reaching freed
// memory.
TEST_F(EngineBindingsTest, ReplaceSceneSwapsTheRunningScene) {
    eval("var first = engine.Scene.create(); engine.Director.getInstance().runWithScene(first);");
    frames(1);
    eval("var second = engine.Scene.create(); engine.Director.getInstance().replaceScene(second);");
    frames(1);
    EXPECT_EQ(eval("engine.Director.getInstance().getRunningScene() === second"), "true");
    // The swap is checked after one frame, and the release of the old scene only after this
    // further one.
    frames(1);
    EXPECT_EQ(errorOf("first.getTag()"), "Invalid Native Object") << "the replaced scene is gone";
}

// Handlers are plain properties set on the layer's script object, and the engine calls them with
// that object as `this`. The update handler records dt times 600, rounded: 1/60 * 600 gives 10,
// and the rounding hides floating-point error.
TEST_F(EngineBindingsTest, NodeEventsAndScheduledUpdatesReachTheScriptObject) {
    eval(R"(
        var events = [];
        var scene = engine.Scene.create();
        var layer = engine.Layer.create();
        layer.onEnter = function () { events.push('enter ' + this.isRunning()); };
        layer.onExit = function () { events.push('exit'); };
        layer.update = function (dt) { events.push('update ' + Math.round(dt * 600)); };
        layer.scheduleUpdate();
        scene.addChild(layer);
        engine.Director.getInstance().runWithScene(scene);)");
    // The layer enters and gets its first update in the same frame, so three frames yield one
    // enter and three updates.
    frames(3);
    // Removing the layer from the running scene brings its exit event within this call; no further
    // frame is run before the check.
    eval("layer.unscheduleUpdate(); scene.removeChild(layer);");
    // Each frame of the virtual clock lasts 1/60 s, the first included.
    EXPECT_EQ(eval("events.join()"), "enter true,update 10,update 10,update 10,exit");
}

// The second argument of CallFunc.create becomes `this` in the callback, and the node running the
// action is passed as the parameter. The text "target true 29" checks both, along with the frame
// count.
TEST_F(EngineBindingsTest, SequenceCallsTheScriptFunctionWhenItsDelayEnds) {
    eval(R"(
        var calls = [];
        var scene = engine.Scene.create();
        var node = engine.Node.create();
        scene.addChild(node);
        var target = { name: 'target' };
        node.runAction(engine.Sequence.create(
            engine.DelayTime.create(0.5),
            engine.CallFunc.create(function (n) {
                calls.push(this.name + ' ' + (n === node) + ' ' + engine.Director.getInstance().getTotalFrames());
            }, target)));
        engine.Director.getInstance().runWithScene(scene);)");
    // 29 frames make 29/60 s, about 0.483 s, which is just short of the 0.5 s delay.
    frames(29);
    EXPECT_EQ(eval("calls.length"), "0");
    frames(1); // the 30th frame ends the 0.5 s delay (29 frames were complete when it ran)
    EXPECT_EQ(eval("calls.join()"), "target true 29");
    // The extra frames show that a finished sequence does not call its function again.
    frames(5);
    EXPECT_EQ(eval("calls.length"), "1");
}

// Three actions run side by side on one node, each changing a different property, so none may
// disturb the others.
TEST_F(EngineBindingsTest, ActionsChangeTheirNode) {
    eval(R"(
        var scene = engine.Scene.create();
        var node = engine.Node.create();
        scene.addChild(node);
        node.setOpacity(0);
        node.runAction(engine.FadeIn.create(0.25));
        node.runAction(engine.MoveTo.create(0.25, {x: 30, y: 60}));
        node.runAction(engine.ScaleTo.create(0.25, 2, 3));
        engine.Director.getInstance().runWithScene(scene);)");
    // 0.25 s takes 15 frames. Running 20 goes past the end, so the values must be exactly the
    // targets and the finished actions must have left the node.
    frames(20);
    EXPECT_EQ(eval("[node.getOpacity(), node.getPositionX(), node.getPositionY(), node.getScaleX(), node.getScaleY(),"
                   " node.getNumberOfRunningActions()].join()"),
              "255,30,60,2,3,0");
}

// A bad argument has to surface as a script error with a fixed message. MoveBy.create(1) has too
// few arguments, while MoveBy.create(1, 5) has enough but passes a number where a point belongs.
TEST_F(EngineBindingsTest, ActionFactoriesCheckTheirArguments) {
    EXPECT_EQ(errorOf("engine.MoveBy.create(1)"), "wrong number of arguments");
    EXPECT_EQ(errorOf("engine.MoveBy.create(1, 5)"), "Error processing arguments");
    EXPECT_EQ(errorOf("engine.CallFunc.create(3)"), "Error processing arguments");
    // The node is alive but is not an action. An object of the wrong type gets the same message as
    // a dead one, and so does the null passed to runAction below.
    EXPECT_EQ(errorOf("engine.Sequence.create(engine.DelayTime.create(1), engine.Node.create())"), "Invalid Native Object");
    // A sequence of a single action is accepted and lasts as long as that action.
    EXPECT_EQ(eval("engine.Sequence.create(engine.DelayTime.create(1)).getDuration()"), "1");
    EXPECT_EQ(errorOf("engine.Node.create().runAction(null)"), "Invalid Native Object");
}

TEST_F(EngineBindingsTest, AMenuTapRunsTheItemsScriptCallback) {
    // The menu is put at the origin so that the item's position is also its position in the scene.
    // The tap at (210, 205) lies 10 right of and 5 above the item's (200, 200), inside a 100 by 40
    // box whether that point is its centre or its lower left corner.
    eval(R"(
        var taps = [];
        var scene = engine.Scene.create();
        var label = engine.Node.create();
        label.setContentSize(100, 40);
        var owner = { name: 'owner' };
        var item = engine.MenuItemLabel.create(label, function (sender) { taps.push(this.name + ' ' + (sender === item)); }, owner);
        item.setPosition(200, 200);
        var menu = engine.Menu.create(item);
        menu.setPosition(0, 0);
        scene.addChild(menu);
        engine.Director.getInstance().runWithScene(scene);)");
    frames(1);
    // The test owns the reference that `new` gives and drops it only after both dispatches, since
    // began and ended must carry the same touch.
    engine::Touch* touch = new engine::Touch(1);
    touch->setTouchInfo(engine::Point(210, 205));
    director->getTouchDispatcher()->touchesBegan({touch});
    director->getTouchDispatcher()->touchesEnded({touch});
    touch->release();
    EXPECT_EQ(eval("taps.join()"), "owner true");
    // activate() runs the callback without any touch, but not on a disabled item. The count
    // therefore goes from 1 to 2, not 3.
    eval("item.activate(); item.setEnabled(false); item.activate();");
    EXPECT_EQ(eval("taps.length"), "2");
}

// Returning true from onTouchBegan claims the touch, and the layer then hears how it ends. The 12
// is the x given to setTouchInfo, and the 4 is the id given to the touch's constructor.
TEST_F(EngineBindingsTest, LayerTouchHandlerClaimsTouchesByItsAnswer) {
    eval(R"(
        var seen = [];
        var scene = engine.Scene.create();
        var layer = engine.Layer.create();
        layer.onTouchBegan = function (t) { seen.push('began ' + t.getLocation().x); return true; };
        layer.onTouchEnded = function (t) { seen.push('ended ' + t.getID()); };
        layer.registerScriptTouchHandler();
        layer.setTouchEnabled(true);
        scene.addChild(layer);
        engine.Director.getInstance().runWithScene(scene);)");
    frames(1);
    engine::Touch* touch = new engine::Touch(4);
    touch->setTouchInfo(engine::Point(12, 34));
    director->getTouchDispatcher()->touchesBegan({touch});
    director->getTouchDispatcher()->touchesEnded({touch});
    touch->release();
    EXPECT_EQ(eval("seen.join()"), "began 12,ended 4");
}

// A created object belongs to the frame's autorelease pool, so without a retain it dies when the
// frame ends. `kept` survives the frame on the script's own reference, while `lost` does not.
TEST_F(EngineBindingsTest, ScriptRetainKeepsAnObjectPastTheFrame) {
    eval("var kept = engine.Node.create(); kept.retain(); var lost = engine.Node.create();");
    frames(1);
    // -1 is the tag of a node that was never given one.
    EXPECT_EQ(eval("kept.getTag()"), "-1");
    EXPECT_EQ(errorOf("lost.getTag()"), "Invalid Native Object");
    // This gives up the last reference, so the node is gone at once, without waiting for a frame
    // to end.
    eval("kept.release();");
    EXPECT_EQ(errorOf("kept.getTag()"), "Invalid Native Object") << "the script's retain was the last reference";
    // A release the script did not retain for must not free what native code holds.
    eval("var held = engine.Node.create(); held.release();");
    // No frame has run since `held` was created, so the pool still owns it. The unmatched release
    // is logged and ignored, and the node stays usable.
    EXPECT_TRUE(logged("release() without a retain() from a script is ignored"));
    EXPECT_EQ(eval("held.getTag()"), "-1");
}

TEST_F(EngineBindingsTest, DirectorReportsTheWindowSizeAndTheEngineLog) {
    EXPECT_EQ(eval("JSON.stringify(engine.Director.getInstance().getWinSize())"), "{\"width\":0,\"height\":0}");
    eval("engine.log('hello from a script')");
    // The message reaches the log as it was written, with no prefix.
    EXPECT_EQ(logLines().back(), "hello from a script");
    // The director is shared, so scripts get it through getInstance() and cannot construct
    // another.
    EXPECT_EQ(errorOf("new engine.Director()"), "Director has no script constructor");
}

// Recursion without end must finish as an ordinary script error. The `+ 1` leaves work to do after
// the inner call returns, so every level needs a stack frame.
TEST_F(EngineBindingsTest, RunawayRecursionIsAScriptErrorNotACrash) {
    EXPECT_EQ(errorOf("function deeper(n) { return deeper(n + 1) + 1; } deeper(0)"), "too much recursion");
    // Here each level also creates a node and calls a native method, so the limit has to hold when
    // bindings are part of the recursion.
    EXPECT_EQ(errorOf("function viaNative(n) { engine.Node.create().getTag(); return viaNative(n + 1); } viaNative(0)"),
              "too much recursion");
    // The host must still run scripts after both overflows.
    EXPECT_EQ(eval("'still running'"), "still running");
}

// A stored key ignores any default; a missing one gives the default passed in, or false for a
// boolean asked for without one.
TEST_F(EngineBindingsTest, UserDefaultsAndFileUtilities) {
    EXPECT_EQ(eval("var d = engine.UserDefault.getInstance(); d.setIntegerForKey('guide_times', 5);"
                   "[d.getIntegerForKey('guide_times'), d.getIntegerForKey('missing', 20), d.getBoolForKey('missing'),"
                   " d.getStringForKey('missing', 'none')].join()"),
              "5,20,false,none");
    EXPECT_EQ(eval("var f = engine.FileUtils.getInstance(); f.setSearchPaths(['res_en', '']); f.getSearchPaths().join('|')"),
              "res_en|");
    // Repeated getInstance() calls must yield the same script object, not a new wrapper each time.
    EXPECT_EQ(eval("engine.FileUtils.getInstance() === f"), "true");
}

} // namespace
