// The map-file parser and the tile-map nodes, without drawing: every data encoding, the faults
// that refuse a file, the map information, layer nodes and maps read without them.
#include "LargestAllocation.h"
#include "TileMapFixtures.h"

#include "PackedPackage.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/files/FileUtils.h"
#include "engine/tilemap/Base64.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileLayerInfo.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TileMapInfo.h"
#include "engine/tilemap/TileObjectGroup.h"
#include "engine/tilemap/TileSetInfo.h"
#include "engine/tilemap/TmxParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace tiletest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// Shared base of the tests here. Parsing reports a fault by returning null and logging a line, so
// the fixture gathers the log in a string that tests match against and print when a parse fails
// unexpectedly.
class TileMapTest : public ::testing::Test {
protected:
    // The sink captures this, so it may only stay installed while the fixture lives; TearDown
    // takes it out again.
    void SetUp() override {
        setLogSink([this](const std::string& line) { log += line + "\n"; });
    }
    // The pool is cleared first, while the sink is still in place, so anything logged as pooled
    // objects go lands in a live string. The sink must be gone before the fixture is destroyed, or
    // the next logged line would write through a dangling pointer.
    void TearDown() override {
        PoolManager::instance().currentPool().clear();
        setLogSink(nullptr);
        FileUtils::purgeFileUtils();
    }
    // Parses from memory, so no file is needed. The folder is what relative image paths are joined
    // to, and "test.tmx" is the name that log messages carry. Tests never release the result;
    // clearing the pool in TearDown is the only cleanup.
    static TileMapInfo* parse(const std::string& xml, const std::string& folder = "/maps") {
        return TmxParser::parseBuffer(xml.data(), xml.size(), folder, "test.tmx");
    }
    // A 3 × 2 map with one tile set and one layer of `data`.
    static std::string smallMap(const std::string& data) {
        // The layer's 3 × 2 size is fixed at six cells whatever the data holds, so passing five or
        // seven gids is enough to make a faulty map.
        return mapXml(3, 2, tileSetXml(1, "ground", "tiles.png", 64, 32) + layerXml("floor", 3, 2, data));
    }
    // Holds the lines logged since SetUp or the last clear, each ended by a newline. Tests that
    // compare it whole therefore also prove that nothing else was logged.
    std::string log;
};

// Row by row from the top; one gid carries the horizontal flip flag.
const std::vector<uint32_t> kCells = {1, 2, 0, 0x80000003u, 5, 6};

// Pairs a label with the fixture function that writes a cell list as a <data> element in one
// encoding.
struct EncodingCase {
    const char* name;
    std::string (*data)(const std::vector<uint32_t>&);
};

// The flipped cell makes this more than a small-number check: bit 31 must come through each
// encoding, including the decimal text of the csv and xml forms.
TEST_F(TileMapTest, EveryDataEncodingGivesTheSameCells) {
    const EncodingCase cases[] = {{"xml tiles", xmlTilesData}, {"csv", csvData}, {"base64", base64Data},
                                  {"base64 zlib", zlibData},   {"base64 gzip", gzipData}};
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TileMapInfo* info = parse(smallMap(c.data(kCells)));
        // An ASSERT leaves the whole test, not just this round of the loop; the trace names the
        // encoding at which it stopped.
        ASSERT_NE(info, nullptr) << log;
        ASSERT_EQ(info->getLayers().size(), 1u);
        EXPECT_THAT(info->getLayers()[0]->getGids(), ElementsAreArray(kCells));
        // Cells are indexed by x + y × width, so (0, 1) is element 0 + 1 × 3 = 3, the flipped one,
        // and (2, 1) is element 5, the last. Swapping x and y would fail here. The flip flag is
        // still part of the gid at this level.
        EXPECT_EQ(info->getLayers()[0]->gidAt(0, 1), 0x80000003u);
        EXPECT_EQ(info->getLayers()[0]->gidAt(2, 1), 6u);
    }
}

// A complete map file with one fault, and a part of the message that fault must log. Matching only
// a part leaves the rest of the wording free to change.
struct FaultCase {
    const char* name;
    std::string xml;
    const char* logged;
};

