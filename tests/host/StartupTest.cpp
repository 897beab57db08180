// Start-up and the lifecycle hooks through the renderer's entry points, on a package packed by
// the real packer: the splash, the boot script 0.8 s later, the screenshot, pause and resume.
// Each test is a process of its own (ctest runs them one by one), so each starts the game once.
#include "PackedPackage.h"

#include "Classes/DesignResolution.h"
#include "Classes/GameApplication.h"
#include "Classes/GameClock.h"
#include "Classes/RendererEntry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/script/ScriptHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Holds colour channels as ints rather than bytes, so a value such as -1 can stand for a failed
// read without matching a real colour. Equality and the stream operator let EXPECT_EQ compare two
// pixels and print both on a mismatch.
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};
// Sits in the same namespace as Pixel, so that argument-dependent lookup finds it when gtest
// prints a failed comparison.
std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// The boot script logs the frame it runs on and replaces the splash with a red scene.
const char* const kBootScript = R"(
    var director = engine.Director.getInstance();
    engine.log('boot: frame ' + director.getTotalFrames());
    var scene = engine.Scene.create();
    scene.addChild(engine.LayerColor.create({r: 255, g: 0, b: 0, a: 255}));
    director.replaceScene(scene);
)";

// Gives a test its package, its writable folder and the captured log. A test calls boot() to start
// the game, steps it with frames(), then checks the engine's state, the log or the screen. The
// signal test packs and sets the paths itself, because it needs the state before any renderer
// start-up.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the game starts, so lines logged during start-up are captured too. The
        // sink holds this, so it must not outlive the fixture.
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        // Shutdown comes first, while the sink and the fixture's folders still exist. The sink and
        // the clock source are static state outside the fixture, so both are reset afterwards.
        vorlap::hostShutdown();
        engine::setLogSink(nullptr);
        vorlap::GameClock::setSystemSecondsSource(nullptr);
    }
    // Returns void because gtest's ASSERT macros need that in a helper. Packing, paths and clock
    // mode all come before rendererInit, which starts the game with them.
    void boot(bool withLogo, int width = 1280, int height = 720) {
        package.add("js_c/boot-jsb.plist", kBootScript);
        if (withLogo) {
            ASSERT_TRUE(package.addPng("res/new_ui/telvane_logo.png", 64, 64, 255, 255, 255));
        }
        std::string error;
        ASSERT_TRUE(package.pack(error)) << error;
        vorlap::hostSetPaths(package.root(), writable.path());
        // With the virtual clock, frame counts stand for time: at 1/60 s a frame, 48 frames make
        // 0.8 s, however fast the machine runs.
        vorlap::hostSetVirtualClock(true);
        vorlap::rendererInit(width, height);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) vorlap::rendererFrame();
    }
    // Counts lines that start with the prefix: rfind with position 0 can match at the very start
    // and nowhere else. "boot: frame" therefore matches whatever frame number follows it.
    int countLines(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : m_log) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    static Pixel screenCentre() {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!engine::GLView::sharedOpenGLView()->readScreenPixels(rgba, w, h)) return {-1, -1, -1};
        // Four bytes a pixel, row by row: at 1280x720 the centre is pixel 360 * 1280 + 640 =
        // 461440, at byte 1845760. The fourth byte, alpha, is left out of the result.
        const uint8_t* p = &rgba[(static_cast<std::size_t>(h / 2) * static_cast<std::size_t>(w) + w / 2) * 4];
        return {p[0], p[1], p[2]};
    }

    vorlap_test::PackedPackage package;
    vorlap_test::TempFolder writable;
    std::vector<std::string> m_log;
};

