// The tile-floor builder: columns rebuilt from height digits in each tile style, clipped to the
// map, and gids read from layer descriptions.
#include "TileMapFixtures.h"

#include "PackedPackage.h"

#include "Classes/GameManager.h"
#include "Classes/TileFloor.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileLayerInfo.h"
#include "engine/tilemap/TileMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace tiletest;
using vorlap::GameManager;

namespace {

constexpr uint32_t kOldFloor = 99, kOldTop = 98, kOldSecond = 97;

class TileFloorTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogSink([this](const std::string& line) { log += line + "\n"; });
        savedStyle = GameManager::m_cur_tile_type;
        // A 12 × 10 map whose three layers are full of markers, so every write shows.
        const int width = 12, height = 10;
        const auto filled = [&](uint32_t gid) { return csvData(std::vector<uint32_t>(width * height, gid)); };
        package.add("res/floor.tmx", mapXml(width, height,
                                            layerXml("floor", width, height, filled(kOldFloor)) +
                                                layerXml("floor2", width, height, filled(kOldTop)) +
                                                layerXml("second", width, height, filled(kOldSecond))));
        package.add("res/no_second.tmx", mapXml(width, height,
                                                layerXml("floor", width, height, filled(kOldFloor)) +
                                                    layerXml("floor2", width, height, filled(kOldTop))));
        std::string error;
        ASSERT_TRUE(package.pack(error)) << error;
        map = TileMap::create("res/floor.tmx");
        ASSERT_NE(map, nullptr) << log;
        floor = map->getLayer("floor");
        top = map->getLayer("floor2");
        second = map->getLayer("second");
    }
    void TearDown() override {
        GameManager::m_cur_tile_type = savedStyle;
        PoolManager::instance().currentPool().clear();
        setLogSink(nullptr);
        FileUtils::purgeFileUtils();
    }
    // The three layers' gids of one column, top row first: {floor, floor2, second} per row.
    std::vector<std::array<uint32_t, 3>> column(int c) const {
        std::vector<std::array<uint32_t, 3>> rows;
        for (int r = 0; r < 10; ++r)
            rows.push_back({floor->getTileGIDAt(c, r), top->getTileGIDAt(c, r), second->getTileGIDAt(c, r)});
        return rows;
    }
    // What a column of height `h` holds after a rebuild in `style`, from the rule itself.
    // The top row keeps its floor tile, `keptFloor`.
    static std::vector<std::array<uint32_t, 3>> expectedColumn(int h, uint32_t topTile, uint32_t oddBody,
                                                               uint32_t evenBody, uint32_t keptFloor = kOldFloor) {
        std::vector<std::array<uint32_t, 3>> rows;
        for (int r = 0; r < 10; ++r) {
            const int d = 9 - r;
            if (d >= h)
                rows.push_back({0, 0, 0});
            else if (d == h - 1)
                rows.push_back({keptFloor, topTile, 0});
            else
                rows.push_back({d % 2 ? oddBody : evenBody, 0, 0});
        }
        return rows;
    }
    bool columnUntouched(int c) const {
        for (const auto& row : column(c))
            if (row != std::array<uint32_t, 3>{kOldFloor, kOldTop, kOldSecond}) return false;
        return true;
    }

    vorlap_test::PackedPackage package;
    TileMap* map = nullptr;
    TileLayer* floor = nullptr;
    TileLayer* top = nullptr;
    TileLayer* second = nullptr;
    int savedStyle = 0;
    std::string log;
};

TEST_F(TileFloorTest, AColumnOfHeightThreeGetsTheTilesOfEachStyle) {
    struct Case {
        int style;
        uint32_t top, odd, even;
    } cases[] = {{0, 1, 5, 6}, {1, 7, 16, 16}, {2, 10, 17, 17}, {3, 13, 18, 18}, {4, 13, 18, 18}, {-1, 13, 18, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        GameManager::m_cur_tile_type = c.style;
        EXPECT_EQ(GameManager::get_cur_tile_type(), c.style);
        GameManager::resetTileMap(map, 4, 1, "00003");
        const auto rows = column(4);
        // Rows 0 to 6 empty; row 7 the top tile over the old floor tile; rows 8 and 9 body tiles.
        EXPECT_EQ(rows, expectedColumn(3, c.top, c.odd, c.even));
        EXPECT_EQ(rows[7][0], kOldFloor);
        EXPECT_EQ(rows[8][0], c.odd);
        EXPECT_EQ(rows[9][0], c.even);
    }
}

TEST_F(TileFloorTest, EachHeightCharacterFillsThatManyRowsFromTheBottom) {
    GameManager::m_cur_tile_type = 0;
    struct Case {
        char digit;
        int height; // as the rule counts it; 10 and more fill the whole column
    } cases[] = {{'0', 0}, {'1', 1}, {'3', 3}, {'9', 9}, {'/', -1}, {' ', -16}, {':', 10}, {';', 11},
                 {'\x80', 80}};
    // Each case in a column of its own, which starts full of markers.
    std::string heights;
    for (const Case& c : cases) heights += c.digit;
    GameManager::resetTileMap(map, 0, static_cast<int>(heights.size()), heights);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "height " << cases[i].height);
        EXPECT_EQ(column(static_cast<int>(i)), expectedColumn(cases[i].height, 1, 5, 6));
    }
    // A height of exactly the row count puts the top tile in row 0; more leaves no top tile and
    // fills row 0 with the body tile of depth 9 (odd).
    EXPECT_EQ(top->getTileGIDAt(6, 0), 1u);
    EXPECT_EQ(top->getTileGIDAt(7, 0), 0u);
    EXPECT_EQ(floor->getTileGIDAt(7, 0), 5u);
}

