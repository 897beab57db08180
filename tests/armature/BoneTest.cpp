#include "ArmatureTestSupport.h"
#include "NativeArmatureData.h"

#include "armature/animation/Animation.h"
#include "armature/datas/DisplayData.h"
#include "armature/datas/FrameData.h"
#include "armature/display/BatchNode.h"
#include "armature/nodes/Bone.h"
#include "engine/nodes/Sprite.h"

#include <string>

using namespace Kelvra::KvArmature;
using namespace armature_test;

namespace {

// Bones of the hero fixture's armatures, on the layer "main".
class BoneTest : public ArmatureGLTest {
protected:
    void SetUp() override {
        ArmatureGLTest::SetUp();
        loadHero();
        hero = Armature::create("hero");
        body = hero->getBone("body");
        arm = hero->getBone("arm");
    }
    Armature* hero = nullptr;
    Bone* body = nullptr;
    Bone* arm = nullptr;
};

TEST_F(BoneTest, AFreshBoneShowsNothingAndItsOffsetAddsNothing) {
    EXPECT_EQ(body->getDisplayIndex(), -1);
    EXPECT_EQ(body->getDisplay(), nullptr);
    EXPECT_EQ(body->getZOrder(), 1); // from the data
    EXPECT_FLOAT_EQ(body->getUserNode()->scaleX, 0);
    EXPECT_FLOAT_EQ(body->getUserNode()->scaleY, 0);
    EXPECT_FLOAT_EQ(body->getPlusOpacity(), 1);
    float r = 0, g = 0, b = 0;
    body->getPlusColor(&r, &g, &b);
    EXPECT_FLOAT_EQ(r + g + b, 3);
    EXPECT_EQ(body->getOpacity(), 255);
    hero->setBonesIndexChanged(false);
    body->changeDisplayByIndex(-1, 0);
    EXPECT_FALSE(hero->getBonesIndexChanged());
}

TEST_F(BoneTest, TheSpriteZOrderWeighsTheZOrdersOfAncestors) {
    Armature* tower = Armature::create("tower");
    struct Case {
        const char* bone;
        int expected;
    };
    // z-orders b0 5, b1 7, b2 3, b3 3 under the armature (0); offset 4, key-frame z 2.
    const Case cases[] = {{"b0", 10000 * 5 + 6}, {"b1", 100 * 7 + 6}, {"b2", 10000 * 5 + 100 * 3 + 6},
                          {"b3", 100 * 7 + 3 + 6}};
    for (const Case& c : cases) {
        Bone* bone = tower->getBone(c.bone);
        bone->setzorderOffset(4);
        bone->changeDisplayByIndex(0, 2);
        ASSERT_NE(bone->getDisplay(), nullptr) << c.bone;
        EXPECT_EQ(bone->getDisplay()->getZOrder(), c.expected) << c.bone;
        EXPECT_EQ(bone->getDisplay()->getParent(), tower->getDisPlayBatchNode()) << c.bone;
    }
}

TEST_F(BoneTest, OnlyTheFirstSpriteDisplayMarksTheBoneOrderAndVertexZCarriesOver) {
    hero->setBonesIndexChanged(false);
    arm->changeDisplayByIndex(0, 0);
    EXPECT_TRUE(hero->getBonesIndexChanged());
    hero->getDisPlayBatchNode()->setRenderType(BATCHNODE_VERTEXZ);
    arm->getDisplay()->setVertexZ(5);
    engine::Node* first = arm->getDisplay();
    hero->setBonesIndexChanged(false);
    arm->changeDisplayByIndex(1, 0);
    EXPECT_FALSE(hero->getBonesIndexChanged());
    ASSERT_NE(arm->getDisplay(), first);
    EXPECT_FLOAT_EQ(arm->getDisplay()->getVertexZ(), 5);
    EXPECT_EQ(first->getParent(), nullptr); // the old display left the batch
}

TEST_F(BoneTest, TheUserOffsetRotatesAndScalesTheDisplayMatrix) {
    body->changeDisplayByIndex(0, 0);
    body->setRotation(90);
    EXPECT_FLOAT_EQ(body->getUserNode()->skewX, 1.5707963f);
    EXPECT_FLOAT_EQ(body->getUserNode()->skewY, -1.5707963f);
    EXPECT_TRUE(body->getDirty());
    hero->update(0);
    engine::AffineTransform t = body->getWorldTransform();
    EXPECT_NEAR(t.a, 0, 1e-6);
    EXPECT_FLOAT_EQ(t.b, -1);
    EXPECT_FLOAT_EQ(t.c, 1);
    EXPECT_NEAR(t.d, 0, 1e-6);
    EXPECT_FLOAT_EQ(t.tx, 10); // the rest position
    body->setScaleY(2); // adds to the tween's scale of 1
    hero->update(0);
    const engine::AffineTransform scaled = body->getWorldTransform();
    EXPECT_FLOAT_EQ(scaled.a, t.a);
    EXPECT_FLOAT_EQ(scaled.b, t.b);
    EXPECT_FLOAT_EQ(scaled.c, 3 * t.c);
    EXPECT_FLOAT_EQ(scaled.d, 3 * t.d);
}

TEST_F(BoneTest, ABoneThatShowsNothingStopsPlacingItsChildBones) {
    body->changeDisplayByIndex(0, 0);
    arm->changeDisplayByIndex(0, 0);
    hero->update(0);
    const engine::AffineTransform placed = arm->getWorldTransform();
    EXPECT_FLOAT_EQ(placed.tx, 30); // body at 10, arm 20 further
    body->changeDisplayByIndex(-1, 0);
    hero->setPosition(50, 50);
    hero->update(0);
    EXPECT_FLOAT_EQ(arm->getWorldTransform().tx, placed.tx);
    body->changeDisplayByIndex(0, 0);
    hero->update(0);
    EXPECT_FLOAT_EQ(arm->getWorldTransform().tx, 80);
}

TEST_F(BoneTest, HidingABoneHidesItsDisplayNowAndItsChildBonesAtTheNextUpdate) {
    body->changeDisplayByIndex(0, 0);
    arm->changeDisplayByIndex(0, 0);
    body->hidenDisPlay();
    EXPECT_FALSE(body->getDisplay()->isVisible());
    EXPECT_TRUE(arm->getDisplay()->isVisible());
    hero->update(0);
    EXPECT_FALSE(arm->getDisplay()->isVisible());
    body->showDisplay();
    EXPECT_TRUE(body->getDisplay()->isVisible());
    hero->update(0);
    EXPECT_TRUE(arm->getDisplay()->isVisible());
}

TEST_F(BoneTest, TheArmaturesOpacityWinsOverTheKeyFrames) {
    hero->getAnimation()->play("walk");
    hero->setOpacity(100);
    hero->update(frames(1));
    EXPECT_EQ(body->getDisplay()->getOpacity(), 100);
    EXPECT_EQ(arm->getDisplay()->getOpacity(), 100);
}

TEST_F(BoneTest, KeyFrameColoursTintTheDisplayWithTheArmaturesFactors) {
    body->changeDisplayByIndex(0, 0);
    body->getTweenNode()->red = 200;
    body->getTweenNode()->alpha = 257; // an unclamped percentage: the low 8 bits stand
    hero->setPlusColor(0.5f, 1, 1);
    hero->update(0);
    EXPECT_EQ(body->getDisplay()->getColor().r, 100);
    EXPECT_EQ(body->getDisplay()->getOpacity(), 1);

    // Whatever else changed the display since, the next update sets the key frame's values again,
    // and the sprite's vertices carry them.
    body->getDisplay()->setOpacity(77);
    body->getDisplay()->setColor(engine::Color3B(1, 2, 3));
    hero->update(0);
    EXPECT_EQ(body->getDisplay()->getOpacity(), 1);
    EXPECT_EQ(body->getDisplay()->getColor(), engine::Color3B(100, 255, 255));
    const auto* sprite = static_cast<engine::Sprite*>(body->getDisplay());
    EXPECT_EQ(sprite->getQuad().tl.a, 1);
    // An armature's opacity imposed later wins from then on, and is given back to the key frames.
    hero->setOpacity(90);
    hero->update(0);
    EXPECT_EQ(body->getDisplay()->getOpacity(), 90);
    hero->setOpacityValid(0);
    hero->update(0);
    EXPECT_EQ(body->getDisplay()->getOpacity(), 1);
}

TEST_F(BoneTest, AChildArmatureDisplayJoinsTheBoneTreeAndPlaysTheKeyFramesMovement) {
    Armature* rider = Armature::create("rider");
    rider->setPosition(200, 100);
    Bone* bone = rider->getBone("rider");
    rider->getAnimation()->play("ride");
    rider->update(frames(1));
    Armature* horse = bone->getChildArmature();
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse->getName(), "riderhorse_child");
    EXPECT_EQ(rider->getBone("riderhorse_child"), horse);
    EXPECT_EQ(horse->getParentBone(), bone);
    EXPECT_EQ(horse->getAnimation()->getMovementName(), "gallop");
    EXPECT_EQ(bone->getDisplay(), horse->getDisplay());
    rider->update(frames(1));
    runFrames(1);
    EXPECT_EQ(pixelAt(200, 108), kYellow); // the horse's saddle, standing on the rider bone

