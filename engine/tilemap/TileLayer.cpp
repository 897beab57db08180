#include "engine/tilemap/TileLayer.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/render/ContentScale.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/tilemap/TileLayerInfo.h"
#include "engine/tilemap/TileMapInfo.h"
#include "engine/tilemap/TileSetInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

TileLayer* TileLayer::create(TileLayerInfo* layer, TileMapInfo* map) {
    auto* node = new TileLayer();
    if (!node->initWithInfo(layer, map)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

TileLayer::~TileLayer() {
    safeRelease(m_properties);
    for (TileSetInfo* tileSet : m_tileSets) tileSet->release();
    for (Texture2D* texture : m_textures) safeRelease(texture);
}

bool TileLayer::initWithInfo(TileLayerInfo* layer, TileMapInfo* map) {
    if (!layer || !map || !Node::init()) return false;
    const Size& size = layer->getLayerSize();
    const std::size_t cells = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    if (layer->getGids().size() != cells) {
        log("tile layer %s: its %zu cells do not fill %gx%g tiles", layer->getName().c_str(), layer->getGids().size(),
            size.width, size.height);
        return false;
    }
    m_name = layer->getName();
    m_layerSize = size;
    // The parser keeps sides within 2^24, which floats and ints both hold exactly.
    m_width = static_cast<int>(size.width);
    m_height = static_cast<int>(size.height);
    m_gids = layer->getGids();
    const TileRenderOrder order = map->getRenderOrder();
    m_rowsUpward = order == TileRenderOrder::RightUp || order == TileRenderOrder::LeftUp;
    m_columnsLeftward = order == TileRenderOrder::LeftDown || order == TileRenderOrder::LeftUp;
    assignRetained(m_properties, layer->getProperties());
    const float scale = getContentScaleFactor();
    m_mapTileSize = Size(map->getTileSize().width / scale, map->getTileSize().height / scale);

    for (TileSetInfo* tileSet : m_tileSets) tileSet->release();
    m_tileSets = map->getTileSets();
    std::stable_sort(m_tileSets.begin(), m_tileSets.end(),
                     [](const TileSetInfo* a, const TileSetInfo* b) { return a->getFirstGid() < b->getFirstGid(); });
    m_reachLeft = m_reachBottom = 0;
    m_reachRight = m_mapTileSize.width;
    m_reachTop = m_mapTileSize.height;
    for (TileSetInfo* tileSet : m_tileSets) {
        tileSet->retain();
        const float left = tileSet->getTileOffset().x / scale, bottom = -tileSet->getTileOffset().y / scale;
        m_reachLeft = std::min(m_reachLeft, left);
        m_reachBottom = std::min(m_reachBottom, bottom);
        m_reachRight = std::max(m_reachRight, left + tileSet->getTileSize().width / scale);
        m_reachTop = std::max(m_reachTop, bottom + tileSet->getTileSize().height / scale);
    }
    for (Texture2D* texture : m_textures) safeRelease(texture);
    m_textures.assign(m_tileSets.size(), nullptr);
    m_texturesLoaded = false;

    setVisible(layer->isVisible());
    setOpacity(layer->getOpacity());
    // The file's offsets are in pixels with y pointing down; the node's position is in points, y up.
    setPosition(layer->getOffset().x / scale, -layer->getOffset().y / scale);
    setContentSize(Size(m_layerSize.width * m_mapTileSize.width, m_layerSize.height * m_mapTileSize.height));
    return true;
}

TileGid TileLayer::getTileGIDAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_gids[static_cast<std::size_t>(x) + static_cast<std::size_t>(m_width) * static_cast<std::size_t>(y)];
}

bool TileLayer::setTileGID(TileGid gid, int x, int y) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    // Quads are made from the cells as each frame draws them: the cell is all there is to change.
    m_gids[static_cast<std::size_t>(x) + static_cast<std::size_t>(m_width) * static_cast<std::size_t>(y)] = gid;
    return true;
}

Point TileLayer::getPositionAt(int x, int y) const {
    return Point(static_cast<float>(x) * m_mapTileSize.width,
                 (m_layerSize.height - 1 - static_cast<float>(y)) * m_mapTileSize.height);
}