// Each case is refused with null and a message naming the file. Checking the message as well as
// the null shows that the map failed for the intended reason and not for some other slip in its
// XML.
TEST_F(TileMapTest, AMalformedMapFileIsRefusedWithItsFault) {
    // A small map has six cells, so this list is one too long and the next one too short. Each is
    // run through several encodings, since the count is found out differently in each.
    const std::vector<uint32_t> seven = {1, 2, 3, 4, 5, 6, 7};
    const std::vector<uint32_t> five = {1, 2, 3, 4, 5};
    // The second argument picks the wrapper: false gives a zlib stream, true the gzip one used by
    // the "gzip read as zlib" case. Cutting the stream in half leaves valid base64 around
    // unfinished compressed data, so the fault shows only on inflating.
    std::string truncatedZlib = zlibCompress(gidBytes(kCells), false);
    truncatedZlib.resize(truncatedZlib.size() / 2);
    // The cap 16777216 is 4096 × 4096, or 2 to the 24th, the last point up to which a float holds
    // each whole number. A map of 2147483647 × 0 has no cells and passes the cell cap, so sides
    // need a check of their own. In the case with two layers, 1 + 16777216 cells pass the cap by
    // one, though the second layer alone just meets it.
    const FaultCase cases[] = {
        {"root", "<tileset/>", "not <map>"},
        {"no width", "<map height=\"2\" tilewidth=\"32\" tileheight=\"32\"/>", "has no width"},
        {"zero tile width", mapXml(3, 2, "", 0, 32), "invalid tilewidth"},
        {"orientation", mapXml(3, 2, "", 32, 32, "", "diagonal"), "unknown orientation \"diagonal\""},
        {"render order", mapXml(3, 2, "", 32, 32, "renderorder=\"down-right\""), "unknown render order \"down-right\""},
        {"infinite", mapXml(3, 2, "", 32, 32, "infinite=\"1\""), "infinite maps are not supported"},
        {"too many cells", mapXml(100000, 100000, ""), "more than 16777216 cells"},
        // A side too long for a float to hold exactly is refused even when the map has no cells.
        {"map too wide", mapXml(2147483647, 0, layerXml("floor", 0, 0, csvData({}))),
         "the map is 2147483647 tiles wide, more than 16777216"},
        {"map too high", mapXml(0, 16777217, ""), "the map is 16777217 tiles high, more than 16777216"},
        {"layer too wide", mapXml(0, 0, layerXml("floor", 2147483647, 0, csvData({}))),
         "layer \"floor\" is 2147483647 tiles wide"},
        // Each layer fits, but not both: refused before the second layer's data is read.
        {"too many cells in all",
         mapXml(4096, 4096, layerXml("a", 1, 1, csvData({1})) + layerXml("b", 4096, 4096, "<data/>")),
         "the map's layers hold more than 16777216 cells in all"},
        {"short csv", smallMap(csvData(five)), "holds 5 tiles, the layer 6"},
        {"long csv", smallMap(csvData(seven)), "holds 7 tiles, the layer 6"},
        {"csv junk", smallMap("<data encoding=\"csv\">1,2,x,4,5,6</data>"), "other than gids"},
        {"csv beyond 32 bits", smallMap("<data encoding=\"csv\">1,2,4294967296,4,5,6</data>"), "larger than 32 bits"},
        {"xml tiles short", smallMap(xmlTilesData(five)), "holds 5 tiles"},
        {"xml gid junk", smallMap("<data><tile gid=\"a\"/></data>"), "no number"},
        {"base64 junk", smallMap("<data encoding=\"base64\">AAAA*AAA</data>"), "not valid base64"},
        {"base64 short", smallMap(base64Data(five)), "holds 5 tiles"},
        {"zlib too long", smallMap(zlibData(seven)), "more than the layer's tiles"},
        {"zlib too short", smallMap(zlibData(five)), "holds 5 tiles, the layer 6"},
        {"zlib damaged",
         smallMap("<data encoding=\"base64\" compression=\"zlib\">" + base64(truncatedZlib) + "</data>"),
         "damaged or cut short"},
        {"gzip read as zlib",
         smallMap("<data encoding=\"base64\" compression=\"zlib\">" +
                  base64(zlibCompress(gidBytes(kCells), true)) + "</data>"),
         "damaged or cut short"},
        {"zstd", smallMap("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>"), "\"zstd\" is not supported"},
        {"encoding", smallMap("<data encoding=\"hex\">00</data>"), "\"hex\" is not supported"},
        {"no data", mapXml(3, 2, layerXml("floor", 3, 2, "")), "has no <data>"},
        {"tile set without image", mapXml(3, 2, " <tileset firstgid=\"1\" tilewidth=\"32\" tileheight=\"32\"/>"),
         "has no image"},
        {"tile set without first gid",
         mapXml(3, 2, " <tileset tilewidth=\"32\" tileheight=\"32\"><image source=\"a.png\"/></tileset>"),
         "has no firstgid"},
        {"unnamed property", mapXml(3, 2, "<properties><property value=\"1\"/></properties>"), "has no name"},
        {"short colour key", mapXml(3, 2, tileSetXml(1, "keyed", "a.png", 64, 32, 32, "", "trans=\"ff00f\"")),
         "invalid trans \"ff00f\""},
        {"colour key not hex", mapXml(3, 2, tileSetXml(1, "keyed", "a.png", 64, 32, 32, "", "trans=\"#ff00fg\"")),
         "invalid trans \"#ff00fg\""},
        {"tile offset", mapXml(3, 2, tileSetXml(1, "moved", "a.png", 64, 32, 32, "<tileoffset x=\"a\"/>")),
         "<tileoffset> has an invalid x"},
        {"group opacity", mapXml(3, 2, "<group opacity=\"half\">" + layerXml("floor", 3, 2, csvData(kCells)) + "</group>"),
         "<group> has an invalid opacity"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message left by an earlier case could satisfy the checks of a later one.
        log.clear();
        EXPECT_EQ(parse(c.xml), nullptr);
        EXPECT_THAT(log, HasSubstr("tile map test.tmx: "));
        EXPECT_THAT(log, HasSubstr(c.logged));
    }
}

// The accepting side of the limit: 16777216 is read, while 16777217 is refused in the fault cases.
// With a height of 0 the layer needs no tiles, so an empty <data/> is complete.
TEST_F(TileMapTest, ASideAsLongAsTheCapWithNoCellsIsRead) {
    TileMapInfo* info = parse(mapXml(16777216, 0, layerXml("floor", 16777216, 0, "<data/>")));
    ASSERT_NE(info, nullptr) << log;
    EXPECT_EQ(info->getMapSize(), Size(16777216, 0));
    ASSERT_EQ(info->getLayers().size(), 1u);
    EXPECT_EQ(info->getLayers()[0]->getLayerSize(), Size(16777216, 0));
    // The column is the last one inside the width, but there is no row 0, so the lookup must
    // answer 0 without touching the empty cell list.
    EXPECT_EQ(info->getLayers()[0]->gidAt(16777215, 0), 0u);
}

// Guards against reserving memory by the size a file declares. A few bytes of XML can claim
// 16777216 cells, so storage has to grow with the data actually found.
TEST_F(TileMapTest, ALayerWhoseDataFallsShortHoldsNoMoreThanItsDataShows) {
    // Each layer claims 4096 × 4096 cells (64 MiB of gids) and its data holds a handful.
    const std::vector<uint32_t> five = {1, 2, 3, 4, 5};
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"xml tiles", "<data/>"},
        {"csv", csvData(five)},
        {"base64", base64Data(five)},
        {"zlib", zlibData(five)},
        {"gzip", gzipData(five)},
    };
    // Proves the measurement works before relying on it. If allocations were not counted, the
    // largest one would come out too small and the limit below would pass without testing
    // anything. Operator new is called directly because a compiler may leave out a plain new
    // expression whose result is unused.
    ASSERT_EQ(largestAllocationDuring([] { ::operator delete(::operator new(4096)); }), 4096u)
        << "operator new is not the test program's own";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer gives no width or height, so its size comes from the map. The text is written
        // out by hand to keep it that bare.
        const std::string xml = "<map width=\"4096\" height=\"4096\" tilewidth=\"1\" tileheight=\"1\"><layer>" +
                                c.data + "</layer></map>";
        TileMapInfo* info = nullptr;
        // Only the parse is measured; the XML string is built beforehand so that its own
        // allocations don't count.
        const std::size_t largest = largestAllocationDuring([&] { info = parse(xml); });
        EXPECT_EQ(info, nullptr);
        // The limit is 1 MiB, far below the 16777216 × 4 bytes = 64 MiB that a buffer for all
        // declared cells would take, and roomy enough for the parser's ordinary work on such short
        // input.
        EXPECT_LT(largest, std::size_t(1) << 20);
    }
}

