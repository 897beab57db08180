#pragma once

#include "EngineTestSupport.h"

#include "engine/files/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/QuadBatcher.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <string>
#include <vector>

namespace enginetest {

// An RGBA colour read back from the screen.
struct Pixel {
    int r, g, b, a;
};
inline void PrintTo(const Pixel& p, std::ostream* os) { *os << "rgba(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")"; }

// A pixel whose colour channels are each within `tolerance` of (r, g, b).
MATCHER_P4(IsColor, r, g, b, tolerance, "") {
    return std::abs(arg.r - r) <= tolerance && std::abs(arg.g - g) <= tolerance && std::abs(arg.b - b) <= tolerance;
}

// A fresh director drawing into the shared GL view, framed at 320x240 pixels with the design
// resolution equal to the frame unless a test sets one, and a temporary folder that is both the
// package root and the writable folder.
class GLTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        char pattern[] = "/tmp/engine-gl-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setPackageRoot(folder);
        files->setWritablePath(folder);
        files->setSearchPaths({""});
        frame(320, 240);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::FileUtils::purgeFileUtils();
        std::filesystem::remove_all(folder);
    }
    // Gives the view a frame and a design resolution (the frame itself when not given), and
    // hands it to the director.
    void frame(float width, float height, float designWidth = 0, float designHeight = 0,
               engine::ResolutionPolicy policy = engine::kResolutionNoBorder) {
        engine::GLView* view = engine::GLView::sharedOpenGLView();
        view->setFrameSize(width, height);
        view->setDesignResolutionSize(designWidth > 0 ? designWidth : width, designHeight > 0 ? designHeight : height,
                                      policy);
        engine::Director::getInstance()->setOpenGLView(view);
    }
    // The screen pixel at (x, y), counted from the frame's top left.
    static Pixel pixelAt(int x, int y) {
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        if (!engine::GLView::sharedOpenGLView()->readScreenPixels(rgba, width, height) || x < 0 || y < 0 ||
            x >= width || y >= height)
            return Pixel{-1, -1, -1, -1};
        const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x)) * 4];
        return Pixel{p[0], p[1], p[2], p[3]};
    }
    // The screen pixel at a design point (origin bottom left), through the view's viewport.
    static Pixel pixelAtDesign(float x, float y) {
        engine::GLView* view = engine::GLView::sharedOpenGLView();
        const engine::Rect viewPort = view->getViewPortRect();
        const float glX = viewPort.origin.x + x * view->getScaleX();
        const float glY = viewPort.origin.y + y * view->getScaleY();
        return pixelAt(static_cast<int>(glX), static_cast<int>(view->getFrameSize().height - glY));
    }
    // Writes a width × height PNG of one colour (straight alpha) into the temporary folder.
    std::string writePng(const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b,
                         uint8_t a = 255) {
        std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = r, rgba[i + 1] = g, rgba[i + 2] = b, rgba[i + 3] = a;
        }
        writeRgbaPng(name, rgba.data(), width, height);
        return name;
    }
    void writeRgbaPng(const std::string& name, const uint8_t* rgba, int width, int height) {
        const std::string path = folder + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(engine::Image::saveRGBAToPNG(path, rgba, width, height, true));
    }
    static unsigned drawCallsOfLastFrame() { return engine::QuadBatcher::shared()->drawCallsLastFrame(); }

    std::string folder;
};

} // namespace enginetest
