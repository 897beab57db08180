/*
 * Exercises file lookup, plain reads and crypt reads through the shared FileUtils instance, using
 * real files in a temporary package folder. Names are resolved against the package root and search
 * paths first, then read, and for crypt reads passed through the steps chosen by the flags.
 * Settings live in the shared instance, so the fixture purges it around each test. Buffers that
 * come back belong to the caller, who frees them with delete[].
 */
#include "engine/files/FileUtils.h"

#include "Classes/crypt/ResourceKey.h"
#include "tests/crypt/Fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using engine::FileUtils;
using vorlap_test::Bytes;

class FileUtilsTest : public ::testing::Test {
protected:
    // The purge has to come before getInstance, so that the pointer kept in files refers to the
    // instance the test goes on to use and no search path or flag override is left from an earlier
    // test.
    void SetUp() override {
        FileUtils::purgeFileUtils();
        files = FileUtils::getInstance();
        files->setPackageRoot(package.path());
    }
    void TearDown() override { FileUtils::purgeFileUtils(); }

    // Reads through the crypt read and returns the content; `terminated` tells whether a NUL follows.
    Bytes cryptRead(const std::string& path, int flags, bool* terminated = nullptr) {
        // Starting from a nonzero size reveals a read that returns data without setting it.
        unsigned long size = 12345;
        unsigned char* data = files->getCrpytFileData(path.c_str(), "rb", &size, flags);
        if (!data) return Bytes{};
        Bytes bytes(data, data + size);
        // This looks one byte past the content, which exists only if a crypt step succeeded.
        // Callers that expect raw bytes back must therefore leave `terminated` null.
        if (terminated) *terminated = data[size] == 0;
        delete[] data;
        return bytes;
    }

    vorlap_test::TempFolder package;
    FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderUnderThePackageRoot) {
    package.write("res_en/title.png", "english");
    package.write("title.png", "root");
    package.write("only_root.txt", "root");
    // title.png exists in both places, so the order of this list alone decides which one wins;
    // reversing it further down flips the result. only_root.txt is found by falling through to the
    // second entry.
    files->setSearchPaths({"res_en", ""});

    EXPECT_EQ(package.at("res_en/title.png"), files->fullPathForFilename("title.png"));
    EXPECT_EQ(package.at("only_root.txt"), files->fullPathForFilename("only_root.txt"));
    EXPECT_EQ("missing.png", files->fullPathForFilename("missing.png")) << "found nowhere: itself";
    EXPECT_EQ("/etc/absolute.png", files->fullPathForFilename("/etc/absolute.png"));
    EXPECT_EQ((std::vector<std::string>{"res_en", ""}), files->getSearchPaths());

    files->setSearchPaths({"", "res_en"});
    EXPECT_EQ(package.at("title.png"), files->fullPathForFilename("title.png"));
    package.write("res_en/folder/inner.txt", "x");
    // The folder exists on disk by now, yet the lookup hands the name back unresolved, just as for
    // a missing file.
    EXPECT_EQ("res_en/folder", files->fullPathForFilename("res_en/folder")) << "folders are not files";
    EXPECT_TRUE(files->isFileExist("only_root.txt"));
    EXPECT_FALSE(files->isFileExist("res_en/folder"));
    EXPECT_FALSE(files->isFileExist("missing.png"));
}

TEST_F(FileUtilsTest, PackageRootAndWritablePathEndWithASlash) {
    vorlap_test::TempFolder writable;
    // The path goes in without a trailing slash and comes back with one, so a relative name can be
    // appended directly.
    files->setWritablePath(writable.path());
    EXPECT_EQ(writable.path() + "/", files->getWritablePath());
    EXPECT_EQ(package.path() + "/", files->getPackageRoot());
    files->setPackageRoot("");
    EXPECT_EQ("", files->getPackageRoot());
}