// Reads one map that uses most of the format at once, then checks each part through its getters. A
// property may carry its value as an attribute or, like "note", as element text, whose line break
// must survive.
TEST_F(TileMapTest, MapInformationHoldsSizesTileSetsPropertiesAndObjects) {
    const std::string body =
        "<properties><property name=\"music\" value=\"run.mp3\"/>"
        "<property name=\"note\">two\nlines</property></properties>\n" +
        tileSetXml(1, "ground", "art/tiles.png", 64, 32, 32,
                   "  <tile id=\"1\"><properties><property name=\"solid\" value=\"1\"/></properties></tile>\n") +
        tileSetXml(9, "sky", "/abs/sky.png", 32, 32) +
        layerXml("floor", 3, 2, csvData(kCells), "visible=\"0\" opacity=\"0.5\" offsetx=\"4\" offsety=\"-8\"") +
        " <objectgroup name=\"spawns\" offsetx=\"1\">\n"
        "  <properties><property name=\"kind\" value=\"coins\"/></properties>\n"
        "  <object id=\"3\" name=\"start\" type=\"point\" x=\"16\" y=\"40.5\">\n"
        "   <properties><property name=\"speed\" value=\"2\"/></properties>\n"
        "  </object>\n"
        "  <object id=\"4\" name=\"end\" x=\"80\" y=\"8\" width=\"10\" height=\"12\"/>\n"
        " </objectgroup>\n";
    TileMapInfo* info = parse(mapXml(3, 2, body, 32, 16), "/maps");
    ASSERT_NE(info, nullptr) << log;
    EXPECT_EQ(info->getOrientation(), TileOrientation::Orthogonal);
    EXPECT_EQ(info->getMapSize(), Size(3, 2));
    EXPECT_EQ(info->getTileSize(), Size(32, 16));
    EXPECT_EQ(info->getProperties()->valueForKey("music")->getString(), "run.mp3");
    EXPECT_EQ(info->getProperties()->valueForKey("note")->getString(), "two\nlines");

    ASSERT_EQ(info->getTileSets().size(), 2u);
    EXPECT_EQ(info->getTileSets()[0]->getName(), "ground");
    // A relative image path is joined to the folder given to parse, while the absolute path of the
    // second set stays as it is.
    EXPECT_EQ(info->getTileSets()[0]->getImagePath(), "/maps/art/tiles.png");
    EXPECT_EQ(info->getTileSets()[0]->getImageSize(), Size(64, 32));
    EXPECT_EQ(info->getTileSets()[1]->getFirstGid(), 9u);
    EXPECT_EQ(info->getTileSets()[1]->getImagePath(), "/abs/sky.png");
    // Tile properties are keyed by gid: tile 1 of the set starting at gid 1 is gid 2.
    auto* solid = dynamic_cast<Dictionary*>(info->getTileProperties()->objectForKey("2"));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->valueForKey("solid")->getString(), "1");

    const TileLayerInfo* layer = info->getLayers()[0];
    EXPECT_EQ(layer->getName(), "floor");
    EXPECT_FALSE(layer->isVisible());
    // Opacity is kept as a byte and rounded: 0.5 × 255 = 127.5 becomes 128.
    EXPECT_EQ(layer->getOpacity(), 128);
    EXPECT_EQ(layer->getOffset(), Point(4, -8));
    // Each axis needs its own bounds check. By index alone, (3, 0) would be element 3 and return
    // the flipped cell of the next row; (0, 2) would be element 6, one past the end, and (-1, 0)
    // element -1.
    EXPECT_EQ(layer->gidAt(3, 0), 0u);
    EXPECT_EQ(layer->gidAt(0, 2), 0u);
    EXPECT_EQ(layer->gidAt(-1, 0), 0u);

    ASSERT_EQ(info->getObjectGroups()->count(), 1u);
    auto* group = static_cast<TileObjectGroup*>(info->getObjectGroups()->objectAtIndex(0));
    EXPECT_EQ(group->getGroupName(), "spawns");
    // The group gives only offsetx, so the missing offsety counts as 0.
    EXPECT_EQ(group->getOffset(), Point(1, 0));
    EXPECT_EQ(group->getProperties()->valueForKey("kind")->getString(), "coins");
    ASSERT_EQ(group->getObjects()->count(), 2u);
    Dictionary* start = group->objectNamed("start");
    ASSERT_NE(start, nullptr);
    // An object's attributes and its own properties share one dictionary, in file order with the
    // attributes first. Values stay as the file's text, which is why y is compared with "40.5" and
    // not with a number.
    EXPECT_THAT(start->allKeys(), ElementsAre("id", "name", "type", "x", "y", "speed"));
    EXPECT_EQ(start->valueForKey("y")->getString(), "40.5");
    EXPECT_EQ(group->objectNamed("end")->valueForKey("height")->getString(), "12");
    EXPECT_EQ(group->objectNamed("missing"), nullptr);
}

