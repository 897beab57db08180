// The desktop host on the real JVM: java loads libvorlap with System.loadLibrary, so the JVM
// itself calls JNI_OnLoad, and drives the renderer natives frame by frame on a package packed by
// the real packer. The test reads what the host printed and the screenshots it saved.
#include "PackedPackage.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct HostRun {
    int status = -1;
    std::string output;
};

// Runs the host with `arguments`, as the platform would load the library: the JDK's signal
// chaining first, since the script engine installs fault handlers of its own.
HostRun runHost(const std::string& arguments) {
    std::string preload = VORLAP_JSIG_LIBRARY;
    std::string environment;
#ifdef VORLAP_ASAN_LIBRARY
    // The instrumented library needs its runtime loaded first; the JVM keeps its own signals.
    preload = std::string(VORLAP_ASAN_LIBRARY) + " " + preload;
    environment = "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1 ";
#endif
    const std::string command = environment + "LD_PRELOAD='" + preload + "' '" + VORLAP_JAVA + "' -Djava.library.path='" +
                                VORLAP_LIBRARY_DIR + "' -cp '" + VORLAP_HOST_JAR + "' com.vorlap.host.Main " +
                                arguments + " 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Rgb {
    int r, g, b;
};

Rgb centreOf(const std::string& png) {
    engine::Image image;
    if (!image.initWithImageFile(png)) return {-1, -1, -1};
    const auto& px = image.getData();
    const std::size_t at =
        (static_cast<std::size_t>(image.getHeight() / 2) * image.getWidth() + image.getWidth() / 2) * 4;
    return {px[at], px[at + 1], px[at + 2]};
}

class HostJvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        package.add("js_c/boot-jsb.plist", R"(
            require('js_c/scene.js');
            engine.log('boot: ' + engine.Director.getInstance().getWinSize().width + ' points wide');
            engine.Director.getInstance().replaceScene(makeScene());
        )");
        package.add("js_c/scene.js", R"(
            function makeScene() {
                var scene = engine.Scene.create();
                var layer = engine.LayerColor.create({r: 0, g: 200, b: 0, a: 255});
                layer.setKeypadEnabled(true);
                layer.registerScriptKeypadHandler();
                layer.keyEnterClicked = function (arg) { engine.log('scene: enter pressed with ' + arg); };
                scene.addChild(layer);
                return scene;
            }
        )");
        ASSERT_TRUE(package.addPng("res/new_ui/telvane_logo.png", 96, 96, 255, 255, 255));
        std::string error;
        ASSERT_TRUE(package.pack(error)) << error;
    }

    vorlap_test::PackedPackage package;
    vorlap_test::TempFolder writable;
};

TEST_F(HostJvmTest, BootsThePackageThroughTheRealJvmAndSavesWhatTheScreenShows) {
    const std::string early = writable.at("early.png");
    const std::string late = writable.at("late.png");
    const HostRun run = runHost("--package '" + package.root() + "' --writable '" + writable.path() +
                            "' --size 640x360 --frames 70 --screenshot 9:'" + early + "' --screenshot 60:'" + late +
                            "' --key 55:66 --key 56:24 --pause-at 62 --resume-at 65");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("boot: 1137 points wide"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("host: frame 55: key 66 taken"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scene: enter pressed with 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("host: frame 56: key 24 not taken"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("GameApplication::onEnterForeground"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("GAME_START"), std::string::npos) << "the analytics event of each start";
    EXPECT_NE(run.output.find("host: done after 70 frames"), std::string::npos) << run.output;

    const Rgb fading = centreOf(early);
    EXPECT_GT(fading.r, 90) << "half way through the logo's fade";
    EXPECT_LT(fading.r, 170);
    const Rgb scene = centreOf(late);
    EXPECT_EQ(scene.r, 0);
    EXPECT_EQ(scene.g, 200);
    EXPECT_EQ(scene.b, 0);
}

TEST_F(HostJvmTest, RefusesBadOptionsWithUsage) {
    const HostRun run = runHost("--frames zero");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--frames wants a whole number"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("usage:"), std::string::npos) << run.output;
}

} // namespace