TEST_F(FileUtilsTest, GetFileDataReadsWholeFilesAndRefusesTheRest) {
    const Bytes content = vorlap_test::machineCode(70000);
    package.write("data.bin", content);
    package.write("empty.txt", "");
    package.write("folder/inner.txt", "x");

    unsigned long size = 0;
    unsigned char* data = files->getFileData("data.bin", "rb", &size);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(content, Bytes(data, data + size));
    delete[] data;

    data = files->getFileData("empty.txt", "rb", &size);
    // An empty file gives a non-null buffer with size 0, which leaves null as the only sign of
    // failure. The buffer still has to be freed.
    ASSERT_NE(nullptr, data) << "an empty file is readable";
    EXPECT_EQ(0u, size);
    delete[] data;

    for (const char* path : {"missing.bin", "folder", ""}) {
        // Set to 99 so that the check below proves a failed read writes 0 instead of leaving the
        // old value.
        size = 99;
        EXPECT_EQ(nullptr, files->getFileData(path, "rb", &size)) << path;
        EXPECT_EQ(0u, size) << path;
    }
    EXPECT_EQ(nullptr, files->getFileData(nullptr, "rb", &size));
}

TEST_F(FileUtilsTest, WriteModesAreRefusedAndTheFileIsLeftIntact) {
    package.write("keep.txt", "precious");
    // Every mode that would allow writing is refused, including "r+" and "rb+", which do not
    // truncate. Opening with "w" would already have emptied the file.
    for (const char* mode : {"w", "wb", "r+", "a", "rb+"}) {
        unsigned long size = 0;
        EXPECT_EQ(nullptr, files->getFileData("keep.txt", mode, &size)) << mode;
    }
    // Reading straight from disk, not through FileUtils, shows that the file itself is untouched.
    EXPECT_EQ(vorlap_test::bytesOf("precious"), vorlap_test::readBytes(package.at("keep.txt")));
    EXPECT_EQ("precious", files->getStringFromFile("keep.txt"));
}

TEST_F(FileUtilsTest, CryptReadDeliversTextFromResourceFiles) {
    const std::string text = vorlap_test::scriptText(30000);
    package.write("js_c/boot-jsb.plist", vorlap_test::resourceFile(vorlap_test::bytesOf(text), vorlap::resourceKey()));
    package.write("plain.js", text);

    bool terminated = false;
    EXPECT_EQ(vorlap_test::bytesOf(text), cryptRead("js_c/boot-jsb.plist", 3, &terminated));
    EXPECT_TRUE(terminated);
    // Neither step accepts plain text, so both fail and the file's own bytes are returned. No
    // terminator is asked for, since no step replaced the buffer.
    EXPECT_EQ(vorlap_test::bytesOf(text), cryptRead("plain.js", 3)) << "a plain file comes back raw";

    unsigned char* data = files->getCrpytFileData("js_c/boot-jsb.plist", "rb", nullptr, 3);
    ASSERT_NE(nullptr, data) << "the size output may be absent";
    // Without a size output the length is unknown here, so only the expected number of bytes is
    // compared.
    EXPECT_EQ(0, std::memcmp(data, text.data(), text.size()));
    delete[] data;

    unsigned long size = 7;
    EXPECT_EQ(nullptr, files->getCrpytFileData("missing.js", "rb", &size, 3));
    EXPECT_EQ(0u, size);
}

TEST_F(FileUtilsTest, FileFlagOverrideReplacesTheCallersFlagsUntilReset) {
    const Bytes text = vorlap_test::bytesOf(vorlap_test::scriptText(5000));
    const Bytes resource = vorlap_test::resourceFile(text, vorlap::resourceKey());
    package.write("script.js", resource);

    // With the override at 0 the caller's 3 is ignored and the enciphered bytes come back.
    files->set_file_flag(0);
    EXPECT_EQ(resource, cryptRead("script.js", 3));
    files->set_file_flag(3);
    EXPECT_EQ(text, cryptRead("script.js", 0));
    // -1 switches the override off. It cannot be 0, because 0 is itself a valid choice meaning no
    // steps; the two reads below show the caller's flags deciding again.
    files->set_file_flag(-1);
    EXPECT_EQ(text, cryptRead("script.js", 3));
    EXPECT_EQ(resource, cryptRead("script.js", 0));
}

} // namespace
