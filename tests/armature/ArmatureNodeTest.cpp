#include "ArmatureTestSupport.h"
#include "NativeArmatureData.h"

#include "armature/animation/Animation.h"
#include "armature/datas/ArmatureFileInfo.h"
#include "armature/display/BatchNode.h"
#include "armature/nodes/ArmatureMap.h"
#include "armature/nodes/BoneAnimate.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

using namespace Kelvra::KvArmature;
using namespace armature_test;

namespace {

using Events = std::vector<std::string>;

// The hero armature drawn on the layer "main".
class ArmatureNodeTest : public ArmatureGLTest {
protected:
    void SetUp() override {
        ArmatureGLTest::SetUp();
        loadHero();
    }
    // Updates `armature` by one frame and draws, `count` times.
    static void play(Armature* armature, int count) {
        for (int i = 0; i < count; ++i) {
            armature->update(frames(1));
            runFrames(1);
        }
    }
    RecordingReceiver receiver;
};

TEST_F(ArmatureNodeTest, BonesAreMadeParentsFirst) {
    Armature* hero = Armature::create("hero"); // the data lists arm before its parent body
    ASSERT_EQ(hero->getBoneArray()->count(), 2u);
    EXPECT_EQ(hero->getBoneArray()->objectAtIndex(0), hero->getBone("body"));
    EXPECT_EQ(hero->getBone("arm")->getParentBone(), hero->getBone("body"));
    EXPECT_EQ(hero->getBone("body")->getParentBone(), hero);
    EXPECT_EQ(hero->getBone("body")->getParentFrameBone(), hero);
    EXPECT_NE(hero->getDisPlayBatchNode(), nullptr);
    EXPECT_EQ(hero->getDisplay()->getParent(), hero->getDisPlayBatchNode());
    EXPECT_TRUE(logged("Armature (hero)  create."));
}

TEST_F(ArmatureNodeTest, AWalkingArmatureDrawsItsBonesWhereTheKeyFramesPutThem) {
    Armature* hero = Armature::create("hero");
    hero->setAnimationCallback(&receiver);
    hero->setPosition(100, 100);
    hero->getAnimation()->play("walk");
    play(hero, 1);
    EXPECT_EQ(receiver.events, (Events{"start:walk"}));
    EXPECT_EQ(pixelAt(110, 100), kRed);   // body: rest x 10, anchored at its centre
    EXPECT_EQ(pixelAt(148, 110), kGreen); // arm: 30 right of and 10 above the body, anchored left
    EXPECT_EQ(drawCalls(), 1u + 4u);      // one for the batch, four for the body's contour outline

    play(hero, 5); // the second key frame: both bones 10 further, the arm shows its other display
    EXPECT_EQ(pixelAt(120, 100), kRed);
    EXPECT_EQ(pixelAt(158, 110), kBlue);
    EXPECT_EQ(pixelAt(105, 100), kBlack);

    // The movement's clock keeps the transition's overshoot (a frame) and ends its cycle an
    // update before the bones' tweens, which start their cycle at 0.
    play(hero, 4);
    EXPECT_EQ(receiver.events, (Events{"start:walk", "loopComplete:walk"}));
    EXPECT_EQ(pixelAt(120, 100), kRed);
    play(hero, 1);
    EXPECT_EQ(pixelAt(110, 100), kRed); // round again

    receiver.events.clear();
    hero->getAnimation()->play("wave");
    play(hero, 8);
    EXPECT_EQ(receiver.events, (Events{"start:wave", "complete:wave"}));
    EXPECT_EQ(receiver.armatures.back(), hero);
}

TEST_F(ArmatureNodeTest, MovingTheArmatureMovesItsBonesAtTheNextUpdate) {
    Armature* hero = Armature::create("hero");
    hero->getAnimation()->play("walk");
    play(hero, 1);
    hero->setPosition(150, 150);
    EXPECT_TRUE(hero->getDirty());
    runFrames(1);
    EXPECT_EQ(pixelAt(160, 150), kBlack) << "bones follow at the armature's update";
    play(hero, 1);
    EXPECT_FALSE(hero->getDirty());
    EXPECT_EQ(pixelAt(160, 150), kRed);
    EXPECT_EQ(pixelAt(110, 100), kBlack);
}

TEST_F(ArmatureNodeTest, ABoneAnimateActionDrivesTheArmatureFromTheActionManager) {
    Armature* hero = Armature::create("hero");
    hero->setAnimationCallback(&receiver);
    hero->getAnimation()->play("walk");
    layer->runAction(BoneAnimate::create(hero));
    runFrames(12);
    EXPECT_EQ(receiver.events, (Events{"start:walk", "loopComplete:walk"}));
    EXPECT_EQ(layer->numberOfRunningActions(), 1u); // it never finishes
}

TEST_F(ArmatureNodeTest, TheRegistryHandsOutFreeKeysFromWhereTheLastSearchStopped) {
    Armature* first = Armature::create("sword");
    Armature* second = Armature::create("sword");
    EXPECT_FLOAT_EQ(first->getInternalZOrder(), 0);
    EXPECT_FLOAT_EQ(second->getInternalZOrder(), 1);
    EXPECT_TRUE(logged("Armature internal zorder : 1.000000"));
    first->remove_from_dict();
    EXPECT_FLOAT_EQ(Armature::create("sword")->getInternalZOrder(), 2);

    // Every key from 2 up to 9999 taken: the search runs on past the slots.
    ArmatureMap* registry = Armature::getArmatureMap();
    for (int key = 3; key < Armature::ARMATURE_MAX_COUNT; ++key) registry->set(key, second);
    Armature* beyond = Armature::create("sword");
    EXPECT_FLOAT_EQ(beyond->getInternalZOrder(), 10000);
    beyond->remove_from_dict();
    // Started at 10000 or more, the next search begins again at 0.
    EXPECT_FLOAT_EQ(Armature::create("sword")->getInternalZOrder(), 0);
}

TEST_F(ArmatureNodeTest, AFullRegistryTurnsANewArmatureAway) {
    Armature* holder = Armature::create("sword");
    ArmatureMap* registry = Armature::getArmatureMap();
    for (int key = 1; key < Armature::ARMATURE_MAX_COUNT; ++key) registry->set(key, holder);
    clearLog();
    Armature* turnedAway = Armature::create("sword");
    EXPECT_TRUE(logged("warnning : current Armature count is more than ARMATURE_MAX_COUNT(10000), we will do not "
                       "sort this Armature!!! "));
    EXPECT_FLOAT_EQ(turnedAway->getInternalZOrder(), 0);
    turnedAway->remove_from_dict(); // key 0 is not its own
    EXPECT_EQ(registry->find(0), holder);
    EXPECT_EQ(registry->count(), 10000u);
}

TEST_F(ArmatureNodeTest, ShutdownDuringARunningSceneLeavesAnEmptyRegistry) {
    Armature::create("sword");
    Armature::shutdown();
    ASSERT_NE(Armature::getArmatureMap(), nullptr);
    EXPECT_EQ(Armature::getArmatureMap()->count(), 0u);
    EXPECT_EQ(layer->getChildrenCount(), 0u); // the batch-node manager was purged
    Armature::create("sword");
    EXPECT_EQ(Armature::getArmatureMap()->count(), 1u);
}

TEST_F(ArmatureNodeTest, PlacementVisibilityAndOrderGoToTheirParts) {
    Armature* hero = Armature::create("hero");
    EXPECT_EQ(hero->getZOrder2(), 0);
    hero->setZOrder(7);
    EXPECT_EQ(hero->getZOrder(), 7);
    hero->setRotation(30);
    hero->setScaleX(2);
    EXPECT_FLOAT_EQ(hero->getDisplay()->getRotation(), 30);
    EXPECT_FLOAT_EQ(hero->getDisplay()->getScaleX(), 2);

    hero->getAnimation()->play("walk");
    hero->update(frames(1));
    hero->setChildVisible("nobody", false);
    EXPECT_TRUE(hero->getBone("arm")->getDisplay()->isVisible());
    hero->setChildVisible("arm", false);
    EXPECT_FALSE(hero->getBone("arm")->getDisplay()->isVisible());

    // A bone added under a parent that is not there hangs from the armature itself.
    Bone* extra = Bone::create("extra");
    hero->addBone(extra, "nobody");
    EXPECT_EQ(extra->getParentBone(), hero);
    EXPECT_EQ(extra->getArmature(), hero);
    hero->removeBone("nobody"); // nothing to remove
    EXPECT_EQ(hero->getBone("extra"), extra);
}

TEST_F(ArmatureNodeTest, ABoneAScriptKeptOutlivesItsArmatureSafely) {
    Armature* hero = Armature::create("hero");
    Bone* arm = hero->getBone("arm");
    arm->retain();
    hero->remove_from_dict();
    endFrame(); // the armature goes
    EXPECT_EQ(arm->getArmature(), nullptr);
    arm->update(frames(1));
    arm->release();
}

TEST_F(ArmatureNodeTest, ADataFileRegistersOnceUntilItIsRemoved) {
    ArmatureDataManager* data = ArmatureDataManager::sharedArmatureDataManager();
    ArmatureFileInfo* info = data->getArmatureFileInfo("hero");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->xmlPath, kHeroData);
    EXPECT_EQ(info->armatureNames.size(), 5u);
    data->addArmatureFileInfo(kHeroImage, kHeroList, kHeroData); // registered already: not read again
    EXPECT_EQ(data->getAnimationData("hero")->getMovNames().size(), 2u);