    // Showing the sprite display takes the child armature off the bone.
    bone->changeDisplayByIndex(1, 0);
    EXPECT_EQ(bone->getChildArmature(), nullptr);
    EXPECT_EQ(rider->getBone("riderhorse_child"), nullptr);
    EXPECT_EQ(horse->getParentBone(), nullptr);
}

TEST_F(BoneTest, AnAddedSpriteDisplayTakesThePivotOfItsSubTexture) {
    arm->addSpriteDisplay("sword.png", "", 5);
    ASSERT_EQ(arm->getBoneData()->displayDataList->count(), 3u);
    arm->changeDisplayByIndex(2, 0);
    auto* sword = dynamic_cast<engine::Sprite*>(arm->getDisplay());
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->getAnchorPoint(), engine::Point(0.5f, 0)); // pivot (4, 16) of 8x16, from the top left
    // Replacing the display shown puts the new sprite up at once.
    arm->addSpriteDisplay("body.png", "", 2);
    EXPECT_NE(arm->getDisplay(), sword);
    EXPECT_EQ(arm->getDisplay()->getParent(), hero->getDisPlayBatchNode());

    // Bone data made without its init (a script's `new`) has no display list until one is added.
    auto* bare = new BoneData();
    bare->autorelease();
    body->setBoneData(bare);
    body->addSpriteDisplay("sword.png", "", 0);
    ASSERT_NE(bare->displayDataList, nullptr);
    EXPECT_EQ(bare->displayDataList->count(), 1u);
}

