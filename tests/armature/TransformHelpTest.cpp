/*
 * Checks the conversions between a transform record, with its position, two skews and two scales,
 * and an affine matrix. One test makes a child relative to its parent, one sends records through a
 * matrix and back, and the last uses a parent that has no inverse. The records live on the stack
 * and are changed in place, so the inputs are kept as small value structs and written into fresh
 * nodes for each case.
 */
#include "armature/datas/Node.h"
#include "armature/utils/TransformHelp.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Kelvra::KvArmature;

namespace {

constexpr float kHalfPi = 1.5707964f;

// A transform record's placement (records themselves cannot be copied).
struct Place {
    // The scales come last and default to 1, so a case without scaling can leave them out.
    float x, y, skewX, skewY, scaleX = 1, scaleY = 1;
    void into(Node& node) const {
        node.x = x, node.y = y, node.skewX = skewX, node.skewY = skewY, node.scaleX = scaleX, node.scaleY = scaleY;
    }
};

// The record wanted after the call; the scales are not listed, as they stay 1 in both cases.
struct RelativeCase {
    const char* what;
    Place child, parent;
    float x, y, skewX, skewY;
};

TEST(TransformHelpTest, ARecordBecomesRelativeToItsParent) {
    const RelativeCase cases[] = {
        {"translated parent", Place{10, 20, 0, 0}, Place{4, 6, 0, 0}, 6, 14, 0, 0},
        // A quarter turn counter-clockwise is the pair skewX -r, skewY r.
        {"turned parent", Place{0, 10, 0, 0}, Place{0, 0, -kHalfPi, kHalfPi}, 10, 0, kHalfPi, -kHalfPi},
    };
    for (const RelativeCase& c : cases) {
        Node node, parent;
        c.child.into(node);
        c.parent.into(parent);
        // Overwrites the child with its relative form. For the turned parent, local (x, y) lands
        // at (-y, x), so the child at (0, 10) must have been (10, 0) in the parent's terms.
        TransformHelp::transformFromParent(&node, &parent);
        EXPECT_NEAR(node.x, c.x, 1e-4) << c.what;
        EXPECT_NEAR(node.y, c.y, 1e-4) << c.what;
        EXPECT_NEAR(node.skewX, c.skewX, 1e-5) << c.what;
        EXPECT_NEAR(node.skewY, c.skewY, 1e-5) << c.what;
        EXPECT_NEAR(node.scaleX, 1, 1e-5) << c.what;
        EXPECT_NEAR(node.scaleY, 1, 1e-5) << c.what;
    }
}

TEST(TransformHelpTest, MatrixRoundTripGivesBackPositionScalesAndSkewsUpToFullTurns) {
    // Scales here have to be positive: a matrix cannot tell a negative scale from a half turn of
    // the skew, as -s·cos(t) equals s·cos(t + pi).
    const Place cases[] = {Place{3, -4, 0.3f, -0.2f, 2, 0.5f}, Place{-1, 2, 3.0f, 2.5f, 1, 3},
                          Place{0, 0, -1.2f, -3.0f, 0.25f, 4}};
    for (const Place& place : cases) {
        Node start;
        place.into(start);
        engine::AffineTransform matrix;
        TransformHelp::nodeToMatrix(&start, matrix);
        EXPECT_FLOAT_EQ(matrix.a, start.scaleX * std::cos(start.skewY));
        EXPECT_FLOAT_EQ(matrix.c, start.scaleY * std::sin(start.skewX));
        Node back;
        back.z = 6;
        back.alpha = 10;
        TransformHelp::matrixToNode(matrix, &back);
        EXPECT_FLOAT_EQ(back.x, start.x);
        EXPECT_FLOAT_EQ(back.y, start.y);
        EXPECT_NEAR(back.scaleX, start.scaleX, 1e-5);
        EXPECT_NEAR(back.scaleY, start.scaleY, 1e-5);
        EXPECT_GE(back.skewY, -3.1415927f);
        EXPECT_LE(back.skewY, 3.1415927f);
        // The range of skewX is that of pi/2 minus an angle between -pi and pi, so a skewX of -3.0
        // would come back as about 3.28.
        EXPECT_GE(back.skewX, -kHalfPi);
        EXPECT_LE(back.skewX, 3 * kHalfPi);
        const double turns = 6.283185307179586;
        // remainder() gives the distance to the nearest full turn, so angles that differ by 2 pi
        // count as equal.
        EXPECT_NEAR(std::remainder(back.skewX - start.skewX, turns), 0, 1e-5);
        EXPECT_NEAR(std::remainder(back.skewY - start.skewY, turns), 0, 1e-5);
        EXPECT_EQ(back.z, 6);      // not touched
        EXPECT_EQ(back.alpha, 10); // not touched
    }
}

TEST(TransformHelpTest, AParentWhoseAxesCoincideLeavesTheChildInItsOwnTerms) {
    // skewX + skewY = pi/2 exactly makes a·d - b·c zero: there is no inverse to take.
    Node parent, node;
    // Zero scales make a, b, c and d all 0, so the determinant is exactly zero without any
    // rounding.
    Place{5, 5, 0, 0, 0, 0}.into(parent);
    Place{1, 2, 0.5f, 0.5f}.into(node);
    TransformHelp::transformFromParent(&node, &parent);
    // Not even the parent's offset is taken off: that would give -4 and -3.
    EXPECT_FLOAT_EQ(node.x, 1);
    EXPECT_FLOAT_EQ(node.y, 2);
    EXPECT_TRUE(std::isfinite(node.skewX) && std::isfinite(node.scaleX));
}

} // namespace