TileSetInfo* TileLayer::tileSetForGid(TileGid gid) const {
    const TileGid id = tileIdOf(gid);
    auto after = std::upper_bound(m_tileSets.begin(), m_tileSets.end(), id,
                                  [](TileGid value, const TileSetInfo* set) { return value < set->getFirstGid(); });
    return after == m_tileSets.begin() ? nullptr : *(after - 1);
}

namespace {

// The texture of a tile set's image, its colour key applied. A keyed image is cached under its
// path and key, so every layer of the map shares one texture made once.
Texture2D* tileSetTexture(const TileSetInfo& tileSet) {
    TextureCache* cache = TextureCache::sharedTextureCache();
    const std::string& path = tileSet.getImagePath();
    if (!tileSet.hasColorKey()) return cache->addImage(path);
    const Color3B& key = tileSet.getColorKey();
    return cache->addImageWithColorKey(path, key.r, key.g, key.b);
}

// A whole number of cells for a float bound, kept within [low, high]; NaN gives `low`.
int clampedCell(double value, int low, int high) {
    if (!(value > low)) return low;
    if (value >= high) return high;
    return static_cast<int>(value);
}

// The cells along one axis (`count` cells of `size` points from 0) whose tiles, reaching from
// `reachLow` to `reachHigh` of their cell's start, can meet [low, high]: `first` to `last`, both
// included; false when none can.
bool cellSpan(double low, double high, double size, float reachLow, float reachHigh, int count, int* first,
              int* last) {
    const double from = std::floor((low - reachHigh) / size);
    const double to = std::ceil((high - reachLow) / size) - 1;
    if (to < 0 || from > count - 1) return false;
    *first = clampedCell(from, 0, count - 1);
    *last = clampedCell(to, 0, count - 1);
    return true;
}

} // namespace

void TileLayer::loadTextures() {
    m_texturesLoaded = true;
    for (std::size_t i = 0; i < m_tileSets.size(); ++i) {
        Texture2D* texture = tileSetTexture(*m_tileSets[i]);
        if (!texture) {
            log("tile layer %s: the image %s of tile set \"%s\" cannot be loaded", m_name.c_str(),
                m_tileSets[i]->getImagePath().c_str(), m_tileSets[i]->getName().c_str());
            continue;
        }
        // Neighbouring tiles must not bleed into each other at their edges.
        texture->setAliasTexParameters();
        assignRetained(m_textures[i], texture);
    }
}

bool TileLayer::lookOf(TileGid gid, TileLook* out) const {
    const TileGid id = tileIdOf(gid);
    auto after = std::upper_bound(m_tileSets.begin(), m_tileSets.end(), id,
                                  [](TileGid value, const TileSetInfo* set) { return value < set->getFirstGid(); });
    if (after == m_tileSets.begin()) return false;
    const std::size_t setIndex = static_cast<std::size_t>(after - m_tileSets.begin()) - 1;
    const TileSetInfo* tileSet = m_tileSets[setIndex];
    Texture2D* texture = m_textures[setIndex];
    if (!texture) return false;
    const Size texturePixels = texture->getContentSizeInPixels();
    // The grid is cut as the file declares the image; the texture may be larger (padded).
    const Size declared = tileSet->getImageSize();
    const Size gridPixels = declared.width > 0 && declared.height > 0 ? declared : texturePixels;
    Rect rect;
    if (!tileSet->rectForGid(gid, gridPixels, &rect)) return false;

    const float left = rect.origin.x / texturePixels.width;
    const float right = (rect.origin.x + rect.size.width) / texturePixels.width;
    const float top = rect.origin.y / texturePixels.height;
    const float bottom = (rect.origin.y + rect.size.height) / texturePixels.height;
    // Which image corner each screen corner shows (0 or 1 along x to the right and y down). The
    // file's order: diagonal flip first, then horizontal, then vertical; undone here in reverse.
    auto uvFor = [&](int cornerX, int cornerY, int corner) {
        if (gid & kTileFlippedVertically) cornerY = 1 - cornerY;
        if (gid & kTileFlippedHorizontally) cornerX = 1 - cornerX;
        if (gid & kTileFlippedDiagonally) std::swap(cornerX, cornerY);
        out->u[corner] = cornerX ? right : left;
        out->v[corner] = cornerY ? bottom : top;
    };
    uvFor(0, 1, 0); // bottom left
    uvFor(1, 1, 1); // bottom right
    uvFor(0, 0, 2); // top left
    uvFor(1, 0, 3); // top right
    const float scale = getContentScaleFactor();
    // A tile larger than a cell grows up and to the right from the cell's bottom left corner; the
    // set's tile offset (pixels, y down) moves it from there.
    out->left = tileSet->getTileOffset().x / scale;
    out->bottom = tileSet->getTileOffset().y / scale;
    out->width = rect.size.width / scale;
    out->height = rect.size.height / scale;
    out->texture = texture->getName();
    out->blend = texture->getDefaultBlend();
    out->premultiplied = texture->hasPremultipliedAlpha();
    return true;
}

