// The binding layer through a small bound class: the call order of a binding (native object,
// count, object arguments, other arguments), the error texts, conversions, proxies and their end.
#include "ScriptFixture.h"

#include "engine/script/BindingLayer.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/RefCountingMethods.h"

#include <gmock/gmock.h>

namespace {

using namespace engine::script;

// Binds a few small native classes to script and checks the conversions, error texts and object
// lifetimes that scripts then see. Tables pair script names with thunks built from member
// pointers, and registerGauges defines the classes from them on the global `engine` object. Tests
// run script text through eval and errorOf and compare the result with text or with native fields.
// Gauge counts its living instances, so lifetime tests compare that count before and after
// endFrame(), which ends autoreleased objects. Its linked pointer isn't retained, so the target
// must be kept alive by other means.
class Gauge : public engine::Ref {
public:
    static int s_alive;
    Gauge() { ++s_alive; }
    ~Gauge() override { --s_alive; }
    // The new object's one reference is handed to the autorelease pool, so a gauge that nobody
    // retains dies at the next endFrame().
    static Gauge* create() {
        auto* g = new Gauge();
        g->autorelease();
        return g;
    }
    static int sum(int a, int b) { return a + b; }

    void setLevel(int value) { level = value; }
    int getLevel() const { return level; }
    void setLabel(const std::string& text) { label = text; }
    std::string getLabel() const { return label; }
    void setOn(bool value) { on = value; }
    bool isOn() const { return on; }
    void setRange(int low, int high) { rangeLow = low, rangeHigh = high; }
    void link(Gauge* other) { linked = other; }
    Gauge* getLinked() const { return linked; }
    void setTint(const engine::Color3B& c) { tint = c; }
    engine::Color3B getTint() const { return tint; }
    void setAlpha(uint8_t a) { alpha = a; }
    unsigned getAlpha() const { return alpha; }
    void setRatio(double r) { ratio = r; }
    double getRatio() const { return ratio; }
    // Above the range of a signed int: script must read 2147483649, while a conversion through int
    // would give a negative number.
    unsigned getMask() const { return 0x80000001u; }

    int level = 0;
    std::string label;
    bool on = false;
    int rangeLow = 0, rangeHigh = 0;
    Gauge* linked = nullptr;
    engine::Color3B tint;
    uint8_t alpha = 0;
    double ratio = 0;
};
int Gauge::s_alive = 0;

// A free function bound as a method: its first parameter takes the receiver. It serves the
// one-argument form of setSpan, so setSpan(8) sets the range 0 to 8.
void setSpanOf(Gauge* g, int width) { g->setRange(0, width); }

// A subclass nobody binds: it must come back as a Gauge.
class SmallGauge : public Gauge {};
// A bound subclass.
class DialGauge : public Gauge {
public:
    int turns() const { return 7; }
};
// A class that is not a gauge at all.
class Lamp : public engine::Ref {
public:
    static Lamp* create() {
        auto* l = new Lamp();
        l->autorelease();
        return l;
    }
    void glow() {}
};

// The number is the declared argument count; script sees it as the function's length, and count
// errors quote it. setRange has 100 as default for its last argument, so it declares 1 and takes
// one or two. setSpan chooses by count: one argument goes to setSpanOf, two go to setRange, and
// others fail with a message without numbers.
const FunctionEntry kGaugeMethods[] = {
    {"setLevel", method<&Gauge::setLevel>, 1},
    {"getLevel", method<&Gauge::getLevel>, 0},
    {"setLabel", method<&Gauge::setLabel>, 1},
    {"getLabel", method<&Gauge::getLabel>, 0},
    {"setOn", method<&Gauge::setOn>, 1},
    {"isOn", method<&Gauge::isOn>, 0},
    {"setRange", method<&Gauge::setRange, 100>, 1},
    {"link", method<&Gauge::link>, 1},
    {"getLinked", method<&Gauge::getLinked>, 0},
    {"setTint", method<&Gauge::setTint>, 1},
    {"getTint", method<&Gauge::getTint>, 0},
    {"setAlpha", method<&Gauge::setAlpha>, 1},
    {"getAlpha", method<&Gauge::getAlpha>, 0},
    {"setRatio", method<&Gauge::setRatio>, 1},
    {"getMask", method<&Gauge::getMask>, 0},
    {"setSpan", methodOverloadByCount<Gauge, ByCount<1, methodOf<&setSpanOf>>, ByCount<2, method<&Gauge::setRange>>>, 1},
};
// sum and sumCounted call the same function but differ in their count error: the first gives the
// bare text, the second adds the numbers. The fourth field is the name that log lines use in place
// of the script name.
const FunctionEntry kGaugeStatics[] = {
    {"create", staticFunction<&Gauge::create>, 0},
    {"sum", staticFunction<&Gauge::sum>, 2},
    {"sumCounted", staticFunctionCounted<&Gauge::sum>, 2, "sum"},
};
// A getter with an optional setter; mask has none and is therefore read-only in script.
const PropertyEntry kGaugeProperties[] = {
    {"level", method<&Gauge::getLevel>, method<&Gauge::setLevel>},
    {"mask", method<&Gauge::getMask>},
};
const FunctionEntry kDialMethods[] = {
    {"turns", method<&DialGauge::turns>, 0},
};
const FunctionEntry kLampMethods[] = {
    {"glow", method<&Lamp::glow>, 0},
};
const FunctionEntry kLampStatics[] = {
    {"create", staticFunction<&Lamp::create>, 0},
};

void registerGauges(JSContext* cx, JS::HandleObject global) {
    JS::RootedValue nsValue(cx);
    JS_GetProperty(cx, global, "engine", &nsValue);
    // toObject() requires a real object, so `engine` must already exist on the global when this
    // callback runs.
    JS::RootedObject ns(cx, &nsValue.toObject());
    // The shared reference-counting table gives scripts retain and release, which the host cleanup
    // test uses. DialGauge names Gauge as its parent, while SmallGauge is deliberately left out so
    // that its fallback can be tested.
    ClassBinder<Gauge>("Gauge", "test").constructor(constructor<Gauge>).methods(kRefCountingMethods).methods(kGaugeMethods).statics(kGaugeStatics).properties(kGaugeProperties).define(cx, ns);
    ClassBinder<DialGauge>("DialGauge", "test").parent<Gauge>().constructor(constructor<DialGauge>).methods(kDialMethods).define(cx, ns);
    ClassBinder<Lamp>("Lamp", "test").methods(kLampMethods).statics(kLampStatics).define(cx, ns);
}

class BindingLayerTest : public ScriptFixture {
protected:
    void registerBindings(engine::ScriptHost& h) override { h.addRegisterCallback(registerGauges); }