// The hash is optional and hex digits may be in either case: "#00a0Fe" gives 00 = 0, a0 = 160 and
// Fe = 254.
TEST_F(TileMapTest, ATileSetTakesItsColourKeyWithOrWithoutAHashAndItsTileOffset) {
    const struct {
        const char* trans;
        Color3B key;
    } cases[] = {{"ff00ff", Color3B(255, 0, 255)}, {"#FF00FF", Color3B(255, 0, 255)}, {"#00a0Fe", Color3B(0, 160, 254)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trans);
        TileMapInfo* info = parse(mapXml(
            3, 2, tileSetXml(1, "keyed", "a.png", 64, 32, 32, "  <tileoffset x=\"-8\" y=\"32\"/>\n",
                             std::string("trans=\"") + c.trans + "\"")));
        ASSERT_NE(info, nullptr) << log;
        const TileSetInfo* set = info->getTileSets()[0];
        EXPECT_EQ(set->getImagePath(), "/maps/a.png");
        ASSERT_TRUE(set->hasColorKey());
        EXPECT_EQ(set->getColorKey(), c.key);
        // The offset is kept signed, with x and y as the file has them.
        EXPECT_EQ(set->getTileOffset(), Point(-8, 32));
    }
    // A set without trans must say that it has no key, so that black is not mistaken for one, and
    // a missing offset is zero.
    TileMapInfo* plain = parse(smallMap(csvData(kCells)));
    ASSERT_NE(plain, nullptr) << log;
    EXPECT_FALSE(plain->getTileSets()[0]->hasColorKey());
    EXPECT_EQ(plain->getTileSets()[0]->getTileOffset(), Point());
}