bool TileLayer::screenShape(const Mat4& clipFromLayer, ScreenShape* shape) const {
    if (m_width <= 0 || m_height <= 0) return false;
    shape->top = 0;
    shape->bottom = m_height - 1;
    shape->whole = true;
    // The layer's plane (z = 0) maps to clip space by a 3 × 3 projective map; its inverse takes the
    // four corners of clip space back into the layer, where they bound what is seen.
    const float* m = clipFromLayer.m;
    const double a = m[0], b = m[4], c = m[12]; // clip x
    const double d = m[1], e = m[5], f = m[13]; // clip y
    const double g = m[3], h = m[7], k = m[15]; // clip w
    const double det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
    // The determinant is at most the product of the columns' lengths, and 0 for a map that
    // flattens the plane to a line or a point: such a layer covers no pixel. Against that bound the
    // test does not depend on the layer's size or scale; what passes it is a real, if thin, layer.
    const double bound = std::sqrt(a * a + d * d + g * g) * std::sqrt(b * b + e * e + h * h) *
                         std::sqrt(c * c + f * f + k * k);
    if (!std::isfinite(det) || !std::isfinite(bound)) return true;
    if (!(std::fabs(det) > bound * 1e-12)) return false;
    const double inverse[9] = {(e * k - f * h) / det, (c * h - b * k) / det, (b * f - c * e) / det,
                               (f * g - d * k) / det, (a * k - c * g) / det, (c * d - a * f) / det,
                               (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
    // Clip space widened by a thousandth of the screen on each side keeps the float rounding of
    // the GPU's clipping inside the shape.
    constexpr double kEdge = 1.002;
    const double cornersX[4] = {-kEdge, kEdge, kEdge, -kEdge}, cornersY[4] = {-kEdge, -kEdge, kEdge, kEdge};
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    for (int i = 0; i < 4; ++i) {
        const double cx = cornersX[i], cy = cornersY[i];
        const double w = inverse[6] * cx + inverse[7] * cy + inverse[8];
        // A corner whose ray misses the plane in front of the eye: the horizon is on screen.
        if (!(w > 1e-12)) return true;
        const double x = (inverse[0] * cx + inverse[1] * cy + inverse[2]) / w;
        const double y = (inverse[3] * cx + inverse[4] * cy + inverse[5]) / w;
        shape->x[i] = x, shape->y[i] = y;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const double cellWidth = m_mapTileSize.width, cellHeight = m_mapTileSize.height;
    if (!(cellWidth > 0) || !(cellHeight > 0) || !std::isfinite(maxX - minX) || !std::isfinite(maxY - minY))
        return true;
    // A cell counts when its tile's quad, as far as any tile set's tiles reach, meets the shape.
    int left = 0, right = 0, firstFromBottom = 0, lastFromBottom = 0;
    if (!cellSpan(minX, maxX, cellWidth, m_reachLeft, m_reachRight, m_width, &left, &right) ||
        !cellSpan(minY, maxY, cellHeight, m_reachBottom, m_reachTop, m_height, &firstFromBottom, &lastFromBottom))
        return false;
    // Rows are counted from the top.
    shape->top = m_height - 1 - lastFromBottom;
    shape->bottom = m_height - 1 - firstFromBottom;
    shape->whole = false;
    return true;
}

bool TileLayer::columnsInRow(const ScreenShape& shape, int y, int* left, int* right) const {
    if (shape.whole) {
        *left = 0, *right = m_width - 1;
        return true;
    }
    // The band that the row's tiles cover, as far as any tile set's tiles reach, cuts the convex
    // shape in a convex piece: its sides are the parts of the shape's edges inside the band.
    const double cellBottom = static_cast<double>(m_height - 1 - y) * m_mapTileSize.height;
    const double low = cellBottom + m_reachBottom, high = cellBottom + m_reachTop;
    double minX = HUGE_VAL, maxX = -HUGE_VAL;
    for (int i = 0; i < 4; ++i) {
        const double x0 = shape.x[i], y0 = shape.y[i], x1 = shape.x[(i + 1) % 4], y1 = shape.y[(i + 1) % 4];
        const double from = std::max(low, std::min(y0, y1)), to = std::min(high, std::max(y0, y1));
        if (!(from <= to)) continue;
        double xFrom = x0, xTo = x1;
        if (y0 != y1) {
            const double slope = (x1 - x0) / (y1 - y0);
            xFrom = x0 + (from - y0) * slope;
            xTo = x0 + (to - y0) * slope;
        }
        minX = std::min({minX, xFrom, xTo});
        maxX = std::max({maxX, xFrom, xTo});
    }
    if (!(minX <= maxX)) return false;
    return cellSpan(minX, maxX, m_mapTileSize.width, m_reachLeft, m_reachRight, m_width, left, right);
}

void TileLayer::draw() {
    if (!m_texturesLoaded) loadTextures();
    GLProgram* program = m_shaderProgram;
    if (!program) program = ShaderCache::sharedShaderCache()->programForKey(ShaderCache::kPositionTextureColor);
    if (!program) return;
    const Mat4& modelView = MatrixStack::modelView().top();
    ScreenShape shape;
    if (!screenShape(MatrixStack::projection().top() * modelView, &shape)) return;

    const uint8_t alpha = m_displayedOpacity;
    const Color3B straight = m_displayedColor;
    const Color3B premultiplied(static_cast<uint8_t>(straight.r * alpha / 255),
                                static_cast<uint8_t>(straight.g * alpha / 255),
                                static_cast<uint8_t>(straight.b * alpha / 255));
    QuadBatcher* batcher = QuadBatcher::shared();
    // Neighbouring cells often hold the same gid: its look is worked out once for the run.
    TileGid lastGid = 0;
    bool lastShows = false;
    TileLook look{};
    V3F_C4B_T2F_Quad quad;
    V3F_C4B_T2F* const corners[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    // In the map's render order, row by row and along each row: overlapping tiles cover each other
    // in the same order whichever part of the layer is drawn.
    const int rowStep = m_rowsUpward ? -1 : 1, columnStep = m_columnsLeftward ? -1 : 1;
    for (int y = m_rowsUpward ? shape.bottom : shape.top, rows = shape.bottom - shape.top + 1; rows > 0;
         --rows, y += rowStep) {
        int left = 0, right = 0;
        if (!columnsInRow(shape, y, &left, &right)) continue;
        const TileGid* row = m_gids.data() + static_cast<std::size_t>(m_width) * static_cast<std::size_t>(y);
        const float cellBottom = (m_layerSize.height - 1 - static_cast<float>(y)) * m_mapTileSize.height;
        for (int x = m_columnsLeftward ? right : left, columns = right - left + 1; columns > 0;
             --columns, x += columnStep) {
            const TileGid gid = row[x];
            if (gid == 0) continue;
            if (gid != lastGid) {
                lastGid = gid;
                lastShows = lookOf(gid, &look);
                if (lastShows) {
                    const Color3B& rgb = look.premultiplied ? premultiplied : straight;
                    for (V3F_C4B_T2F* v : corners) v->r = rgb.r, v->g = rgb.g, v->b = rgb.b, v->a = alpha;
                }
            }
            if (!lastShows) continue;
            const float x1 = static_cast<float>(x) * m_mapTileSize.width + look.left;
            const float y1 = cellBottom - look.bottom;
            const float x2 = x1 + look.width, y2 = y1 + look.height;
            const float xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
            for (int i = 0; i < 4; ++i) {
                V3F_C4B_T2F* v = corners[i];
                v->u = look.u[i];
                v->v = look.v[i];
                modelView.transformPoint(xs[i], ys[i], 0, v->x, v->y, v->z);
            }
            batcher->addQuad(quad, look.texture, program, look.blend);
        }
    }
}

} // namespace engine