TEST_F(BoneTest, RemovingABoneTakesItsWholeSubtreeApart) {
    defineArmature("fan", {{"root"}, {"a", "root"}, {"b", "root"}, {"c", "a"}});
    Armature* fan = Armature::create("fan");
    Bone* root = fan->getBone("root");
    Bone* a = fan->getBone("a");
    fan->removeBone("root");
    EXPECT_EQ(root->getChildBones()->count(), 0u);
    EXPECT_EQ(a->getChildBones()->count(), 0u);
    for (const char* name : {"root", "a", "b", "c"}) EXPECT_EQ(fan->getBone(name), nullptr) << name;
    EXPECT_EQ(fan->getBoneArray()->count(), 0u);
    EXPECT_EQ(fan->getChildBones()->count(), 0u);
}

TEST_F(BoneTest, ParentLoopsInDataOrScriptsNeitherHangNorRecurse) {
    // Each bone names the other as its parent: the second one made hangs from the armature.
    defineArmature("loop", {{"a", "b"}, {"b", "a"}});
    Armature* looped = Armature::create("loop");
    ASSERT_NE(looped->getBone("a"), nullptr);
    ASSERT_NE(looped->getBone("b"), nullptr);
    EXPECT_EQ(looped->getBone("b")->getParentBone(), looped);
    EXPECT_EQ(looped->getBone("a")->getParentBone(), looped->getBone("b"));

    // A bone cannot become the child of its own descendant.
    arm->addChildBone(body);
    arm->addChildBone(hero);
    EXPECT_TRUE(logged("cannot become its child"));
    EXPECT_EQ(body->getParentBone(), hero);
    hero->getAnimation()->play("walk");
    hero->update(frames(1));
    EXPECT_EQ(body->getParentFrameBone(), hero);
}

