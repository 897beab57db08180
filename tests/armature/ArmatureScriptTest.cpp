/*
 * Runs the armature bindings from JavaScript inside a started script host and compares the outcome
 * as text. The fixture registers the script classes, exposes the test layer as a global and runs a
 * packed script whose variables then serve the tests. Each snippet goes through eval(), which
 * turns a completion value or a logged error into a string; throws() builds on it. Script globals
 * last from one snippet to the next within a test, so the order of snippets matters. Lifetime
 * tests mix in endFrame(), which empties the autorelease pool, because script objects do not keep
 * their natives alive.
 */
#include "ArmatureTestSupport.h"
#include "NativeArmatureData.h"

#include "armature/manager/ArmatureDataManager.h"
#include "armature/animation/Animation.h"
#include "armature/nodes/Armature.h"
#include "armature/script/ArmatureScriptRegistration.h"
#include "engine/nodes/Layer.h"
#include "engine/script/BindingLayer.h"
#include "engine/script/Conversions.h"
#include "engine/script/ScriptHost.h"
#include "engine/script/bindings/EngineBindings.h"
#include "engine/script_support/ScriptEngineManager.h"

#include <js/PropertyAndElement.h>

using namespace armature_test;

namespace {

// The hero fixture packed with a script that loads it, makes the armature `hero` at (100, 100)
// and a receiver whose target, the layer, records each event as
// "type,movement,armature,argument,argument count".
const char* const kHeroScript = R"(
var data = engine.ArmatureDataManager.getInstance();
data.addArmatureFileInfo("hero/hero.png", "hero/hero.plist", "hero/hero.xml");
var batches = engine.BatchNodeManager.getInstance();
var registered = batches.initWithLayer(layer, "main");
var hero = engine.Armature.create("hero");
hero.setPosition(100, 100);
var sword = null;
var seen = [];
var receiver = new engine.ArmatureAnimationCallback();
layer.onMovementEvent = function (n) {
    var a = receiver.getArmature();
    var who = a === hero ? "hero" : (a === sword ? "sword" : "?");
    seen.push([receiver.getEventType(), receiver.getMovementID(), who, n, arguments.length].join());
};
receiver.setTarget(layer);
hero.setAnimationCallback(receiver);
)";

class ArmatureScriptTest : public ArmatureGLTest {
protected:
    // The order is fixed: classes are registered before hero.js names them, and the context and
    // global object are fetched once the host has started. A failed ASSERT here is fatal, so
    // GoogleTest skips the test body and no test runs on a half-built host.
    void SetUp() override {
        ArmatureGLTest::SetUp();
        Kelvra::KvArmature::registerArmatureScriptClasses();
        host = engine::ScriptHost::getInstance();
        engine::script::addEngineRegisterCallbacks(host);
        ASSERT_TRUE(host->start());
        // Receivers deliver only with an engine installed: in the native tests, onMovementEvent
        // without one stores nothing and calls nobody.
        engine::ScriptEngineManager::sharedManager()->setScriptEngine(host);
        cx = host->getGlobalContext();
        // SpiderMonkey's collector may move or free objects during a call that allocates, so both
        // objects stay rooted until the property is defined.
        JS::RootedObject global(cx, host->getGlobalObject());
        JS::RootedObject layerObject(cx, engine::script::scriptObjectFor(layer));
        // Must come before hero.js runs, since its top level passes `layer` to initWithLayer and
        // sets layer.onMovementEvent.
        JS_DefineProperty(cx, global, "layer", layerObject, JSPROP_ENUMERATE);
        addHeroFiles();
        addFile("js/hero.js", kHeroScript);
        packPackage();
        // The script's top-level variables (hero, data, batches, receiver, seen, sword) become
        // globals, which is how later snippets reach them.
        ASSERT_TRUE(host->runScript("js/hero.js"));
    }
    // The completion value of `code` as text, or "threw: <message>".
    std::string eval(const std::string& code) {
        JS::RootedValue result(cx);
        // Drops what earlier snippets logged, so that the search below finds this snippet's error
        // only. As a result, logged() after an eval() sees nothing older than that eval().
        clearLog();
        // The name given here is what the search below looks for in the log, so the two "test.js"
        // texts must stay the same.
        if (host->evaluateString(code.c_str(), &result, "test.js")) {
            std::string text;
            engine::script::toString(cx, result, &text);
            return text;
        }
        // The error reporter took the exception and logged it as "...: <message>".
        for (const std::string& line : logLines())
            if (line.find("test.js") != std::string::npos) return "threw: " + line;
        // Evaluation failed but no log line names the snippet. The text lacks the "threw: "
        // prefix, so throws() counts it as a failure.
        return "terminated";
    }
    // True when `code` throws an error whose text contains `message`.
    ::testing::AssertionResult throws(const std::string& code, const std::string& message) {
        const std::string result = eval(code);
        // rfind with position 0 can match only at the start, so this is a prefix test: a snippet
        // that merely returns the message as its value does not pass.
        if (result.rfind("threw: ", 0) == 0 && result.find(message) != std::string::npos)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << code << " gave \"" << result << "\", not \"" << message << "\"";
    }
    // Updates the hero by `count` frames from the script, drawing each.
    void updateHero(int count) {
        // Each frame is a separate eval(), so the log is cleared every time; check logged() before
        // calling this, not after.
        for (int i = 0; i < count; ++i) {
            eval("hero.update(1 / 60)");
            runFrames(1);
        }
    }