    data->removeArmatureFile(kHeroData);
    for (const char* name : {"hero", "sword", "rider"}) EXPECT_EQ(data->getArmatureData(name), nullptr) << name;
    EXPECT_EQ(data->getAnimationData("hero"), nullptr);
    EXPECT_EQ(data->getTextureData("body"), nullptr);
    EXPECT_EQ(data->getArmatureFileInfo("hero"), nullptr);
    data->removeArmatureFile("never/registered.xml");

    data->addArmatureFileInfo(kHeroImage, kHeroList, kHeroData);
    EXPECT_NE(data->getArmatureData("hero"), nullptr);
    EXPECT_NE(Armature::create("hero")->getBone("arm"), nullptr);
}

TEST_F(ArmatureNodeTest, ALiveArmatureKeepsTheRecordsItPlaysWhenTheirRegistryDropsThem) {
    Armature* hero = Armature::create("hero");
    hero->setAnimationCallback(&receiver);
    hero->setPosition(100, 100);
    hero->getAnimation()->play("walk");
    play(hero, 1);
    ArmatureDataManager::sharedArmatureDataManager()->removeArmatureFile(kHeroData);
    play(hero, 10); // the movement, its tracks and key frames are gone from the registries
    EXPECT_EQ(receiver.events, (Events{"start:walk", "loopComplete:walk"}));
    EXPECT_EQ(pixelAt(110, 100), kRed);
    ASSERT_NE(hero->getArmatureData(), nullptr);
    EXPECT_EQ(hero->getArmatureData()->getName(), "hero");

    // Records made for one armature and handed in live as long as it holds them.
    hero->getAnimation()->setData(AnimationData::create());
    hero->setArmatureData(ArmatureData::create());
    ArmatureDataManager::shutdown();
    endFrame();
    hero->getAnimation()->play("walk"); // the new data has no such movement: nothing plays
    EXPECT_EQ(hero->getAnimation()->getMovementCount(), 0);
    EXPECT_EQ(hero->getArmatureData()->getBoneDatas()->count(), 0u);
    play(hero, 2);
}

