// A boot script from a packed package builds a title scene (a colour layer, a sprite, an image
// menu and a label) that the director draws: the pixels are read back from the GL view, and a
// tap on the menu reaches the script.
#include "EngineScriptFixture.h"
#include "PackedPackage.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Touch.h"

#include <vector>

namespace {

// The channels are ints and not bytes so that -1 can mark a failed read, a value no real pixel
// equals.
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const Pixel& p) { return os << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")"; }

class TitleSceneTest : public EngineScriptFixture {
protected:
    void SetUp() override {
        // The base set-up goes first because `director`, used below, comes from it. Frame and
        // design size are both 320 by 240, so one design unit is one pixel and the points in the
        // test need no scaling.
        EngineScriptFixture::SetUp();
        engine::GLView* view = engine::GLView::sharedOpenGLView();
        view->setFrameSize(320, 240);
        view->setDesignResolutionSize(320, 240, engine::kResolutionNoBorder);
        director->setOpenGLView(view);
    }
    void addPng(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> rgba(32 * 32 * 4);
        // One solid, fully opaque colour, so a pixel read anywhere inside the drawn image shows
        // exactly that colour with nothing blended in.
        for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = r, rgba[i + 1] = g, rgba[i + 2] = b, rgba[i + 3] = 255;
        const std::string path = package.source().at(name);
        package.source().write(name, "");
        ASSERT_TRUE(engine::Image::saveRGBAToPNG(path, rgba.data(), 32, 32, true));
    }
    // The pixel at a design point (origin bottom left; the design equals the frame here).
    static Pixel pixelAt(int x, int y) {
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        if (!engine::GLView::sharedOpenGLView()->readScreenPixels(rgba, width, height)) return {-1, -1, -1};
        // The rows in the buffer start at the top while y counts from the bottom, so y is flipped.
        // For pixelAt(10, 200) the row is 240 - 1 - 200 = 39 and the byte offset is (39 * 320 +
        // 10) * 4 = 49960.
        const uint8_t* p = &rgba[(std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Begins and ends the touch at the same point. The reference that `new` gave is released only
    // after both dispatches have used the touch.
    void tap(float x, float y) {
        auto* touch = new engine::Touch(1);
        touch->setTouchInfo(engine::Point(x, y));
        director->getTouchDispatcher()->touchesBegan({touch});
        director->getTouchDispatcher()->touchesEnded({touch});
        touch->release();
    }

    vorlap_test::PackedPackage package;
};

// With a window of 320 by 240 the script puts the sprite at (80, 120), the menu item at (240, 120)
// and the label at (160, 20). The menu itself sits at (0, 0), so its item's position can be read
// as a scene position.
TEST_F(TitleSceneTest, BootScriptDrawsItsTitleSceneAndHearsATap) {
    // The images must be in the package's source folder before pack() runs.
    addPng("res/green.png", 0, 255, 0);
    addPng("res/blue.png", 0, 0, 255);
    package.add("js_c/boot-jsb.plist", R"(
        require('js_c/title.js');
        engine.Director.getInstance().runWithScene(makeTitleScene());
        engine.log('boot: title scene started');
    )");
    package.add("js_c/title.js", R"(
        function makeTitleScene() {
            var size = engine.Director.getInstance().getWinSize();
            var scene = engine.Scene.create();
            var layer = engine.LayerColor.create({r: 255, g: 0, b: 0, a: 255});
            scene.addChild(layer);
            var logo = engine.Sprite.create('res/green.png');
            logo.setPosition(size.width / 4, size.height / 2);
            layer.addChild(logo);
            var play = engine.MenuItemImage.create('res/blue.png', 'res/blue.png', function () {
                engine.log('title: play tapped');
            });
            play.setPosition(size.width * 3 / 4, size.height / 2);
            var menu = engine.Menu.create(play);
            menu.setPosition(0, 0);
            layer.addChild(menu);
            var label = engine.LabelTTF.create('Vorlap', 'Arial', 20);
            label.setPosition(size.width / 2, 20);
            layer.addChild(label);
            return scene;
        }
    )");
    std::string error;
    ASSERT_TRUE(package.pack(error)) << error;

    ASSERT_TRUE(host->runScript("js_c/boot-jsb.plist"));
    frames(2);
    // The script logs this as its last step, so the line also shows that loading title.js and
    // building the scene did not throw.
    EXPECT_TRUE(logged("boot: title scene started"));
    // A point away from sprite, menu item and label, where only the layer shows.
    EXPECT_EQ(pixelAt(10, 200), (Pixel{255, 0, 0})) << "the colour layer";
    EXPECT_EQ(pixelAt(80, 120), (Pixel{0, 255, 0})) << "the sprite, its image read through the image rule";
    EXPECT_EQ(pixelAt(240, 120), (Pixel{0, 0, 255})) << "the menu item";

    tap(240, 120);
    // No frame runs after the tap, so the callback has to fire during the touch dispatch itself.
    EXPECT_TRUE(logged("title: play tapped"));
}

} // namespace