    // Both pointers are set in SetUp and borrowed: the fixture never frees them. eval() needs
    // them, so no snippet can run before the host has started.
    engine::ScriptHost* host = nullptr;
    JSContext* cx = nullptr;
};

TEST_F(ArmatureScriptTest, AScriptPlaysAnArmatureAndReceivesItsMovementEvents) {
    EXPECT_EQ(eval("registered"), "true");
    // play() raises nothing by itself; the start event comes with the first update, so the list is
    // still empty here.
    EXPECT_EQ(eval("hero.getAnimation().play('walk'); seen.length"), "0");
    updateHero(1);
    EXPECT_EQ(pixelAt(110, 100), kRed);
    // Ten updates in all, by which the native walk test has also seen loopComplete.
    updateHero(9);
    // In "start,walk,hero,1,1" the first 1 is the argument the layer's method received and the
    // second is how many arguments it got.
    EXPECT_EQ(eval("seen.join(';')"), "start,walk,hero,1,1;loopComplete,walk,hero,1,1");
    // The layer's method looks `seen` up by name at each event, so assigning a new array is enough
    // to start a fresh record.
    eval("seen = []; hero.getAnimation().play('wave')");
    updateHero(8);
    EXPECT_EQ(eval("seen.join(';')"), "start,wave,hero,1,1;complete,wave,hero,1,1");

    // One receiver serves two armatures: each event names the one that raised it.
    eval("seen = []; sword = engine.Armature.create('sword'); sword.setAnimationCallback(receiver);"
         "sword.getAnimation().play('spin'); sword.update(1 / 60)");
    // Only the sword was updated, so one event arrives. It is recognised with ===, which works
    // because getArmature() returns the same script object that create() gave.
    EXPECT_EQ(eval("seen.join(';')"), "start,spin,sword,1,1");
}

// join() writes null as empty text, so the receiver without a target answers "," for its two blank
// fields. The 300-character type comes back cut to 255.
TEST_F(ArmatureScriptTest, AReceiverDeliversAnEventByHandAndKeepsWhatItStored) {
    EXPECT_EQ(eval("receiver.onMovementEvent(hero, 'custom', 'walk'); seen.join(';')"), "custom,walk,hero,1,1");
    EXPECT_EQ(eval("receiver.getEventType() + '/' + receiver.getMovementID()"), "custom/walk");
    // Without a target nothing is stored or called.
    EXPECT_EQ(eval("var lone = new engine.ArmatureAnimationCallback(); lone.onMovementEvent(hero, 'x', 'y');"
                   "[lone.getEventType(), lone.getArmature()].join()"),
               ",");
    // A target without the method: no error, the event is stored all the same.
    EXPECT_EQ(eval("var mute = new engine.ArmatureAnimationCallback(); mute.setTarget(engine.Bone.create());"
                   "mute.onMovementEvent(hero, 'x', 'y'); mute.getEventType()"),
               "x");
    // Texts are kept up to 255 characters.
    EXPECT_EQ(eval("receiver.onMovementEvent(hero, 'e'.repeat(300), 'm'); receiver.getEventType().length"), "255");
}

