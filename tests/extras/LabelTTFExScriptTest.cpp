// Scripts make and drive bordered labels through engine.LabelTTFEx, run by the real script host.
#include "ExtrasScriptFixture.h"

#include "Classes/LabelTTFEx.h"
#include "engine/render/GLView.h"

using vorlap::LabelTTFEx;

namespace {

// Runs script text through eval and compares the strings it returns. Script variables declared
// with var outlive an eval call, so later calls in the same test can use labels made by earlier
// ones.
class LabelTTFExScriptTest : public ExtrasScriptFixture {
protected:
    void SetUp() override {
        ExtrasScriptFixture::SetUp();
        // Frame and design have the same size, so the view's scale is 1. The base SetUp must come
        // first, because `director` and eval are used here.
        engine::GLView* view = engine::GLView::sharedOpenGLView();
        view->setFrameSize(320, 240);
        view->setDesignResolutionSize(320, 240, engine::kResolutionNoBorder);
        director->setOpenGLView(view);
        // Puts a label's six settings into one line: text, font name, font size, dimensions,
        // horizontal and vertical alignment. The text goes through JSON.stringify so that an empty
        // string shows up as a pair of quotes.
        eval("function settings(l) { return [JSON.stringify(l.getString()), l.getFontName(), l.getFontSize(), "
             "JSON.stringify(l.getDimensions()), l.getHorizontalAlignment(), l.getVerticalAlignment()].join(' '); }");
    }
    void TearDown() override {
        // The border colour is static in the native class and would carry over to later tests, so
        // it goes back to black.
        LabelTTFEx::setBorderColor(engine::Color3B(0, 0, 0));
        ExtrasScriptFixture::TearDown();
    }
};

TEST_F(LabelTTFExScriptTest, FactoriesAndInitsTakeTheirCountsInTheirOrders) {
    // `make` is a script expression that yields a label, and `settings` is the line the script
    // function of that name must return for it.
    struct Case {
        const char* make;
        const char* settings;
    };
    // The two factories order their arguments differently: create takes the font before the
    // dimensions, labelWithString takes it after the alignments. A vertical alignment left out is
    // 0. With three arguments the factories give horizontal alignment 1, while initWithString
    // gives 0. The bare constructor leaves the font name empty, hence the two spaces in a row in
    // its line.
    const Case cases[] = {
        {"engine.LabelTTFEx.create()", "\"\" Helvetica 12 {\"width\":0,\"height\":0} 0 0"},
        {"engine.LabelTTFEx.node()", "\"\" Helvetica 12 {\"width\":0,\"height\":0} 0 0"},
        {"engine.LabelTTFEx.create('Hi', 'Arial', 20)", "\"Hi\" Arial 20 {\"width\":0,\"height\":0} 1 0"},
        {"engine.LabelTTFEx.create('Hi', 'Arial', 20, {width: 90, height: 30}, 2)",
         "\"Hi\" Arial 20 {\"width\":90,\"height\":30} 2 0"},
        {"engine.LabelTTFEx.create('Hi', 'Arial', 20, {width: 90, height: 30}, 2, 1)",
         "\"Hi\" Arial 20 {\"width\":90,\"height\":30} 2 1"},
        {"engine.LabelTTFEx.labelWithString('Hi', 'Arial', 20)", "\"Hi\" Arial 20 {\"width\":0,\"height\":0} 1 0"},
        {"engine.LabelTTFEx.labelWithString('Hi', {width: 90, height: 30}, 2, 'Arial', 20)",
         "\"Hi\" Arial 20 {\"width\":90,\"height\":30} 2 0"},
        {"engine.LabelTTFEx.labelWithString('Hi', {width: 90, height: 30}, 2, 1, 'Arial', 20)",
         "\"Hi\" Arial 20 {\"width\":90,\"height\":30} 2 1"},
        // The bare constructor runs no init; the three-argument init aligns left.
        {"new engine.LabelTTFEx()", "\"\"  0 {\"width\":0,\"height\":0} 1 0"},
        {"(function () { var l = new engine.LabelTTFEx(); l.init(); return l; })()",
         "\"\" Helvetica 12 {\"width\":0,\"height\":0} 0 0"},
        {"(function () { var l = new engine.LabelTTFEx(); l.initWithString('Hi', 'Arial', 20); return l; })()",
         "\"Hi\" Arial 20 {\"width\":0,\"height\":0} 0 0"},
        {"(function () { var l = new engine.LabelTTFEx(); l.initWithString('Hi', 'Arial', 20, {width: 90, height: "
         "30}, 2, 1); return l; })()",
         "\"Hi\" Arial 20 {\"width\":90,\"height\":30} 2 1"},
    };
    for (const Case& c : cases) {
        // Names the failing expression in the report, since the cases share one assertion.
        SCOPED_TRACE(c.make);
        EXPECT_EQ(eval(std::string("settings(") + c.make + ")"), c.settings);
    }
    // Also shows that both inits return true on a label that has been initialised before.
    EXPECT_EQ(eval("var l = engine.LabelTTFEx.create('Hi', 'Arial', 20); [l instanceof engine.LabelTTFEx, l "
                   "instanceof engine.Sprite, l.init(), l.initWithString('a', 'b', 1)].join()"),
              "true,true,true,true");
}

TEST_F(LabelTTFExScriptTest, TextColoursAndLayoutRoundTrip) {
    // The content size comes out as 66x34 for dimensions of 64x32, 2 more each way. updateRender
    // runs after the setters, so the size read reflects them. The size 18.5 checks that fractions
    // survive the round trip.
    EXPECT_EQ(eval(R"(
        var l = engine.LabelTTFEx.create('one', 'Arial', 12);
        l.setString('two');
        l.setFontName('DejaVuSans');
        l.setFontSize(18.5);
        l.setDimensions({width: 64, height: 32});
        l.setHorizontalAlignment(2);
        l.setVerticalAlignment(2);
        l.setColor({r: 10, g: 20, b: 30});
        l.updateRender();
        [settings(l), JSON.stringify(l.getColor()), JSON.stringify(l.getContentSize())].join(' | '))"),
              "\"two\" DejaVuSans 18.5 {\"width\":64,\"height\":32} 2 2 | {\"r\":10,\"g\":20,\"b\":30} | "
              "{\"width\":66,\"height\":34}");
}

TEST_F(LabelTTFExScriptTest, TheBorderColourIsOneValueForEveryLabel) {
    EXPECT_EQ(eval("var a = engine.LabelTTFEx.create(), b = engine.LabelTTFEx.create(); JSON.stringify(b.getBorderColor())"),
              "{\"r\":0,\"g\":0,\"b\":0}");
    // The colour is set through `a` and read through `b`, then from the native side, so a copy
    // held by each label would fail here.
    EXPECT_EQ(eval("a.setBorderColor({r: 255, g: 128, b: 1}); JSON.stringify(b.getBorderColor())"),
              "{\"r\":255,\"g\":128,\"b\":1}");
    EXPECT_EQ(LabelTTFEx::getBorderColor(), engine::Color3B(255, 128, 1));
}

TEST_F(LabelTTFExScriptTest, ANativeLabelHasOneScriptObject) {
    // Strict equality demands the very script object that create returned, not a second wrapper
    // around the same native label. The 3 given to addChild is the tag looked up afterwards.
    EXPECT_EQ(eval("var l = engine.LabelTTFEx.create('x', 'Arial', 12); var p = engine.Node.create(); p.addChild(l, 0, 3); "
                   "[p.getChildren()[0] === l, p.getChildByTag(3) === l].join()"),
              "true,true");
}

TEST_F(LabelTTFExScriptTest, WrongCountsBadArgumentsAndForeignObjectsAreReported) {
    // These globals serve the calls in the table: `l` as a valid target, `node` as a native object
    // that is not a label.
    eval("var l = engine.LabelTTFEx.create(); var node = engine.Node.create();");
    struct Case {
        const char* call;
        const char* error;
    };
    // Functions of several counts try their forms in turn, so a bad argument ends in the count
    // message too: create('a', 'b', 1, 5, 0) has an accepted count of five, but 5 is no size.
    // Methods of one count tell the two apart: a wrong count names both numbers, while a failed
    // conversion gives "Error processing arguments".
    const Case cases[] = {
        // Functions of several counts: a count they do not take, or arguments that do not convert.
        {"engine.LabelTTFEx.create('a', 'b')", "wrong number of arguments"},
        {"engine.LabelTTFEx.create('a', 'b', 1, {width: 1, height: 1})", "wrong number of arguments"},
        {"engine.LabelTTFEx.create('a', 'b', 1, 5, 0)", "wrong number of arguments"},
        {"engine.LabelTTFEx.create('a', 'b', 1, {width: 1, height: 1}, NaN)", "wrong number of arguments"},
        {"engine.LabelTTFEx.labelWithString()", "wrong number of arguments"},
        {"engine.LabelTTFEx.labelWithString('a', 5, 0, 'b', 1)", "wrong number of arguments"},
        {"engine.LabelTTFEx.node(1)", "wrong number of arguments"},
        {"l.initWithString('a')", "wrong number of arguments"},
        {"l.initWithString('a', 'b', 1, null, 0)", "wrong number of arguments"},
        // Methods of one count.
        {"l.setString()", "wrong number of arguments: 0, was expecting 1"},
        {"l.getString(1)", "wrong number of arguments: 1, was expecting 0"},
        {"l.setBorderColor()", "wrong number of arguments: 0, was expecting 1"},
        {"new engine.LabelTTFEx(1)", "wrong number of arguments: 1, was expecting 0"},
        {"l.setColor(5)", "Error processing arguments"},
        {"l.setDimensions('wide')", "Error processing arguments"},
        {"l.setHorizontalAlignment(NaN)", "Error processing arguments"},
        // `this` without a native label.
        {"engine.LabelTTFEx.prototype.getString.call(node)", "Invalid Native Object"},
        {"engine.LabelTTFEx.prototype.initWithString.call({}, 'a', 'b', 1)", "Invalid Native Object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(errorOf(c.call), c.error);
    }
    // The calls in the loop may have logged lines of their own, so the log is emptied before the
    // exact count is checked.
    clearLog();
    errorOf("l.setColor(5)");
    // An assertion that stops the test, because the lines below index into the log.
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_NE(logLines()[0].find("Function: js_vorlap_LabelTTFEx_setColor"), std::string::npos);
    EXPECT_EQ(logLines()[1], "Error processing arguments");
    clearLog();
    // Here the error reaches the script alone, unlike the failed conversion above, which also left
    // two lines in the log.
    errorOf("engine.LabelTTFEx.create('a', 'b', 1, 5, 0)");
    EXPECT_TRUE(logLines().empty()) << "the count message is not logged";
}

} // namespace
