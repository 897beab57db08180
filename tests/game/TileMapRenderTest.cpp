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

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

using namespace engine;
using namespace tiletest;
using enginetest::IsColor;
using enginetest::Pixel;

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
    // A width × height image whose pixel at (x, y), counted from the top left, is colour(x, y).
    void writeImage(const std::string& name, int width, int height, const std::function<Rgb(int, int)>& colour) {
        std::vector<uint8_t> rgba(static_cast<std::size_t>(width * height) * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgb c = colour(x, y);
                uint8_t* p = &rgba[static_cast<std::size_t>(y * width + x) * 4];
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

TEST_F(TileMapRenderTest, ALayerFarLargerThanTheScreenDrawsOnlyWhatTheScreenShows) {
    writeTileSet("res/tiles.png");
    // 30,000 tiles would take four draw calls of the batcher; the screen shows about 80 of them.
    const int width = 300, height = 100;
    std::vector<uint32_t> cells(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) cells[static_cast<std::size_t>(y * width + x)] = 1 + (x + y) % 2;
    package.add("res/map.tmx", mapXml(width, height,
                                      tileSetXml(1, "colours", "tiles.png", 96, 32) +
                                          layerXml("floor", width, height, zlibData(cells))));
    pack();
    TileMap* map = TileMap::create("res/map.tmx");
    ASSERT_NE(map, nullptr);
    runScene()->addChild(map);
    map->setPosition(-32 * 150, -32 * 50);
    runFrames(1);
    EXPECT_EQ(drawCallsOfLastFrame(), 1u);
    // Column 150 of row 49 from the top (blue) at the bottom left, red on its right and above
    // it, and column 159 of row 42 (blue) at the top right.
    EXPECT_THAT(pixelAtDesign(16, 16), IsColor(0, 0, 255, 0));
    EXPECT_THAT(pixelAtDesign(48, 16), IsColor(255, 0, 0, 0));
    EXPECT_THAT(pixelAtDesign(16, 48), IsColor(255, 0, 0, 0));
    EXPECT_THAT(pixelAtDesign(316, 236), IsColor(0, 0, 255, 0));
}

TEST_F(TileMapRenderTest, TilesThatReachTheScreenFromCellsOutsideItAreDrawn) {
    // A red tile three cells tall, and a blue one drawn two cells left of its cell.
    writeImage("res/tall.png", 32, 96, [](int, int) { return kRed; });
    writeImage("res/shifted.png", 32, 32, [](int, int) { return kBlue; });
    std::vector<uint32_t> cells(20 * 20, 0);
    cells[19 * 20 + 5] = 1;  // bottom row, column 5: layer x 160 to 192, y 0 to 96
    cells[19 * 20 + 11] = 2; // bottom row, column 11: drawn at layer x 288 to 320
    package.add("res/map.tmx", mapXml(20, 20,
                                      " <tileset firstgid=\"1\" name=\"tall\" tilewidth=\"32\" tileheight=\"96\">"
                                      "<image source=\"tall.png\" width=\"32\" height=\"96\"/></tileset>\n" +
                                          tileSetXml(2, "shifted", "shifted.png", 32, 32, 32,
                                                     "  <tileoffset x=\"-64\" y=\"0\"/>\n") +
                                          layerXml("floor", 20, 20, csvData(cells))));
    pack();
    TileMap* map = TileMap::create("res/map.tmx");
    ASSERT_NE(map, nullptr);
    Scene* scene = runScene();
    scene->addChild(map);
    const struct {
        const char* name;
        Point position;
        float rotation;
        Point probe;
        Rgb colour;
    } cases[] = {
        // The tall tile's cell lies below the screen; its top 16 points show.
        {"from below", Point(0, -80), 0, Point(176, 8), kRed},
        {"from below, above its top", Point(0, -80), 0, Point(176, 20), {0, 0, 0}},
        // The blue tile's cell lies right of the screen; its offset brings it on.
        {"from the right", Point(0, 0), 0, Point(304, 16), kBlue},
        // Turned half round about the screen's top right corner.
        {"turned", Point(320, 240), 180, Point(144, 200), kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        map->setPosition(c.position);
        map->setRotation(c.rotation);
        runFrames(1);
        EXPECT_THAT(pixelAtDesign(c.probe.x, c.probe.y), IsColor(c.colour.r, c.colour.g, c.colour.b, 0));
    }
}

// The gid of column x, row y (from the top) in the pattern maps: any two neighbours differ.
uint32_t patternGid(int x, int y) { return 1 + static_cast<uint32_t>(x * 7 + y * 3) % 16; }
// The one colour of the pattern tile set's tile `gid` (1 to 16).
Rgb patternColour(uint32_t gid) {
    return Rgb{static_cast<uint8_t>(gid * 15), static_cast<uint8_t>(255 - gid * 13), static_cast<uint8_t>(gid % 2 ? 220 : 30)};
}

class TileLayerCullingTest : public TileMapRenderTest {
protected:
    // Writes and packs `file`: a width × height map of 16 × 16 cells holding patternGid, with tiles
    // 16 wide and `tileHeight` tall, each of its patternColour.
    void writePatternMap(const std::string& file, int width, int height, int tileHeight) {
        const std::string image = "res/pattern" + std::to_string(tileHeight) + ".png";
        writeImage(image, 16 * 16, tileHeight, [](int x, int) { return patternColour(static_cast<uint32_t>(x / 16 + 1)); });
        std::vector<uint32_t> cells(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) cells[static_cast<std::size_t>(y * width + x)] = patternGid(x, y);
        const std::string tall = std::to_string(tileHeight);
        package.add(file, mapXml(width, height,
                                 " <tileset firstgid=\"1\" name=\"pattern\" tilewidth=\"16\" tileheight=\"" + tall +
                                     "\"><image source=\"" + image.substr(4) + "\" width=\"256\" height=\"" + tall +
                                     "\"/></tileset>\n" + layerXml("floor", width, height, zlibData(cells)),
                                 16, 16));
        pack();
    }
    static std::size_t quadsOfLastFrame() { return QuadBatcher::shared()->quadsLastFrame(); }
};

TEST_F(TileLayerCullingTest, ALayerFlattenedToALineOrAPointSubmitsNoQuadsInEitherProjection) {
    writePatternMap("res/map.tmx", 200, 100, 16);
    TileMap* map = TileMap::create("res/map.tmx");
    ASSERT_NE(map, nullptr);
    runScene()->addChild(map);
    // The layer grows up and right from the screen's centre, so its line or point lies on screen.
    map->setPosition(160, 120);
    const struct {
        const char* name;
        float scaleX, scaleY, rotation;
    } cases[] = {
        {"x scale 0", 0, 1, 0}, {"y scale 0", 1, 0, 0}, {"both scales 0", 0, 0, 0}, {"x scale 0, turned", 0, 1, 30},
        {"y scale 0, turned", 1, 0, 290},
    };
    for (const Director::Projection projection : {Director::kProjection2D, Director::kProjection3D}) {
        Director::getInstance()->setProjection(projection);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (projection == Director::kProjection2D ? ", 2D" : ", 3D"));
            map->setScaleX(1);
            map->setScaleY(1);
            map->setRotation(c.rotation);
            runFrames(1);
            EXPECT_GT(quadsOfLastFrame(), 0u);
            map->setScaleX(c.scaleX);
            map->setScaleY(c.scaleY);
            runFrames(1);
            EXPECT_EQ(quadsOfLastFrame(), 0u);
        }
    }
}

TEST_F(TileLayerCullingTest, ATurnedLayerShowsEveryCellItCoversFromFewMoreQuadsThanUnturned) {
    // Tiles of one cell, and tiles two cells tall whose tops reach into the row above.
    const int size = 60, cell = 16;
    const float scale = 0.75f;
    const float angles[] = {10, 30, 45, 60, 90, 135, 200, 290, 333};
    Scene* scene = runScene();
    for (const int tileHeight : {16, 32}) {
        const std::string file = "res/map" + std::to_string(tileHeight) + ".tmx";
        writePatternMap(file, size, size, tileHeight);
        TileMap* map = TileMap::create(file);
        ASSERT_NE(map, nullptr);
        scene->removeAllChildren();
        scene->addChild(map);
        TileLayer* layer = map->getLayer("floor");
        map->setScale(scale);
        // The colour that the pixel centre at design point `at` shows. A row's tiles are drawn after
        // those of the row above, so where tiles reach up, each band shows the tile of the cell below it.
        const auto expected = [&](const AffineTransform& toLayer, const Point& at, bool* clear) {
            const Point p = toLayer.apply(at);
            const float column = std::floor(p.x / cell), band = std::floor(p.y / cell);
            const float margin = 2; // about 1.5 pixels: the edges between tiles are not compared
            *clear = p.x - column * cell > margin && (column + 1) * cell - p.x > margin &&
                     p.y - band * cell > margin && (band + 1) * cell - p.y > margin;
            const int x = static_cast<int>(column), b = static_cast<int>(band);
            if (x < 0 || x >= size) return Rgb{0, 0, 0};
            if (tileHeight > cell && b - 1 >= 0 && b - 1 < size) return patternColour(patternGid(x, size - b));
            if (b >= 0 && b < size) return patternColour(patternGid(x, size - 1 - b));
            return Rgb{0, 0, 0};
        };
        const struct {
            const char* name;
            Point anchor;
            bool measureQuads; // the screen lies inside the layer at every angle
        } placements[] = {{"centred", Point(0.5f, 0.5f), true}, {"corner at the centre", Point(0, 0), false}};
        for (const Director::Projection projection : {Director::kProjection2D, Director::kProjection3D}) {
            Director::getInstance()->setProjection(projection);
            for (const auto& placement : placements) {
                map->setAnchorPoint(placement.anchor);
                map->setPosition(163, 117);
                map->setRotation(0);
                runFrames(1);
                const std::size_t unturned = quadsOfLastFrame();
                for (const float angle : angles) {
                    SCOPED_TRACE(testing::Message() << "tiles " << tileHeight << " tall, " << placement.name << ", "
                                                    << angle << " degrees, "
                                                    << (projection == Director::kProjection2D ? "2D" : "3D"));
                    map->setRotation(angle);
                    runFrames(1);
                    if (placement.measureQuads) {
                        EXPECT_LE(static_cast<double>(quadsOfLastFrame()), 1.15 * static_cast<double>(unturned))
                            << "unturned: " << unturned;
                    }
                    std::vector<uint8_t> rgba;
                    int width = 0, height = 0;
                    ASSERT_TRUE(GLView::sharedOpenGLView()->readScreenPixels(rgba, width, height));
                    const AffineTransform toLayer = layer->worldToNodeTransform();
                    int compared = 0, wrong = 0;
                    std::string firstWrong;
                    for (int y = 0; y < height; ++y) {
                        for (int x = 0; x < width; ++x) {
                            bool clear = false;
                            const Rgb want = expected(toLayer, Point(x + 0.5f, height - y - 0.5f), &clear);
                            if (!clear) continue;
                            ++compared;
                            const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                            if (p[0] == want.r && p[1] == want.g && p[2] == want.b) continue;
                            if (wrong++ == 0)
                                firstWrong = testing::PrintToString(std::vector<int>{x, y, p[0], p[1], p[2], want.r,
                                                                                     want.g, want.b});
                        }
                    }
                    EXPECT_GT(compared, width * height / 2);
                    EXPECT_EQ(wrong, 0) << "first (x, y, shown rgb, wanted rgb): " << firstWrong;
                }
            }
        }
    }
}

TEST_F(TileMapRenderTest, OverlappingTilesCoverEachOtherInTheMapsRenderOrderWhetherCulledOrNot) {
    // Tiles of 2 × 2 cells, so inside each cell four tiles overlap: those of the cell, of the cell
    // on its left, of the cell below and of the cell below left. Their colours differ, since a
    // cell's tile follows the parity of its column and row.
    const int width = 20, height = 16, cell = 32;
    const Rgb kinds[] = {kRed, kBlue, kGreen, kYellow};
    writeImage("res/big.png", 4 * 64, 64, [&](int x, int) { return kinds[x / 64]; });
    const auto gidOf = [](int column, int row) { return 1 + static_cast<uint32_t>(column % 2 + 2 * (row % 2)); };
    std::vector<uint32_t> cells;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) cells.push_back(gidOf(x, y));
    const struct {
        const char* order;
        bool upward, leftward;
    } orders[] = {{"right-down", false, false}, {"right-up", true, false}, {"left-down", false, true},
                  {"left-up", true, true}};
    Scene* scene = runScene();
    for (const auto& o : orders) {
        const std::string file = std::string("res/") + o.order + ".tmx";
        package.add(file, mapXml(width, height,
                                 " <tileset firstgid=\"1\" name=\"big\" tilewidth=\"64\" tileheight=\"64\">"
                                 "<image source=\"big.png\" width=\"256\" height=\"64\"/></tileset>\n" +
                                     layerXml("floor", width, height, csvData(cells)),
                                 cell, cell, std::string("renderorder=\"") + o.order + "\""));
        pack();
        TileMap* map = TileMap::create(file);
        ASSERT_NE(map, nullptr);
        scene->removeAllChildren();
        scene->addChild(map);
        // The whole map's bottom left part; then its middle, the screen cutting it on every side.
        for (const Point position : {Point(0, 0), Point(-150, -130)}) {
            SCOPED_TRACE(testing::Message() << o.order << " at " << position.x << ", " << position.y);
            map->setPosition(position);
            runFrames(1);
            std::vector<uint8_t> rgba;
            int screenWidth = 0, screenHeight = 0;
            ASSERT_TRUE(GLView::sharedOpenGLView()->readScreenPixels(rgba, screenWidth, screenHeight));
            int probes = 0;
            for (int column = 0; column < width; ++column) {
                for (int band = 0; band < height; ++band) { // cells counted from the bottom
                    const int x = static_cast<int>(position.x) + column * cell + cell / 2;
                    const int y = static_cast<int>(position.y) + band * cell + cell / 2;
                    if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) continue;
                    // The tile drawn last: of the lowest row when rows go down, of the highest when
                    // they go up; of the rightmost cell when rows go right, the leftmost when left.
                    const int shownColumn = o.leftward ? std::max(column - 1, 0) : column;
                    const int shownBand = o.upward ? band : std::max(band - 1, 0);
                    const Rgb want = kinds[gidOf(shownColumn, height - 1 - shownBand) - 1];
                    const uint8_t* p = &rgba[(static_cast<std::size_t>(screenHeight - 1 - y) * screenWidth + x) * 4];
                    EXPECT_THAT((Pixel{p[0], p[1], p[2], p[3]}), IsColor(want.r, want.g, want.b, 0))
                        << "cell " << column << ", " << band << " from the bottom left";
                    ++probes;
                }
            }
            EXPECT_GT(probes, 50);
        }
    }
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

