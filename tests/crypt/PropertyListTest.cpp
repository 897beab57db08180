/*
 * Feeds property lists to PropertyListReader, as enciphered files, plain files and bare buffers,
 * and checks the Dictionary, Array and String objects that come out. Files are written to a
 * temporary folder that the fixture makes the package root, so the reader finds them by bare name.
 * Log lines are collected in the fixture, because a refused list has to give null and also state
 * its reason. The last test goes to XmlParser directly and sets its silent failures against the
 * logged ones of the reader.
 */
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyListReader.h"
#include "engine/files/XmlParser.h"

#include "Classes/crypt/ResourceKey.h"
#include "tests/crypt/Fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using engine::Array;
using engine::Dictionary;
using engine::PropertyListReader;
using engine::String;

// Covers the value kinds the reader has to turn into objects: strings, both booleans, integer,
// real, an empty string, and arrays and dicts inside others, one of them empty.
const char* const kFrames = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>runner_01.png</key>
        <dict>
            <key>frame</key><string>{{2,2},{64,96}}</string>
            <key>rotated</key><true/>
            <key>trimmed</key><false/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>scale</key><real>0.5</real>
        <key>textureFileName</key><string>  runner &amp; coins.png </string>
        <key>empty</key><string/>
    </dict>
    <key>list</key>
    <array>
        <string>a</string>
        <array><integer>1</integer><integer>2</integer></array>
        <dict/>
    </array>
</dict>
</plist>
)";

class PropertyListTest : public ::testing::Test {
protected:
    // The purge comes first so that the package root is set on a new FileUtils, not on one left by
    // an earlier test.
    void SetUp() override {
        engine::FileUtils::purgeFileUtils();
        engine::FileUtils::getInstance()->setPackageRoot(package.path());
        // The sink holds a pointer to this fixture, so TearDown must take it out before the
        // fixture is destroyed.
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink({});
        // The tests never release the objects they read. Clearing the pool drops the autoreleased
        // ones before the next test.
        engine::PoolManager::instance().currentPool().clear();
        engine::FileUtils::purgeFileUtils();
    }

    vorlap_test::TempFolder package;
    std::vector<std::string> logLines;
};

std::string text(const Dictionary* d, const char* key) {
    const String* s = d->valueForKey(key);
    return s ? s->getString() : "<none>";
}

TEST_F(PropertyListTest, EncipheredListBecomesNestedObjectsInFileOrder) {
    package.write("sprites.plist", vorlap_test::resourceFile(vorlap_test::bytesOf(kFrames), vorlap::resourceKey()));
    Dictionary* root = PropertyListReader::dictionaryWithContentsOfFile("sprites.plist");
    ASSERT_NE(nullptr, root);
    // The keys must keep the order of the file. Sorted order would put "list" before "metadata".
    EXPECT_EQ((std::vector<std::string>{"frames", "metadata", "list"}), root->allKeys());

    auto* frames = dynamic_cast<Dictionary*>(root->objectForKey("frames"));
    ASSERT_NE(nullptr, frames);
    auto* frame = dynamic_cast<Dictionary*>(frames->objectForKey("runner_01.png"));
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("{{2,2},{64,96}}", text(frame, "frame"));
    // Booleans are read through valueForKey as well, so <true/> and <false/> must arrive as String
    // objects that boolValue understands.
    EXPECT_TRUE(frame->valueForKey("rotated")->boolValue());
    EXPECT_FALSE(frame->valueForKey("trimmed")->boolValue());

    auto* metadata = dynamic_cast<Dictionary*>(root->objectForKey("metadata"));
    ASSERT_NE(nullptr, metadata);
    EXPECT_EQ(2, metadata->valueForKey("format")->intValue());
    EXPECT_FLOAT_EQ(0.5f, metadata->valueForKey("scale")->floatValue());
    EXPECT_EQ("  runner & coins.png ", text(metadata, "textureFileName")) << "entities and whitespace kept";
    EXPECT_EQ("", text(metadata, "empty"));

    auto* list = dynamic_cast<Array*>(root->objectForKey("list"));
    ASSERT_NE(nullptr, list);
    // The count is asserted first because the lines below index the array without checking.
    ASSERT_EQ(3u, list->count());
    EXPECT_EQ("a", static_cast<String*>(list->objectAtIndex(0))->getString());
    auto* inner = dynamic_cast<Array*>(list->objectAtIndex(1));
    ASSERT_NE(nullptr, inner);
    // Numbers in an array are String objects too, converted only when asked for.
    EXPECT_EQ(2, static_cast<String*>(inner->objectAtIndex(1))->intValue());
    EXPECT_EQ(0u, dynamic_cast<Dictionary*>(list->objectAtIndex(2))->count());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PropertyListTest, TopLevelArrayAndPlainFilesAreRead) {
    package.write("levels.plist", "<plist><array><string>one</string><string>two</string></array></plist>");
    Array* levels = PropertyListReader::arrayWithContentsOfFile("levels.plist");
    ASSERT_NE(nullptr, levels) << "a plain file passes the crypt read unchanged";
    EXPECT_EQ(2u, levels->count());
    // The file is sound, but its top element is an array, so asking for a dictionary gives null
    // and not an empty one.
    EXPECT_EQ(nullptr, PropertyListReader::dictionaryWithContentsOfFile("levels.plist"));
}

