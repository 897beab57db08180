/*
 * Checks how a frame in screen pixels maps onto a design in points, for drawing and for touches. A
 * test first calls frame() to set the frame, design size and policy on the shared GLView, then
 * reads the view's scale and rectangles, looks at drawn pixels, or feeds touch reports into the
 * view. Screen y runs down from the top while design y runs up from the bottom, so the conversions
 * flip it.
 */
#include "GLTestSupport.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ContentScale.h"
#include "engine/render/Touch.h"
#include "engine/render/TouchSink.h"

#include <string>

using namespace engine;
using enginetest::GLTest;
using enginetest::IsColor;

namespace {

class ViewTest : public GLTest {
protected:
    void TearDown() override {
        // The content scale factor is global and the parameterised cases change it, so it goes
        // back to 1 for whichever test runs next.
        setContentScaleFactor(1);
        GLTest::TearDown();
    }
};

// Frames and the design sizes the game host computes for them (height 640 / scale factor, width
// by the frame's aspect, truncated).
struct DesignCase {
    float frameWidth, frameHeight;
    // For an 800x480 frame at scale 1, 640 * 800 / 480 = 1066.67 is cut to 1066. For 1280x720 at
    // scale 2 the height is 320, and 568.9 is cut to 568.
    float designWidth, designHeight;
    float contentScale;
};

class DesignResolutionTest : public ViewTest, public ::testing::WithParamInterface<DesignCase> {};

TEST_P(DesignResolutionTest, PolicyOneFillsTheFrameWithTheDesignCentred) {
    const DesignCase& c = GetParam();
    setContentScaleFactor(c.contentScale);
    frame(c.frameWidth, c.frameHeight, c.designWidth, c.designHeight, kResolutionNoBorder);
    GLView* view = GLView::sharedOpenGLView();
    // Covering the frame takes the larger of the two ratios. For 1280x720 with 1137x640 they are
    // 1.1258 and 1.125: truncating the design width makes the horizontal one win, and about half a
    // pixel of height falls outside the frame.
    const float larger = std::max(c.frameWidth / c.designWidth, c.frameHeight / c.designHeight);
    EXPECT_FLOAT_EQ(view->getScaleX(), larger);
    EXPECT_FLOAT_EQ(view->getScaleY(), larger);
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(c.designWidth, c.designHeight));
    // No border: the design rectangle covers the frame, centred on it.
    const Rect viewPort = view->getViewPortRect();
    // The 0.01 allows for float rounding in scale times design size.
    EXPECT_GE(viewPort.size.width, c.frameWidth - 0.01f);
    EXPECT_GE(viewPort.size.height, c.frameHeight - 0.01f);
    EXPECT_NEAR(viewPort.origin.x + viewPort.size.width / 2, c.frameWidth / 2, 0.01);
    EXPECT_NEAR(viewPort.origin.y + viewPort.size.height / 2, c.frameHeight / 2, 0.01);