TEST_F(TileFloorTest, ColumnsReadTheCharacterAtTheirOwnIndex) {
    GameManager::m_cur_tile_type = 0;
    GameManager::resetTileMap(map, 5, 3, "99999123999");
    EXPECT_TRUE(columnUntouched(4));
    EXPECT_EQ(column(5), expectedColumn(1, 1, 5, 6));
    EXPECT_EQ(column(6), expectedColumn(2, 1, 5, 6));
    EXPECT_EQ(column(7), expectedColumn(3, 1, 5, 6));
    EXPECT_TRUE(columnUntouched(8));
}

TEST_F(TileFloorTest, NothingOutsideTheMapOrTheHeightsIsWritten) {
    GameManager::m_cur_tile_type = 0;
    GameManager::resetTileMap(map, 0, 0, "555555555555");
    GameManager::resetTileMap(map, 0, -3, "555555555555");
    for (int c = 0; c < 12; ++c) EXPECT_TRUE(columnUntouched(c)) << c;

    // Columns before the map, beyond it and beyond the text are skipped; the rest are built.
    GameManager::resetTileMap(map, -2, 20, "22222222222222222222");
    for (int c = 0; c < 12; ++c) EXPECT_EQ(column(c), expectedColumn(2, 1, 5, 6)) << c;
    GameManager::resetTileMap(map, 9, 3, "4444444444"); // the text ends at column 9
    EXPECT_EQ(column(9), expectedColumn(4, 1, 5, 6, /*keptFloor=*/0));
    EXPECT_EQ(column(10), expectedColumn(2, 1, 5, 6));
    GameManager::resetTileMap(map, 2147483600, 2147483600, "1");
    GameManager::resetTileMap(map, 0, 3, "");
    EXPECT_EQ(column(0), expectedColumn(2, 1, 5, 6));

    // A single tile outside the layer is ignored.
    GameManager::setFloorTile(floor, 3, 12, 0);
    GameManager::setFloorTile(floor, 3, 0, -1);
    GameManager::setFloorTile(nullptr, 3, 0, 0);
    GameManager::setFloorTile(floor, 3, 11, 9);
    EXPECT_EQ(floor->getTileGIDAt(11, 9), 3u);
    GameManager::resetTileMap(nullptr, 0, 3, "123");
}

TEST_F(TileFloorTest, AMapWithoutOneOfTheLayersStillGetsTheOthersRebuilt) {
    TileMap* partial = TileMap::create("res/no_second.tmx");
    ASSERT_NE(partial, nullptr);
    GameManager::m_cur_tile_type = 0;
    GameManager::resetTileMap(partial, 0, 1, "2");
    EXPECT_EQ(partial->getLayer("floor2")->getTileGIDAt(0, 8), 1u);
    EXPECT_EQ(partial->getLayer("floor")->getTileGIDAt(0, 9), 6u);
    EXPECT_EQ(partial->getLayer("floor")->getTileGIDAt(0, 0), 0u);
    EXPECT_THAT(log, testing::HasSubstr("resetTileMap: the map lacks the layer \"second\""));
}

TEST_F(TileFloorTest, GidAtReadsTheDescriptionRowByRowWithTheWidthTruncated) {
    TileLayerInfo* info = TileLayerInfo::create();
    std::vector<uint32_t>& gids = info->gids();
    for (uint32_t i = 0; i < 36; ++i) gids.push_back(100 + i);
    gids[12 + 5] = 0x80000007u;
    for (float width : {12.0f, 12.5f}) {
        SCOPED_TRACE(width);
        info->setLayerSize(Size(width, 3));
        EXPECT_EQ(GameManager::gid_at(info, 0, 0), 100u);
        EXPECT_EQ(GameManager::gid_at(info, 4, 2), 100u + 4 + 24);
        EXPECT_EQ(GameManager::gid_at(info, 5, 1), 0x80000007u);
        // Outside the layer: 0.
        EXPECT_EQ(GameManager::gid_at(info, 12, 0), 0u);
        EXPECT_EQ(GameManager::gid_at(info, 0, 3), 0u);
        EXPECT_EQ(GameManager::gid_at(info, -1, 0), 0u);
    }
    EXPECT_EQ(GameManager::gid_at(nullptr, 0, 0), 0u);
    // A description whose cells do not fill its size gives 0 beyond them.
    info->setLayerSize(Size(12, 4));
    EXPECT_EQ(GameManager::gid_at(info, 0, 3), 0u);
}

} // namespace
