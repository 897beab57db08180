/*
 * Checks sprite frames, text labels and image menu items with real files that the tests write into
 * their own folder. For the frames, writeAtlas makes a two-coloured picture and frameList the
 * property list that names its halves. The shared SpriteFrameCache loads the list, and sprites
 * then find their part of the picture by frame name. Some checks read only sizes and flags, others
 * run a scene and look at the pixels.
 */
#include "GLTestSupport.h"

#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

#include <fstream>

using namespace engine;
using enginetest::GLTest;
using enginetest::IsColor;

namespace {

class SpriteFrameTest : public GLTest {
protected:
    void writeText(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when the engine reads it. A subfolder in the name has to exist already.
        std::ofstream(folder + "/" + name) << text;
    }
    // An 8x4 atlas: the left 4x4 red, the right 4x4 blue.
    void writeAtlas(const std::string& name) {
        std::vector<uint8_t> rgba(8 * 4 * 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = &rgba[static_cast<std::size_t>((y * 8 + x) * 4)];
                p[0] = x < 4 ? 255 : 0, p[1] = 0, p[2] = x < 4 ? 0 : 255, p[3] = 255;
            }
        }
        writeRgbaPng(name, rgba.data(), 8, 4);
    }
    static std::string frameList(const std::string& textureFileName) {
        std::string metadata;
        // With an empty name the whole metadata part is left out, so the list says nothing about
        // its picture and the loader has to find it another way.
        if (!textureFileName.empty())
            metadata = "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                       "<key>textureFileName</key><string>" + textureFileName + "</string></dict>";
        // Rectangles are written as {{x,y},{width,height}} in pixels of the atlas, so blue.png
        // starts at x = 4, where writeAtlas changes from red to blue.
        return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>red.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>
  <key>blue.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>
</dict>)" + metadata + "</dict></plist>";
    }
};

TEST_F(SpriteFrameTest, FramesOfAListShowTheirPartOfTheAtlas) {
    std::filesystem::create_directories(folder + "/ui");
    writeAtlas("ui/atlas.png");
    writeText("ui/frames.plist", frameList("atlas.png")); // relative to the list
    SpriteFrameCache* cache = SpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("ui/frames.plist");
    EXPECT_TRUE(cache->isListLoaded("ui/frames.plist"));
    ASSERT_NE(cache->spriteFrameByName("blue.png"), nullptr);
    EXPECT_EQ(cache->spriteFrameByName("blue.png")->getRect(), Rect(4, 0, 4, 4));
    Scene* scene = Scene::create();
    Sprite* blue = Sprite::createWithSpriteFrameName("blue.png");
    Sprite* red = Sprite::createWithSpriteFrameName("red.png");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getContentSize(), Size(4, 4));
    // 4 points times 8 make squares 32 wide, which do not meet at x = 50 and x = 150.
    for (Sprite* s : {blue, red}) s->setScale(8);
    blue->setPosition(50, 50);
    red->setPosition(150, 50);
    scene->addChild(blue);
    scene->addChild(red);
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(50, 50), IsColor(0, 0, 255, 0));
    EXPECT_THAT(pixelAtDesign(150, 50), IsColor(255, 0, 0, 0));
    EXPECT_EQ(drawCallsOfLastFrame(), 1u); // frames of one atlas share a draw call
    EXPECT_TRUE(blue->isFrameDisplayed(cache->spriteFrameByName("blue.png")));
    // Only the part of the atlas changes; the sprite keeps its place in the scene and turns red
    // there in the next frame.
    blue->setDisplayFrame(cache->spriteFrameByName("red.png"));
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(50, 50), IsColor(255, 0, 0, 0));
    cache->removeSpriteFramesFromFile("ui/frames.plist");
    EXPECT_EQ(cache->spriteFrameByName("red.png"), nullptr);
    EXPECT_FALSE(cache->isListLoaded("ui/frames.plist"));
}

TEST_F(SpriteFrameTest, ListsWithoutAtlasNameUseTheirOwnNameAndBadListsAddNothing) {
    writeAtlas("pieces.png");
    writeText("pieces.plist", frameList(""));
    writeText("broken.plist", "<plist><dict><key>frames</key>");
    writeText("orphan.plist", frameList("nowhere.png"));
    SpriteFrameCache* cache = SpriteFrameCache::sharedSpriteFrameCache();
    // The list names no picture, so pieces.plist has to lead to pieces.png beside it.
    cache->addSpriteFramesWithFile("pieces.plist");
    EXPECT_EQ(cache->count(), 2u);
    cache->addSpriteFramesWithFile("pieces.plist"); // once only
    EXPECT_EQ(cache->count(), 2u);
    // Empties the cache, so that the counts of 0 below speak for the bad lists alone.
    cache->removeSpriteFrames();
    // Three ways to fail: XML that breaks off, a well-formed list whose picture does not exist,
    // and no file at all. None may leave frames behind or count as loaded.
    for (const char* list : {"broken.plist", "orphan.plist", "absent.plist"}) {
        SCOPED_TRACE(list);
        cache->addSpriteFramesWithFile(list);
        EXPECT_EQ(cache->count(), 0u);
        EXPECT_FALSE(cache->isListLoaded(list));
    }
    EXPECT_EQ(Sprite::createWithSpriteFrameName("red.png"), nullptr);
}

TEST_F(SpriteFrameTest, ALabelDrawsItsTextAndResizesWithIt) {
    Scene* scene = Scene::create();
    LabelTTF* label = LabelTTF::create("Hello", "Arial", 32);
    ASSERT_NE(label, nullptr);
    // A copy of the first size, as the label is resized below. The limits are loose because the
    // exact metrics depend on the font.
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 40);
    EXPECT_GT(one.height, 20);
    label->setString("Hello\nHello again");
    // A second line should nearly double the height, so one and a half times is a limit that a
    // single line can't reach.
    EXPECT_GT(label->getContentSize().height, one.height * 1.5f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    label->setString("MMMM");
    label->setColor(Color3B(255, 0, 0));
    label->setPosition(160, 120);
    scene->addChild(label);
    // A box wraps at spaces.
    LabelTTF* boxed = LabelTTF::create("one two three four", "", 20, Size(60, 0), TextRenderer::kAlignLeft);
    EXPECT_EQ(boxed->getContentSize().width, 60);
    EXPECT_GT(boxed->getContentSize().height, 50);
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    int redPixels = 0;
    // Scans one row through the middle of the label, where the strokes of the four letters cross
    // it. The colour limits count nearly pure red and leave out the faint edge pixels.
    for (int x = 100; x < 220; ++x) {
        enginetest::Pixel p = pixelAtDesign(static_cast<float>(x), 120);
        if (p.r > 200 && p.g < 50) ++redPixels;
    }
    EXPECT_GT(redPixels, 10);
}

TEST_F(SpriteFrameTest, AnImageMenuItemShowsItsSelectedImageWhileSelected) {
    writePng("normal.png", 10, 10, 255, 0, 0);
    writePng("pressed.png", 10, 10, 0, 255, 0);
    MenuItemImage* item = MenuItemImage::create("normal.png", "pressed.png", nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(10, 10));
    // Both images belong to the item from the start, and selecting only switches which one is
    // visible.
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    item->selected();
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    item->unselected();
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    // Without its normal image no item is made, even though the selected image exists.
    EXPECT_EQ(MenuItemImage::create("absent.png", "pressed.png", nullptr, nullptr), nullptr);
}

} // namespace
