// How a run of the desktop host ends, on the real JVM: a signal while its output goes into a
// pipe that nobody reads any more.
#include "HostProcess.h"
#include "PackedPackage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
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

    // From here on nobody reads: the pipe is full once it stops growing.
    int before = -1;
    for (int i = 0; i < 60 && host.unread() != before; ++i) {
        before = host.unread();
        usleep(500 * 1000);
    }
    ASSERT_GT(before, 32 * 1024) << "the pipe should be full";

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

} // namespace