    // Binds a native gauge made here and stores its script object as the global `g`.
    Gauge* makeGlobalGauge(const char* name = "g") {
        // The returned pointer is borrowed: the pool holds the gauge's reference, so it is valid
        // until endFrame() unless the test retains it.
        Gauge* native = Gauge::create();
        JS::RootedObject object(cx, scriptObjectFor(native));
        JS::RootedObject global(cx, host->getGlobalObject());
        // Both handles are rooted because defining a property can allocate and so trigger a
        // collection. Attributes of 0 leave the property deletable, which a later test relies on.
        JS_DefineProperty(cx, global, name, object, 0);
        return native;
    }
};

TEST_F(BindingLayerTest, MethodsConvertArgumentsAndResults) {
    Gauge* g = makeGlobalGauge();
    // Integers accept what script can turn into a finite number: '12' gives 12, -2.9 is cut to -2,
    // true is 1 and null is 0. A value out of range is clamped, so 1e12 becomes 2147483647.
    EXPECT_EQ(eval("g.setLevel('12'); g.getLevel()"), "12");
    EXPECT_EQ(eval("g.setLevel(-2.9); g.getLevel()"), "-2");
    EXPECT_EQ(eval("g.setLevel(1e12); g.getLevel()"), "2147483647");
    EXPECT_EQ(eval("g.setLevel(true); g.getLevel()"), "1");
    EXPECT_EQ(eval("g.setLevel(null); g.getLevel()"), "0");
    EXPECT_EQ(eval("g.setLabel(7); g.getLabel()"), "7");
    EXPECT_EQ(eval("g.setLabel('gr\u00fcn'); g.getLabel()"), "gr\u00fcn");
    EXPECT_EQ(g->label, "gr\u00fcn");
    // Booleans follow script truthiness: the empty string is false, but '0' is a non-empty string
    // and so true.
    EXPECT_EQ(eval("g.setOn(''); g.isOn()"), "false");
    EXPECT_EQ(eval("g.setOn('0'); g.isOn()"), "true");
    // Byte-sized values wrap instead of clamping: 300 becomes 300 - 256 = 44, and 2.7 is cut to 2.
    // setAlpha below does the same.
    EXPECT_EQ(eval("g.setTint({r: 300, g: 2.7, b: 255}); JSON.stringify(g.getTint())"), "{\"r\":44,\"g\":2,\"b\":255}");
    EXPECT_EQ(eval("g.setAlpha(300); g.getAlpha()"), "44");
    EXPECT_EQ(eval("g.getMask()"), "2147483649");
    // A double takes NaN from unreadable text, where an int argument would raise an error. The
    // second half shows that a void method returns undefined.
    EXPECT_EQ(eval("g.setRatio('x'); String(g.setLevel(1))"), "undefined");
    EXPECT_TRUE(std::isnan(g->ratio));
}

TEST_F(BindingLayerTest, TrailingDefaultFillsAMissingArgument) {
    Gauge* g = makeGlobalGauge();
    eval("g.setRange(5)");
    EXPECT_EQ(g->rangeLow, 5);
    EXPECT_EQ(g->rangeHigh, 100);
    eval("g.setRange(6, 7)");
    EXPECT_EQ(g->rangeHigh, 7);
    EXPECT_EQ(errorOf("g.setRange()"), "wrong number of arguments: 0, was expecting 1");
    // The message quotes the declared count of 1 although two arguments are accepted as well.
    EXPECT_EQ(errorOf("g.setRange(1, 2, 3)"), "wrong number of arguments: 3, was expecting 1");
}

// The name becomes part of the generated test's name, so it must be unique within the list and
// contain only letters and digits.
struct ErrorCase {
    const char* name;
    const char* code;
    const char* message;
};

class BindingErrorTextTest : public BindingLayerTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(BindingErrorTextTest, ReportsTheTextToTheScript) {
    makeGlobalGauge();
    EXPECT_EQ(errorOf(GetParam().code), GetParam().message);
}

// Several cases break two rules at once to pin the order of checks. getLevel.call({}, 1, 2) has a
// wrong receiver and a wrong count, and the receiver is reported. An object argument of the wrong
// kind has its own text, different from a failed conversion of a plain value. When a script's
// valueOf throws, that error reaches the caller unchanged instead of being replaced by the
// binding's text.
INSTANTIATE_TEST_SUITE_P(
    Texts, BindingErrorTextTest,
    ::testing::Values(
        ErrorCase{"SetterWithoutArgument", "g.setLevel()", "wrong number of arguments: 0, was expecting 1"},
        ErrorCase{"GetterWithAnArgument", "g.getLevel(1)", "wrong number of arguments: 1, was expecting 0"},
        ErrorCase{"OverloadWithTooFew", "engine.Gauge.sum(1)", "wrong number of arguments"},
        ErrorCase{"OverloadWithTooMany", "engine.Gauge.sum(1, 2, 3)", "wrong number of arguments"},
        ErrorCase{"CountedOverloadWithTooFew", "engine.Gauge.sumCounted(1)", "wrong number of arguments: 1, was expecting 2"},
        ErrorCase{"OverloadWithUndefined", "engine.Gauge.sum(1, undefined)", "Error processing arguments"},
        ErrorCase{"SetterWithUndefined", "g.setLevel(undefined)", "Error processing arguments"},
        ErrorCase{"SetterWithText", "g.setLevel('three')", "Error processing arguments"},
        ErrorCase{"ColourMissingAField", "g.setTint({r: 1, g: 2})", "Error processing arguments"},
        ErrorCase{"ColourFromANumber", "g.setTint(5)", "Error processing arguments"},
        ErrorCase{"ObjectArgumentANumber", "g.link(5)", "Invalid Native Object"},
        ErrorCase{"ObjectArgumentNull", "g.link(null)", "Invalid Native Object"},
        ErrorCase{"ObjectArgumentPlainObject", "g.link({})", "Invalid Native Object"},
        ErrorCase{"ObjectArgumentOtherClass", "g.link(engine.Lamp.create())", "Invalid Native Object"},
        ErrorCase{"MethodOnThePrototype", "engine.Gauge.prototype.getLevel()", "Invalid Native Object"},
        ErrorCase{"MethodOnPlainObjectBeforeCount", "engine.Gauge.prototype.getLevel.call({}, 1, 2)", "Invalid Native Object"},
        ErrorCase{"MethodOnOtherClass", "engine.Gauge.prototype.getLevel.call(engine.Lamp.create())", "Invalid Native Object"},
        ErrorCase{"SpanWithThree", "g.setSpan(1, 2, 3)", "wrong number of arguments"},
        ErrorCase{"SpanOnPlainObjectBeforeCount", "engine.Gauge.prototype.setSpan.call({}, 1, 2, 3)", "Invalid Native Object"},
        ErrorCase{"ConstructorWithAnArgument", "new engine.Gauge(1)", "wrong number of arguments: 1, was expecting 0"},
        ErrorCase{"ConversionThrows", "g.setLevel({valueOf() { throw new Error('from valueOf'); }})", "from valueOf"}),
    [](const auto& info) { return std::string(info.param.name); });

// NaN is a number but has no integer value, so it fails in conversion, after the receiver and
// count checks have passed.
TEST_F(BindingLayerTest, FailedConversionLogsTheLocationLineThenTheText) {
    makeGlobalGauge();
    errorOf("g.setLevel(NaN)");
    ASSERT_GE(logLines().size(), 2u);
    const std::string& location = logLines()[logLines().size() - 2];
    // The function name is put together from the module and class names given to ClassBinder and
    // the method's name. The file and line are matched by pattern so that edits to the binding
    // headers don't break the test.
    EXPECT_THAT(location, ::testing::MatchesRegex("jsb: ERROR: File [A-Za-z]+\\.h: Line: [0-9]+, Function: js_test_Gauge_setLevel"));
    EXPECT_EQ(logLines().back(), "Error processing arguments");
    // Needed so that the emptiness check below judges the count error alone.
    clearLog();
    errorOf("g.getLevel(1)");
    EXPECT_TRUE(logLines().empty()) << "count errors are reported without a log line";
    errorOf("engine.Gauge.sumCounted(1, undefined)");
    // The script called sumCounted, yet the log says sum: the name comes from the table's fourth
    // field.
    EXPECT_TRUE(logged("Function: js_test_Gauge_sum"));
}

TEST_F(BindingLayerTest, ErrorsCanBeCaughtAndTheScriptGoesOn) {
    makeGlobalGauge();
    // The caught error must leave nothing pending, or the setLevel that follows in the same script
    // would not run.
    EXPECT_EQ(eval("var seen = []; try { g.link(3) } catch (e) { seen.push(e.message) } g.setLevel(4); seen.concat(g.getLevel()).join()"),
              "Invalid Native Object,4");
}

TEST_F(BindingLayerTest, ANativeObjectHasOneScriptObject) {
    Gauge* g = makeGlobalGauge();
    Gauge* other = Gauge::create();
    // Set natively, so script first meets this gauge as a return value. Two reads must give the
    // identical object, not two wrappers around one native.
    g->linked = other;
    EXPECT_EQ(eval("g.getLinked() === g.getLinked()"), "true");
    EXPECT_EQ(eval("g.getLinked() instanceof engine.Gauge"), "true");
    EXPECT_EQ(eval("g.link(g); g.getLinked() === g"), "true");
    EXPECT_EQ(eval("g.link(g.getLinked()); g.getLinked() === g"), "true");
    // A null native pointer is returned as null, although null is refused as an object argument.
    g->linked = nullptr;
    EXPECT_EQ(eval("g.getLinked()"), "null");
}

TEST_F(BindingLayerTest, DynamicClassDecidesTheScriptClass) {
    Gauge* g = makeGlobalGauge();
    auto* dial = new DialGauge();
    dial->autorelease();
    auto* small = new SmallGauge();
    small->autorelease();
    // getLinked is declared to return a Gauge pointer, so the script class can come only from the
    // object's runtime type. The unbound SmallGauge falls back to its bound base.
    g->linked = dial;
    EXPECT_EQ(eval("var d = g.getLinked(); [d instanceof engine.DialGauge, d.turns(), d.getLevel()].join()"), "true,7,0");
    g->linked = small;
    EXPECT_EQ(eval("var s = g.getLinked(); [s instanceof engine.Gauge, s instanceof engine.DialGauge].join()"), "true,false");
    // A bound subclass is accepted where its base is asked for, not the other way round.
    EXPECT_EQ(eval("g.link(d); g.getLinked() === d"), "true");
    EXPECT_EQ(errorOf("engine.DialGauge.prototype.turns.call(g)"), "Invalid Native Object");
}

TEST_F(BindingLayerTest, ADeadNativeLeavesAStaleObjectThatReportsInsteadOfCrashing) {
    int before = Gauge::s_alive;
    // The variable keeps the script object reachable, but that doesn't hold the native: only the
    // pool's reference does.
    eval("var kept = engine.Gauge.create(); kept.setLevel(3);");
    EXPECT_EQ(Gauge::s_alive, before + 1);
    endFrame(); // the autoreleased gauge dies here
    EXPECT_EQ(Gauge::s_alive, before);
    host->collectGarbage();
    // The two surplus arguments show that the stale receiver is noticed before the count is
    // checked.
    EXPECT_EQ(errorOf("kept.getLevel(1, 2)"), "Invalid Native Object");
    EXPECT_EQ(host->bindings()->proxies().find(nullptr), nullptr);
}

TEST_F(BindingLayerTest, ScriptRootedObjectSurvivesGarbageCollectionWhileTheNativeLives) {
    Gauge* native = Gauge::create();
    // Holds the native apart from the pool; the release at the end of the test balances it.
    native->retain();
    {
        // The inner block ends these roots before the collection. Otherwise they would keep the
        // object alive and the test would prove nothing.
        JS::RootedObject object(cx, scriptObjectFor(native));
        JS::RootedObject global(cx, host->getGlobalObject());
        JS_DefineProperty(cx, global, "g", object, 0);
    }
    // Marks the object and then drops script's last reference to it. Finding the note again after
    // the collection proves that the living native kept its original script object, not that a new
    // one was made.
    eval("g.note = 'kept'; delete globalThis.g; var g;");
    host->collectGarbage();
    JS::RootedObject again(cx, scriptObjectFor(native));
    JS::RootedValue note(cx);
    ASSERT_TRUE(JS_GetProperty(cx, again, "note", &note));
    std::string text;
    toString(cx, note, &text);
    EXPECT_EQ(text, "kept");
    native->release();
}

TEST_F(BindingLayerTest, ScriptConstructorMakesAnAutoreleasedNativeAndSupportsSubclasses) {
    int before = Gauge::s_alive;
    // The inherited constructor must yield an object with the subclass's prototype, so that
    // double() is found: 21 * 2 = 42.
    EXPECT_EQ(eval("class Mine extends engine.Gauge { double() { return this.getLevel() * 2; } }"
                   "var m = new Mine(); m.setLevel(21); [m.double(), m instanceof engine.Gauge].join()"),
              "42,true");
    EXPECT_EQ(Gauge::s_alive, before + 1);
    EXPECT_EQ(errorOf("engine.Gauge()"), "Gauge must be called with new");
    endFrame();
    EXPECT_EQ(Gauge::s_alive, before);
    // Script still holds m, but the native made by the constructor was autoreleased and died with
    // the frame.
    EXPECT_EQ(errorOf("m.double()"), "Invalid Native Object");
}

TEST_F(BindingLayerTest, ClassesAreReadOnlyAndMethodsPermanentAndEnumerable) {
    // Outside strict mode a refused assignment or delete passes silently, so the tests look at
    // what is left afterwards.
    EXPECT_EQ(eval("engine.Gauge = 1; typeof engine.Gauge"), "function");
    EXPECT_EQ(eval("delete engine.Gauge.prototype.getLevel; typeof engine.Gauge.prototype.getLevel"), "function");
    EXPECT_EQ(eval("Object.keys(engine.Gauge).join()"), "create,sum,sumCounted");
    EXPECT_EQ(eval("Object.keys(engine).indexOf('Gauge') >= 0"), "true");
    EXPECT_EQ(eval("engine.Gauge.prototype.setRange.length"), "1");
}

TEST_F(BindingLayerTest, AccessorPropertiesReadAndWriteThroughTheNativeObject) {
    Gauge* g = makeGlobalGauge();
    // The text '9' is stored as an int and read back as a number, so adding 1 gives 10 and not the
    // joined text '91'.
    EXPECT_EQ(eval("g.level = '9'; g.level + 1"), "10");
    EXPECT_EQ(g->level, 9);
    EXPECT_EQ(eval("g.mask = 3; g.mask"), "2147483649") << "a property without a setter is read-only";
    // The same write that is ignored in the line above throws in strict mode.
    EXPECT_EQ(errorOf("'use strict'; g.mask = 3"), "setting getter-only property \"mask\"");
    EXPECT_EQ(errorOf("g.level = undefined"), "Error processing arguments");
    EXPECT_EQ(errorOf("Object.getOwnPropertyDescriptor(engine.Gauge.prototype, 'level').get.call({})"),
              "Invalid Native Object");
}

TEST_F(BindingLayerTest, HostCleanupGivesBackScriptRetains) {
    int before = Gauge::s_alive;
    // The count goes from 1 to 3 with two retains, to 2 with the release, and to 1 when endFrame()
    // drops the pool's reference.
    eval("var held = engine.Gauge.create(); held.retain(); held.retain(); held.release();");
    endFrame();
    EXPECT_EQ(Gauge::s_alive, before + 1) << "one script retain keeps it";
    // Gives back the one retain the script still owes, taking the count to 0; without it the gauge
    // would outlive the host.
    host->cleanup();
    EXPECT_EQ(Gauge::s_alive, before);
}

} // namespace
