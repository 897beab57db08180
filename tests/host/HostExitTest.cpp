// How a run of the desktop host ends, on the real JVM: a signal while its output goes into a
// pipe that nobody reads any more, and the exit status of a run whose boot script failed.
#include "HostProcess.h"
#include "PackedPackage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <string>

namespace {

using namespace vorlap_test;

// How long the host's exit may take after a signal before it ends at once (RunState).
constexpr double kExitWaitSeconds = 10;

// Fills the pipe behind `writeEnd` to the last byte, leaving the descriptor blocking again (the
// host inherits the open file description, and with it that flag).
void fill(int writeEnd) {
    const int flags = fcntl(writeEnd, F_GETFL);
    fcntl(writeEnd, F_SETFL, flags | O_NONBLOCK);
    const std::string chunk(4096, 'e');
    while (write(writeEnd, chunk.data(), chunk.size()) > 0) {
    }
    fcntl(writeEnd, F_SETFL, flags);
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

struct StalledCase {
    const char* name;
    bool errorApart;   // standard error into a pipe of its own, else into standard output's
    bool errorStalled; // that pipe of its own full and unread too
};

class HostStalledOutputTest : public ::testing::TestWithParam<StalledCase> {};

// A real-time run whose scene logs a long line every frame; the test stops reading its output
// once the scene runs, so the pipe fills and the main thread blocks in a write. SIGTERM still ends
// the run with 143 within the exit wait and a second or so: nothing on the way out waits for a
// full pipe, and the process ends from native code once the wait is over.
TEST_P(HostStalledOutputTest, SigtermEndsTheRunInTimeWithItsStatus) {
    const StalledCase c = GetParam();
    PackedPackage package;
    package.add("js_c/boot-jsb.plist", R"(
        var line = new Array(2001).join('x');
        var scene = engine.Scene.create();
        var layer = engine.LayerColor.create({r: 0, g: 0, b: 0, a: 255});
        var frames = 0;
        layer.update = function () { engine.log('scene: frame ' + (++frames) + ' ' + line); };
        layer.scheduleUpdate();
        scene.addChild(layer);
        engine.Director.getInstance().replaceScene(scene);
        engine.log('scene: logging every frame');
    )");
    std::string error;
    ASSERT_TRUE(package.pack(error)) << error;
    TempFolder writable, cwd;

    int errorPipe[2] = {-1, -1};
    if (c.errorApart) {
        ASSERT_EQ(pipe(errorPipe), 0);
        if (c.errorStalled) fill(errorPipe[1]);
    }
    SpawnedHost host("--package '" + package.root() + "' --writable '" + writable.path() + "' --size 320x180",
                     cwd.path(), "", errorPipe[1]);
    if (c.errorApart) close(errorPipe[1]);
    ASSERT_TRUE(host.waitFor("scene: logging every frame", 30)) << host.output;

    // From here on nobody reads: the pipe is full once it holds most of its 64 KiB and stops
    // growing.
    constexpr int kNearlyFull = 48 * 1024;
    int before = -1;
    for (int i = 0; i < 60 && (host.unread() != before || before < kNearlyFull); ++i) {
        before = host.unread();
        usleep(500 * 1000);
    }
    ASSERT_GE(before, kNearlyFull) << "the pipe should be full";

    const double sent = SpawnedHost::now();
    host.send(SIGTERM);
    const int status = host.reap(kExitWaitSeconds + 10);
    const double took = SpawnedHost::now() - sent;
    EXPECT_EQ(status, 128 + SIGTERM) << "ended after " << took << " s";
    EXPECT_LT(took, kExitWaitSeconds + 2) << "the exit waited for the full pipe";
    if (c.errorApart) {
        const std::string errors = readAll(errorPipe[0]);
        close(errorPipe[0]);
        if (!c.errorStalled) {
            EXPECT_NE(errors.find("vorlap-host: the frame loop did not stop in time; ending at once"), std::string::npos)
                << errors;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pipes, HostStalledOutputTest,
                         ::testing::Values(StalledCase{"ErrorInTheSamePipe", false, true},
                                           StalledCase{"ErrorInAFullPipeOfItsOwn", true, true},
                                           StalledCase{"ErrorInAPipeOfItsOwnWithRoom", true, false}),
                         [](const ::testing::TestParamInfo<StalledCase>& info) { return std::string(info.param.name); });

// The lines of `text` that hold `part`.
int linesWith(const std::string& text, const std::string& part) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos;
    return count;
}

// A --frames run whose boot script failed ends with status 1, after the frames ran; errors of
// the scripts it requires, and of later callbacks, are logged and change nothing. The boot script
// runs at about frame 49, and the key press comes after it.
TEST(HostBootFailure, ARunWhoseBootScriptFailedExitsOne) {
    const struct {
        const char* name;
        const char* boot; // null: the package has none
        int status;
        std::string line; // a line the run printed
    } cases[] = {
        {"throws", "engine.log('boot: started');\nthrow new Error('boot broke');\n", 1,
         "js_c/boot-jsb.plist:2:Error: boot broke"},
        {"does not parse", "engine.log('boot: started');\nvar = ;\n", 1, "js_c/boot-jsb.plist:2:SyntaxError"},
        {"missing", nullptr, 1, "boot: the boot script js_c/boot-jsb.plist is missing from the package (looked in res_en/"},
        {"requires a script that throws", "require('js_c/broken.js'); engine.log('boot: went on');\n", 0,
         "js_c/broken.js:1:Error: broken"},
        {"has a key handler that throws",
         "var scene = engine.Scene.create(); var layer = engine.LayerColor.create({r: 0, g: 0, b: 0, a: 255});\n"
         "layer.setKeypadEnabled(true); layer.registerScriptKeypadHandler();\n"
         "layer.keyEnterClicked = function () { throw new Error('key broke'); };\n"
         "scene.addChild(layer); engine.Director.getInstance().replaceScene(scene);\n",
         0, "js_c/boot-jsb.plist:3:Error: key broke"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PackedPackage package;
        if (c.boot) package.add("js_c/boot-jsb.plist", c.boot);
        package.add("js_c/broken.js", "throw new Error('broken');");
        std::string error;
        ASSERT_TRUE(package.pack(error)) << error;
        TempFolder writable;
        const HostRun run = runHost("--package '" + package.root() + "' --writable '" + writable.path() +
                                    "' --size 320x180 --frames 60 --key 55:66");
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("host: done after 60 frames"), std::string::npos) << "every frame ran";
        EXPECT_EQ(run.output.find("host: the boot script failed") != std::string::npos, c.status == 1) << run.output;
        if (!c.boot) {
            EXPECT_EQ(linesWith(run.output, "boot-jsb.plist"), 1) << "one line names the file:\n" << run.output;
        }
    }
}

// A real-time run goes on as a phone would when its boot script is missing; it says so once, and
// Ctrl-C still ends it with 130.
TEST(HostBootFailure, ARealTimeRunWithoutItsBootScriptSaysSoAndGoesOn) {
    PackedPackage package;
    package.add("res/readme.txt", "no scripts here");
    std::string error;
    ASSERT_TRUE(package.pack(error)) << error;
    TempFolder writable, cwd;
    SpawnedHost host("--package '" + package.root() + "' --writable '" + writable.path() + "' --size 320x180",
                     cwd.path());
    ASSERT_TRUE(host.waitFor("boot: the boot script js_c/boot-jsb.plist is missing", 30)) << host.output;
    EXPECT_EQ(host.reap(1.0), -1) << "the run ended when its boot script was missing:\n" << host.output;
    host.send(SIGINT);
    EXPECT_EQ(host.finish(30), 128 + SIGINT) << host.output;
    EXPECT_EQ(linesWith(host.output, "boot-jsb.plist"), 1) << host.output;
}

} // namespace