    // On screen: a layer over the whole design reaches every corner of the frame, and a sprite
    // at the design's centre sits at the frame's centre.
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    // The marker is small, so the frame's corners still show the layer while its centre shows the
    // marker.
    Sprite* marker = Sprite::create(writePng("marker.png", 4, 4, 255, 0, 0));
    marker->setPosition(c.designWidth / 2, c.designHeight / 2);
    scene->addChild(marker);
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    const int w = static_cast<int>(c.frameWidth), h = static_cast<int>(c.frameHeight);
    for (auto corner : {std::make_pair(0, 0), std::make_pair(w - 1, 0), std::make_pair(0, h - 1), std::make_pair(w - 1, h - 1)})
        EXPECT_THAT(pixelAt(corner.first, corner.second), IsColor(0, 0, 255, 0)) << corner.first << "," << corner.second;
    EXPECT_THAT(pixelAt(w / 2, h / 2), IsColor(255, 0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(GameFrames, DesignResolutionTest,
                         ::testing::Values(DesignCase{1280, 720, 1137, 640, 1}, DesignCase{1920, 1080, 1137, 640, 1},
                                           DesignCase{800, 480, 1066, 640, 1}, DesignCase{1280, 720, 568, 320, 2}),
                         [](const auto& info) {
                             const DesignCase& c = info.param;
                             // Test names may hold only letters, digits and underscores, so the
                             // floats are cut to whole numbers, as in
                             // Frame1280x720Design568x320Scale2. The design and scale parts keep
                             // the two 1280x720 cases from clashing.
                             auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
                             return "Frame" + n(c.frameWidth) + "x" + n(c.frameHeight) + "Design" + n(c.designWidth) + "x" +
                                    n(c.designHeight) + "Scale" + n(c.contentScale);
                         });

TEST_F(ViewTest, RefusedDesignResolutionsChangeNothing) {
    frame(640, 480, 320, 240, kResolutionNoBorder);
    GLView* view = GLView::sharedOpenGLView();
    // A zero width and an unknown policy are each refused, so the 320x240 design and its scale of
    // 640 / 320 = 2 must still stand.
    view->setDesignResolutionSize(0, 240, kResolutionNoBorder);
    view->setDesignResolutionSize(320, 240, kResolutionUnknown);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(320, 240));
    EXPECT_FLOAT_EQ(view->getScaleX(), 2);
    // Show-all keeps the whole design in view, with borders.
    view->setDesignResolutionSize(320, 320, kResolutionShowAll);
    // Show-all takes the smaller ratio: 640 / 320 = 2 against 480 / 320 = 1.5. The design then
    // fills 480x480 pixels, leaving (640 - 480) / 2 = 80 at each side.
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.5f);
    EXPECT_EQ(view->getViewPortRect(), Rect(80, 0, 480, 480));
}

TEST_F(ViewTest, ScreenPixelsBecomeDesignPoints) {
    frame(1280, 720, 1137, 640, kResolutionNoBorder);
    GLView* view = GLView::sharedOpenGLView();
    const Point centre = view->screenToDesign(640, 360);
    EXPECT_NEAR(centre.x, 568.5, 1e-3);
    EXPECT_NEAR(centre.y, 320, 1e-3);
    // The screen's corners are the corners of the visible part of the design.
    const Point origin = view->getVisibleOrigin();
    const Size visible = view->getVisibleSize();
    // Screen y = 720 is the bottom edge, so this point must match the visible origin, and y = 0
    // the visible top.
    const Point bottomLeft = view->screenToDesign(0, 720);
    const Point topRight = view->screenToDesign(1280, 0);
    EXPECT_NEAR(bottomLeft.x, origin.x, 1e-3);
    EXPECT_NEAR(bottomLeft.y, origin.y, 1e-3);
    EXPECT_NEAR(topRight.x, origin.x + visible.width, 1e-3);
    EXPECT_NEAR(topRight.y, origin.y + visible.height, 1e-3);
}

TEST_F(ViewTest, ATapInScreenPixelsReachesTheMenuItemUnderIt) {
    frame(1280, 720, 1137, 640, kResolutionNoBorder);
    Scene* scene = Scene::create();
    int taps = 0;
    MenuItem* item = MenuItem::create(nullptr, nullptr);
    // The item is created without any pictures, so its size has to be set for a touch to hit it.
    item->setContentSize(Size(100, 100));
    item->setPosition(900, 500); // design points
    item->setCallback([&](Ref*) { ++taps; });
    Menu* menu = Menu::create({item});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    GLView* view = GLView::sharedOpenGLView();
    // Design (900, 500) on the screen: x from the left, y from the top.
    const float sx = view->getViewPortRect().origin.x + 900 * view->getScaleX();
    const float sy = 720 - (view->getViewPortRect().origin.y + 500 * view->getScaleY());
    const int id = 7;
    view->handleTouchesBegin(1, &id, &sx, &sy);
    view->handleTouchesEnd(1, &id, &sx, &sy);
    EXPECT_EQ(taps, 1);
    // A tap beside it does nothing.
    const float off = sx + 200;
    view->handleTouchesBegin(1, &id, &off, &sy);
    view->handleTouchesEnd(1, &id, &off, &sy);
    EXPECT_EQ(taps, 1);
}

TEST_F(ViewTest, TouchReportsKeepTrackOfEachFinger) {
    // Logs one entry per call with the number of touches in it, so a missing, extra or split
    // report shows up in the log. The delta is copied out during the call, while the touch is at
    // hand.
    struct Sink : TouchSink {
        void touchesBegan(const std::vector<Touch*>& t) override { log.push_back("began " + std::to_string(t.size())); }
        void touchesMoved(const std::vector<Touch*>& t) override {
            log.push_back("moved " + std::to_string(t.size()));
            delta = t[0]->getDelta();
        }
        void touchesEnded(const std::vector<Touch*>& t) override { log.push_back("ended " + std::to_string(t.size())); }
        void touchesCancelled(const std::vector<Touch*>& t) override {
            log.push_back("cancelled " + std::to_string(t.size()));
        }
        std::vector<std::string> log;
        Point delta;
    } sink;
    frame(200, 100);
    GLView* view = GLView::sharedOpenGLView();
    view->setTouchSink(&sink);
    const int ids[2] = {1, 2};
    const float xs[2] = {10, 20}, ys[2] = {10, 20};
    view->handleTouchesBegin(2, ids, xs, ys);
    view->handleTouchesBegin(1, ids, xs, ys); // already down: ignored
    const float movedX[1] = {15};
    // Finger 1 goes from x = 10 to 15 with y unchanged, which gives the delta (5, 0) checked
    // below.
    view->handleTouchesMove(1, ids, movedX, ys);
    const int unknown = 9;
    view->handleTouchesEnd(1, &unknown, xs, ys); // never went down: ignored
    view->handleTouchesEnd(1, &ids[0], movedX, ys);
    // The offsets pass the second entry of each array, so this report is about finger 2, which is
    // still down.
    view->handleTouchesCancel(1, &ids[1], xs + 1, ys + 1);
    // The two ignored reports must not reach the sink even as empty calls, so exactly four entries
    // remain.
    EXPECT_EQ(sink.log, (std::vector<std::string>{"began 2", "moved 1", "ended 1", "cancelled 1"}));
    EXPECT_FLOAT_EQ(sink.delta.x, 5);
    EXPECT_FLOAT_EQ(sink.delta.y, 0);
    // `sink` is a local and the view is shared, so the view must be pointed back at the dispatcher
    // before this function returns.
    view->setTouchSink(Director::getInstance()->getTouchDispatcher());
}

} // namespace
