/*
 * Checks how the batch manager ties batches to layers and images, and how batches and contour
 * sprites look on screen. The first tests follow the bookkeeping through return values, parents
 * and child counts without running frames of their own. The later ones put sprites or outlines on
 * the layer, run a frame and compare pixels read back. The fixture has the hero atlas loaded and
 * "main" as the current layer before each test starts.
 */
#include "ArmatureTestSupport.h"

#include "armature/datas/ContourData.h"
#include "armature/display/BatchNode.h"
#include "armature/display/BatchNodeManager.h"
#include "armature/display/ContourSprite.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ShaderCache.h"

#include <initializer_list>

using namespace Kelvra::KvArmature;
using namespace armature_test;

namespace {

// Batches of the hero atlas on the registered layer "main".
class BatchNodeTest : public ArmatureGLTest {
protected:
    // The hero files are loaded once the base set-up has given the manager a layer. `manager` is a
    // plain pointer and must not be used after purgeBatchNodeManager.
    void SetUp() override {
        ArmatureGLTest::SetUp();
        loadHero();
        manager = BatchNodeManager::sharedBatchNodeManager();
    }
    // Scale 2 makes a 16x16 frame cover 32x32 points: centred on (100, 100) it reaches from 84 to
    // 116, so samples at 90 and 110 fall well inside its left and right halves.
    engine::Sprite* sprite(const char* frame, float x, float y, float vertexZ) {
        engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(x, y);
        s->setVertexZ(vertexZ);
        s->setScale(2);
        return s;
    }
    // True when a pixel within one of (x, y) has the colour (lines fall on either side of a row).
    static bool colourNear(float x, float y, const Pixel& colour) {
        // Tries up to nine points. Those off the screen come back as -1 and match no colour.
        for (float dx : {-1.0f, 0.0f, 1.0f})
            for (float dy : {-1.0f, 0.0f, 1.0f})
                if (pixelAt(x + dx, y + dy) == colour) return true;
        return false;
    }

    BatchNodeManager* manager = nullptr;
};

// Registering a layer makes it current and gives it its own batch dictionary, whereas selecting
// one changes the layer and leaves the dictionary alone. That is why "main" is current below and
// yet gains no child when the batch is asked for.
TEST_F(BatchNodeTest, SelectingALayerKeepsTheBatchDictionaryInUse) {
    engine::Layer* second = engine::Layer::create();
    scene->addChild(second);
    ASSERT_TRUE(manager->initWithLayer(second, "second"));
    EXPECT_EQ(manager->getCurrentLayer(), second);
    BatchNode* batch = manager->getBatchNode(kHeroImage);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getParent(), second);

    ASSERT_TRUE(manager->selectLayer("main"));
    EXPECT_EQ(manager->getCurrentLayer(), layer);
    EXPECT_EQ(manager->getCurrentLayerName(), "main");
    EXPECT_EQ(manager->getBatchNode(kHeroImage), batch); // still the dictionary of "second"
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // An unknown name is refused without moving the current layer, which is still "main" further
    // down.
    EXPECT_FALSE(manager->selectLayer("nowhere"));

    // Another layer under a registered name is refused; the current layer stays.
    EXPECT_FALSE(manager->initWithLayer(engine::Layer::create(), "second"));
    EXPECT_EQ(manager->getCurrentLayer(), layer);
    EXPECT_TRUE(manager->initWithLayer(layer, "any name")); // the current layer itself
}

// A batch is looked up by image path and added to the current layer on first request, so the
// layer's child count shows whether a request made a new one.
TEST_F(BatchNodeTest, ABatchIsMadeOncePerImageAndAnImageThatDoesNotLoadMakesNone) {
    BatchNode* batch = manager->getBatchNode(kHeroImage);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(manager->getBatchNode(kHeroImage), batch);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(batch->getRenderType(), BATCHNODE_DEFAULT);
    EXPECT_EQ(manager->getBatchNode("hero/missing.png"), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 1u);

    manager->setBatchNodeZOrder(kHeroImage, 7);
    EXPECT_EQ(batch->getZOrder(), 7);
    manager->removeBatchNodes("hero/other.png"); // no such batch
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    manager->removeBatchNodes(kHeroImage);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Only the addresses are compared; the removed batch is not used again.
    EXPECT_NE(manager->getBatchNode(kHeroImage), batch); // made afresh
}

// The batch belongs to "second" while "third" is current, so removing "second" must empty that
// layer without touching the current one.
TEST_F(BatchNodeTest, RemovingALayerTakesItsBatchesAndMakesTheLastRemainingOneCurrent) {
    engine::Layer* second = engine::Layer::create();
    engine::Layer* third = engine::Layer::create();
    ASSERT_TRUE(manager->initWithLayer(second, "second"));
    manager->getBatchNode(kHeroImage);
    ASSERT_TRUE(manager->initWithLayer(third, "third"));
    manager->removeLayer("second");
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(manager->getCurrentLayer(), third);
    manager->removeLayer("main");
    manager->removeLayer("third");
    EXPECT_EQ(manager->getCurrentLayer(), nullptr);
    // The name outlives its layer: it still reads "third" although the current layer is null. Test
    // the layer, not the name, to find out whether one is registered.
    EXPECT_EQ(manager->getCurrentLayerName(), "third");
    EXPECT_EQ(manager->getBatchNode(kHeroImage), nullptr); // no layer to put it on
    EXPECT_TRUE(logged("no layer is registered for the batch hero/hero.png"));
}