TEST_F(TileMapRenderTest, AColourKeyedTileSetWhoseImageIsRefusedIsLoggedWithTheReason) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    // A PNG whose image header's CRC is wrong.
    writeImage("res/damaged.png", 64, 32, [](int, int) { return kRed; });
    {
        std::fstream file(package.source().at("res/damaged.png"), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(29);
        file.put('\xff');
        ASSERT_TRUE(file.good());
    }
    package.add("res/map.tmx", mapXml(2, 1, tileSetXml(1, "gone", "gone.png", 64, 32, 32, "", "trans=\"ff00ff\"") +
                                                tileSetXml(3, "damaged", "damaged.png", 64, 32, 32, "", "trans=\"ff00ff\"") +
                                                layerXml("floor", 2, 1, csvData({1, 3}))));
    pack();
    TileMap* map = TileMap::create("res/map.tmx");
    ASSERT_NE(map, nullptr);
    runScene()->addChild(map);
    runFrames(1);
    setLogSink(nullptr);
    EXPECT_THAT(lines, ::testing::Contains(::testing::AllOf(::testing::StartsWith("TextureCache: cannot load "),
                                                            ::testing::EndsWith("gone.png: the file is missing or cannot be read"))));
    EXPECT_THAT(lines, ::testing::Contains(::testing::AllOf(::testing::StartsWith("TextureCache: cannot load "),
                                                            ::testing::EndsWith("damaged.png: IHDR: CRC error"))));
}

