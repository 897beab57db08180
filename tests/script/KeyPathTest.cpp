// Platform keys reach a layer's script object: the renderer key native's mapping, the key
// dispatcher's walk and the script host's key methods.
#include "EngineScriptFixture.h"

#include "engine/input/KeyPath.h"

namespace {

// Every test starts with one layer, 'a', in the running scene. It writes each key call to the
// global `keys` as name:method(argument), so the order of calls and their arguments can be read
// from one string.
class KeyPathTest : public EngineScriptFixture {
protected:
    void SetUp() override {
        EngineScriptFixture::SetUp();
        // listen puts the recording functions on the layer object itself, where they hide the
        // class methods of the same names. Some tests below delete or bypass them to reach those
        // class methods.
        eval(R"(
            var keys = [];
            var scene = engine.Scene.create();
            function listen(layer, name) {
                ['keyBackClicked', 'keyMenuClicked', 'keyEnterClicked', 'keyLeftClicked', 'keyUpClicked',
                 'keyRightClicked', 'keyDownClicked'].forEach(function (method) {
                    layer[method] = function (v) { keys.push(name + ':' + method + '(' + v + ')'); };
                });
            }
            var layer = engine.Layer.create();
            listen(layer, 'a');
            layer.registerScriptKeypadHandler();
            layer.setKeypadEnabled(true);
            scene.addChild(layer);
            engine.Director.getInstance().runWithScene(scene);)");
        // One frame makes the scene the running one before any key is sent.
        frames(1);
    }
};

// One row of the mapping: a platform key code and the script method it must arrive at.
struct KeyCase {
    int androidKey;
    const char* scriptMethod;
};

class KeyTableTest : public KeyPathTest, public ::testing::WithParamInterface<KeyCase> {};

// The whole list is compared, so a key that called two methods, or one method twice, would fail as
// well. Key 4 must leave exactly "a:keyBackClicked(1)".
TEST_P(KeyTableTest, KeyArrivesAtItsScriptMethodWithOne) {
    EXPECT_TRUE(engine::dispatchPlatformKey(GetParam().androidKey));
    EXPECT_EQ(eval("keys.join()"), std::string("a:") + GetParam().scriptMethod + "(1)");
}

// Keys 23 and 66 share keyEnterClicked, so the test names carry the key code to stay unique:
// "Enter23" and "Enter66".
INSTANTIATE_TEST_SUITE_P(Keys, KeyTableTest,
                         ::testing::Values(KeyCase{4, "keyBackClicked"}, KeyCase{82, "keyMenuClicked"},
                                           KeyCase{23, "keyEnterClicked"}, KeyCase{66, "keyEnterClicked"},
                                           KeyCase{21, "keyLeftClicked"}, KeyCase{19, "keyUpClicked"},
                                           KeyCase{22, "keyRightClicked"}, KeyCase{20, "keyDownClicked"}),
                         [](const auto& info) {
                             // "keyBackClicked" and key 4 give "Back4".
                             std::string method = info.param.scriptMethod;
                             // Cuts the 3 letters of "key" and the 7 of "Clicked".
                             // "keyBackClicked" has 14 characters, so 4 are taken from index 3,
                             // which gives "Back".
                             return method.substr(3, method.size() - 3 - 7) + std::to_string(info.param.androidKey);
                         });

// A layer is listening here, so it is the missing mapping that makes the dispatcher answer false.
TEST_F(KeyPathTest, AnUnmappedKeyIsNotConsumed) {
    EXPECT_FALSE(engine::dispatchPlatformKey(24)); // volume up
    EXPECT_FALSE(engine::dispatchPlatformKey(0));
    EXPECT_EQ(eval("keys.length"), "0");
}

// The layer still has its keypad enabled and lacks only the script handler. The answer is true all
// the same: it does not promise that a script method ran.
TEST_F(KeyPathTest, ALayerWithoutAScriptKeyHandlerPassesNothing) {
    eval("layer.unregisterScriptKeypadHandler();");
    EXPECT_TRUE(engine::dispatchPlatformKey(66));
    EXPECT_EQ(eval("keys.length"), "0");
}

TEST_F(KeyPathTest, AMissingMethodFindsTheLayerClassMethodWhichRefusesTheArgument) {
    // This removes only the layer's own recording function. The lookup then climbs to the class's
    // native method, which takes no arguments and refuses the 1 it is called with. The error goes
    // to the log, and the key still counts as consumed.
    eval("delete layer.keyLeftClicked;");
    EXPECT_TRUE(engine::dispatchPlatformKey(21));
    EXPECT_EQ(eval("keys.length"), "0");
    EXPECT_TRUE(logged("keyLeftClicked (js_engine_Layer_keyLeftClicked, called by executeObjectEvent):Error: wrong "
                       "number of arguments: 1, was expecting 0"));
}

// The class methods simulate a key press, which comes back to the layer's own functions with the
// usual 1. They are called through the prototype because layer.keyUpClicked() would find the
// recording function and merely note "undefined".
TEST_F(KeyPathTest, ScriptCanPressKeysOnTheLayer) {
    eval("engine.Layer.prototype.keyUpClicked.call(layer); engine.Layer.prototype.keyEnterClicked.call(layer);");
    EXPECT_EQ(eval("keys.join()"), "a:keyUpClicked(1),a:keyEnterClicked(1)");
    EXPECT_EQ(errorOf("engine.Layer.prototype.keyDownClicked.call(layer, 1)"), "wrong number of arguments: 1, was expecting 0");
}

TEST_F(KeyPathTest, ALayerThatSwitchesKeysOffDuringTheWalkStillSeesThatKeyOnly) {
    eval(R"(
        var second = engine.Layer.create();
        listen(second, 'b');
        second.registerScriptKeypadHandler();
        second.setKeypadEnabled(true);
        scene.addChild(second);
        layer.keyEnterClicked = function (v) { keys.push('a:off'); this.setKeypadEnabled(false); };)");
    // The first layer leaves the list in the middle of the walk, and the walk must still go on to
    // 'b'.
    EXPECT_TRUE(engine::dispatchPlatformKey(66));
    EXPECT_EQ(eval("keys.join()"), "a:off,b:keyEnterClicked(1)");
    // Only 'b' is left to hear the second key, so just one entry is added.
    EXPECT_TRUE(engine::dispatchPlatformKey(66));
    EXPECT_EQ(eval("keys.join()"), "a:off,b:keyEnterClicked(1),b:keyEnterClicked(1)");
}

// The handler of 'a' enables 'b' while a key is being delivered. That key goes only to the layers
// enabled before it, 'a' and 'c'.
TEST_F(KeyPathTest, ALayerThatSwitchesKeysOnDuringTheWalkHearsFromTheNextKeyOn) {
    eval(R"(
        var second = engine.Layer.create();
        listen(second, 'b');
        second.registerScriptKeypadHandler();
        scene.addChild(second);
        var third = engine.Layer.create();
        listen(third, 'c');
        third.registerScriptKeypadHandler();
        third.setKeypadEnabled(true);
        scene.addChild(third);
        layer.keyEnterClicked = function (v) { keys.push('a:on'); second.setKeypadEnabled(true); };)");
    EXPECT_TRUE(engine::dispatchPlatformKey(66));
    EXPECT_EQ(eval("keys.join()"), "a:on,c:keyEnterClicked(1)");
    // Now 'b' hears the key too, after 'c' because it was enabled later. 'a' enables it again
    // during this walk, which must not make it hear the key twice.
    EXPECT_TRUE(engine::dispatchPlatformKey(66));
    EXPECT_EQ(eval("keys.join()"), "a:on,c:keyEnterClicked(1),a:on,c:keyEnterClicked(1),b:keyEnterClicked(1)");
}

} // namespace
