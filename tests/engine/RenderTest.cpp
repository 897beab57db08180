/*
 * Draws small scenes through the engine and compares what reaches the screen, a render texture or
 * a saved file with colours worked out by hand. A test usually starts an empty scene with
 * runScene, adds nodes to it, lets runFrames draw and then reads pixels or the draw call count.
 * Changes to a node show only after the next runFrames, so each new expectation about the screen
 * needs another frame. Design positions count from the bottom left of a 320x240 area, while image
 * data starts with the top row. The Director is shared state, which some tests change through its
 * depth test, notification node and statistics settings.
 */
#include "GLTestSupport.h"

#include "engine/actions/FadeIn.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace engine;
using enginetest::GLTest;
using enginetest::IsColor;
using enginetest::Pixel;

namespace {

class RenderTest : public GLTest {
protected:
    // The scene is still empty when it starts running. Tests add children afterwards, which works
    // because nothing is drawn until they call runFrames.
    Scene* runScene() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        return scene;
    }
};

TEST_F(RenderTest, ASpriteShowsItsImageWhereItStands) {
    Scene* scene = runScene();
    Sprite* sprite = Sprite::create(writePng("red.png", 8, 8, 255, 0, 0));
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(4); // 32x32 points around its position
    sprite->setPosition(100, 80);
    scene->addChild(sprite);
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(100, 80), IsColor(255, 0, 0, 0));
    // The scaled sprite reaches 16 points from its centre, so 14 is just inside the edge and 20 is
    // outside, where the black background shows.
    EXPECT_THAT(pixelAtDesign(100 + 14, 80 - 14), IsColor(255, 0, 0, 0));
    EXPECT_THAT(pixelAtDesign(100 + 20, 80), IsColor(0, 0, 0, 0));
    // Colour and opacity tint the texture.
    sprite->setColor(Color3B(0, 255, 255));
    sprite->setOpacity(128);
    runFrames(1);
    // Red times cyan is black, and black at half opacity over black stays black, so this shows
    // only the colour tint. The white sprite below shows the opacity as well: green 255 * 128 /
    // 255 = 128.
    EXPECT_THAT(pixelAtDesign(100, 80), IsColor(0, 0, 0, 1));
    Sprite* white = Sprite::create(writePng("white.png", 8, 8, 255, 255, 255));
    white->setPosition(200, 80);
    white->setColor(Color3B(0, 255, 0));
    white->setOpacity(128);
    scene->addChild(white);
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(200, 80), IsColor(0, 128, 0, 1));
}

TEST_F(RenderTest, AFlippedSpriteMirrorsItsImage) {
    Scene* scene = runScene();
    // Left half red, right half blue.
    std::vector<uint8_t> rgba(4 * 2 * 4);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &rgba[static_cast<std::size_t>((y * 4 + x) * 4)];
            p[0] = x < 2 ? 255 : 0, p[1] = 0, p[2] = x < 2 ? 0 : 255, p[3] = 255;
        }
    }
    writeRgbaPng("halves.png", rgba.data(), 4, 2);
    Sprite* sprite = Sprite::create("halves.png");
    sprite->setScale(10);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    runFrames(1);
    // The 4 pixels cover x from 80 to 120, 10 points each, so 85 is the middle of the leftmost
    // pixel. Smooth texture filtering would mix in no blue there, and the two equal rows make the
    // height harmless.
    EXPECT_THAT(pixelAtDesign(85, 100), IsColor(255, 0, 0, 0));
    sprite->setFlipX(true);
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(85, 100), IsColor(0, 0, 255, 0));
}

