// The host's writable folder: one run at a time holds it, and a folder that cannot be written
// ends the run before anything boots. Real hosts on the real JVM, on real folders.
#include "HostProcess.h"
#include "PackedPackage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace vorlap_test;

class WritableFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first run ends in the boot script, so the save file is there while the run goes on.
        package.add("js_c/boot-jsb.plist", R"(
            if (vl.GameManager.is_first()) vl.GameManager.set_first_false();
            engine.log('boot: ready');
        )");
        ASSERT_TRUE(package.addPng("res/new_ui/telvane_logo.png", 16, 16, 255, 255, 255));
        std::string error;
        ASSERT_TRUE(package.pack(error)) << error;
    }
    std::string options(const std::string& writableFolder) const {
        return "--package '" + package.root() + "' --writable '" + writableFolder + "' --size 320x180";
    }

    PackedPackage package;
    TempFolder writable;
};

// However the first run ends, the lock ends with it: the next run takes the folder.
class SecondHostTest : public WritableFolderTest, public ::testing::WithParamInterface<int> {};

TEST_P(SecondHostTest, EndsAtOnceNamingTheFolderAndTheRunThatHoldsIt) {
    const int signal = GetParam();
    SpawnedHost first(options(writable.path()), writable.path());
    ASSERT_TRUE(first.waitFor("boot: ready", 60)) << first.output;
    const std::string save = writable.read("vorlap_qz_en.dat");
    ASSERT_EQ(save.size(), 2312u);

    const HostRun second = runHost(options(writable.path()) + " --frames 5");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.output, "vorlap-host: the writable folder " + writable.path() + " is in use by another run (process " +
                                 std::to_string(first.pid()) + "); a writable folder serves one run at a time\n")
        << "one line, and nothing booted";
    EXPECT_EQ(writable.read("vorlap_qz_en.dat"), save);

    first.send(signal);
    EXPECT_EQ(first.finish(30), 128 + signal) << first.output;
    // A save that a killed run left half made; the next run that holds the folder removes it.
    writable.write("vorlap_qz_en.dat.99999.0.new", "half");
    writable.write("notes.new", "not a save's");
    const HostRun third = runHost(options(writable.path()) + " --frames 60");
    EXPECT_EQ(third.status, 0) << third.output;
    EXPECT_NE(third.output.find("boot: ready"), std::string::npos) << third.output;
    EXPECT_FALSE(std::filesystem::exists(writable.at("vorlap_qz_en.dat.99999.0.new")));
    EXPECT_TRUE(std::filesystem::exists(writable.at("notes.new")));
}

INSTANTIATE_TEST_SUITE_P(FirstRunEnds, SecondHostTest, ::testing::Values(SIGTERM, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "BySigterm" : "BySigkill");
                         });

// What creating a file in `folder` fails with, as the C library words it ("" when it succeeds).
std::string createFailure(const std::string& folder) {
    const std::string probe = folder + "/.probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

// The shell words that run a command in a mount namespace of its own, where `folder` is bound
// read-only onto itself: as root, or as a user through a user namespace. "" when this machine
// allows neither.
std::string readOnlyMountPrefix(const std::string& folder) {
    for (const char* unshare : {"unshare -m", "unshare -rm"}) {
        const std::string mount = std::string(unshare) + " sh -c \"mount --bind -o ro '" + folder + "' '" + folder + "' && ";
        if (std::system((mount + "! touch '" + folder + "/.probe'\" 2>/dev/null").c_str()) == 0) return mount;
    }
    return "";
}

TEST_F(WritableFolderTest, FolderThatCannotBeWrittenEndsTheRunAtOnceNamingIt) {
    // A read-only mount, the case a user meets; as root no permission bits keep a file out, so
    // the folder is bound read-only onto itself in a mount namespace that ends with the run.
    const std::string mount = readOnlyMountPrefix(writable.path());
    if (!mount.empty()) {
        const HostRun run = runCommand(mount + "exec " + hostCommand(options(writable.path()) + " --frames 5") + "\"");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(run.output, "vorlap-host: the writable folder " + writable.path() +
                                  " cannot be written: Read-only file system\n");
    }
    // A folder no one may create files in on any Linux machine, root or not: the top of sysfs.
    const std::string reason = createFailure("/sys");
    ASSERT_FALSE(reason.empty()) << "/sys takes new files here";
    const HostRun run = runHost(options("/sys") + " --frames 5");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, "vorlap-host: the writable folder /sys cannot be written: " + reason + "\n");
    if (mount.empty()) GTEST_SKIP() << "no read-only mount can be made here (unshare -m and unshare -rm both refused)";
}

} // namespace
