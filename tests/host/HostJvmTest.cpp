// The desktop host on the real JVM: java loads libvorlap with System.loadLibrary, so the JVM
// itself calls JNI_OnLoad, and drives the renderer natives frame by frame on a package packed by
// the real packer. The test reads what the host printed and the screenshots it saved.
#include "HostProcess.h"
#include "PackedPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace vorlap_test;

class HostJvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        package.add("js_c/boot-jsb.plist", R"(
            require('js_c/scene.js');
            engine.log('boot: ' + engine.Director.getInstance().getWinSize().width + ' points wide');
            engine.log('boot: classes ' + [typeof engine.Wnd, typeof engine.LabelTTFEx, typeof engine.Armature,
                                           typeof engine.ArmatureDataManager, typeof vl.GameManager].join(' '));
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
                            "' --key 55:66 --key 56:24 --key 57:21 --pause-at 62 --resume-at 65");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("boot: 1137 points wide"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("boot: classes function function function function function"), std::string::npos)
        << "start-up registers the window, label, armature and vl classes";
    EXPECT_NE(run.output.find("host: frame 55: key 66 taken"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scene: enter pressed with 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("host: frame 56: key 24 not taken"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("keyLeftClicked (js_engine_Layer_keyLeftClicked, called by executeObjectEvent):Error: "
                              "wrong number of arguments: 1, was expecting 0"),
              std::string::npos)
        << "a key the scene has no method for finds the layer class's own, and the error says so\n" << run.output;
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

// The main job: the sample package boots to its title scene, which reads the player record
// through vl, rebuilds its tile floor and plays its runner armature; a tap on its spend button
// saves the coins. The first run ends in the boot script, which writes the save file.
TEST(SampleOnTheHost, BootsToTheTitleSceneAndLeavesTheSaveFileItWrote) {
    vorlap_test::TempFolder out;
    const std::string pack = std::string("'") + VORLAP_PACKER + "' '" + VORLAP_SAMPLE + "' '" + out.at("pkg") + "' > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0) << pack;
    // The spend button sits 96 points under the centre of the 1137x640 design; 1280x720 shows
    // 1.1258 pixels a point, so its centre is 108 pixels below the screen's.
    const HostRun run = runHost("--package '" + out.at("pkg") + "' --writable '" + out.at("writable") +
                                "' --frames 120 --touch 100:640,468 --screenshot 110:'" + out.at("title.png") + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("boot: first run over, save file written"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("title: 1000 coins and 20 gems"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("title: spent 100 coins, 900 left and saved"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("title: the runner finished a lap of \"run\""), std::string::npos)
        << "the armature's movement event reached the script";

    const std::string save = out.read("writable/vorlap_qz_en.dat");
    ASSERT_EQ(save.size(), 2312u) << "version, player block and tail";
    auto word = [&save](std::size_t offset) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(save[offset])) |
                                    static_cast<uint32_t>(static_cast<unsigned char>(save[offset + 1])) << 8 |
                                    static_cast<uint32_t>(static_cast<unsigned char>(save[offset + 2])) << 16 |
                                    static_cast<uint32_t>(static_cast<unsigned char>(save[offset + 3])) << 24);
    };
    EXPECT_EQ(word(0), 0x102) << "the version";
    EXPECT_EQ(word(8), 900) << "the coins, after the spend";
    EXPECT_EQ(word(16), 20) << "the gems";
    const Rgb sky = pixelOf(out.at("title.png"), 0.9, 0.35);
    EXPECT_GE(sky.b, 200) << "the title scene's sky, not the splash";
    const Rgb floor = pixelOf(out.at("title.png"), 0.5, 0.98);
    EXPECT_LT(floor.b, 150) << "the tile floor at the bottom";

    // The runner stands on the floor: its dark legs and shoes reach down to the floor's top, on
    // the third of the floor's columns, and not into it. The first columns are of one height.
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(out.at("title.png")));
    const auto& px = shot.getData();
    const int width = shot.getWidth(), height = shot.getHeight();
    auto at = [&](int x, int y) {
        const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return Rgb{px[i], px[i + 1], px[i + 2]};
    };
    auto dark = [](const Rgb& p) { return p.r < 60 && p.g < 60 && p.b < 100; };
    int floorTop = height / 2;
    while (floorTop < height && at(20, floorTop).b > 200) ++floorTop;
    ASSERT_LT(floorTop, height - 40) << "the floor's top under the sky at the left edge";
    int lowest = -1;
    for (int y = height / 2; y < height; ++y)
        for (int x = 50; x < 170; ++x)
            if (dark(at(x, y))) lowest = y;
    EXPECT_LE(lowest, floorTop + 2) << "the runner's feet sink " << lowest - floorTop << " pixels into the floor";
    EXPECT_GE(lowest, floorTop - 16) << "the runner floats " << floorTop - lowest << " pixels above the floor";
}

// --package also takes the source folder as it is: each read finds a file that is not enciphered
// and takes its bytes as they are. The guide offers it for trying a change without packing.
TEST(SampleOnTheHost, BootsFromItsUnpackedSourceFolderToo) {
    vorlap_test::TempFolder out;
    const HostRun run = runHost(std::string("--package '") + VORLAP_SAMPLE + "' --writable '" + out.at("writable") +
                                "' --frames 100");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("title: 1000 coins and 20 gems"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("boot: title scene started"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
}

// Every key the host can send (Enter, the centre key, the arrows, Back and Menu, as --key and the
// window send them) reaches a method of the sample's title scene, and none is refused.
TEST(SampleOnTheHost, AnswersEveryKeyTheHostSends) {
    vorlap_test::TempFolder out;
    const std::string pack = std::string("'") + VORLAP_PACKER + "' '" + VORLAP_SAMPLE + "' '" + out.at("pkg") + "' > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0) << pack;
    const struct {
        int code;
        const char* name;
    } keys[] = {{66, "enter"}, {23, "enter"}, {21, "left"}, {19, "up"}, {22, "right"}, {20, "down"}, {4, "back"}, {82, "menu"}};
    std::string arguments = "--package '" + out.at("pkg") + "' --writable '" + out.at("writable") + "' --frames 100";
    for (const auto& key : keys) arguments += " --key 90:" + std::to_string(key.code);
    const HostRun run = runHost(arguments);
    ASSERT_EQ(run.status, 0) << run.output;
    // The library's lines keep their order among themselves, not with the host's own.
    std::size_t from = run.output.find("boot: title scene started");
    ASSERT_NE(from, std::string::npos) << run.output;
    for (const auto& key : keys) {
        const std::string taken = "host: frame 90: key " + std::to_string(key.code) + " taken";
        const std::string pressed = std::string("title: ") + key.name + " pressed";
        from = run.output.find(pressed, from);
        EXPECT_NE(from, std::string::npos) << "key " << key.code << " after the keys before it\n" << run.output;
        EXPECT_NE(run.output.find(taken), std::string::npos) << run.output;
        if (from == std::string::npos) break;
    }
    EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("wrong number of arguments"), std::string::npos) << run.output;
}

// Ctrl-C, SIGTERM and SIGHUP (the terminal closed) of a real-time run, in a scene that runs and
// in a script stuck in a loop: the frame loop stops, the render thread ends the script host and
// the engine, and the JVM exits with 128 + the signal's number. A second signal during the
// teardown changes nothing of that. No crash report is left in the working folder.
class HostSignalTest : public HostJvmTest, public ::testing::WithParamInterface<std::tuple<int, bool, int>> {};

TEST_P(HostSignalTest, EndsCleanlyWithTheConventionalStatus) {
    const auto [signal, stuck, times] = GetParam();
    if (stuck)
        package.add("js_c/loop.js", "engine.log('loop: looping for ever'); for (;;) {}");
    else
        package.add("js_c/loop.js", "engine.log('loop: scene running');");
    package.add("js_c/boot-jsb.plist", R"(
        require('js_c/scene.js');
        engine.Director.getInstance().replaceScene(makeScene());
        require('js_c/loop.js');
    )");
    std::string error;
    ASSERT_TRUE(package.pack(error)) << error;
    vorlap_test::TempFolder cwd;
    SpawnedHost host("--package '" + package.root() + "' --writable '" + writable.path() + "' --size 320x180",
                     cwd.path());
    ASSERT_TRUE(host.waitFor(stuck ? "loop: looping for ever" : "loop: scene running", 30)) << host.output;
    host.send(signal);
    if (times == 2) {
        // The second signal lands while the first one's teardown runs, not merged with the first.
        ASSERT_TRUE(host.waitFor("host: asked to end", 30)) << host.output;
        host.send(signal);
    }
    const int status = host.finish(30);
    EXPECT_EQ(status, 128 + signal) << host.output;
    EXPECT_NE(host.output.find("host: script host and engine shut down"), std::string::npos) << host.output;
    if (stuck) {
        EXPECT_NE(host.output.find("js_c/loop.js:1:stopped because the run is ending"), std::string::npos) << host.output;
        EXPECT_EQ(host.output.find("terminated by timeout"), std::string::npos) << host.output;
    }
    EXPECT_EQ(host.output.find("fatal error"), std::string::npos) << host.output;
    for (const auto& entry : std::filesystem::directory_iterator(cwd.path()))
        ADD_FAILURE() << "left in the working folder: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Signals, HostSignalTest,
                         ::testing::Combine(::testing::Values(SIGINT, SIGTERM, SIGHUP), ::testing::Bool(),
                                            ::testing::Values(1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool, int>>& info) {
                             const int signal = std::get<0>(info.param);
                             return std::string(signal == SIGINT ? "Sigint" : signal == SIGTERM ? "Sigterm" : "Sighup") +
                                    (std::get<2>(info.param) == 2 ? "Twice" : "") +
                                    (std::get<1>(info.param) ? "InAnEndlessScript" : "InARunningScene");
                         });

// The host as a command-line tool: --help, refused options and a missing package each give one
// clear answer and the conventional status.
TEST_F(HostJvmTest, AnswersHelpAndRefusesBadOptionsInOneLine) {
    const std::string pkg = "--package '" + package.root() + "' --writable '" + writable.path() + "'";
    const struct {
        std::string arguments;
        int status;
        std::string output; // the whole output when `whole`, else a part of it
        bool whole;
        std::string absent = ""; // never in the output
    } cases[] = {
        {"--help", 0, "usage: vorlap-host --package DIR", false},
        {"--bogus", 2, "vorlap-host: unknown option --bogus (--help lists the options)\n", true},
        {pkg + " --frames zero", 2, "vorlap-host: --frames wants a whole number, got zero (--help lists the options)\n",
         true},
        {pkg + " --frames 10 --screenshot 11:x.png", 2,
         "vorlap-host: --screenshot at frame 11 is beyond --frames 10 (--help lists the options)\n", true},
        {pkg + " --frames 10 --key 12:66", 2, "--key at frame 12 is beyond --frames 10", false},
        // GL's limit is known once init has made the context; no frame is drawn.
        {pkg + " --frames 3 --size 100000x100000", 2,
         "vorlap-host: --size 100000x100000 is larger than the GL limit of ", false, "host: done after"},
        // A later --package wins over an earlier one, as ./run.sh's defaults rely on.
        {"--package '" + writable.at("none") + "' " + pkg + " --frames 1", 0, "host: done after 1 frame\n", false},
        {"--package '" + writable.at("none") + "'", 1,
         "vorlap-host: the package folder " + writable.at("none") + " does not exist\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output;
        if (c.whole) {
            EXPECT_EQ(run.output, c.output);
        } else {
            EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
        }
        if (!c.absent.empty()) {
            EXPECT_EQ(run.output.find(c.absent), std::string::npos) << run.output;
        }
    }
    const HostRun help = runHost("--help");
    EXPECT_EQ(help.output.rfind("usage: ", 0), 0u) << "the usage comes first:\n" << help.output;
    EXPECT_NE(help.output.find("--window"), std::string::npos) << help.output;
}

// Paths on the command line mean the folder the host was started in, and what the library keeps
// beside its working folder (the loggers' "log" folder) goes into the writable folder.
TEST_F(HostJvmTest, RelativePathsMeanTheCallersFolderAndNothingElseLandsThere) {
    vorlap_test::TempFolder caller;
    std::filesystem::copy(package.root(), caller.at("pkg"), std::filesystem::copy_options::recursive);
    SpawnedHost host("--package pkg --writable data --size 320x180 --frames 60 --screenshot 55:shots/../here.png",
                     caller.path());
    ASSERT_EQ(host.finish(60), 0) << host.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(caller.at("here.png"))) << host.output;
    EXPECT_TRUE(std::filesystem::is_directory(caller.at("data/log"))) << "the library works in the writable folder";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(caller.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data", "here.png", "pkg"}));
}

} // namespace