TEST_F(RenderTest, SpritesOfOneTextureShareADrawCall) {
    Scene* scene = runScene();
    const std::string red = writePng("red.png", 4, 4, 255, 0, 0);
    const std::string blue = writePng("blue.png", 4, 4, 0, 0, 255);
    for (int i = 0; i < 100; ++i) {
        Sprite* sprite = Sprite::create(red);
        sprite->setPosition(static_cast<float>(i * 3), static_cast<float>(i * 2));
        // Position and rotation differ from sprite to sprite, so the single draw call also shows
        // that a node's transform does not break a run.
        sprite->setRotation(static_cast<float>(i));
        scene->addChild(sprite);
    }
    runFrames(1);
    EXPECT_EQ(drawCallsOfLastFrame(), 1u);
    // Alternating textures break the runs.
    scene->removeAllChildren();
    // Neighbours in drawing order never have the same texture here, so each of the 10 sprites is a
    // run of its own.
    for (int i = 0; i < 10; ++i) scene->addChild(Sprite::create(i % 2 ? red : blue));
    runFrames(1);
    EXPECT_EQ(drawCallsOfLastFrame(), 10u);
    // A batch draws its sprites in one call whatever their order.
    scene->removeAllChildren();
    SpriteBatchNode* batch = SpriteBatchNode::create(red);
    scene->addChild(batch);
    // The z order falls from 50 to 1, so each new sprite belongs before those already added and
    // the batch can't rely on the order of adding.
    for (int i = 0; i < 50; ++i) batch->addChild(Sprite::create(red), 50 - i);
    batch->addChild(Sprite::create(blue)); // another texture is refused
    batch->addChild(Node::create());      // so is anything that is not a sprite
    EXPECT_EQ(batch->getChildrenCount(), 50u);
    EXPECT_EQ(dynamic_cast<Sprite*>(batch->getChildren()[0])->getBatchNode(), batch);
    runFrames(1);
    EXPECT_EQ(drawCallsOfLastFrame(), 1u);
}

TEST_F(RenderTest, AColourLayerFillsItsRectangleAndItsOpacityCascades) {
    Scene* scene = runScene();
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 100, 50);
    layer->setPosition(10, 20);
    scene->addChild(layer);
    LayerColor* inner = LayerColor::create(Color4B(255, 255, 255, 255), 20, 20);
    inner->setPosition(60, 10);
    layer->addChild(inner);
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(15, 25), IsColor(0, 0, 255, 0));
    // The inner layer's position is relative to its parent: 10 + 60 and 20 + 10 put its corner at
    // (70, 30), and it reaches to (90, 50). The outer layer ends at x = 110, so the next check at
    // 115 lies just beside it.
    EXPECT_THAT(pixelAtDesign(75, 35), IsColor(255, 255, 255, 0));
    EXPECT_THAT(pixelAtDesign(115, 25), IsColor(0, 0, 0, 0));
    // Only the outer layer's opacity is set. Without the cascade the inner one would stay plain
    // white. With it, white adds 128 to each channel and lets about half of the blue 128 below
    // through, 128 + 64, which gives roughly 191.
    layer->setOpacity(128);
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(15, 25), IsColor(0, 0, 128, 1));
    EXPECT_THAT(pixelAtDesign(75, 35), IsColor(128, 128, 191, 2)); // white at half over half blue
}

TEST_F(RenderTest, AFadeInIsHalfWayOnScreenAtHalfItsDuration) {
    Scene* scene = runScene();
    Sprite* logo = Sprite::create(writePng("logo.png", 16, 16, 255, 255, 255));
    logo->setPosition(160, 120);
    logo->setOpacity(0);
    logo->runAction(FadeIn::create(0.3f));
    scene->addChild(logo);
    // The first frame's time has to count. 9 frames of 1/60 s are half of 0.3 s and give 255 / 2,
    // about 127; if the action took the first frame as its zero point, 8 frames would give only
    // about 113.
    runFrames(9); // 0.15 s
    EXPECT_THAT(pixelAtDesign(160, 120), IsColor(127, 127, 127, 2));
    runFrames(9);
    EXPECT_THAT(pixelAtDesign(160, 120), IsColor(255, 255, 255, 0));
}

