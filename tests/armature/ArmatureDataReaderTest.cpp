#include "ArmatureTestSupport.h"

#include "armature/animation/Animation.h"
#include "armature/animation/Tween.h"
#include "armature/datas/AnimationData.h"
#include "armature/datas/ArmatureData.h"
#include "armature/datas/ArmatureFileInfo.h"
#include "armature/datas/BoneData.h"
#include "armature/datas/ContourData.h"
#include "armature/datas/FrameData.h"
#include "armature/datas/MovementBoneData.h"
#include "armature/datas/MovementData.h"
#include "armature/datas/TextureData.h"
#include "armature/manager/ArmatureDataManager.h"
#include "armature/nodes/Armature.h"
#include "armature/nodes/Bone.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <numeric>

using namespace Kelvra::KvArmature;
using armature_test::ArmatureTest;

namespace {

const char* const kReaderData = R"(<?xml version="1.0" encoding="UTF-8"?>
<skeleton name="reader">
<armatures>
  <armature name="colours">
    <b name="half" alpha="50"/>
    <b name="over" alpha="101" red="-10" green="0"/>
    <b name="plain"/>
    <b name="turned" kY="90" y="10" cX="2"/>
    <b name="parent" x="10" y="0"/>
    <b name="child" parent="parent" x="30" y="-5"/>
    <b name="orphan" parent="nobody" x="30"><d name="a"/><d name="b" isArmature="7"/></b>
    <b name="half" alpha="0"/>
    <b alpha="0"/>
  </armature>
</armatures>
<animations>
  <animation name="colours">
    <mov name="m" dr="6" to="2" drTW="6" lp="1" twE="0.5">
      <b name="half" dl="0.5"><f twE="NaN"/><f/><f twE="0.5"/><f twE="soon"/></b>
      <b name="over" dl="0"/>
      <b name="plain" dl="3" sc="0.55"/>
      <b name="half" dl="0.9"/>
      <b name="parent"><f x="100" dr="3"/><f x="200" dr="3"/></b>
      <b name="child"><f x="100" dr="2"/><f x="200" dr="2"/><f x="200" dr="2"/></b>
      <b name="ghost"><f/></b>
    </mov>
    <mov name="short" twE="NaN">
      <b name="parent"><f x="100" dr="3"/></b>
      <b name="child"><f x="100" dr="2"/><f x="100" dr="2"/><f x="100" dr="2"/></b>
    </mov>
  </animation>
</animations>
<TextureAtlas>
  <SubTexture name="tex" pX="1" pY="2" width="3" height="4"><con><con_vt x="1" y="2"/><con_vt x="5"/></con></SubTexture>
  <SubTexture pX="9"/>
</TextureAtlas>
</skeleton>
)";

// Key-frame and movement lengths that playback cannot count with: the first movement is a file
// that made the tween's frame search overflow.
const char* const kLengthsData = R"(<skeleton><armatures><armature name="r"><b name="root"/></armature></armatures>
<animations><animation name="r">
  <mov name="r" drTW="2"><b name="root"><f dr="-2483483" x="10"/><f x="30"/></b></mov>
  <mov name="long" dr="99999999" lp="1"><b name="root"><f dr="2147483647"/><f dr="2147483647"/><f dr="3"/></b></mov>
  <mov name="backwards" dr="-2147483648"><b name="root"><f dr="-1"/><f dr="-2147483648"/></b></mov>
</animation></animations></skeleton>)";