// Offsets add up and opacities multiply down the nesting, and one hidden group hides all within
// it. The names are short because the layers differ only in where they stand.
TEST_F(TileMapTest, LayersInsideGroupsComposeTheGroupsOffsetOpacityAndVisibility) {
    const std::string body =
        tileSetXml(1, "ground", "tiles.png", 64, 32) + layerXml("top", 3, 2, csvData(kCells)) +
        " <group name=\"outer\" offsetx=\"10\" offsety=\"-4\" opacity=\"0.5\">\n"
        "  <properties><property name=\"kind\" value=\"g\"/></properties>\n" +
        layerXml("a", 3, 2, csvData(kCells), "offsetx=\"2\" opacity=\"0.5\"") +
        "  <group name=\"inner\" offsety=\"6\" visible=\"0\">\n" + layerXml("b", 3, 2, csvData(kCells)) +
        "   <objectgroup name=\"spawns\" offsetx=\"1\"/>\n"
        "  </group>\n"
        "  <imagelayer name=\"sky\"><image source=\"sky.png\"/></imagelayer>\n"
        " </group>\n"
        " <group name=\"empty\"/>\n"
        " <editorsettings><export format=\"tmx\"/></editorsettings>\n" +
        layerXml("last", 3, 2, csvData(kCells), "tintcolor=\"#ff0000\" parallaxx=\"0.5\" parallaxy=\"1\"") +
        " <imagelayer/>\n <wall name=\"w\"/>\n";
    TileMapInfo* info = parse(mapXml(3, 2, body));
    ASSERT_NE(info, nullptr) << log;
    // File order, the groups flattened.
    ASSERT_EQ(info->getLayers().size(), 4u);
    const TileLayerInfo* top = info->getLayers()[0];
    const TileLayerInfo* a = info->getLayers()[1];
    const TileLayerInfo* b = info->getLayers()[2];
    EXPECT_EQ(top->getName(), "top");
    EXPECT_EQ(a->getName(), "a");
    EXPECT_EQ(b->getName(), "b");
    EXPECT_EQ(info->getLayers()[3]->getName(), "last");
    EXPECT_EQ(top->getOffset(), Point(0, 0));
    EXPECT_EQ(top->getOpacity(), 255);
    // The outer group's (10, -4) plus the layer's (2, 0). The opacity is 0.5 × 0.5 = 0.25, and
    // 0.25 × 255 = 63.75 rounds to 64.
    EXPECT_EQ(a->getOffset(), Point(12, -4));
    EXPECT_EQ(a->getOpacity(), 64); // 0.25
    EXPECT_TRUE(a->isVisible());
    // Outer (10, -4) plus inner (0, 6) gives (10, 2). The layer itself is not marked hidden; it
    // takes that from the inner group, which sets no opacity and so leaves the outer 0.5.
    EXPECT_EQ(b->getOffset(), Point(10, 2));
    EXPECT_EQ(b->getOpacity(), 128); // 0.5
    EXPECT_FALSE(b->isVisible());
    EXPECT_THAT(b->getGids(), ElementsAreArray(kCells));
    // This layer follows the closed groups, so a group's hidden state must end with the group and
    // not leak into later siblings.
    EXPECT_TRUE(info->getLayers()[3]->isVisible());
    ASSERT_EQ(info->getObjectGroups()->count(), 1u);
    // Object groups take the same sum: 10 + 0 + 1 across and -4 + 6 + 0 down.
    EXPECT_EQ(static_cast<TileObjectGroup*>(info->getObjectGroups()->objectAtIndex(0))->getOffset(), Point(11, 2));
    // What is not drawn is said once each, by name when it has one; the editor's settings draw
    // nothing and are passed over.
    EXPECT_EQ(log,
              "tile map test.tmx: <imagelayer> \"sky\" is left out: image layers are not drawn\n"
              "tile map test.tmx: <layer> \"last\": its tintcolor, parallaxx are not drawn\n"
              "tile map test.tmx: <imagelayer> is left out: image layers are not drawn\n"
              "tile map test.tmx: <wall> \"w\" is left out: the engine does not draw it\n");
}

// Both tiles of the set are animated, yet the exact comparison allows a single line. The map is
// still accepted.
TEST_F(TileMapTest, TileAnimationsAreSaidOncePerTileSet) {
    const std::string animation = "<animation><frame tileid=\"0\" duration=\"100\"/></animation>";
    TileMapInfo* info = parse(mapXml(
        3, 2,
        tileSetXml(1, "water", "tiles.png", 64, 32, 32,
                   "<tile id=\"0\">" + animation + "</tile><tile id=\"1\">" + animation + "</tile>") +
            layerXml("floor", 3, 2, csvData(kCells))));
    ASSERT_NE(info, nullptr) << log;
    EXPECT_EQ(log, "tile map test.tmx: tile set \"water\" has tile animations; its tiles are drawn still\n");
}

// One lookup: a gid, the set's spacing and margin, and the image size. The rect counts only when
// found is true. The image comes last with a default so that most rows can leave it out.
struct RectCase {
    uint32_t gid;
    int margin, spacing;
    bool found;
    Rect rect;
    Size image = Size(104, 70);
};