TEST_F(RenderTest, ARenderTextureSavesWhatWasDrawnAsAPng) {
    Scene* scene = runScene();
    LayerColor* layer = LayerColor::create(Color4B(0, 255, 0, 255), 40, 30);
    layer->setPosition(10, 10);
    scene->addChild(layer);
    runFrames(1);
    RenderTexture* texture = RenderTexture::create(320, 240);
    ASSERT_NE(texture, nullptr);
    // What is drawn between beginWithClear and end goes into the texture, so the scene is visited
    // by hand here instead of through runFrames.
    texture->beginWithClear(0, 0, 0, 1);
    scene->visit();
    texture->end();
    ASSERT_TRUE(texture->saveToFile("shot.png"));
    // An image made with new belongs to the test, which gives it up with release once the pixels
    // have been read.
    auto* image = new Image();
    ASSERT_TRUE(image->initWithImageFile(folder + "/shot.png"));
    EXPECT_EQ(image->getWidth(), 320);
    EXPECT_EQ(image->getHeight(), 240);
    auto pixel = [&](int x, int yFromTop) {
        const uint8_t* p = &image->getData()[static_cast<std::size_t>((yFromTop * 320 + x) * 4)];
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    // Row 239 - 20 = 219 from the top is 20 up from the bottom. The layer covers x 10 to 50 and y
    // 10 to 40, so an image saved upside down would be black here. The next two points lie right
    // of the layer and above it.
    EXPECT_THAT(pixel(20, 239 - 20), IsColor(0, 255, 0, 0)); // inside the layer
    EXPECT_THAT(pixel(60, 239 - 20), IsColor(0, 0, 0, 0));
    EXPECT_THAT(pixel(20, 239 - 45), IsColor(0, 0, 0, 0));
    image->release();
    EXPECT_FALSE(texture->saveToFile(""));
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTest, TheScreenIsSavedAsAPngOfWhatItShows) {
    Scene* scene = runScene();
    LayerColor* layer = LayerColor::create(Color4B(255, 128, 0, 255), 320, 120);
    scene->addChild(layer); // the lower half
    runFrames(1);
    const std::string path = folder + "/screen.png";
    ASSERT_TRUE(GLView::sharedOpenGLView()->saveScreenToPNG(path));
    auto* image = new Image();
    ASSERT_TRUE(image->initWithImageFile(path));
    // The saved image starts with the top row, so row 230 is near the bottom, inside the layer,
    // and row 10 is in the empty upper half.
    const uint8_t* bottom = &image->getData()[static_cast<std::size_t>((230 * 320 + 5) * 4)];
    const uint8_t* top = &image->getData()[static_cast<std::size_t>((10 * 320 + 5) * 4)];
    EXPECT_EQ(bottom[0], 255);
    EXPECT_EQ(bottom[1], 128);
    EXPECT_EQ(top[0], 0);
    image->release();
}

TEST_F(RenderTest, TheScreenIsReadBottomRowFirstIntoTheCallersMemoryOnlyWhenItFits) {
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(255, 128, 0, 255), 320, 120)); // the lower half
    runFrames(1);
    GLView* view = GLView::sharedOpenGLView();
    std::vector<uint8_t> topDown;
    int width = 0, height = 0;
    ASSERT_TRUE(view->readScreenPixels(topDown, width, height));
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(topDown.size());
    // The caller's buffer must have exactly the size of the screen's pixels, which is taken from
    // the first reading.
    ASSERT_TRUE(view->readScreenBottomUp(bottomUp.data(), bottomUp.size()));
    EXPECT_EQ(bottomUp[0], 255) << "the first row is the screen's bottom";
    EXPECT_EQ(bottomUp[1], 128);
    EXPECT_EQ(bottomUp[bottomUp.size() - row], 0) << "the last row is its top";
    // Both readings show the same frame with the rows in opposite order: in a picture 240 rows
    // high, row 0 of one is row 239 of the other.
    for (int y = 0; y < height; ++y)
        ASSERT_TRUE(std::equal(&bottomUp[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(y) * row] + row,
                               &topDown[static_cast<std::size_t>(height - 1 - y) * row]))
            << "row " << y;

    // A buffer of any other size is left as it is.
    std::vector<uint8_t> shorter(bottomUp.size() - 4, 7), longer(bottomUp.size() + 4, 7);
    EXPECT_FALSE(view->readScreenBottomUp(shorter.data(), shorter.size()));
    EXPECT_FALSE(view->readScreenBottomUp(longer.data(), longer.size()));
    EXPECT_EQ(std::count(shorter.begin(), shorter.end(), 7), static_cast<std::ptrdiff_t>(shorter.size()));
    EXPECT_EQ(std::count(longer.begin(), longer.end(), 7), static_cast<std::ptrdiff_t>(longer.size()));
}

TEST_F(RenderTest, PrimitivesDrawInTheNodesSpace) {
    struct Outline : Node {
        void draw() override {
            primitives::setDrawColor4B(255, 255, 0, 255);
            // Edges on pixel centres, so each lands on one column whatever the rasteriser's rule.
            primitives::drawRect(Point(0.5f, 0.5f), Point(50.5f, 50.5f));
            const Point square[4] = {Point(60, 0), Point(70, 0), Point(70, 10), Point(60, 10)};
            // The polygon brings its own colour and must leave the draw colour alone: the point
            // drawn after it is expected in the yellow set at the top.
            primitives::drawSolidPoly(square, 4, Color4F(1, 0, 1, 1));
            primitives::setPointSize(4);
            primitives::drawPoint(Point(100, 5));
        }
    };
    Scene* scene = runScene();
    auto* node = new Outline();
    node->autorelease();
    node->setPosition(20, 20);
    scene->addChild(node);
    runFrames(1);
    // One call each for the rectangle, the polygon and the point.
    EXPECT_EQ(drawCallsOfLastFrame(), 3u);
    EXPECT_THAT(pixelAtDesign(20.5f, 45), IsColor(255, 255, 0, 0)); // the rectangle's left edge
    EXPECT_THAT(pixelAtDesign(45, 45), IsColor(0, 0, 0, 0));        // its inside stays empty
    // The node stands at (20, 20), which is added to whatever it draws: the square from 60 to 70
    // lands on x 80 to 90, and the point at (100, 5) on (120, 25).
    EXPECT_THAT(pixelAtDesign(85, 25), IsColor(255, 0, 255, 0));
    EXPECT_THAT(pixelAtDesign(120, 25), IsColor(255, 255, 0, 0));
}