class ArmatureDataReaderTest : public ArmatureTest {
protected:
    void SetUp() override {
        ArmatureTest::SetUp();
        addFile("reader.xml", kReaderData);
        addFile("second.xml", R"(<skeleton><armatures>
            <armature name="colours"><b name="other"/></armature><armature name="extra"><b name="e"/></armature>
            </armatures><animations/><TextureAtlas><SubTexture name="tex" pX="7"/></TextureAtlas></skeleton>)");
        addFile("broken.xml", "<skeleton><armatures></skeleton>");
        addFile("lengths.xml", kLengthsData);
        packPackage();
        manager = ArmatureDataManager::sharedArmatureDataManager();
    }
    // Reads a data file through a record of its own, as addArmatureFileInfo would.
    ArmatureFileInfo* read(const std::string& path) {
        ArmatureFileInfo* info = ArmatureFileInfo::create();
        info->xmlPath = path;
        manager->addDataFromXML(info);
        return info;
    }
    BoneData* bone(const char* name) { return manager->getArmatureData("colours")->getBoneData(name); }
    MovementData* movement(const char* name) { return manager->getAnimationData("colours")->getMovment(name); }

    ArmatureDataManager* manager = nullptr;
};

TEST_F(ArmatureDataReaderTest, BonesTakeTheirAttributesConvertedAndRelativeToTheirParent) {
    ArmatureFileInfo* info = read("reader.xml");
    EXPECT_EQ(info->armatureNames, std::vector<std::string>{"colours"});
    EXPECT_EQ(bone("half")->alpha, 127); // 50 % of 255, truncated
    // Percentages past either end are held to 0..255: they must not wrap in an 8-bit colour.
    EXPECT_EQ(bone("over")->alpha, 255);
    EXPECT_EQ(bone("over")->red, 0);
    EXPECT_EQ(bone("over")->green, 0);
    for (int channel : {bone("plain")->alpha, bone("plain")->red, bone("plain")->green, bone("plain")->blue})
        EXPECT_EQ(channel, 255);
    EXPECT_FLOAT_EQ(bone("turned")->skewY, -1.5707964f); // degrees to radians, negated
    EXPECT_FLOAT_EQ(bone("turned")->skewX, 0);
    EXPECT_FLOAT_EQ(bone("turned")->y, -10); // y grows upwards in the records
    EXPECT_FLOAT_EQ(bone("turned")->scaleX, 2);
    EXPECT_FLOAT_EQ(bone("child")->x, 20);
    EXPECT_FLOAT_EQ(bone("child")->y, 5);
    EXPECT_EQ(bone("child")->parentName, "parent");
    // A parent that the armature does not have: the name stays, the position is not made relative.
    EXPECT_EQ(bone("orphan")->parentName, "nobody");
    EXPECT_FLOAT_EQ(bone("orphan")->x, 30);
    ASSERT_EQ(bone("orphan")->displayDataList->count(), 2u);
    // The first of two bones of one name wins; one without a name is skipped with a log line.
    EXPECT_EQ(manager->getArmatureData("colours")->getBoneDatas()->count(), 7u);
    EXPECT_TRUE(logged("a <b> without a name is skipped"));
}