TEST_F(PropertyListTest, MalformedListsYieldNullAndSayWhy) {
    // The logged text is a fragment to search for, not the full line. With two keys in a row the
    // message must name 'a', the key left without a value, and not 'b', where the reader notices
    // it.
    struct Case {
        const char* what;
        const char* xml;
        const char* logged;
    } cases[] = {
        {"key without value", "<plist><dict><key>a</key></dict></plist>", "key 'a' has no value"},
        {"two keys in a row", "<plist><dict><key>a</key><key>b</key><string/></dict></plist>", "key 'a' has no value"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>", "where a key belongs"},
        {"nested fault", "<plist><array><dict><integer>1</integer></dict></array></plist>", "where a key belongs"},
        {"no dict or array on top", "<plist><string>x</string></plist>", "no dict or array at the top"},
        {"empty plist", "<plist/>", "no dict or array at the top"},
        {"not XML", "<plist><dict>", "buffer"},
    };
    for (const auto& c : cases) {
        // Lines of the case before would otherwise add to the count checked below.
        logLines.clear();
        EXPECT_EQ(nullptr, PropertyListReader::readBuffer(c.xml, std::strlen(c.xml))) << c.what;
        // One fault gives one line, even in the nested case, where the dict fails inside an array
        // and the outer list is given up with it. The assertion also guards the access to
        // logLines[0].
        ASSERT_EQ(1u, logLines.size()) << c.what;
        EXPECT_NE(std::string::npos, logLines[0].find(c.logged)) << c.what << ": " << logLines[0];
    }
}

TEST_F(PropertyListTest, ParserFileEntryFailsOnMissingAndEmptyFiles) {
    package.write("empty.tmx", "");
    package.write("map.tmx", vorlap_test::resourceFile(vorlap_test::bytesOf("<map width=\"40\"/>"), vorlap::resourceKey()));
    // One parser serves the three files, so a failed parse must not spoil the next one.
    engine::XmlParser parser;
    EXPECT_FALSE(parser.parseFile("missing.tmx"));
    EXPECT_FALSE(parser.parseFile("empty.tmx"));
    ASSERT_TRUE(parser.parseFile("map.tmx"));
    EXPECT_EQ(40, parser.rootElement()->IntAttribute("width"));
    EXPECT_EQ(nullptr, PropertyListReader::readFile("missing.plist"));
    // The single line comes from readFile. The two failed parseFile calls before it have logged
    // nothing, so their callers must look at the return value.
    ASSERT_EQ(1u, logLines.size());
    EXPECT_NE(std::string::npos, logLines[0].find("missing.plist"));
}

} // namespace