TEST_F(ArmatureNodeTest, EventsReachNoReceiverWithoutTheJavaScriptEngine) {
    ArmatureAnimationCallback receiver;
    Armature* hero = Armature::create("hero");
    receiver.setTarget(hero);
    receiver.onMovementEvent(hero, "start", "walk"); // no script engine installed
    EXPECT_STREQ(receiver.getEventType(), "");
    EXPECT_EQ(receiver.getArmature(), nullptr);
    hero->onMovementEvent("start", "walk"); // no receiver set: nothing happens
}

TEST_F(ArmatureNodeTest, SortingTheBonesNumbersTheirDisplaysInZOrder) {
    Armature* hero = Armature::create("hero");
    Bone* body = hero->getBone("body");
    Bone* arm = hero->getBone("arm");
    body->changeDisplayByIndex(0, 0);
    arm->changeDisplayByIndex(0, 0);
    body->setZOrder(9); // now above the arm (2)
    int counter = 0;
    hero->sortBoneHelper(100, counter);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(hero->getBoneArray()->objectAtIndex(0), arm);
    EXPECT_EQ(arm->getDisplay()->getZOrder(), 100);
    EXPECT_EQ(body->getDisplay()->getZOrder(), 101);

    hero->getDisPlayBatchNode()->setRenderType(BATCHNODE_VERTEXZ);
    counter = 0;
    hero->sortBoneHelper(100, counter);
    EXPECT_FLOAT_EQ(body->getDisplay()->getVertexZ(), 101.0f / 10000);
}

} // namespace