// With first gid 5 and six tiles, gids 5 to 10 exist and 4 and 11 fall just outside. With margin
// and spacing 2, gid 10 is local tile 5, column 2 and row 1: x = 2 + 2 × 34 = 70 and y = 2 + 34 =
// 36. In the widest case, column 1 starts at 32 + 1073741823 = 1073741855, but column 2 would
// start at 2147483710, beyond the image and beyond an int, so gid 7 has no tile.
TEST_F(TileMapTest, ATileSetCutsItsImageIntoAGridOfTiles) {
    // A 104 × 70 image of 32 × 32 tiles holds three columns and two rows, with or without margin 2
    // and spacing 2.
    const RectCase cases[] = {
        {5, 0, 0, true, Rect(0, 0, 32, 32)},
        {6, 0, 0, true, Rect(32, 0, 32, 32)},
        {8, 0, 0, true, Rect(0, 32, 32, 32)},
        {10, 0, 0, true, Rect(64, 32, 32, 32)},
        {11, 0, 0, false, Rect()},
        {4, 0, 0, false, Rect()},
        {6 | 0x80000000u, 0, 0, true, Rect(32, 0, 32, 32)},
        {6, 2, 2, true, Rect(36, 2, 32, 32)},
        {10, 2, 2, true, Rect(70, 36, 32, 32)},
        {11, 2, 2, false, Rect()},
        // Sizes a file may declare, up to the int range, whose sums do not fit an int.
        {5, 0, 0, true, Rect(0, 0, 32, 32), Size(2147483647, 70)},
        {6, 0, 1073741823, true, Rect(1073741855, 0, 32, 32), Size(2147483647, 70)},
        {7, 0, 1073741823, false, Rect(), Size(2147483647, 70)},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "gid " << c.gid << " margin " << c.margin);
        TileSetInfo* set = TileSetInfo::create();
        // Starting at 5 rather than 1 makes a lookup that forgets to subtract the first gid fail.
        // A flip flag must be dropped before that subtraction.
        set->setFirstGid(5);
        set->setTileSize(Size(32, 32));
        set->setMargin(c.margin);
        set->setSpacing(c.spacing);
        Rect rect;
        // The image size is passed in, so the grid can be tested without loading an image.
        EXPECT_EQ(set->rectForGid(c.gid, c.image, &rect), c.found);
        if (c.found) {
            EXPECT_EQ(rect, c.rect);
        }
    }
}

