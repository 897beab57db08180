/*
 * Checks the plain records behind an armature: how one transform is subtracted from another, how a
 * track and a contour guard their indices, how a bone's data is copied and who keeps a display
 * object alive. The tests build records with create(), fill their fields or add them to a
 * container, call one operation and compare the result. They share a fixture that holds no state
 * of its own and empties the current autorelease pool afterwards, so the raw pointers in a test
 * are good only until it ends.
 */
#include "armature/datas/BoneData.h"
#include "armature/datas/ContourData.h"
#include "armature/datas/DisplayData.h"
#include "armature/datas/FrameData.h"
#include "armature/datas/MovementBoneData.h"
#include "armature/datas/Node.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

using namespace Kelvra::KvArmature;

namespace {

class DataModelTest : public ::testing::Test {
protected:
    // No test releases what it gets from create(); clearing the pool is what drops those
    // references.
    void TearDown() override { engine::PoolManager::instance().currentPool().clear(); }
};

// The skew set on both operands, in radians, and the difference wanted, which is to minus from.
struct SkewCase {
    float from, to, expected;
};

TEST_F(DataModelTest, SubtractWrapsEachSkewDifferenceOnceAroundThePiOfDoublePrecision) {
    const float floatPi = 3.1415927f; // just above the double-precision pi
    // The two rows at pi fix the order of the checks: above pi first, then below -pi. floatPi is
    // over, drops to -floatPi, which lies just under the double -pi, and is lifted back; -floatPi
    // is lifted once and stays. With the checks swapped both would end at -floatPi.
    const SkewCase cases[] = {
        {-3.0f, 3.0f, -0.2831855f},  // 6.0 goes round once
        {0, 10.0f, 3.7168145f},      // one step only: still above pi
        {0, -7.0f, -0.7168145f},     //
        {0, floatPi, floatPi},       // round to -pi and back again
        {floatPi, 0, floatPi},       // its negative ends there too
        {0.25f, 0.5f, 0.25f},        // inside the range: untouched
    };
    for (const SkewCase& c : cases) {
        Node* from = Node::create();
        Node* to = Node::create();
        from->skewX = from->skewY = c.from;
        to->skewX = to->skewY = c.to;
        Node* difference = Node::create();
        difference->subtract(from, to);
        EXPECT_FLOAT_EQ(difference->skewX, c.expected) << c.from << " to " << c.to;
        EXPECT_FLOAT_EQ(difference->skewY, c.expected) << c.from << " to " << c.to;
    }
}

TEST_F(DataModelTest, SubtractKeepsColourSignsAddsTweenRotateAfterTheWrapAndLeavesZ) {
    Node* from = Node::create();
    Node* to = Node::create();
    from->alpha = 255, to->alpha = 0;
    from->x = 1, to->x = 4;
    from->scaleY = 1, to->scaleY = 3;
    to->skewX = 3.0f, from->skewX = -0.1f; // 3.1: no wrap, then 0.5 takes it past pi
    to->tweenRotate = 0.5f;
    to->z = 9;
    Node* difference = Node::create();
    difference->z = 4;
    difference->tweenRotate = 0.25f;
    difference->subtract(from, to);
    // 0 - 255: colour differences have to be signed, or a fade-out would come back as a positive
    // step.
    EXPECT_EQ(difference->alpha, -255);
    EXPECT_EQ(difference->red, 0);
    EXPECT_FLOAT_EQ(difference->x, 3);
    EXPECT_FLOAT_EQ(difference->scaleY, 2);
    // 3.0 + 0.1 + 0.5. Wrapping after the rotation was added would give about -2.68 instead.
    EXPECT_FLOAT_EQ(difference->skewX, 3.6f);
    EXPECT_FLOAT_EQ(difference->skewY, 0.5f);
    EXPECT_EQ(difference->z, 4);
    EXPECT_FLOAT_EQ(difference->tweenRotate, 0.25f);

    // A record may be its own operand, as the tween's interpolation uses it.
    to->subtract(from, to);
    EXPECT_FLOAT_EQ(to->x, 3);
    EXPECT_EQ(to->alpha, -255);
}

TEST_F(DataModelTest, ATrackSumsTheDurationsOfItsFrames) {
    MovementBoneData* track = MovementBoneData::create();
    for (int duration : {3, 1, 4}) {
        FrameData* frame = FrameData::create();
        frame->duration = duration;
        track->addFrame(frame);
    }
    EXPECT_EQ(track->getDuration(), 8);
    EXPECT_EQ(track->getLength(), 3);
    EXPECT_EQ(track->getFrame(2)->duration, 4);
    // Three frames take the indices 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(track->getFrame(3), nullptr);
    EXPECT_EQ(track->getFrame(-1), nullptr);
}

TEST_F(DataModelTest, ContourVertexOperationsIgnoreIndicesOutsideTheList) {
    ContourData* contour = ContourData::create();
    contour->addVertex(engine::Point(0, 0));
    contour->addVertex(engine::Point(10, 0));
    contour->insertVertex(engine::Point(5, 5), 2); // at the count: cannot append
    contour->removeVertex(-1);
    contour->removeVertex(2);
    EXPECT_EQ(contour->getVertexCount(), 2);
    EXPECT_EQ(contour->getVertex(-1), nullptr);
    EXPECT_EQ(contour->getVertex(2), nullptr);

    // Index 1 lies inside the list, so the point goes between the other two: (0,0), (5,5), (10,0).
    // Removing index 0 then brings it to the front.
    contour->insertVertex(engine::Point(5, 5), 1);
    ASSERT_EQ(contour->getVertexCount(), 3);
    EXPECT_EQ(*contour->getVertex(1), engine::Point(5, 5));
    contour->removeVertex(0);
    EXPECT_EQ(*contour->getVertex(0), engine::Point(5, 5));
}

TEST_F(DataModelTest, BoneDataCopyGivesNewDisplaysWithoutTheirObjects) {
    BoneData* source = BoneData::create();
    source->name = "rider";
    source->parentName = "body";
    source->x = 7;
    DisplayData* horse = DisplayData::create();
    horse->name = "horse";
    horse->isArmature = 1;
    horse->setDisplay(Node::create());
    DisplayData* sprite = DisplayData::create();
    sprite->name = "body";
    sprite->batchNodeName = "other.png";
    source->displayDataList->addObject(horse);
    source->displayDataList->addObject(sprite);

    BoneData* copy = BoneData::create();
    copy->displayDataList->addObject(DisplayData::create()); // replaced, not kept
    copy->copy(source);
    EXPECT_EQ(copy->name, "rider");
    EXPECT_EQ(copy->parentName, "body");
    EXPECT_FLOAT_EQ(copy->x, 7);
    // Asserted rather than expected, since the reads below need both entries.
    ASSERT_EQ(copy->displayDataList->count(), 2u);
    auto* copiedHorse = dynamic_cast<DisplayData*>(copy->displayDataList->objectAtIndex(0));
    auto* copiedSprite = dynamic_cast<DisplayData*>(copy->displayDataList->objectAtIndex(1));
    EXPECT_NE(copiedHorse, horse);
    EXPECT_EQ(copiedHorse->isArmature, 1);
    EXPECT_EQ(copiedHorse->name, "horse");
    EXPECT_EQ(copiedHorse->getDisplay(), nullptr);
    EXPECT_EQ(copiedSprite->batchNodeName, "other.png");
}

TEST_F(DataModelTest, DisplaySetterKeepsTheObjectItHoldsWhenGivenItAgain) {
    DisplayData* display = DisplayData::create();
    // Made with new, so no pool reference blurs the count: 1 from new, 2 after the setter, 1 after
    // release().
    Node* object = new Node();
    display->setDisplay(object);
    object->release(); // the display data's reference is the last one
    // With a single reference left, a setter that let go of the old object first would destroy the
    // one it is about to keep.
    display->setDisplay(object);
    ASSERT_EQ(display->getDisplay(), object);
    EXPECT_EQ(object->retainCount(), 1u);
    display->setDisplay(nullptr);
    EXPECT_EQ(display->getDisplay(), nullptr);
}

} // namespace
