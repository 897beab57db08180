/*
 * Runs the packer as a separate process on a generated source tree and checks its exit status, its
 * two output streams and the package it leaves. SourceTree keeps the plain contents it wrote, so a
 * test can set the package root, read a file back through the fixture and compare. The last test
 * leaves the packer program out and gives the encoder's containers to lzma_alone to decode.
 */
#include "engine/files/FileUtils.h"

#include "Classes/crypt/ImageFileRule.h"
#include "tests/crypt/Fixtures.h"
#include "tools/vorlap-pack/Lzma86Encoder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

using vorlap_test::Bytes;
using vorlap_test::TempFolder;
namespace fs = std::filesystem;

// The status is the exit code, or -1 when the program did not start or was ended by a signal, so a
// check for a given code also catches a crash.
struct RunResult {
    int status;
    std::string out;
    std::string err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the real packer program of this build.
RunResult runPacker(const std::vector<std::string>& args) {
    const char* binaryDir = std::getenv("VORLAP_BINARY_DIR");
    const std::string program = std::string(binaryDir ? binaryDir : ".") + "/tools/vorlap-pack";
    // The folder lives until the function returns, and the return statement reads both files
    // before it is removed.
    TempFolder logs;
    const std::string outPath = logs.at("out"), errPath = logs.at("err");
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers refer to the strings inside argv, so argv must be complete before this loop and
    // must not grow after it. The list ends in a null pointer, as posix_spawn requires.
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    // The child's standard output and error go to files, not pipes, so a long output cannot block
    // it while the parent waits. No shell is involved either, so a path ending in "fresh-broken
    // link" arrives as one argument.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, raw.data(), environ) == 0) {
        waitpid(pid, &status, 0);
        status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return {status, slurp(outPath), slurp(errPath)};
}

// A source tree with one file of every kind the packer tells apart.
struct SourceTree {
    // Some names and contents disagree: boot-jsb.plist holds script text, armature.xml holds
    // machine code, and two extensions are in capitals. Tests compare with these members, so the
    // constructor must write them unaltered.
    TempFolder folder;
    const std::string script = vorlap_test::scriptText(40000);
    const Bytes machineCode = vorlap_test::machineCode(60000);
    const std::string plist = "<plist><dict><key>name</key><string>runner</string></dict></plist>";
    const std::string tmx = "<map width=\"40\" height=\"10\"><layer name=\"floor\"/></map>";
    const Bytes largePng = vorlap_test::pngLikeBytes(6000);
    const Bytes smallPng = vorlap_test::pngLikeBytes(300);
    const Bytes font = vorlap_test::machineCode(900);

    // Ten files are written, the number the packing test expects in "packed 10 files into", so a
    // file added here changes that line too. res/unused stays empty, to show that a folder without
    // files is carried over.
    SourceTree() {
        folder.write("js_c/boot-jsb.plist", script);
        folder.write("js_c/empty.js", "");
        folder.write("js/game.JS", script.substr(0, 1000));
        folder.write("data/armature.xml", machineCode);
        folder.write("res/frames.plist", plist);
        folder.write("res/maps/floor.tmx", tmx);
        folder.write("res/new_ui/telvane_logo.png", largePng);
        folder.write("res/title/Coin.PNG", smallPng);
        folder.write("fonts/round.ttf", font);
        folder.write("fonts/round.fnt", "info face=round");
        fs::create_directories(folder.at("res/unused"));
    }
    std::string path() const { return folder.path(); }
};

class PackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file utilities are a shared instance; purging it before and after a test keeps one
        // test's package root from reaching the next.
        engine::FileUtils::purgeFileUtils();
        files = engine::FileUtils::getInstance();
    }
    void TearDown() override { engine::FileUtils::purgeFileUtils(); }

    // With flags 3 the tests get the plain content, with 0 the bytes as stored, and with 2 the
    // container before decompression, whose first byte tells the filter. The buffer belongs to the
    // caller and is freed with delete[] once copied.
    Bytes cryptRead(const std::string& path, int flags) {
        unsigned long size = 0;
        unsigned char* data = files->getCrpytFileData(path.c_str(), "rb", &size, flags);
        if (!data) return Bytes{};
        Bytes bytes(data, data + size);
        delete[] data;
        return bytes;
    }
    Bytes imageRead(const std::string& path) {
        unsigned long size = 0;
        unsigned char* data = files->getFileData(path.c_str(), "rb", &size);
        if (!data || !vorlap::applyImageFileRule(data, size)) return Bytes{};
        Bytes bytes(data, data + size);
        delete[] data;
        return bytes;
    }

    engine::FileUtils* files = nullptr;
};