TEST_F(TileMapRenderTest, AColourKeyedTileSetShowsTheLayerBelowWhereItsImageHasTheKeyColour) {
    // Blue behind; in front, magenta on the left half, a magenta one step off it, then red.
    writeImage("res/back.png", 32, 32, [](int, int) { return kBlue; });
    writeImage("res/keyed.png", 32, 32, [](int x, int) {
        return x < 16 ? Rgb{255, 0, 255} : x < 24 ? Rgb{254, 0, 255} : kRed;
    });
    const struct {
        const char* name;
        const char* imageAttributes;
        Rgb left;
    } cases[] = {
        {"as the editor writes it", "trans=\"ff00ff\"", kBlue},
        {"with a hash", "trans=\"#FF00FF\"", kBlue},
        {"no key", "", Rgb{255, 0, 255}},
    };
    Scene* scene = runScene();
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "res/keyed" + std::to_string(index++) + ".tmx";
        package.add(file, mapXml(1, 1,
                                 tileSetXml(1, "back", "back.png", 32, 32) +
                                     tileSetXml(2, "keyed", "keyed.png", 32, 32, 32, "", c.imageAttributes) +
                                     layerXml("back", 1, 1, csvData({1})) + layerXml("front", 1, 1, csvData({2}))));
        pack();
        TileMap* map = TileMap::create(file);
        ASSERT_NE(map, nullptr);
        scene->removeAllChildren();
        scene->addChild(map);
        runFrames(1);
        EXPECT_THAT(pixelAtDesign(8, 16), IsColor(c.left.r, c.left.g, c.left.b, 0));
        EXPECT_THAT(pixelAtDesign(20, 16), IsColor(254, 0, 255, 0));
        EXPECT_THAT(pixelAtDesign(28, 16), IsColor(255, 0, 0, 0));
    }
}