// The height is 640 / scale and the width keeps the frame's aspect ratio: 1280 * 640 / 720 =
// 1137.8 gives 1137, and at scale 2, 1280 * 320 / 720 = 568.9 gives 568. A portrait frame follows
// the same rule: 720 * 640 / 1280 = 360.
TEST(DesignResolution, HeightIs640OverTheScaleAndTheWidthIsTruncated) {
    struct Case {
        float frameWidth, frameHeight, scale;
        float width, height;
    } cases[] = {
        {1280, 720, 1, 1137, 640}, {1920, 1080, 1, 1137, 640}, {800, 480, 1, 1066, 640},
        {1280, 720, 2, 568, 320},  {640, 640, 1, 640, 640},    {720, 1280, 1, 360, 640},
    };
    for (const Case& c : cases) {
        const engine::Size design = vorlap::designResolutionFor(engine::Size(c.frameWidth, c.frameHeight), c.scale);
        EXPECT_EQ(design, engine::Size(c.width, c.height)) << c.frameWidth << "x" << c.frameHeight << " @" << c.scale;
    }
}

TEST_F(StartupTest, StartUpConfiguresTheEngineAndASecondInitChangesNothing) {
    boot(true);
    engine::Director* director = engine::Director::getInstance();
    engine::Application* app = engine::Application::sharedApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(director->getWinSize(), engine::Size(1137, 640));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_FALSE(director->isDepthTest());
    ASSERT_NE(director->getNotificationNode(), nullptr);
    EXPECT_TRUE(director->getNotificationNode()->isRunning());

    // A size of another shape, so that a second init taking effect would show: 640x480 would give
    // a design width of 853 instead of 1137.
    vorlap::rendererInit(640, 480);
    EXPECT_EQ(engine::Application::sharedApplication(), app);
    EXPECT_EQ(engine::GLView::sharedOpenGLView()->getFrameSize(), engine::Size(1280, 720));
    EXPECT_EQ(director->getWinSize(), engine::Size(1137, 640));
}

TEST_F(StartupTest, TheBootScriptRunsOnceOnTheFrameAtPointEightSeconds) {
    boot(true);
    // The 0.3 s fade and 0.5 s delay take 18 + 30 = 48 frames, so 47 stop one short and the next
    // frame must run the script.
    frames(47);
    EXPECT_EQ(countLines("boot: frame"), 0) << "0.3 s fade and 0.5 s delay are not over";
    frames(1);
    ASSERT_EQ(countLines("boot: frame"), 1);
    frames(60);
    EXPECT_EQ(countLines("boot: frame"), 1);
    EXPECT_EQ(screenCentre(), (Pixel{255, 0, 0})) << "the boot script's scene";
}

TEST_F(StartupTest, TheLogoFadesInOverTheBlackLayer) {
    boot(true);
    frames(1); // the fade takes 18 frames and makes its first step before the first drawing
    EXPECT_LT(screenCentre().r, 20) << "the logo starts transparent";
    frames(8);
    // Nine of the 18 fade frames have run, so the white logo is near half strength, about 127. The
    // bounds leave room for rounding and for a step either way.
    const Pixel half = screenCentre();
    EXPECT_GT(half.r, 90);
    EXPECT_LT(half.r, 170);
    // This makes 29 frames: past the fade's 18 but before the 48th, when the boot script replaces
    // the splash.
    frames(20);
    EXPECT_EQ(screenCentre(), (Pixel{255, 255, 255}));
}

TEST_F(StartupTest, WithoutALogoTheBlackLayerShowsAloneAndTheBootStillRuns) {
    boot(false);
    // Checked before any frame is run, so the line must come from start-up itself.
    EXPECT_EQ(countLines("splash: no logo"), 1);
    frames(20);
    EXPECT_EQ(screenCentre(), (Pixel{0, 0, 0}));
    // 20 + 28 = 48 frames, the same moment as with a logo.
    frames(28);
    EXPECT_EQ(countLines("boot: frame"), 1);
}

TEST_F(StartupTest, SaveToScreenWritesTheRunningSceneIntoTheWritableFolder) {
    boot(true);
    frames(60);
    auto* app = static_cast<GameApplication*>(engine::Application::sharedApplication());
    app->save_to_screen("");
    app->save_to_screen("named.png");
    for (const char* name : {"screenshot.png", "named.png"}) {
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(writable.at(name))) << name;
        // The saved image has the design width of 1137, not the frame's 1280.
        EXPECT_EQ(image.getWidth(), 1137) << name;
        const auto& px = image.getData();
        const std::size_t centre = (static_cast<std::size_t>(image.getHeight() / 2) * image.getWidth() + image.getWidth() / 2) * 4;
        EXPECT_EQ((Pixel{px[centre], px[centre + 1], px[centre + 2]}), (Pixel{255, 0, 0})) << name;
    }
}