TEST_F(RenderTest, TheAlphaTestProgramDiscardsFragmentsAtOrBelowTheThreshold) {
    Scene* scene = runScene();
    GLProgram* alphaTest = ShaderCache::sharedShaderCache()->programForKey(ShaderCache::kPositionTextureColorAlphaTest);
    ASSERT_NE(alphaTest, nullptr);
    // OpenGL gives -1 for a uniform the program does not have, so this shows that the threshold
    // exists in the linked shader.
    ASSERT_GE(alphaTest->getUniformLocation(GLProgram::kUniformNameAlphaThreshold), 0);
    Sprite* faint = Sprite::create(writePng("faint.png", 8, 8, 255, 255, 255, 100));
    Sprite* solid = Sprite::create(writePng("solid.png", 8, 8, 255, 255, 255, 200));
    faint->setPosition(50, 50);
    solid->setPosition(150, 50);
    faint->setShaderProgram(alphaTest);
    solid->setShaderProgram(alphaTest);
    scene->addChild(faint);
    scene->addChild(solid);
    runFrames(1);
    // Alpha 100 must be discarded altogether; plain blending would leave a grey of 100. Alpha 200
    // passes and is blended over black, which gives 200. The test sets no threshold itself, so it
    // relies on one from 100/255 up to below 200/255.
    EXPECT_THAT(pixelAtDesign(50, 50), IsColor(0, 0, 0, 0));
    EXPECT_THAT(pixelAtDesign(150, 50), IsColor(200, 200, 200, 2));
}

TEST_F(RenderTest, VertexZDecidesWhatShowsWithTheDepthTest) {
    Scene* scene = runScene();
    Director::getInstance()->setDepthTest(true);
    Sprite* nearer = Sprite::create(writePng("red.png", 8, 8, 255, 0, 0));
    Sprite* farther = Sprite::create(writePng("blue.png", 8, 8, 0, 0, 255));
    nearer->setPosition(100, 100);
    farther->setPosition(100, 100);
    nearer->setVertexZ(10);
    scene->addChild(nearer);
    scene->addChild(farther); // drawn later, but behind
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(100, 100), IsColor(255, 0, 0, 0));
    // Without the depth test the drawing order decides again, so the blue sprite added last covers
    // the red one although its vertex z is lower.
    Director::getInstance()->setDepthTest(false);
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(100, 100), IsColor(0, 0, 255, 0));
}

TEST_F(RenderTest, TheNotificationNodeDrawsOverWhateverSceneRuns) {
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    LayerColor* overlay = LayerColor::create(Color4B(0, 255, 0, 255), 20, 20);
    Director::getInstance()->setNotificationNode(overlay);
    // The overlay is not a child of the scene, so the test enters it by hand.
    overlay->onEnter();
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(10, 10), IsColor(0, 255, 0, 0));
    EXPECT_THAT(pixelAtDesign(50, 50), IsColor(255, 0, 0, 0));
    Director::getInstance()->replaceScene(Scene::create());
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(10, 10), IsColor(0, 255, 0, 0));
    // Black here shows that the red scene is really gone, so the green corner is the overlay drawn
    // over the new, empty scene.
    EXPECT_THAT(pixelAtDesign(50, 50), IsColor(0, 0, 0, 0));
}

TEST_F(RenderTest, TheStatisticsOverlayShowsInTheCorner) {
    runScene();
    Director::getInstance()->setDisplayStats(true);
    runFrames(2);
    bool lit = false;
    // The exact place of the glyphs is left open, so one bright pixel in this area is enough. The
    // scene is empty, so only the overlay can light it.
    for (int x = 4; x < 60 && !lit; ++x) {
        for (int y = 200; y < 236 && !lit; ++y) lit = pixelAt(x, y).r > 128;
    }
    EXPECT_TRUE(lit);
}

} // namespace