TEST_F(ArmatureScriptTest, ReceiversMadeByScriptsGoWithTheScriptHost) {
    Kelvra::KvArmature::Armature* held = Kelvra::KvArmature::Armature::create("hero");
    // create() leaves its only lasting claims with the registry and the autorelease pool; this
    // reference keeps the armature usable after the cleanup, until the release at the end.
    held->retain(); // outlives the script host
    {
        JS::RootedObject global(cx, host->getGlobalObject());
        JS::RootedObject heldObject(cx, engine::script::scriptObjectFor(held));
        JS_DefineProperty(cx, global, "held", heldObject, JSPROP_ENUMERATE);
    }
    eval("held.setAnimationCallback(receiver); var spare = new engine.ArmatureAnimationCallback();"
         "hero.setAnimationCallback(spare); hero.setAnimationCallback(receiver)");
    // Without this check the null expected after the cleanup would also be met by a receiver that
    // was never set.
    ASSERT_NE(held->getAnimationCallback(), nullptr);
    // No snippet may follow: the rest of the test uses only the native pointer.
    host->cleanup();
    // The receiver went with the host, and the armature it served no longer points at it.
    EXPECT_EQ(held->getAnimationCallback(), nullptr);
    held->getAnimation()->play("walk");
    for (int i = 0; i < 12; ++i) held->update(frames(1)); // raises start and loopComplete
    held->release();
}

TEST_F(ArmatureScriptTest, BindingsRefuseWrongCountsUnboundObjectsAndUnconvertibleArguments) {
    // Messages are matched as substrings, so an entry may give just the start. The entries show
    // which check comes first: play() with four arguments passes the count and fails on NaN, while
    // six fail on the count. With two movements the valid indexes are 0 and 1, and 2147483648 is
    // one more than a 32-bit int can hold.
    const std::pair<const char*, const char*> cases[] = {
        {"hero.getAnimation().play()", "wrong number of arguments: 0, was expecting 1"},
        {"hero.getAnimation().play('walk', 1, 2, 3, 4, 5)", "wrong number of arguments: 6, was expecting 1"},
        {"hero.getAnimation().play('walk', -1, -1, NaN)", "Error processing arguments"},
        {"hero.getAnimation().playByIndex(-1)", "index -1 is out of range (2 movements)"},
        {"hero.getAnimation().playByIndex(2)", "index 2 is out of range"},
        {"new engine.ProcessBase().play(1, 2, 3, 4)", "wrong number of arguments: 4, was expecting 5"},
        {"new engine.ProcessBase().setLoop(NaN)", "can't convert NaN to an integer"},
        {"new engine.ProcessBase().setDuration(2147483648)", "can't convert 2147483648 to an integer"},
        {"new engine.KvNode(1)", "wrong number of arguments: 1, was expecting 0"},
        {"engine.KvNode.create(1)", "wrong number of arguments"},
        {"engine.KvNode.create().copy(null)", "Invalid Native Object"},
        {"batches.addBatchNode('a', hero.getDisPlayBatchNode(), 0, 1)", "wrong number of arguments: 4, was expecting 2"},
        {"data.addArmatureFileInfo('a', 'b')", "wrong number of arguments"},
        {"data.addArmatureFileInfo({})", "Invalid Native Object"},
        {"engine.Bone.create().init('a', 'b')", "wrong number of arguments"},
        {"engine.Bone.create(1, 2)", "wrong number of arguments"},
        // Forms chosen by the count give the same text for a name without a text form.
        {"engine.Bone.create().init(Symbol())", "wrong number of arguments"},
        {"engine.Bone.create(Symbol())", "wrong number of arguments"},
        {"data.addArmatureFileInfo('a', Symbol(), 'c')", "wrong number of arguments"},
        {"hero.getBone('body').changeDisplayByIndex()", "wrong number of arguments: 0, was expecting 1"},
        {"hero.getBone('body').getPlusColor(1, 2)", "wrong number of arguments: 2, was expecting 3"},
        {"hero.setAnimationCallback(null)", "Invalid Native Object"},
        {"hero.setColor(null)", "Error processing arguments"},
        {"new engine.ArmatureAnimationCallback(1)", "wrong number of arguments: 1, was expecting 0"},
        {"new engine.ArmatureAnimationCallback().setTarget(null)", "Invalid Native Object"},
        {"new engine.ArmatureAnimationCallback().setTarget({})", "Invalid Native Object"},
        {"receiver.onMovementEvent(7, 'a', 'b')", "Invalid Native Object"},
        {"engine.Armature.create()", "wrong number of arguments"},
        {"engine.Armature.shutdown(1)", "wrong number of arguments"},
        {"engine.KvAnimation.create({})", "Invalid Native Object"},
        {"engine.Armature.prototype.getBone.call({}, 1, 2)", "Invalid Native Object"},
    };
    for (const auto& c : cases) EXPECT_TRUE(throws(c.first, c.second));
    // Refused objects and arguments leave the binding's location in the log.
    eval("hero.setAnimationCallback(null)");
    // Relies on the eval() just above, since the table's own log lines were cleared by later
    // snippets. Both log checks must also precede the next eval().
    EXPECT_TRUE(logged("jsb: ERROR: File "));
    EXPECT_TRUE(logged("Function: js_armature_Armature_setAnimationCallback"));
    EXPECT_EQ(eval("hero.getAnimationCallback() !== null"), "true"); // the receiver stays
}

