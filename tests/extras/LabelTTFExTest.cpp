// The bordered label's picture, read back from its render texture and from the screen.
#include "Classes/LabelTTFEx.h"
#include "GLTestSupport.h"

#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"

#include <algorithm>

using namespace engine;
using vorlap::LabelTTFEx;

namespace {

// Pixels read back from a render texture, top row first.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // The pixel at column x, row y (0 at the top); transparent outside the raster.
    enginetest::Pixel at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
        const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Raster read(RenderTexture* texture) {
    Raster raster;
    EXPECT_TRUE(texture && texture->readPixels(raster.rgba, raster.width, raster.height));
    return raster;
}

// Picture checks use a box of even size: the text's middle then falls on whole pixels, so its
// edges are sharp enough for a one-pixel border to stand apart. (A text of odd width is centred on
// a half pixel and blurred by the texture filter, as the engine's own labels are.)
const Size kBox(80, 40);

class LabelTTFExTest : public enginetest::GLTest {
protected:
    void TearDown() override {
        LabelTTFEx::setBorderColor(Color3B(0, 0, 0));
        GLTest::TearDown();
    }
    // What the engine's label alone draws of the label's text where the middle pass goes: the same
    // text, font and layout at the middle pass's place in a texture of the bordered label's size.
    static Raster middlePassOf(LabelTTFEx* label) {
        LabelTTF* plain = LabelTTF::create(label->getString(), label->getFontName(), label->getFontSize(),
                                           label->getDimensions(),
                                           static_cast<LabelTTF::HorizontalAlignment>(label->getHorizontalAlignment()),
                                           static_cast<LabelTTF::VerticalAlignment>(label->getVerticalAlignment()));
        const Size size = label->getContentSize();
        RenderTexture* texture = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        const Size text = plain->getContentSize();
        plain->setPosition(static_cast<float>(static_cast<int>(text.width * 0.5f)),
                           static_cast<float>(static_cast<int>(text.height * 0.5f)));
        texture->begin();
        plain->visit();
        texture->end();
        return read(texture);
    }
    // Checks every pixel of the label's picture against its text's own coverage: fully covered by
    // the middle pass -> `middle`; uncovered by it but fully covered by a diagonal copy one pixel
    // away -> `border`; covered by neither -> transparent.
    static void expectBorderedPicture(LabelTTFEx* label, const Color3B& middle, const Color3B& border) {
        const Raster picture = read(label->getRenderTexture());
        const Raster text = middlePassOf(label);
        ASSERT_EQ(picture.width, text.width);
        ASSERT_EQ(picture.height, text.height);
        int middles = 0, borders = 0, clear = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const int own = text.at(x, y).a;
                int diagonal = 0;
                // A pass moved by (dx, dy) points lands dx columns right and dy rows up.
                for (int dx : {-1, 1})
                    for (int dy : {-1, 1}) diagonal = std::max(diagonal, text.at(x - dx, y + dy).a);
                const enginetest::Pixel p = picture.at(x, y);
                SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
                if (own == 255) {
                    ++middles;
                    EXPECT_THAT(p, enginetest::IsColor(middle.r, middle.g, middle.b, 1));
                    EXPECT_EQ(p.a, 255);
                } else if (own == 0 && diagonal == 255) {
                    ++borders;
                    EXPECT_THAT(p, enginetest::IsColor(border.r, border.g, border.b, 1));
                    EXPECT_EQ(p.a, 255);
                } else if (own == 0 && diagonal == 0) {
                    ++clear;
                    EXPECT_EQ(p.a, 0);
                }
            }
        }
        EXPECT_GT(middles, 10);
        EXPECT_GT(borders, 10);
        EXPECT_GT(clear, 10);
    }
};

TEST_F(LabelTTFExTest, TheTextIsDrawnInTheMiddleWithAOnePixelBorderAround) {
    LabelTTFEx::setBorderColor(Color3B(255, 0, 0));
    LabelTTFEx* label = LabelTTFEx::create("HIT", "Arial", 24, kBox, 1);
    ASSERT_NE(label, nullptr);
    expectBorderedPicture(label, Color3B(255, 255, 255), Color3B(255, 0, 0));
    EXPECT_EQ(label->getTexture(), nullptr) << "the sprite's own texture stays empty";
}

TEST_F(LabelTTFExTest, TheLabelIsTwoPointsLargerThanItsTextWithThePictureCentredBehindIt) {
    LabelTTFEx* label = LabelTTFEx::create("Hello", "Arial", 20);
    const Size text = LabelTTF::create("Hello", "Arial", 20)->getContentSize();
    ASSERT_GT(text.width, 10);
    EXPECT_EQ(label->getContentSize(), Size(text.width + 2, text.height + 2));
    RenderTexture* picture = label->getRenderTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), label);
    EXPECT_EQ(picture->getZOrder(), -1);
    EXPECT_EQ(picture->getContentSize(),
              Size(static_cast<float>(static_cast<int>(text.width + 2)), static_cast<float>(static_cast<int>(text.height + 2))));
    EXPECT_EQ(picture->getPosition(), Point((text.width + 2) * 0.5f, (text.height + 2) * 0.5f));
    // An empty label is its empty text's size (nothing) plus 2.
    EXPECT_EQ(LabelTTFEx::create()->getContentSize(), Size(2, 2));
}

