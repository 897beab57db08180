/*
 * Stores values through the UserDefault singleton, drops it and reads them back from
 * UserDefault.xml in a temporary folder. Most of the checks turn on that round trip: numbers must
 * come back to the last bit, and texts and keys with the very same whitespace, carriage returns
 * and markup characters. Others cover what a getter answers when it has no usable value, a damaged
 * file, and a write that fails halfway. Purging the singleton saves pending changes, so the
 * fixture's order of steps matters.
 */
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::UserDefault;

class UserDefaultTest : public ::testing::Test {
protected:
    // FileUtils gets its writable path before any test asks for the store, since the store's file
    // lies in that folder.
    void SetUp() override {
        engine::FileUtils::purgeFileUtils();
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The store goes first: its purge may still write the file, which needs the writable path,
        // and may log, which needs the sink. Reversed, a late save could miss the temporary
        // folder.
        UserDefault::purgeSharedUserDefault();
        engine::setLogSink({});
        engine::FileUtils::purgeFileUtils();
    }
    // Drops the store and reads it back from its file.
    UserDefault* reload() {
        // The purge also saves unflushed changes, so a flush beforehand isn't required. Callers go
        // on with the returned pointer in place of the one they held.
        UserDefault::purgeSharedUserDefault();
        return UserDefault::getInstance();
    }
    // The order of a directory listing is unspecified, so a comparison with more than one expected
    // name would have to sort first.
    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(writable.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Gives the raw bytes as text. Reading through an XML parser would hide the line ends that the
    // tests look for.
    std::string fileText() const {
        const auto bytes = vorlap_test::readBytes(writable.at("UserDefault.xml"));
        return std::string(bytes.begin(), bytes.end());
    }

    vorlap_test::TempFolder writable;
    std::vector<std::string> logLines;
};

TEST_F(UserDefaultTest, AbsentKeysAnswerTheDefaults) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(20, store->getIntegerForKey("guide_times", 20));
    EXPECT_TRUE(store->getBoolForKey("can_push", true));
    EXPECT_FALSE(store->getBoolForKey("die_hint_already"));
    EXPECT_EQ(0.25f, store->getFloatForKey("volume", 0.25f));
    EXPECT_EQ(1.5, store->getDoubleForKey("ratio", 1.5));
    EXPECT_EQ("none", store->getStringForKey("name", "none"));
    // A null key counts as absent and gives the default.
    EXPECT_EQ(7, store->getIntegerForKey(nullptr, 7));
    EXPECT_EQ(writable.path() + "/UserDefault.xml", UserDefault::getXMLFilePath());
}

TEST_F(UserDefaultTest, FlushedValuesComeBackExactlyAfterReload) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("guide_times", -19);
    store->setBoolForKey("can_push", false);
    // Neither 0.1f nor 1.0 / 3.0 is a short decimal. The exact comparisons after the reload hold
    // only if the file carries enough digits, about 9 for a float and 17 for a double.
    store->setFloatForKey("volume", 0.1f);
    store->setDoubleForKey("ratio", 1.0 / 3.0);
    store->setStringForKey("name", "  <Runner> & \"co\"\nline two ");
    store->setStringForKey("blank", "");
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(std::filesystem::exists(writable.at("UserDefault.xml.tmp"))) << "the temporary file is renamed";

    store = reload();
    EXPECT_EQ(-19, store->getIntegerForKey("guide_times", 20));
    EXPECT_FALSE(store->getBoolForKey("can_push", true));
    EXPECT_EQ(0.1f, store->getFloatForKey("volume"));
    EXPECT_EQ(1.0 / 3.0, store->getDoubleForKey("ratio"));
    EXPECT_EQ("  <Runner> & \"co\"\nline two ", store->getStringForKey("name"));
    // An empty string that was stored is a value, so the default must not replace it.
    EXPECT_EQ("", store->getStringForKey("blank", "default"));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(UserDefaultTest, WhitespaceOnlyTextsAndCarriageReturnsComeBackExactly) {
    // XML parsers turn CR and CR LF into a single LF, and may drop text made of blanks alone. The
    // last entry holds the characters of a reference as plain text, which must not come back as a
    // carriage return.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"space", " "},           {"line_feed", "\n"},       {"mixed_blanks", " \t\n \v\f"},
        {"cr", "\r"},             {"cr_lf", "\r\n"},         {"cr_inside", "a\rb\r\nc"},
        {"cr_around", "\r x \r"}, {"escaped", "&#13; & <"},
    };
    UserDefault* store = UserDefault::getInstance();
    for (const auto& [key, value] : cases) store->setStringForKey(key, value);
    ASSERT_TRUE(store->flush());
    const std::string text = fileText();
    EXPECT_EQ(std::string::npos, text.find('\r')) << "no raw CR for a parser to turn into LF";
    // In "a\rb\r\nc" both carriage returns become references, while the line feed is written as it
    // is.
    EXPECT_NE(std::string::npos, text.find("<entry key=\"cr_inside\">a&#13;b&#13;\nc</entry>")) << text;
    // A reference for the blank keeps the element from looking like one with whitespace-only text.
    EXPECT_NE(std::string::npos, text.find("<entry key=\"space\">&#32;</entry>")) << text;

    store = reload();
    for (const auto& [key, value] : cases) EXPECT_EQ(value, store->getStringForKey(key, "absent")) << key;
    EXPECT_TRUE(logLines.empty());
}