// White space between characters is skipped, and empty text is valid and gives no bytes. Otherwise
// the characters must come in groups of four: "QUJ" lacks its padding, and "QQ==QQ==" goes on
// after the padding has ended the data.
TEST_F(TileMapTest, Base64AcceptsPaddingOnlyAtTheEnd) {
    struct Case {
        const char* text;
        bool valid;
        const char* bytes;
    } cases[] = {
        {"", true, ""},         {"QUJD", true, "ABC"},     {"QUI=", true, "AB"},      {"QQ==", true, "A"},
        {" Q U\nJ D\t", true, "ABC"}, {"Q", false, ""},     {"QUJ", false, ""},        {"Q===", false, ""},
        {"QQ=A", false, ""},    {"QQ==QQ==", false, ""},   {"QU*D", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new buffer for each case, as the bytes of an earlier one must not count. After a
        // refusal its content is not checked, so callers should not rely on it.
        std::vector<uint8_t> out;
        EXPECT_EQ(decodeBase64(c.text, out), c.valid);
        if (c.valid) {
            EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
        }
    }
}

// A package with a map whose second tile set lives in a file of its own; the packer enciphers
// and compresses the map and copies the tile-set file as it is.
class PackedTileMapTest : public TileMapTest {
protected:
    // The base SetUp goes first so that the log sink is in place. The map has three layers named
    // "floor", the second hidden, each with different cells, so a test can tell which one a lookup
    // by name picked. The "sky" set begins at gid 3, which makes gid 4 in "second" one of its
    // tiles.
    void SetUp() override {
        TileMapTest::SetUp();
        const std::string body = tileSetXml(1, "ground", "tiles.png", 64, 32) +
                                 " <tileset firstgid=\"3\" source=\"sets/sky.tsx\"/>\n" +
                                 layerXml("floor", 3, 2, zlibData(kCells)) +
                                 layerXml("floor", 3, 2, csvData({7, 7, 7, 7, 7, 7}), "visible=\"0\"") +
                                 layerXml("second", 3, 2, csvData({0, 0, 0, 0, 0, 4})) +
                                 layerXml("floor", 3, 2, csvData({8, 8, 8, 8, 8, 8}));
        package.add("res/tiles/map.tmx", mapXml(3, 2, body, 32, 16, "foo=\"1\""));
        package.add("res/tiles/sets/sky.tsx",
                    "<?xml version=\"1.0\"?>\n<tileset name=\"sky\" tilewidth=\"16\" tileheight=\"16\">"
                    "<image source=\"sky.png\" width=\"32\" height=\"16\"/></tileset>\n");
        std::string error;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a package that was not built.
        ASSERT_TRUE(package.pack(error)) << error;
    }
    // Tests may add more files, but must call pack again before reading them.
    vorlap_test::PackedPackage package;
};

TEST_F(PackedTileMapTest, AMapFileIsReadThroughTheCryptReadWithItsOwnTileSetFile) {
    TileMapInfo* info = TmxParser::parseFile("res/tiles/map.tmx");
    ASSERT_NE(info, nullptr) << log;
    ASSERT_EQ(info->getTileSets().size(), 2u);
    EXPECT_EQ(info->getTileSets()[1]->getName(), "sky");
    // The first gid comes from the map's reference, while the name and tile size come from the
    // tile-set file, which knows nothing of the map's numbering.
    EXPECT_EQ(info->getTileSets()[1]->getFirstGid(), 3u);
    EXPECT_EQ(info->getTileSets()[1]->getTileSize(), Size(16, 16));
    // Images are found beside the file that names them.
    EXPECT_EQ(info->getTileSets()[0]->getImagePath(), package.at("res/tiles/tiles.png"));
    // The set's file lies in "sets", so its "sky.png" is looked for there and not beside the map.
    EXPECT_EQ(info->getTileSets()[1]->getImagePath(), package.at("res/tiles/sets/sky.png"));
    ASSERT_EQ(info->getLayers().size(), 4u);
    EXPECT_THAT(info->getLayers()[0]->getGids(), ElementsAreArray(kCells));
}

TEST_F(PackedTileMapTest, AMapWhoseTileSetFileIsMissingOrHoldsNoTileSetIsRefused) {
    package.add("res/tiles/sets/empty.tsx", "<?xml version=\"1.0\"?>\n<!-- no element -->\n");
    package.add("res/tiles/sets/other.tsx", "<?xml version=\"1.0\"?>\n<map/>\n");
    const struct {
        const char* source;
        const char* logged;
    } cases[] = {
        {"sets/none.tsx", "res/tiles/sets/none.tsx: the file does not exist"},
        {"sets/empty.tsx", "sets/empty.tsx holds no <tileset>"},
        {"sets/other.tsx", "sets/other.tsx holds no <tileset>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Skips the five characters of "sets/", so "sets/none.tsx" gives a map named
        // "res/tiles/with_none.tsx". Each case thus has a map file of its own.
        const std::string name = std::string("res/tiles/with_") + (c.source + 5);
        package.add(name, mapXml(3, 2, std::string(" <tileset firstgid=\"1\" source=\"") + c.source + "\"/>\n" +
                                           layerXml("floor", 3, 2, csvData(kCells))));
        std::string error;
        ASSERT_TRUE(package.pack(error)) << error;
        log.clear();
        EXPECT_EQ(TmxParser::parseFile(name), nullptr);
        EXPECT_THAT(log, HasSubstr(c.logged));
    }
}

// create2 reads the descriptions and builds no nodes, so the map has no children and no content
// size, though its map and tile sizes are known. create does the opposite.
TEST_F(PackedTileMapTest, AMapReadWithoutLayersServesTheFirstVisibleLayerDescriptionByName) {
    TileMap* map = TileMap::create2("res/tiles/map.tmx");
    ASSERT_NE(map, nullptr) << log;
    EXPECT_EQ(map->getChildrenCount(), 0u);
    EXPECT_EQ(map->getContentSize(), Size());
    EXPECT_EQ(map->getMapSize(), Size(3, 2));
    EXPECT_EQ(map->getTileSize(), Size(32, 16));
    ASSERT_NE(map->getMapInfo2(), nullptr);

    TileLayerInfo* floor = map->getTiles2("floor");
    ASSERT_NE(floor, nullptr);
    // Compares pointers: the lookup hands out the map information's own layer object, not a copy.
    // The names in the next checks show that the match is exact, in case and in length.
    EXPECT_EQ(floor, map->getMapInfo2()->getLayers()[0]);
    EXPECT_EQ(map->getTiles2("second"), map->getMapInfo2()->getLayers()[2]);
    EXPECT_EQ(map->getTiles2("Floor"), nullptr);
    EXPECT_EQ(map->getTiles2("floo"), nullptr);

    // A map with layer nodes keeps no map information.
    TileMap* drawn = TileMap::create("res/tiles/map.tmx");
    ASSERT_NE(drawn, nullptr) << log;
    EXPECT_EQ(drawn->getTiles2("floor"), nullptr);
    EXPECT_EQ(drawn->getMapInfo2(), nullptr);

    EXPECT_EQ(TileMap::create2("res/tiles/missing.tmx"), nullptr);
    EXPECT_THAT(log, HasSubstr("tile map res/tiles/missing.tmx: the file does not exist"));
}

// The three layers hold 7, 1 and 2. Reading 1 rules out both taking the first layer regardless of
// visibility and letting a later one of the same name win.
TEST_F(PackedTileMapTest, TheFirstVisibleLayerWinsEvenWhenAnInvisibleOneComesFirst) {
    // Reorder: the invisible layer first, then two visible ones of the same name.
    package.add("res/tiles/order.tmx",
                mapXml(3, 2,
                       tileSetXml(1, "ground", "tiles.png", 64, 32) +
                           layerXml("floor", 3, 2, csvData({7, 7, 7, 7, 7, 7}), "visible=\"0\"") +
                           layerXml("floor", 3, 2, csvData({1, 1, 1, 1, 1, 1})) +
                           layerXml("floor", 3, 2, csvData({2, 2, 2, 2, 2, 2}))));
    std::string error;
    ASSERT_TRUE(package.pack(error)) << error;
    TileMap* map = TileMap::create2("res/tiles/order.tmx");
    ASSERT_NE(map, nullptr) << log;
    ASSERT_NE(map->getTiles2("floor"), nullptr);
    EXPECT_EQ(map->getTiles2("floor")->gidAt(0, 0), 1u);
}

// Hidden layers get a node as well, so children and file layers keep the same indices. The content
// size is 3 × 32 by 2 × 16.
TEST_F(PackedTileMapTest, AMapMakesOneLayerNodeALayerInFileOrder) {
    TileMap* map = TileMap::create("res/tiles/map.tmx");
    ASSERT_NE(map, nullptr) << log;
    ASSERT_EQ(map->getChildrenCount(), 4u);
    EXPECT_EQ(map->getContentSize(), Size(96, 32));
    TileLayer* floor = map->getLayer("floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor, map->getChildren()[0]);
    EXPECT_EQ(floor->getZOrder(), 0);
    // The z order is the layer's index in the file, so the hidden layer before it still takes up
    // 1.
    EXPECT_EQ(map->getLayer("second")->getZOrder(), 2);
    EXPECT_FALSE(static_cast<TileLayer*>(map->getChildren()[1])->isVisible());
    EXPECT_EQ(map->getLayer("none"), nullptr);
    EXPECT_EQ(floor->getLayerSize(), Size(3, 2));
    EXPECT_EQ(floor->getMapTileSize(), Size(32, 16));
    // Rows count from the top but positions run upwards from the bottom. Row 0 of two lies at (2 -
    // 1 - 0) × 16 = 16 and row 1 at 0, while column 2 lies at 2 × 32 = 64.
    EXPECT_EQ(floor->getPositionAt(0, 0), Point(0, 16));
    EXPECT_EQ(floor->getPositionAt(2, 1), Point(64, 0));
    EXPECT_EQ(floor->tileSetForGid(2)->getName(), "ground");
    // A gid belongs to the last set whose first gid does not exceed it, so 2 falls to the set at 1
    // and 3 to the set at 3. The flip bit must be removed first, and gid 0 means an empty cell
    // with no set.
    EXPECT_EQ(floor->tileSetForGid(3 | 0x40000000u)->getName(), "sky");
    EXPECT_EQ(floor->tileSetForGid(0), nullptr);
}

TEST_F(PackedTileMapTest, ALayerNodeSetsCellsInsideItAndIgnoresPositionsOutside) {
    TileMap* map = TileMap::create("res/tiles/map.tmx");
    ASSERT_NE(map, nullptr) << log;
    TileLayer* floor = map->getLayer("floor");
    EXPECT_TRUE(floor->setTileGID(9, 2, 0));
    EXPECT_EQ(floor->getTileGIDAt(2, 0), 9u);
    floor->removeTileAt(0, 0);
    EXPECT_EQ(floor->getTileGIDAt(0, 0), 0u);
    // Bounds must be checked before the index is formed. For the last pair, x + y × 3 is 4 × 2^30
    // = 2^32, which wraps to 0 in 32 bits and would pass for the first cell. Position (3, 0) would
    // likewise reach the first cell of the next row.
    for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}, {1 << 30, 1 << 30}}) {
        EXPECT_FALSE(floor->setTileGID(4, x, y));
        EXPECT_EQ(floor->getTileGIDAt(x, y), 0u);
    }
    // Only the two accepted changes show: the cell at (0, 0) is cleared and the one at (2, 0) is
    // 9. A refused write that landed anywhere would leave a 4.
    EXPECT_THAT(floor->getTiles(), ElementsAre(0, 2, 9, 0x80000003u, 5, 6));
    // The description the layer came from stays as read.
    TileMapInfo* info = TmxParser::parseFile("res/tiles/map.tmx");
    EXPECT_THAT(info->getLayers()[0]->getGids(), ElementsAreArray(kCells));
}

// The orientation is valid to the parser and refused only when nodes are to be made, so the same
// file fails with create and loads with create2.
TEST_F(PackedTileMapTest, OnlyOrthogonalMapsGetLayerNodes) {
    package.add("res/tiles/iso.tmx", mapXml(3, 2,
                                            tileSetXml(1, "ground", "tiles.png", 64, 32) +
                                                layerXml("floor", 3, 2, csvData(kCells)),
                                            32, 32, "", "isometric"));
    std::string error;
    ASSERT_TRUE(package.pack(error)) << error;
    EXPECT_EQ(TileMap::create("res/tiles/iso.tmx"), nullptr);
    EXPECT_THAT(log, HasSubstr("only orthogonal maps can be drawn"));
    // Read without layers, its descriptions still serve.
    TileMap* map = TileMap::create2("res/tiles/iso.tmx");
    ASSERT_NE(map, nullptr) << log;
    EXPECT_EQ(map->getMapOrientation(), TileOrientation::Isometric);
    EXPECT_NE(map->getTiles2("floor"), nullptr);
}

} // namespace
