// Tile layers drawn with GLES2 from their tile-set images: the pixels are read back from the
// screen.
#include "TileMapFixtures.h"

#include "GLTestSupport.h"
#include "PackedPackage.h"

#include "Classes/GameManager.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMap.h"

#include <algorithm>

using namespace engine;
using namespace tiletest;
using enginetest::IsColor;

namespace {

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kYellow{255, 255, 0};

class TileMapRenderTest : public enginetest::GLTest {
protected:
    // A tile-set image of 32 × 32 tiles in a row: red, blue, then one green on its left half and
    // yellow on its right half.
    void writeTileSet(const std::string& name) {
        const int width = 96, height = 32;
        std::vector<uint8_t> rgba(width * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgb c = x < 32 ? kRed : x < 64 ? kBlue : x < 80 ? kGreen : kYellow;
                uint8_t* p = &rgba[(y * width + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
        }
        package.source().write(name, "");
        ASSERT_TRUE(Image::saveRGBAToPNG(package.source().at(name), rgba.data(), width, height, true));
    }
    void pack() {
        std::string error;
        ASSERT_TRUE(package.pack(error)) << error;
    }
    Scene* runScene() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        return scene;
    }
    vorlap_test::PackedPackage package;
};

TEST_F(TileMapRenderTest, EachCellShowsItsTileWithItsFlipsInOneDrawCall) {
    writeTileSet("res/tiles.png");
    // Row 0 is the top row: red, blue, empty, split; row 1: split mirrored, empty, blue, red.
    const std::vector<uint32_t> cells = {1, 2, 0, 3, 3 | 0x80000000u, 0, 2, 1};
    package.add("res/map.tmx", mapXml(4, 2,
                                      tileSetXml(1, "colours", "tiles.png", 96, 32) +
                                          layerXml("floor", 4, 2, zlibData(cells)) +
                                          layerXml("hidden", 4, 2, csvData({1, 1, 1, 1, 1, 1, 1, 1}), "visible=\"0\"")));
    pack();
    TileMap* map = TileMap::create("res/map.tmx");
    ASSERT_NE(map, nullptr);
    runScene()->addChild(map);
    runFrames(1);

    struct Probe {
        float x, y;
        Rgb colour;
    } probes[] = {
        {16, 48, kRed},    {48, 48, kBlue},   {80, 48, {0, 0, 0}}, {100, 48, kGreen}, {124, 48, kYellow},
        {4, 16, kYellow},  {28, 16, kGreen},  {48, 16, {0, 0, 0}}, {80, 16, kBlue},   {112, 16, kRed},
        {140, 16, {0, 0, 0}}, {16, 70, {0, 0, 0}},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
        EXPECT_THAT(pixelAtDesign(p.x, p.y), IsColor(p.colour.r, p.colour.g, p.colour.b, 0));
    }
    // One tile-set image: the visible layer's tiles go out in one draw call.
    EXPECT_EQ(drawCallsOfLastFrame(), 1u);

    // A changed cell shows from the next frame on; an emptied one shows nothing.
    TileLayer* floor = map->getLayer("floor");
    floor->setTileGID(1, 2, 0);
    floor->removeTileAt(0, 0);
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(80, 48), IsColor(255, 0, 0, 0));
    EXPECT_THAT(pixelAtDesign(16, 48), IsColor(0, 0, 0, 0));

    // The layer moves and fades with its node.
    floor->setOpacity(128);
    map->setPosition(100, 100);
    runFrames(1);
    EXPECT_THAT(pixelAtDesign(100 + 80, 100 + 48), IsColor(128, 0, 0, 1));
    EXPECT_THAT(pixelAtDesign(80, 48), IsColor(0, 0, 0, 0));
}

TEST_F(TileMapRenderTest, ATileSetWhoseImageIsMissingDrawsNothingAndSaysSo) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    package.add("res/map.tmx", mapXml(2, 1, tileSetXml(1, "gone", "gone.png", 64, 32) +
                                                layerXml("floor", 2, 1, csvData({1, 2}))));
    pack();
    TileMap* map = TileMap::create("res/map.tmx");
    ASSERT_NE(map, nullptr);
    runScene()->addChild(map);
    runFrames(2);
    setLogSink(nullptr);
    EXPECT_THAT(pixelAtDesign(16, 16), IsColor(0, 0, 0, 0));
    // Said once, on the first frame, not every frame.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("tile layer floor: the image") != std::string::npos; }),
              1)
        << ::testing::PrintToString(lines);
}

// The colour of tile `gid` in the floor test's tile set: distinct for gids 1 to 18.
Rgb floorColour(uint32_t gid) {
    return Rgb{static_cast<uint8_t>(gid * 13), static_cast<uint8_t>(255 - gid * 13), static_cast<uint8_t>(gid % 2 ? 200 : 40)};
}

TEST_F(TileMapRenderTest, AFloorRebuiltFromHeightDigitsShowsTheTilesOfEachStyle) {
    // 18 tiles of 16 × 16 in a row, gids 1 to 18, each of one colour.
    const int tile = 16, tiles = 18;
    std::vector<uint8_t> rgba(tile * tiles * tile * 4);
    for (int y = 0; y < tile; ++y) {
        for (int x = 0; x < tile * tiles; ++x) {
            const Rgb c = floorColour(static_cast<uint32_t>(x / tile + 1));
            uint8_t* p = &rgba[(y * tile * tiles + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    }
    package.source().write("res/floor.png", "");
    ASSERT_TRUE(Image::saveRGBAToPNG(package.source().at("res/floor.png"), rgba.data(), tile * tiles, tile, true));
    const int columns = 8, rows = 5;
    const auto filled = [&](uint32_t gid) { return csvData(std::vector<uint32_t>(columns * rows, gid)); };
    package.add("res/floor.tmx", mapXml(columns, rows,
                                        tileSetXml(1, "floor", "floor.png", tile * tiles, tile, tile) +
                                            layerXml("floor", columns, rows, filled(2)) +
                                            layerXml("floor2", columns, rows, filled(0)) +
                                            layerXml("second", columns, rows, filled(3)),
                                        tile, tile));
    pack();
    TileMap* map = TileMap::create("res/floor.tmx");
    ASSERT_NE(map, nullptr);
    runScene()->addChild(map);
    const int savedStyle = vorlap::GameManager::m_cur_tile_type;
    const std::string heights = "01234567"; // columns 5 to 7 are as high as the map or higher

    const uint32_t tops[] = {1, 7, 10, 13};
    for (int style = 0; style < 4; ++style) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        vorlap::GameManager::m_cur_tile_type = style;
        vorlap::GameManager::resetTileMap(map, 0, columns, heights);
        runFrames(1);
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                const int h = heights[c] - '0', d = rows - 1 - r;
                // The top tile on "floor2" hides the floor tile under it; "second" is emptied.
                uint32_t shown = 0;
                if (d == h - 1)
                    shown = tops[style];
                else if (d < h - 1)
                    shown = style == 0 ? (d % 2 ? 5 : 6) : 15 + static_cast<uint32_t>(style);
                const Rgb want = shown ? floorColour(shown) : Rgb{0, 0, 0};
                SCOPED_TRACE(testing::Message() << "column " << c << " row " << r);
                EXPECT_THAT(pixelAtDesign(c * tile + tile / 2.0f, d * tile + tile / 2.0f),
                            IsColor(want.r, want.g, want.b, 2));
            }
        }
    }
    vorlap::GameManager::m_cur_tile_type = savedStyle;
}

} // namespace
