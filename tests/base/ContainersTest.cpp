/*
 * Checks what callers rely on from the reference-counted containers, from string parsing and from
 * affine transforms. Objects made with new belong to the test and are released by hand, while
 * results of String::create are not; the first test ends by clearing the current autorelease pool.
 */
#include "engine/base/AffineTransform.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Array;
using engine::Dictionary;
using engine::String;

TEST(Dictionary, KeepsFirstInsertionOrderAndRetainsValues) {
    auto* d = new Dictionary();
    auto* a = new String("1");
    d->setObject(a, "zeta");
    d->setObject(String::create("2"), "alpha");
    d->setObject(String::create("3"), "zeta"); // replaces, keeps the key's place
    // The count is 1 after new and 2 once stored; replacing the value under the same key gives the
    // dictionary's reference back.
    EXPECT_EQ(a->retainCount(), 1u);
    ASSERT_EQ(d->allKeys().size(), 2u);
    EXPECT_EQ(d->allKeys()[0], "zeta");
    EXPECT_EQ(d->valueForKey("zeta")->intValue(), 3);
    d->removeObjectForKey("zeta");
    EXPECT_EQ(d->allKeys(), std::vector<std::string>{"alpha"});
    EXPECT_EQ(d->objectForKey("missing"), nullptr);
    a->release();
    d->release();
    engine::PoolManager::instance().currentPool().clear();
}

TEST(Array, OutOfRangeReadsAreNull) {
    auto* array = new Array();
    auto* s = new String("x");
    array->addObject(s);
    EXPECT_EQ(array->objectAtIndex(0), s);
    EXPECT_EQ(array->objectAtIndex(1), nullptr);
    EXPECT_EQ(array->indexOfObject(s), 0);
    array->removeObject(s);
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(s->retainCount(), 1u);
    s->release();
    array->release();
}

TEST(String, NumberAndTruthReads) {
    // Parsing stops at the first character that does not fit, so "12abc" reads 12 and "-3.7" reads
    // -3. Truth is not derived from the integer: "true" reads 0 yet is true.
    struct Case {
        const char* text;
        int i;
        bool b;
    } cases[] = {{"12abc", 12, true}, {"", 0, false}, {"true", 0, true}, {"0.0", 0, false}, {"-3.7", -3, true}};
    for (const auto& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.intValue(), c.i) << c.text;
        EXPECT_EQ(s.boolValue(), c.b) << c.text;
    }
}

TEST(AffineTransform, ConcatAppliesFirstThenSecond) {
    auto move = engine::AffineTransform::identity().translate(10, 0);
    auto turn = engine::AffineTransform::identity().rotate(static_cast<float>(M_PI / 2));
    // The move takes (1, 0) to (11, 0) and the quarter turn takes that to (0, 11); the opposite
    // order would give (10, 1).
    engine::Point p = move.concat(turn).apply({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 11, 1e-4);
    auto inv = move.concat(turn).invert();
    engine::Point back = inv.apply(p);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

} // namespace