TEST_F(ArmatureScriptTest, ArgumentsConvertAsTheSettersExpect) {
    // Entries run in order and share globals: `b` and `p` are declared by the first entry that
    // uses them. A flag of 256 becomes 1, not its low byte 0, while opacity 300 keeps 300 - 256 =
    // 44. Adding a half and rounding down turns 2.5 into 3 and -2.5 into -2.
    const std::pair<const char*, const char*> cases[] = {
        {"var b = hero.getBone('body'); b.setDirty(256); b.getDirty()", "1"},
        {"hero.setBonesIndexChanged(256); hero.getBonesIndexChanged()", "1"},
        {"b.setOpacity(300); b.getOpacity()", "44"}, // the low 8 bits
        {"var p = new engine.ProcessBase(); p.setLoop(2.5); p.getLoop()", "3"},
        {"p.setLoop(-2.5); p.getLoop()", "-2"}, // halves go upward
        {"p.setCurrentPrecent('soon'); p.getCurrentPrecent()", "NaN"},
        {"p.setIsPause(0); p.getIsPause()", "false"},
        {"p.play(null, 10, 4, 0, 0); p.getIsComplete()", "false"},
        {"b.changeDisplayByIndex(0); b.getDisplay() instanceof engine.Sprite", "true"},
        {"b.getPlusColor(1, 2, 3)", "undefined"},
        {"hero.setZOrder(7); [hero.getZOrder(), hero.getZOrder2()].join()", "7,0"},
        {"hero.setColor({r: 1, g: 2, b: 3}); hero.getDisplay().getColor().g", "2"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.first), c.second) << c.first;
}

TEST_F(ArmatureScriptTest, ObjectsComeBackAsTheirOwnClasses) {
    // Key order is part of the check: the live bones are listed parents first ("body,arm"), the
    // bone records in data order ("arm,body"). In "again," the blank after the comma is the null
    // returned for a movement that does not exist.
    const std::pair<const char*, const char*> cases[] = {
        {"hero instanceof engine.Bone && hero.getBone('body').getArmature() === hero", "true"},
        {"hero.getBone('body').getParentBone() instanceof engine.Armature", "true"}, // declared a Bone
        {"hero.getAnimation() instanceof engine.KvAnimation && hero.getAnimation() instanceof engine.ProcessBase", "true"},
        {"hero.getBone('body').getTween() instanceof engine.ProcessBase", "true"}, // the clock it is
        {"hero.getDisPlayBatchNode() instanceof engine.SpriteBatchNode", "true"},
        {"Object.keys(hero.getBoneDic()).join()", "body,arm"},
        {"Object.keys(data.getArmarureDatas()).join()", "hero,sword,horse,rider,tower"},
        {"data.getArmatureData('hero').getName()", "hero"},
        {"data.getArmatureFileInfo('hero') instanceof engine.ArmatureFileInfo", "true"},
        {"Object.keys(data.getArmatureData('hero').getBoneDatas()).join()", "arm,body"},
        {"data.getAnimationData('hero').getMovNames().join()", "walk,wave"},
        {"hero.getAnimation().getMovmentNames().join()", "walk,wave"},
        {"hero.getAnimation().getMovementCount()", "2"},
        {"var copy = engine.AnimationData.create(); copy.addMovment('again', data.getAnimationData('hero').getMovment('walk'));"
         "[copy.getMovNames().join(), copy.getMovment('none')].join()",
         "again,"},
        {"data.getTextureData('body') !== null && data.getTextureData('none') === null", "true"},
        {"Object.keys(data.getTextureDatas()).length", "4"},
        {"data === engine.ArmatureDataManager.getInstance()", "true"},
        {"batches === engine.BatchNodeManager.getInstance() && batches.getCurrentLayer() === layer", "true"},
        {"batches.getCurrentLayerName()", "main"},
        {"var n = engine.KvNode.create(); var m = new engine.KvNode(); m.x = 1; n.subtract(m, n); n instanceof engine.KvNode",
         "true"},
        {"engine.BoneData.create() instanceof engine.KvNode", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.first), c.second) << c.first;
}