TEST_F(LabelTTFExTest, ANewBorderColourShowsOnlyWhenALabelIsRedrawnEvenWithTheSameText) {
    LabelTTFEx* old = LabelTTFEx::create("OLD", "Arial", 24, kBox, 1);
    LabelTTFEx::setBorderColor(Color3B(0, 255, 0));
    LabelTTFEx* fresh = LabelTTFEx::create("NEW", "Arial", 24, kBox, 1);
    expectBorderedPicture(fresh, Color3B(255, 255, 255), Color3B(0, 255, 0));
    expectBorderedPicture(old, Color3B(255, 255, 255), Color3B(0, 0, 0));
    old->setString("OLD");
    expectBorderedPicture(old, Color3B(255, 255, 255), Color3B(0, 255, 0));
    old->setString("NEWER");
    expectBorderedPicture(old, Color3B(255, 255, 255), Color3B(0, 255, 0));
}

TEST_F(LabelTTFExTest, TheMiddlePassTakesTheDisplayedColour) {
    LabelTTFEx::setBorderColor(Color3B(255, 0, 0));
    LabelTTFEx* label = LabelTTFEx::create("MW", "Arial", 24, kBox, 1);
    label->setColor(Color3B(0, 0, 255));
    expectBorderedPicture(label, Color3B(0, 0, 255), Color3B(255, 0, 0));
    // Under a parent that cascades its colour the label is tinted as any node.
    Node* parent = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(0, 255, 255));
    parent->addChild(label);
    label->setColor(Color3B(255, 255, 0));
    expectBorderedPicture(label, Color3B(0, 255, 0), Color3B(255, 0, 0));
}

TEST_F(LabelTTFExTest, FontAndLayoutChangesRedrawTheBorderedPicture) {
    LabelTTFEx::setBorderColor(Color3B(255, 0, 0));
    LabelTTFEx* label = LabelTTFEx::create("HIH", "Arial", 12);
    const Size small = label->getContentSize();
    label->setFontSize(30);
    EXPECT_GT(label->getContentSize().height, small.height * 2);
    EXPECT_EQ(label->getRenderTexture()->getContentSize().height, static_cast<int>(label->getContentSize().height));
    EXPECT_EQ(label->getTexture(), nullptr) << "no plain copy of the text over the picture";
    label->setDimensions(Size(120, 50));
    SCOPED_TRACE("in a box");
    expectBorderedPicture(label, Color3B(255, 255, 255), Color3B(255, 0, 0));
    EXPECT_EQ(label->getContentSize(), Size(122, 52));
    label->setHorizontalAlignment(2);
    label->setVerticalAlignment(1);
    SCOPED_TRACE("in a box, right and middle");
    expectBorderedPicture(label, Color3B(255, 255, 255), Color3B(255, 0, 0));
}

TEST_F(LabelTTFExTest, ALabelInTheSceneShowsItsPictureOnTheScreen) {
    LabelTTFEx::setBorderColor(Color3B(255, 0, 0));
    Scene* scene = Scene::create();
    LabelTTFEx* label = LabelTTFEx::create("MMM", "Arial", 40, Size(120, 60), 1);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(100, 100);
    scene->addChild(label);
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    const Raster picture = read(label->getRenderTexture());
    // The design is the 320x240 frame itself: design point (x, y) is screen pixel (x, 239 - y).
    Raster screen;
    ASSERT_TRUE(GLView::sharedOpenGLView()->readScreenPixels(screen.rgba, screen.width, screen.height));
    int white = 0, red = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const enginetest::Pixel expected = picture.at(x, y);
            const enginetest::Pixel shown = screen.at(100 + x, 239 - (100 + picture.height - 1 - y));
            if (expected.a != 255) continue;
            EXPECT_THAT(shown, enginetest::IsColor(expected.r, expected.g, expected.b, 2)) << x << "," << y;
            if (expected.r > 200 && expected.g > 200) ++white;
            if (expected.r > 200 && expected.g < 50) ++red;
        }
    }
    EXPECT_GT(white, 10);
    EXPECT_GT(red, 10);
}

TEST_F(LabelTTFExTest, FactoriesAndInitsStoreTheirSettings) {
    LabelTTFEx* empty = LabelTTFEx::create();
    EXPECT_STREQ(empty->getString(), "");
    EXPECT_STREQ(empty->getFontName(), "Helvetica");
    EXPECT_EQ(empty->getFontSize(), 12);
    EXPECT_EQ(empty->getHorizontalAlignment(), 0);
    EXPECT_EQ(empty->description(), "LabelTTFEx: font Helvetica, size 12.0");
    EXPECT_EQ(LabelTTFEx::create("a", "Arial", 10)->getHorizontalAlignment(), 1);
    auto* bare = new LabelTTFEx();
    EXPECT_EQ(bare->getHorizontalAlignment(), 1);
    EXPECT_TRUE(bare->initWithString("a", "Arial", 10));
    EXPECT_EQ(bare->getHorizontalAlignment(), 0);
    bare->release();
    LabelTTFEx* boxed = LabelTTFEx::labelWithString("a", Size(50, 20), 2, 1, "Arial", 9.5f);
    EXPECT_EQ(boxed->getDimensions(), Size(50, 20));
    EXPECT_EQ(boxed->getHorizontalAlignment(), 2);
    EXPECT_EQ(boxed->getVerticalAlignment(), 1);
    EXPECT_EQ(boxed->getFontSize(), 9.5f);
    EXPECT_EQ(boxed->description(), "LabelTTFEx: font Arial, size 9.5");
}

} // namespace