TEST_F(ArmatureDataReaderTest, MovementsTracksAndFramesTakeTheirAttributes) {
    read("reader.xml");
    MovementData* m = movement("m");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getDuration(), 6);
    EXPECT_EQ(m->getDurationTo(), 2);
    EXPECT_EQ(m->getDurationTween(), 6);
    EXPECT_TRUE(m->getLoop());
    EXPECT_FLOAT_EQ(m->getTweenEasing(), 0.5f);
    EXPECT_FLOAT_EQ(movement("short")->getTweenEasing(), 10000);
    EXPECT_EQ(movement("short")->getDuration(), 1); // a movement the file gives no length plays one frame
    EXPECT_FALSE(movement("short")->getLoop());

    MovementBoneData* half = m->getMovementBoneData("half");
    ASSERT_NE(half, nullptr);
    EXPECT_FLOAT_EQ(half->getDelay(), -0.5f); // a delay above 0 loses 1; the second "half" track is skipped
    EXPECT_FLOAT_EQ(m->getMovementBoneData("over")->getDelay(), 0);
    EXPECT_FLOAT_EQ(m->getMovementBoneData("plain")->getDelay(), 2);
    EXPECT_FLOAT_EQ(m->getMovementBoneData("plain")->getScale(), 0.55f);
    const float easings[] = {10000, 10000, 0.5f, 10000}; // "NaN", none, 0.5, no number
    ASSERT_EQ(half->getLength(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(half->getFrame(i)->tweenEasing, easings[i]) << "frame " << i;
    EXPECT_EQ(half->getFrame(1)->duration, 1);
    EXPECT_EQ(half->getFrame(1)->alpha, 255);
    // A track of a bone the armature lacks cannot be read against a rest pose: skipped, logged.
    EXPECT_EQ(m->getMovementBoneData("ghost"), nullptr);
    EXPECT_TRUE(logged("moves a bone ghost that the armature lacks"));
    EXPECT_EQ(manager->getAnimationData("colours")->getMovNames(), (std::vector<std::string>{"m", "short"}));
}

TEST_F(ArmatureDataReaderTest, FramesPairWithTheParentFrameWhoseSpanHoldsTheirStart) {
    read("reader.xml");
    // Child rest x is 20 in the parent's space; parent frames stand at x 100 then 200 (3 frames
    // each). Child frames start at 0, 2 and 4: the first two pair with the first parent frame.
    MovementBoneData* child = movement("m")->getMovementBoneData("child");
    ASSERT_EQ(child->getLength(), 3);
    const float expected[] = {100 - 100 - 20, 200 - 100 - 20, 200 - 200 - 20};
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(child->getFrame(i)->x, expected[i]) << "frame " << i;
    EXPECT_FLOAT_EQ(child->getFrame(0)->y, -5); // the rest pose is taken off
    // Past the end of a parent track of one 3-frame key frame, that frame still stands.
    MovementBoneData* shortChild = movement("short")->getMovementBoneData("child");
    EXPECT_FLOAT_EQ(shortChild->getFrame(2)->x, -20);
    // A parent frame's own track is relative to the bone's rest pose only.
    EXPECT_FLOAT_EQ(movement("m")->getMovementBoneData("parent")->getFrame(1)->x, 190);
}

TEST_F(ArmatureDataReaderTest, NegativeLengthsAreReadAs0AndOverlongOnesAreCutWithALogLine) {
    read("lengths.xml");
    AnimationData* animation = manager->getAnimationData("r");
    ASSERT_NE(animation, nullptr);
    const struct {
        const char* movement;
        int duration;
        std::vector<int> frames;
    } cases[] = {
        {"r", 1, {0, 1}},
        {"long", 1 << 24, {1 << 24, 0, 0}},
        {"backwards", 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movement);
        MovementData* m = animation->getMovment(c.movement);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->getDuration(), c.duration);
        MovementBoneData* track = m->getMovementBoneData("root");
        ASSERT_EQ(track->getLength(), static_cast<int>(c.frames.size()));
        for (int i = 0; i < track->getLength(); ++i) EXPECT_EQ(track->getFrame(i)->duration, c.frames[i]) << "frame " << i;
        EXPECT_EQ(track->getDuration(), std::accumulate(c.frames.begin(), c.frames.end(), 0));
    }
    EXPECT_TRUE(logged("key frame 1 of bone root lasts -2483483 frames; it is read as 0 (a track lasts 0 to 16777216 frames)"));
    EXPECT_TRUE(logged("key frame 2 of bone root lasts 2147483647 frames; it is read as 0"));
    EXPECT_TRUE(logged("movement long of r lasts 99999999 frames; it is read as 16777216"));
    EXPECT_TRUE(logged("movement backwards of r lasts -2147483648 frames; it is read as 0"));

    // Each plays without overflow; the key frame that lasts no time gives way to the next at once.
    Armature* armature = Armature::create("r");
    ASSERT_NE(armature, nullptr);
    for (const auto& c : cases) {
        armature->getAnimation()->play(c.movement, -1, -1, -1, 10000);
        for (int frame = 0; frame < 30; ++frame) armature->update(1.0f / 60);
    }
    armature->getAnimation()->play("r", -1, -1, -1, 10000);
    for (int frame = 0; frame < 10; ++frame) armature->update(1.0f / 60);
    EXPECT_FLOAT_EQ(armature->getBone("root")->getTween()->getTweenNode()->x, 30);
}