TEST_F(TileMapRenderTest, ATileSetsTileOffsetMovesItsTilesRightAndDown) {
    writeTileSet("res/tiles.png");
    package.add("res/map.tmx", mapXml(3, 1,
                                      tileSetXml(1, "colours", "tiles.png", 96, 32, 32,
                                                 "  <tileoffset x=\"8\" y=\"4\"/>\n") +
                                          layerXml("floor", 3, 1, csvData({1, 0, 0}))));
    pack();
    TileMap* map = TileMap::create("res/map.tmx");
    ASSERT_NE(map, nullptr);
    runScene()->addChild(map);
    runFrames(1);
    // The red tile of the first cell covers x 8 to 40 and y -4 to 28 (y up).
    const struct {
        float x, y;
        Rgb colour;
    } probes[] = {
        {6, 16, {0, 0, 0}}, {10, 16, kRed}, {38, 16, kRed}, {42, 16, {0, 0, 0}}, {20, 26, kRed}, {20, 30, {0, 0, 0}},
        {20, 1, kRed},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
        EXPECT_THAT(pixelAtDesign(p.x, p.y), IsColor(p.colour.r, p.colour.g, p.colour.b, 0));
    }
}

TEST_F(TileMapRenderTest, NestedGroupsMoveFadeAndHideTheLayersInside) {
    writeTileSet("res/tiles.png");
    // The red tile sits in the top left cell: (0, 32) to (32, 64) without the groups.
    const std::string moved = layerXml("moved", 4, 2, csvData({1, 0, 0, 0, 0, 0, 0, 0}), "opacity=\"0.5\"");
    const std::string hidden = layerXml("hidden", 4, 2, csvData({2, 2, 2, 2, 2, 2, 2, 2}));
    package.add("res/map.tmx",
                mapXml(4, 2,
                       tileSetXml(1, "colours", "tiles.png", 96, 32) +
                           " <group name=\"outer\" offsetx=\"32\" opacity=\"0.5\">\n"
                           "  <group name=\"inner\" offsety=\"-32\">\n" +
                           moved + "  </group>\n  <group name=\"off\" visible=\"0\">\n" + hidden +
                           "  </group>\n </group>\n"));
    pack();
    TileMap* map = TileMap::create("res/map.tmx");
    ASSERT_NE(map, nullptr);
    runScene()->addChild(map);
    runFrames(1);
    // Moved 32 right and 32 up, at a quarter of full opacity; the hidden group shows nothing.
    EXPECT_THAT(pixelAtDesign(48, 80), IsColor(64, 0, 0, 1));
    EXPECT_THAT(pixelAtDesign(16, 48), IsColor(0, 0, 0, 0));
    EXPECT_THAT(pixelAtDesign(100, 16), IsColor(0, 0, 0, 0));
    ASSERT_NE(map->getLayer("hidden"), nullptr);
    EXPECT_FALSE(map->getLayer("hidden")->isVisible());
}

