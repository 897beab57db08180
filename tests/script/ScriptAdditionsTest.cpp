// The game host's additions to the engine's script classes: create2, the director's key-state
// methods, getByteArrayFromFile and getCrpytFileData.
#include "EngineScriptFixture.h"

namespace {

class ScriptAdditionsTest : public EngineScriptFixture {};

// `code` is a whole script whose completion value, as text, must equal `result`; `name` becomes
// the end of the test's name.
struct Create2Case {
    const char* name;
    const char* code;
    const char* result;
};

class Create2Test : public ScriptAdditionsTest, public ::testing::WithParamInterface<Create2Case> {};

// The refusal cases catch their own exception and end on its message, so the text compared is the
// bare message. An exception that escaped the script would come back with "threw: " in front and
// fail the comparison.
TEST_P(Create2Test, BuildsTheSequenceOrRefuses) { EXPECT_EQ(eval(GetParam().code), GetParam().result); }

// An empty array is answered with null and not with an exception. Durations add up: 0.5 for the
// delay, 0.25 for the fade and nothing for the callback make 0.75. A wrong argument count names
// the count, while one argument of the wrong kind, or an array holding a 3, gives the general
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, Create2Test,
    ::testing::Values(
        Create2Case{"EmptyArrayGivesNull", "engine.Sequence.create2([])", "null"},
        Create2Case{"OneAction", "var s = engine.Sequence.create2([engine.DelayTime.create(0.5)]);"
                    "[s instanceof engine.Sequence, s.getDuration()].join()",
                    "true,0.5"},
        Create2Case{"ThreeActions", "engine.Sequence.create2([engine.DelayTime.create(0.5), engine.FadeIn.create(0.25),"
                    " engine.CallFunc.create(function () {})]).getDuration()",
                    "0.75"},
        Create2Case{"NoArgument", "try { engine.Sequence.create2() } catch (e) { e.message }", "wrong number of arguments: 0, was expecting 1"},
        Create2Case{"TwoArguments", "try { engine.Sequence.create2([], []) } catch (e) { e.message }",
                    "wrong number of arguments: 2, was expecting 1"},
        Create2Case{"NotAnArray", "try { engine.Sequence.create2(engine.DelayTime.create(1)) } catch (e) { e.message }",
                    "Error processing arguments"},
        Create2Case{"ArrayWithANumber", "try { engine.Sequence.create2([engine.DelayTime.create(1), 3]) } catch (e) { e.message }",
                    "Error processing arguments"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptAdditionsTest, Create2SequenceRunsItsActionsInOrder) {
    eval(R"(
        var order = [];
        var scene = engine.Scene.create();
        var node = engine.Node.create();
        scene.addChild(node);
        node.runAction(engine.Sequence.create2([
            engine.CallFunc.create(function () { order.push('first'); }),
            engine.DelayTime.create(0.1),
            engine.CallFunc.create(function () { order.push('second'); })]));
        engine.Director.getInstance().runWithScene(scene);)");
    // The frames have to cover the 0.1 s delay between the two callbacks; with too few of them
    // `order` would hold only "first".
    frames(10);
    // `order` is a top-level var, hence a global that this second script can still read.
    EXPECT_EQ(eval("order.join()"), "first,second");
}

TEST_F(ScriptAdditionsTest, KeyboardStateAlwaysReadsZero) {
    // The loop tries 0, 7, 14 and so on up to 126, nineteen keys in all. Each is set to 1 just
    // before it is read, so a state that was really stored would read 1 and turn the result to
    // false. String() makes the undefined return value visible in the joined text.
    EXPECT_EQ(eval("var d = engine.Director.getInstance(); d.initKeyboardState(); var r = [];"
                   "for (var k = 0; k < 130; k += 7) { d.setKeyboardState(k, 1); r.push(d.getKeyboardState(k)); }"
                   "r.every(function (v) { return v === 0; }) + ' ' + String(d.initKeyboardState())"),
              "true undefined");
    EXPECT_EQ(errorOf("engine.Director.getInstance().getKeyboardState()"), "wrong number of arguments: 0, was expecting 1");
    EXPECT_EQ(errorOf("engine.Director.getInstance().setKeyboardState(1)"), "wrong number of arguments: 1, was expecting 2");
    // NaN passes the count check as one argument, so this reaches the conversion that refuses it.
    EXPECT_EQ(errorOf("engine.Director.getInstance().getKeyboardState(NaN)"), "Error processing arguments");
    EXPECT_EQ(errorOf("engine.Director.getInstance().initKeyboardState(1)"), "wrong number of arguments: 1, was expecting 0");
}

TEST_F(ScriptAdditionsTest, GetByteArrayFromFileEndsTheScriptWithoutAnError) {
    // Emptied first, so that the check at the end sees only what the scripts below log.
    clearLog();
    // "terminated" instead of "caught" means the call failed with no exception pending, so the
    // script's own catch block never ran.
    EXPECT_EQ(eval("var f = engine.FileUtils.getInstance(); try { f.getByteArrayFromFile('x') } catch (e) { 'caught' }"),
              "terminated");
    // Also shows that a later script still runs after one was ended this way.
    EXPECT_EQ(eval("engine.FileUtils.prototype.getByteArrayFromFile.length"), "1");
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ScriptAdditionsTest, GetCrpytFileDataReturnsZeroWhateverTheFileHolds) {
    writable.write("data.txt", "content that never reaches the script");
    const std::string path = writable.at("data.txt");
    EXPECT_EQ(eval("engine.FileUtils.getInstance().getCrpytFileData('" + path + "', 'rb', null, 0)"), "0");
    // A missing file gives the same 0 as the existing one above, and the third argument may be
    // null or a number.
    EXPECT_EQ(eval("engine.FileUtils.getInstance().getCrpytFileData('/no/such/file', 'rb', 0, 3)"), "0");
    EXPECT_EQ(errorOf("engine.FileUtils.getInstance().getCrpytFileData('a', 'rb', 0)"),
              "wrong number of arguments: 3, was expecting 4");
    EXPECT_EQ(errorOf("engine.FileUtils.getInstance().getCrpytFileData('a', 'rb', 0, NaN)"), "Error processing arguments");
    // The four arguments are valid here, so only the plain object used as `this` can be refused.
    EXPECT_EQ(errorOf("engine.FileUtils.prototype.getCrpytFileData.call({}, 'a', 'rb', 0, 3)"), "Invalid Native Object");
}

} // namespace