// Child-armature displays that lead back to an armature being built, or nest without end.
struct NestingCase {
    const char* name;
    int armatures;   // a0 .. a(n-1); bone "b" of each shows the next as a child armature
    bool closed;     // the last one shows a0 again
    int builtLevels; // armatures in the chain that gets built from a0
    const char* refusal;
};

class ChildArmatureNestingTest : public BoneTest, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(ChildArmatureNestingTest, TheOffendingDisplayIsLeftOutAndTheRestIsBuilt) {
    const NestingCase& c = GetParam();
    auto nameOf = [](int i) { return "a" + std::to_string(i); };
    for (int i = 0; i < c.armatures; ++i) {
        const bool last = i + 1 == c.armatures;
        const std::string next = last ? (c.closed ? nameOf(0) : "") : nameOf(i + 1);
        defineArmature(nameOf(i), {{"b", "", 1, next.empty() ? nullptr : next.c_str()}, {"other"}});
    }
    Armature* top = Armature::create("a0");
    ASSERT_NE(top, nullptr);
    int levels = 0;
    for (Armature* level = top; level; ++levels) {
        ASSERT_NE(level->getBone("other"), nullptr) << "level " << levels;
        auto* first = static_cast<DisplayData*>(level->getBone("b")->getBoneData()->displayDataList->objectAtIndex(0));
        level = dynamic_cast<Armature*>(first->getDisplay());
    }
    EXPECT_EQ(levels, c.builtLevels);
    std::size_t refusals = 0;
    for (const std::string& line : logLines()) refusals += line.find(" is left out: ") != std::string::npos;
    EXPECT_EQ(refusals, 1u);
    EXPECT_TRUE(logged(c.refusal));

    // What was built plays: the top bone shows its child armature and everything updates.
    top->getBone("b")->changeDisplayByIndex(0, 0);
    for (int i = 0; i < 3; ++i) top->update(frames(1));
    EXPECT_EQ(top->getBone("b")->getChildArmature() != nullptr, c.builtLevels > 1);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ChildArmatureNestingTest,
    ::testing::Values(NestingCase{"ShowsItself", 1, true, 1, "child armature a0 is left out: it contains itself"},
                      NestingCase{"TwoShowEachOther", 2, true, 2, "child armature a0 is left out: it contains itself"},
                      NestingCase{"ChainOf20000", 20000, false, Armature::kMaxChildArmatureDepth,
                                  "is left out: child armatures nest too deep"}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.name); });

// No cycle and only 40 levels, but each bone shows the next armature twice: 2^40 armatures unless
// their number is bounded. The build stops at the bound, says so, and what was built plays.
TEST_F(BoneTest, ChildArmaturesThatFanOutAreBoundedInNumber) {
    const int levels = 40;
    for (int i = 0; i < levels; ++i) {
        const std::string next = "f" + std::to_string(i + 1);
        defineArmature("f" + std::to_string(i), {{"b", "", 0, i + 1 < levels ? next.c_str() : nullptr, 2}});
    }
    Armature* top = Armature::create("f0");
    ASSERT_NE(top, nullptr);
    std::size_t built = 0;
    std::size_t refusals = 0;
    for (const std::string& line : logLines()) {
        built += line.rfind("Armature (f", 0) == 0 && line.find("  create.") != std::string::npos;
        refusals += line.find("is left out: too many child armatures") != std::string::npos;
    }
    EXPECT_EQ(built, 1u + Armature::kMaxChildArmatures);
    EXPECT_GE(refusals, 1u);
    top->getBone("b")->changeDisplayByIndex(0, 0);
    for (int i = 0; i < 3; ++i) top->update(frames(1));
    EXPECT_NE(top->getBone("b")->getChildArmature(), nullptr);
}

} // namespace
