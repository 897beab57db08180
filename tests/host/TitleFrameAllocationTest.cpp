// A steady frame of the sample's title scene (sky, tile floor, the running armature, labels,
// sprites and the menu) asks nothing of operator new: after warm-up, every frame's work reuses
// what the first frames made. The sample is packed by the real packer and driven through the
// renderer's entry points, as the platform drives it.
#include "AllocationCount.h"
#include "PackedPackage.h"

#include "Classes/RendererEntry.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kCountedFrames = 300;

class TitleFrameAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        vorlap::hostShutdown();
        engine::setLogSink(nullptr);
    }
    bool logged(const std::string& prefix) const {
        for (const std::string& line : m_log)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

    vorlap_test::PackedPackage package;
    vorlap_test::TempFolder writable;
    std::vector<std::string> m_log;
};

TEST_F(TitleFrameAllocationTest, ASteadyFrameOfTheSampleTitleSceneAllocatesNothing) {
    const char* sourceDir = std::getenv("VORLAP_SOURCE_DIR");
    ASSERT_NE(sourceDir, nullptr) << "ctest sets VORLAP_SOURCE_DIR";
    std::filesystem::copy(std::string(sourceDir) + "/sample", package.source().path(),
                          std::filesystem::copy_options::recursive);
    std::string error;
    ASSERT_TRUE(package.pack(error)) << error;
    vorlap::hostSetPaths(package.root(), writable.path());
    vorlap::hostSetVirtualClock(true);
    vorlap::rendererInit(1280, 720);

    // Warm-up: the splash, the boot script, the title scene's first frames and the runner's first
    // lap, which logs once.
    for (int i = 0; i < 600 && !logged("title: the runner finished a lap"); ++i) vorlap::rendererFrame();
    ASSERT_TRUE(logged("boot: title scene started"));
    ASSERT_TRUE(logged("title: the runner finished a lap"));
    for (int i = 0; i < 60; ++i) vorlap::rendererFrame();

    // The watch sees a block asked for by name (a call the compiler may not leave out).
    const hosttest::AllocationCount probe = hosttest::allocationsDuring([] { ::operator delete(::operator new(16)); });
    ASSERT_EQ(probe.blocks, 1u) << "operator new is not the test program's own";

    engine::Director* director = engine::Director::getInstance();
    const unsigned framesBefore = director->getTotalFrames();
    const hosttest::AllocationCount count = hosttest::allocationsDuring([] {
        for (int i = 0; i < kCountedFrames; ++i) vorlap::rendererFrame();
    });
    ASSERT_EQ(director->getTotalFrames() - framesBefore, static_cast<unsigned>(kCountedFrames))
        << "every counted frame ran the main loop";
    EXPECT_EQ(count.blocks, 0u) << static_cast<double>(count.blocks) / kCountedFrames
                                << " blocks a frame; the first ones were asked for from:\n"
                                << count.firstStacks;
}

} // namespace