TEST_F(BatchNodeTest, PurgingTheManagerEmptiesEveryRegisteredLayer) {
    manager->getBatchNode(kHeroImage);
    // A sprite the manager did not make: the purge clears all children of the layer, not just the
    // batches.
    layer->addChild(engine::Sprite::create());
    BatchNodeManager::purgeBatchNodeManager();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // The manager is fetched anew because the purge ended the one held in `manager`.
    EXPECT_EQ(BatchNodeManager::sharedBatchNodeManager()->getCurrentLayer(), nullptr);
}

TEST_F(BatchNodeTest, TheRenderTypeChoosesTheProgram) {
    BatchNode* batch = manager->getBatchNode(kHeroImage);
    engine::ShaderCache* shaders = engine::ShaderCache::sharedShaderCache();
    batch->setRenderType(BATCHNODE_VERTEXZ);
    EXPECT_EQ(batch->getShaderProgram(), shaders->programForKey(engine::ShaderCache::kPositionTextureColorAlphaTest));
    // Zero is stored as given and selects the program without the alpha test.
    batch->setRenderType(0);
    EXPECT_EQ(batch->getRenderType(), 0);
    EXPECT_EQ(batch->getShaderProgram(), shaders->programForKey(engine::ShaderCache::kPositionTextureColor));
}

TEST_F(BatchNodeTest, AVertexZBatchDrawsByDepthAndTransparentTexelsHideNothing) {
    BatchNode* batch = manager->getBatchNode(kHeroImage);
    // The cyan cutout (left half transparent) comes first but lies in front; red comes after.
    batch->addChild(sprite("cutout.png", 100, 100, 200), 0);
    // The child order (0, then 1) and the depth (200, then 0) disagree on purpose, so the two
    // render types give different pictures of the same sprites.
    batch->addChild(sprite("body.png", 100, 100, 0), 1);
    runFrames(1);
    EXPECT_EQ(pixelAt(110, 100), kRed) << "a plain batch draws in order";
    EXPECT_EQ(pixelAt(90, 100), kRed);

    batch->setRenderType(BATCHNODE_VERTEXZ);
    runFrames(1);
    EXPECT_EQ(pixelAt(110, 100), kCyan) << "the nearer sprite wins";
    // At x 90 the cutout's alpha is 0. The alpha test drops such texels before they write depth;
    // otherwise the nearer sprite would hide the red one there.
    EXPECT_EQ(pixelAt(90, 100), kRed) << "its transparent half shows what lies behind";
    EXPECT_EQ(drawCalls(), 1u);
}

// The veil's alpha is 191 / 255, about 0.749: a threshold of 0.9 drops it and 0.5 lets it through.
// The setter is static, and the existing batch follows the new value at the next frame without its
// render type being set again.
TEST_F(BatchNodeTest, TheAlphaTestThresholdIsASetting) {
    BatchNode* batch = manager->getBatchNode(kHeroImage);
    batch->setRenderType(BATCHNODE_VERTEXZ);
    batch->addChild(sprite("veil.png", 100, 100, 0)); // alpha 0.75
    runFrames(1);
    const Pixel veiled = pixelAt(100, 100);
    // Red over black at this alpha comes to about 191, so 150 leaves room for rounding.
    EXPECT_GT(veiled.r, 150);
    EXPECT_EQ(veiled.g, 0);
    BatchNodeManager::setBatchNodeAlphaTestValue(0.9f);
    runFrames(1);
    EXPECT_EQ(pixelAt(100, 100), kBlack);
    BatchNodeManager::setBatchNodeAlphaTestValue(0.5f);
    runFrames(1);
    EXPECT_EQ(pixelAt(100, 100), veiled);
}

TEST_F(BatchNodeTest, AContourSpriteDrawsEachPolygonAsAClosedOutline) {
    ContourData* square = ContourData::create();
    // The first corner is not repeated at the end; the sprite closes the outline itself.
    for (engine::Point p : {engine::Point(0, 0), engine::Point(40, 0), engine::Point(40, 40), engine::Point(0, 40)})
        square->addVertex(p);
    ContourSprite* contour = ContourSprite::create();
    contour->addContourData(square);
    contour->setPosition(100, 60);
    contour->setDrawLineWidth(1);
    contour->setDrawLineColor(0, 255, 0, 255);
    layer->addChild(contour);
    runFrames(1);
    // Each line costs one draw call, and nothing else is drawn because this test asks for no
    // batch.
    EXPECT_EQ(drawCalls(), 4u); // four lines, the last from (0, 40) back to (0, 0)
    EXPECT_TRUE(colourNear(120, 60, kGreen));
    EXPECT_TRUE(colourNear(140, 80, kGreen));
    EXPECT_TRUE(colourNear(120, 100, kGreen));
    // At (100, 60) the square reaches to (140, 100), and each sample is the middle of one side.
    // This one lies on the closing line.
    EXPECT_TRUE(colourNear(100, 80, kGreen));
    // The centre stays black, since the polygon is outlined and not filled.
    EXPECT_EQ(pixelAt(120, 80), kBlack);

    // The sprite stays on the layer; the switch alone brings the draw calls down to none.
    contour->setDrawContour(false);
    runFrames(1);
    EXPECT_EQ(drawCalls(), 0u);
    EXPECT_FALSE(colourNear(100, 80, kGreen));
}

} // namespace