TEST_F(UserDefaultTest, CarriageReturnsInKeysComeBackAfterReload) {
    // A bare carriage return, and one before a line feed, in a key.
    const std::vector<std::string> keys = {"line\rend", "\r", "a\r\nb"};
    UserDefault* store = UserDefault::getInstance();
    for (const std::string& key : keys) store->setStringForKey(key.c_str(), "kept " + key);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(std::string::npos, fileText().find('\r')) << "no raw CR for a parser to turn into LF";

    store = reload();
    for (const std::string& key : keys) EXPECT_EQ("kept " + key, store->getStringForKey(key.c_str(), "absent")) << key;
    // Had the carriage return been folded into a line feed, "line\rend" would now answer to this
    // key.
    EXPECT_EQ("absent", store->getStringForKey("line\nend", "absent"));
}

TEST_F(UserDefaultTest, ValuesOfAnotherTypeAnswerTheDefault) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("word", "seven");
    // Well formed, but beyond the 2147483647 that a 32-bit int can hold, so the integer getter
    // answers the default and no cut-off number.
    store->setStringForKey("big", "99999999999");
    EXPECT_EQ(5, store->getIntegerForKey("word", 5));
    EXPECT_EQ(5, store->getIntegerForKey("big", 5));
    EXPECT_TRUE(store->getBoolForKey("word", true));
    EXPECT_EQ(2.0, store->getDoubleForKey("word", 2.0));
    store->setIntegerForKey("one", 1);
    EXPECT_TRUE(store->getBoolForKey("one"));
}

TEST_F(UserDefaultTest, PurgeSavesUnflushedChanges) {
    UserDefault::getInstance()->setIntegerForKey("rate_count", 3);
    UserDefault::purgeSharedUserDefault();
    EXPECT_EQ(3, UserDefault::getInstance()->getIntegerForKey("rate_count"));
}

TEST_F(UserDefaultTest, DamagedFileStartsEmptyAndSaysSo) {
    std::filesystem::create_directories(writable.path());
    // The text breaks off inside a closing tag. The entry before the break is not rescued: "a"
    // answers the default 4, not 1.
    writable.write("UserDefault.xml", "<userDefaults><entry key=\"a\">1</entr");
    EXPECT_EQ(4, UserDefault::getInstance()->getIntegerForKey("a", 4));
    ASSERT_EQ(1u, logLines.size());
    EXPECT_NE(std::string::npos, logLines[0].find("not a user-default file"));
}

TEST_F(UserDefaultTest, FailedFlushLeavesTheOldFileAndReportsIt) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("coins", 1);
    ASSERT_TRUE(store->flush());
    // Starts the next store from the file, so the value 1 is on disk before the failing flush.
    UserDefault::purgeSharedUserDefault();

    // A file-size limit of 0 makes the write of the new file fail, as a full disk does.
    store = UserDefault::getInstance();
    store->setIntegerForKey("coins", 2);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit drops to 0. The hard limit keeps its value, because an unprivileged
    // process that lowers it can't raise it again and could not restore the old state.
    const rlimit none{0, limit.rlim_max};
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write return the error "File too large" instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    const bool flushed = store->flush();
    // The limit is lifted before any check runs, since a failed check may itself have to write to
    // a file.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(flushed);
    EXPECT_EQ(logLines, (std::vector<std::string>{"UserDefault: cannot write " + writable.at("UserDefault.xml") +
                                                  ": writing the new file failed: File too large"}));
    EXPECT_NE(std::string::npos, fileText().find("\"coins\">1<"));
    EXPECT_EQ(std::vector<std::string>{"UserDefault.xml"}, namesInFolder()) << "the temporary file is removed";
    EXPECT_EQ(2, store->getIntegerForKey("coins")) << "the change stays in memory";

    // The reload purges the store, which tries the save again, this time without the limit.
    EXPECT_EQ(2, reload()->getIntegerForKey("coins")) << "and is saved once the disk allows it";
}

} // namespace