TEST_F(StartupTest, PauseStopsTheLoopAndResumeBringsBackTheMusicButNotTheEffects) {
    boot(true);
    frames(60);
    engine::AudioEngine* audio = engine::AudioEngine::sharedEngine();
    audio->playBackgroundMusic("music.ogg", true);
    const unsigned effect = audio->playEffect("coin.ogg", true);
    // Taken before the pause, so the five rendererFrame calls below must leave the total
    // untouched.
    const unsigned frameBefore = engine::Director::getInstance()->getTotalFrames();

    vorlap::rendererPause();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getEffectState(effect), engine::AudioEngine::kPaused);
    frames(5);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frameBefore) << "no frames while in the background";

    vorlap::rendererResume();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The effect that was paused with the music stays paused after the resume.
    EXPECT_EQ(audio->getEffectState(effect), engine::AudioEngine::kPaused);
    EXPECT_EQ(countLines("GameApplication::onEnterForeground"), 1);
}

TEST_F(StartupTest, TheRandomGeneratorIsSeededFromTheClockAtStartUpAndOnResume) {
    vorlap::GameClock::setSystemSecondsSource([] { return int64_t(1700000000); });
    boot(true);
    // Start-up draws from the generator for the tile style: compare against a fresh seeding by
    // the same clock after the resume, with another time.
    vorlap::GameClock::setSystemSecondsSource([] { return int64_t(1700001234); });
    vorlap::rendererPause();
    vorlap::rendererResume();
    // Must be the first draw after the resume: it is compared with the first draw after a fresh
    // srand48 with the same time. A generator still running on from the start-up seed would not
    // give that number.
    const long drawn = lrand48();
    srand48(1700001234);
    EXPECT_EQ(drawn, lrand48());
}

// No rendererInit here, so no scene is running. The signals then alternate: the first and third
// start the script host, the second and fourth run the boot script.
TEST_F(StartupTest, HandleSignalWithoutARunningSceneStartsTheScriptHostAndRunsTheBootScriptInTurn) {
    package.add("js_c/boot-jsb.plist", "engine.log('boot: run by the signal');");
    std::string error;
    ASSERT_TRUE(package.pack(error)) << error;
    vorlap::hostSetPaths(package.root(), writable.path());

    engine::Node* pooled = engine::Node::create();
    // The pool holds one reference and this adds a second, so a count of 1 after the signal shows
    // that the pool let go of its own.
    pooled->retain();
    handle_signal(0);
    EXPECT_EQ(pooled->retainCount(), 1u) << "the autorelease pool was drained";
    pooled->release();
    engine::ScriptHost* host = engine::ScriptHost::existingInstance();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->isStarted());
    EXPECT_EQ(countLines("boot: run by the signal"), 0);

    handle_signal(0);
    EXPECT_EQ(countLines("boot: run by the signal"), 1);
    EXPECT_EQ(host->compiledScriptCount(), 1u);
    handle_signal(0);
    EXPECT_EQ(host->compiledScriptCount(), 0u) << "the third signal starts the host afresh";
    EXPECT_EQ(countLines("boot: run by the signal"), 1);
    handle_signal(0);
    EXPECT_EQ(countLines("boot: run by the signal"), 2);
}

TEST_F(StartupTest, HandleSignalWithARunningScenePopsToTheRootScene) {
    boot(true);
    frames(1);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* root = director->getRunningScene();
    director->pushScene(engine::Scene::create());
    director->pushScene(engine::Scene::create());
    // Scene changes take effect on a frame, so one is run after the pushes and another after the
    // signal.
    frames(1);
    ASSERT_NE(director->getRunningScene(), root);
    handle_signal(0);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), root);
    // Enough for the splash's full 48 frames, even if its time stood still under the pushed
    // scenes.
    frames(60);
    EXPECT_EQ(countLines("boot: frame"), 1) << "the splash goes on to run the boot script once";
}

} // namespace