TEST_F(PackerTest, PackedTreeReadsBackThroughTheCryptReadAndTheImageRule) {
    const SourceTree source;
    TempFolder outFolder;
    const std::string package = outFolder.at("nested/package");
    const RunResult run = runPacker({source.path(), package});
    ASSERT_EQ(0, run.status) << run.err;
    files->setPackageRoot(package);

    EXPECT_EQ(vorlap_test::bytesOf(source.script), cryptRead("js_c/boot-jsb.plist", 3));
    EXPECT_EQ(Bytes{}, cryptRead("js_c/empty.js", 3));
    EXPECT_EQ(vorlap_test::bytesOf(source.script.substr(0, 1000)), cryptRead("js/game.JS", 3));
    EXPECT_EQ(source.machineCode, cryptRead("data/armature.xml", 3));
    EXPECT_EQ(vorlap_test::bytesOf(source.plist), cryptRead("res/frames.plist", 3));
    EXPECT_EQ(vorlap_test::bytesOf(source.tmx), cryptRead("res/maps/floor.tmx", 3));
    EXPECT_EQ(source.largePng, imageRead("res/new_ui/telvane_logo.png"));
    EXPECT_EQ(source.smallPng, imageRead("res/title/Coin.PNG"));
    EXPECT_EQ(source.font, cryptRead("fonts/round.ttf", 0));
    EXPECT_EQ(vorlap_test::bytesOf("info face=round"), cryptRead("fonts/round.fnt", 0));
    EXPECT_TRUE(fs::is_directory(package + "/res/unused"));

    // Stored forms: nothing readable in the clear, the largest image prefix 1,000 bytes, and the
    // x86 filter only where it made the container smaller.
    EXPECT_NE(vorlap_test::bytesOf(source.plist), cryptRead("res/frames.plist", 0));
    const Bytes logo = vorlap_test::readBytes(package + "/res/new_ui/telvane_logo.png");
    // The prefix length is spread over ten bits: the low two bits of the first byte are its high
    // part. For 1000 they are 3 and the second byte is 232, as 3 * 256 + 232 = 1000.
    EXPECT_EQ(1000, ((logo[0] & 3) << 8) | logo[1]);
    EXPECT_EQ(1, cryptRead("data/armature.xml", 2).at(0)) << "machine code gains from the x86 filter";
    EXPECT_EQ(0, cryptRead("js_c/boot-jsb.plist", 2).at(0)) << "script text does not";

    for (const char* line : {"resource js_c/boot-jsb.plist: 40000 -> ", "resource data/armature.xml", "(x86 filter)",
                             "image res/new_ui/telvane_logo.png: 1000-byte enciphered prefix", "copy fonts/round.ttf",
                             "packed 10 files into"}) {
        EXPECT_NE(std::string::npos, run.out.find(line)) << line << "\n" << run.out;
    }
    // The staging folder is looked for beside the package, hence the search in its parent.
    for (const auto& entry : fs::directory_iterator(fs::path(package).parent_path()))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".packing-")) << "no staging folder left";
}

TEST_F(PackerTest, RepackingReplacesTheOldPackageWithIdenticalBytes) {
    const SourceTree source;
    TempFolder outFolder;
    const std::string first = outFolder.at("first"), second = outFolder.at("second");
    ASSERT_EQ(0, runPacker({source.path(), first}).status);
    // Writing this file creates the folder "second", so the next run meets an existing package;
    // the file must vanish because a package is replaced, not merged.
    outFolder.write("second/stale.js", "left from an older package");
    ASSERT_EQ(0, runPacker({source.path(), second}).status);
    EXPECT_FALSE(fs::exists(second + "/stale.js"));
    for (const char* path : {"js_c/boot-jsb.plist", "res/new_ui/telvane_logo.png", "data/armature.xml"})
        EXPECT_EQ(vorlap_test::readBytes(first + "/" + path), vorlap_test::readBytes(second + "/" + path)) << path;
}