// Writes a 32 × 32 PNG of 16 bits a sample: grey (one sample a pixel) or RGBA (four); every
// pixel holds `left` on the left half and `right` on the right half. With `gamma`, the file
// carries a gAMA chunk of 1/2.2.
bool write16BitPng(const std::string& path, bool rgba, const std::vector<uint16_t>& left,
                   const std::vector<uint16_t>& right, bool gamma) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const int size = 32;
    const std::size_t channels = rgba ? 4 : 1;
    std::vector<uint8_t> row(size * channels * 2);
    for (int x = 0; x < size; ++x) {
        const std::vector<uint16_t>& samples = x < size / 2 ? left : right;
        for (std::size_t c = 0; c < channels; ++c) {
            row[(x * channels + c) * 2] = static_cast<uint8_t>(samples[c] >> 8);
            row[(x * channels + c) * 2 + 1] = static_cast<uint8_t>(samples[c] & 0xFF);
        }
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, size, size, 16, rgba ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (gamma) png_set_gAMA_fixed(png, info, 45455);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

TEST_F(TileMapRenderTest, SixteenBitImagesDrawTheirHighBytesWithOrWithoutAGammaChunk) {
    const struct {
        const char* name;
        bool rgba, gamma;
        std::vector<uint16_t> left, right;
        // Expected RGBA bytes of the left and right pixels: a gAMA chunk changes nothing.
        std::vector<uint8_t> leftBytes, rightBytes;
    } cases[] = {
        {"grey", false, false, {0xE6E6}, {0xFF00}, {230, 230, 230, 255}, {255, 255, 255, 255}},
        {"grey with gAMA", false, true, {0xE6E6}, {0xFF00}, {230, 230, 230, 255}, {255, 255, 255, 255}},
        {"RGBA", true, false, {0xE6E6, 0x4000, 0x10FF, 0xFFFF}, {0xE6E6, 0x4000, 0x10FF, 0x8080},
         {230, 64, 16, 255}, {230, 64, 16, 128}},
        {"RGBA with gAMA", true, true, {0xE6E6, 0x4000, 0x10FF, 0xFFFF}, {0xE6E6, 0x4000, 0x10FF, 0x8080},
         {230, 64, 16, 255}, {230, 64, 16, 128}},
    };
    Scene* scene = runScene();
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string image = "res/deep" + std::to_string(index) + ".png";
        const std::string file = "res/deep" + std::to_string(index++) + ".tmx";
        package.source().write(image, "");
        ASSERT_TRUE(write16BitPng(package.source().at(image), c.rgba, c.left, c.right, c.gamma));
        const std::vector<uint8_t>& left = c.leftBytes;
        const std::vector<uint8_t>& right = c.rightBytes;
        package.add(file, mapXml(1, 1, tileSetXml(1, "deep", image.substr(4), 32, 32) +
                                           layerXml("floor", 1, 1, csvData({1}))));
        pack();

        Image decoded;
        ASSERT_TRUE(decoded.initWithImageFile(image));
        ASSERT_EQ(decoded.getData().size(), 32u * 32u * 4u);
        EXPECT_EQ(std::vector<uint8_t>(decoded.getData().begin(), decoded.getData().begin() + 4), left);
        EXPECT_EQ(std::vector<uint8_t>(decoded.getData().begin() + 4 * 16, decoded.getData().begin() + 4 * 17), right);
        EXPECT_EQ(decoded.hasAlpha(), c.rgba);
        // Cut short anywhere, the file is refused without a crash.
        std::ifstream in(package.source().at(image), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t cut : {std::size_t(20), std::size_t(40), bytes.size() / 2, bytes.size() - 13}) {
            Image part;
            EXPECT_FALSE(part.initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), cut)) << cut;
        }

        TileMap* map = TileMap::create(file);
        ASSERT_NE(map, nullptr);
        scene->removeAllChildren();
        scene->addChild(map);
        runFrames(1);
        EXPECT_THAT(pixelAtDesign(8, 16), IsColor(left[0], left[1], left[2], 0));
    }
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