TEST_F(ArmatureScriptTest, ASeparateDataManagerHasNoRegistriesUntilItsInit) {
    // `new` makes a manager apart from the shared one. The blank after the comma shows that it has
    // no armature registry yet.
    EXPECT_EQ(eval("var own = new engine.ArmatureDataManager(1, 2); [own === data, own.getArmarureDatas()].join()"),
              "false,");
    // Adding before init() raises no error but registers nothing, so the lookup gives null.
    EXPECT_EQ(eval("own.addArmatureFileInfo('hero/hero.png', 'hero/hero.plist', 'hero/hero.xml'); own.getArmatureData('hero')"),
              "null");
    // Zero keys: init() creates empty registries and does not bring back the file added before it.
    EXPECT_EQ(eval("own.init(); Object.keys(own.getArmarureDatas()).length"), "0");
}

TEST_F(ArmatureScriptTest, AMethodOnAnObjectWhoseNativeIsGoneFindsNoNativeObject) {
    // Taking the armature out of the registry leaves the pool's reference as the last; the script
    // variable `gone` holds only the script object.
    eval("var gone = engine.Armature.create('sword'); gone.remove_from_dict()");
    endFrame(); // its last reference was the autorelease pool's
    // The call has the wrong count as well, so this message proves that the native object is
    // looked up first.
    EXPECT_TRUE(throws("gone.getBone()", "Invalid Native Object")); // before the count
    eval("var doomed = engine.Bone.create('doomed')");
    endFrame();
    // The bindings that choose their native call by the count look the object up first too.
    EXPECT_TRUE(throws("doomed.init(1, 2)", "Invalid Native Object"));
    EXPECT_TRUE(throws("doomed.init('name')", "Invalid Native Object"));
    // Purging ends the native manager behind `old`; the next getInstance() makes another with its
    // own script object.
    eval("var old = engine.BatchNodeManager.getInstance(); engine.BatchNodeManager.purgeBatchNodeManager()");
    EXPECT_TRUE(throws("old.getCurrentLayerName()", "Invalid Native Object"));
    EXPECT_EQ(eval("engine.BatchNodeManager.getInstance() !== old"), "true");
    eval("engine.ArmatureDataManager.shutdown()");
    EXPECT_TRUE(throws("data.getArmatureData('hero')", "Invalid Native Object"));
    EXPECT_TRUE(throws("data.addArmatureFileInfo(1, 2)", "Invalid Native Object"));
    // The manager made after the shutdown works but starts without the hero data, so the answer is
    // null and not an error.
    EXPECT_EQ(eval("engine.ArmatureDataManager.getInstance().getArmatureData('hero')"), "null");
}

TEST_F(ArmatureScriptTest, ShutdownEndsEveryArmatureAndItsBatches) {
    eval("engine.Armature.shutdown()");
    endFrame(); // the armature made this frame was still in the autorelease pool
    EXPECT_TRUE(throws("hero.getZOrder()", "Invalid Native Object"));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // The shutdown also dropped the loaded records: the shared manager no longer knows the hero.
    EXPECT_EQ(Kelvra::KvArmature::ArmatureDataManager::sharedArmatureDataManager()->getArmatureData("hero"), nullptr);
}

} // namespace