TEST_F(PackerTest, UnreadableInputFailsClearlyAndWritesNoPackage) {
    TempFolder outFolder;
    // Each spoil function needs the folders SourceTree has made, so it runs after the constructor.
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* what;
        void (*spoil)(const TempFolder& source);
        const char* message;
    } cases[] = {
        {"broken link", [](const TempFolder& s) { fs::create_symlink(s.at("nowhere.js"), s.at("js_c/lost.js")); },
         "js_c/lost.js: broken link"},
        {"not a PNG", [](const TempFolder& s) { s.write("res/fake.png", "GIF89a........"); }, "res/fake.png: not a PNG file"},
        {"a fifo", [](const TempFolder& s) { ASSERT_EQ(0, mkfifo(s.at("res/pipe.xml").c_str(), 0644)); },
         "res/pipe.xml: not a regular file"},
    };
    for (const auto& c : cases) {
        const SourceTree source;
        c.spoil(source.folder);
        const std::string fresh = outFolder.at(std::string("fresh-") + c.what);
        RunResult run = runPacker({source.path(), fresh});
        EXPECT_NE(0, run.status) << c.what;
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << c.what << ": " << run.err;
        EXPECT_FALSE(fs::exists(fresh)) << c.what;

        // The second run of a case has an older package in its way: a refused source must be
        // noticed before that is replaced.
        outFolder.write("kept/js_c/boot-jsb.plist", "the older package");
        run = runPacker({source.path(), outFolder.at("kept")});
        EXPECT_NE(0, run.status) << c.what;
        EXPECT_EQ(vorlap_test::bytesOf("the older package"), vorlap_test::readBytes(outFolder.at("kept/js_c/boot-jsb.plist")))
            << c.what << ": the older package stays";
    }
    for (const auto& entry : fs::directory_iterator(outFolder.path()))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".packing-")) << "no staging folder left";
}

TEST_F(PackerTest, RefusesBadCommandLines) {
    const SourceTree source;
    TempFolder outFolder;
    const RunResult wrong = runPacker({source.path()});
    // Status 2 marks a wrong command line, 1 a run that was refused or failed, and 0 a request for
    // help. An rfind from position 0 that gives 0 means the text starts with the usage line.
    EXPECT_EQ(2, wrong.status);
    EXPECT_EQ(0u, wrong.err.rfind("usage: vorlap-pack SRC OUT", 0)) << wrong.err;
    for (const char* ask : {"--help", "-h"}) {
        const RunResult help = runPacker({ask});
        EXPECT_EQ(0, help.status) << ask;
        EXPECT_EQ(0u, help.out.rfind("usage: vorlap-pack SRC OUT", 0)) << ask << ": the usage on standard output";
        EXPECT_EQ("", help.err) << ask;
    }
    const RunResult missing = runPacker({outFolder.at("no-such-source"), outFolder.at("package")});
    EXPECT_EQ(1, missing.status);
    EXPECT_NE(std::string::npos, missing.err.find("cannot read the source folder"));
    // Here the package would land inside the tree being packed; the run must fail and leave
    // nothing there.
    const RunResult inside = runPacker({source.path(), source.folder.at("res/package")});
    EXPECT_EQ(1, inside.status);
    EXPECT_FALSE(fs::exists(source.folder.at("res/package")));
    outFolder.write("a-file", "x");
    EXPECT_EQ(1, runPacker({source.path(), outFolder.at("a-file")}).status);
    EXPECT_EQ(vorlap_test::bytesOf("x"), vorlap_test::readBytes(outFolder.at("a-file")));
}

TEST(Lzma86Encoder, ContainersDecodeWithLzmaAlone) {
    const struct {
        const char* what;
        Bytes content;
        vorlap_pack::Lzma86Filter filter;
    } cases[] = {
        {"text, no filter", vorlap_test::bytesOf(vorlap_test::scriptText(30000)), vorlap_pack::Lzma86Filter::kNone},
        {"code, x86 filter", vorlap_test::machineCode(30000), vorlap_pack::Lzma86Filter::kX86},
        {"one byte", Bytes{'a'}, vorlap_pack::Lzma86Filter::kX86},
    };
    for (const auto& c : cases) {
        Bytes container;
        std::string error;
        ASSERT_TRUE(vorlap_pack::lzma86Encode(c.content, c.filter, container, error)) << error;
        EXPECT_EQ(static_cast<unsigned char>(c.filter), container[0]);
        TempFolder folder;
        const std::string in = folder.write("in.86", container);
        // One command decodes both kinds, as the container itself says whether the filter was
        // used. The assertion stops here on failure, because readBytes throws when there is no
        // output file.
        ASSERT_EQ(0, vorlap_test::runProgram({"lzma_alone", "d", in, folder.at("out"), "-f86"})) << c.what;
        EXPECT_EQ(c.content, vorlap_test::readBytes(folder.at("out"))) << c.what;
    }
}

} // namespace