TEST_F(ArmatureDataReaderTest, SubTexturesAreStoredByNameAndTheLaterFileReplacesThem) {
    ArmatureFileInfo* first = read("reader.xml");
    TextureData* texture = manager->getTextureData("tex");
    ASSERT_NE(texture, nullptr);
    EXPECT_FLOAT_EQ(texture->pivotX, 1);
    EXPECT_FLOAT_EQ(texture->height, 4);
    ASSERT_EQ(texture->getContourCount(), 1);
    EXPECT_EQ(texture->getContourData(0)->getVertexList(),
              (std::vector<engine::Point>{engine::Point(1, -2), engine::Point(5, 0)}));
    ASSERT_NE(manager->getTextureData(""), nullptr); // a sub-texture without a name
    EXPECT_FLOAT_EQ(manager->getTextureData("")->pivotX, 9);
    EXPECT_EQ(first->textureNames, std::vector<std::string>{"tex"});

    ArmatureFileInfo* second = read("second.xml");
    EXPECT_FLOAT_EQ(manager->getTextureData("tex")->pivotX, 7);
    // The armature name registered first wins: the second file's is skipped and not recorded.
    EXPECT_EQ(second->armatureNames, std::vector<std::string>{"extra"});
    EXPECT_EQ(bone("other"), nullptr);
}

TEST_F(ArmatureDataReaderTest, RemovingAFileTakesOutOnlyWhatStillComesFromIt) {
    manager->addArmatureFileInfo("", "", "reader.xml");
    manager->addArmatureFileInfo("", "", "second.xml"); // replaces the sub-texture "tex"
    TextureData* replaced = manager->getTextureData("tex");
    manager->removeArmatureFile("reader.xml");
    EXPECT_EQ(manager->getArmatureData("colours"), nullptr);
    EXPECT_EQ(manager->getAnimationData("colours"), nullptr);
    EXPECT_EQ(manager->getTextureData("tex"), replaced); // the second file's stays
    EXPECT_NE(manager->getArmatureData("extra"), nullptr);

    manager->removeArmatureFile("second.xml");
    EXPECT_EQ(manager->getTextureData("tex"), nullptr);
    EXPECT_EQ(manager->getArmatureData("extra"), nullptr);
    EXPECT_EQ(manager->getArmatureFileInfo("extra"), nullptr);
}

TEST_F(ArmatureDataReaderTest, AFileThatCannotBeReadOrParsedRegistersNothing) {
    read("missing.xml");
    EXPECT_TRUE(logged("cannot read the data file missing.xml"));
    read("broken.xml");
    EXPECT_TRUE(logged("the data file broken.xml is not well-formed XML"));
    EXPECT_EQ(manager->getArmarureDatas()->count(), 0u);
    EXPECT_EQ(manager->getTextureDatas()->count(), 0u);
}

TEST_F(ArmatureDataReaderTest, TheTextureWalkStoresNothing) {
    manager->addTextureDataFromXML("reader.xml");
    EXPECT_EQ(manager->getTextureDatas()->count(), 0u);
    EXPECT_EQ(manager->getArmarureDatas()->count(), 0u);
}

TEST_F(ArmatureDataReaderTest, AShutDownManagerComesBackEmpty) {
    read("reader.xml");
    ArmatureDataManager::shutdown();
    manager = ArmatureDataManager::sharedArmatureDataManager();
    EXPECT_EQ(manager->getArmatureData("colours"), nullptr);
    EXPECT_EQ(manager->getArmarureDatas()->count(), 0u);
}

} // namespace
