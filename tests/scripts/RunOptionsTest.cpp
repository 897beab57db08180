// run.sh's options: its defaults never change what the caller's options mean, and a bad option is
// refused by the host's own rules, in the host's one line, before set-up, the build and the
// packing. run.sh runs as a copy in a temporary folder, with the host of this build (BUILD_DIR)
// and a stand-in for cmake that says when the build would have started.
#include "CommandRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using vorlap_test::CommandRun;
using vorlap_test::runCommand;
using vorlap_test::TempFolder;

class RunOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* path : {"run.sh", "scripts/setup", "scripts/stage.sh"}) {
            std::ifstream in(std::string(std::getenv("VORLAP_SOURCE_DIR")) + "/" + path, std::ios::binary);
            fs::permissions(sandbox.write(path, std::string(std::istreambuf_iterator<char>(in), {})), fs::perms(0755));
        }
        fs::permissions(sandbox.write("stages/cmake", "#!/bin/sh\necho 'build stand-in reached'\nexit 1\n"),
                        fs::perms(0755));
    }

    CommandRun run(const std::string& arguments) const {
        const std::string command = "cd '" + sandbox.path() + "' && env PATH='" + sandbox.at("stages") +
                                    "':\"$PATH\" BUILD_DIR='" + std::getenv("VORLAP_BINARY_DIR") + "' ./run.sh " +
                                    arguments + " 2>&1";
        return runCommand(command);
    }

    TempFolder sandbox;
};

TEST_F(RunOptionsTest, ABadOptionIsTheHostsOneLineBeforeAnyBuildOrPacking) {
    const struct {
        std::string arguments;
        std::string line;
    } cases[] = {
        {"--frames", "vorlap-host: missing value after --frames (--help lists the options)\n"},
        {"--writable", "vorlap-host: missing value after --writable (--help lists the options)\n"},
        {"--screenshot", "vorlap-host: missing value after --screenshot (--help lists the options)\n"},
        {"--frames 5 --package", "vorlap-host: missing value after --package (--help lists the options)\n"},
        {"--frames 3 --screenshot", "vorlap-host: missing value after --screenshot (--help lists the options)\n"},
        {"--frames --size 64x64", "vorlap-host: --frames wants a whole number, got --size (--help lists the options)\n"},
        {"--bogus", "vorlap-host: unknown option --bogus (--help lists the options)\n"},
        {"--frames 5 --key 7:66", "vorlap-host: --key at frame 7 is beyond --frames 5 (--help lists the options)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandRun r = run(c.arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.output, c.line);
    }
    EXPECT_FALSE(fs::exists(sandbox.at("out"))) << "nothing was made for a refused command line";
}

TEST_F(RunOptionsTest, OptionsTheHostTakesGoOnToTheBuild) {
    const CommandRun r = run("--frames 3 --size 64x64 --package elsewhere --writable w --window");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("build stand-in reached"), std::string::npos) << r.output;
}

} // namespace
