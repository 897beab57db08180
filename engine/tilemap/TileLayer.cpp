#include "engine/tilemap/TileLayer.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/ContentScale.h"
#include "engine/render/Image.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/tilemap/TileLayerInfo.h"
#include "engine/tilemap/TileMapInfo.h"
#include "engine/tilemap/TileSetInfo.h"

#include <algorithm>
#include <cstdio>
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
    m_gids = layer->getGids();
    assignRetained(m_properties, layer->getProperties());
    const float scale = getContentScaleFactor();
    m_mapTileSize = Size(map->getTileSize().width / scale, map->getTileSize().height / scale);

    m_tileSets = map->getTileSets();
    std::stable_sort(m_tileSets.begin(), m_tileSets.end(),
                     [](const TileSetInfo* a, const TileSetInfo* b) { return a->getFirstGid() < b->getFirstGid(); });
    for (TileSetInfo* tileSet : m_tileSets) tileSet->retain();
    m_textures.assign(m_tileSets.size(), nullptr);

    setVisible(layer->isVisible());
    setOpacity(layer->getOpacity());
    // The file's offsets are in pixels with y pointing down; the node's position is in points, y up.
    setPosition(layer->getOffset().x / scale, -layer->getOffset().y / scale);
    setContentSize(Size(m_layerSize.width * m_mapTileSize.width, m_layerSize.height * m_mapTileSize.height));
    m_quadsDirty = true;
    return true;
}

TileGid TileLayer::getTileGIDAt(int x, int y) const {
    const int width = static_cast<int>(m_layerSize.width);
    const int height = static_cast<int>(m_layerSize.height);
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return m_gids[static_cast<std::size_t>(x) + static_cast<std::size_t>(width) * static_cast<std::size_t>(y)];
}

bool TileLayer::setTileGID(TileGid gid, int x, int y) {
    const int width = static_cast<int>(m_layerSize.width);
    const int height = static_cast<int>(m_layerSize.height);
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    TileGid& cell = m_gids[static_cast<std::size_t>(x) + static_cast<std::size_t>(width) * static_cast<std::size_t>(y)];
    if (cell != gid) {
        cell = gid;
        m_quadsDirty = true;
    }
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

void TileLayer::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    m_quadsDirty = true;
}

void TileLayer::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    m_quadsDirty = true;
}

namespace {

// The texture of a tile set's image, its colour key applied. A keyed image is cached under its
// path and key, so every layer of the map shares one texture made once.
Texture2D* tileSetTexture(const TileSetInfo& tileSet) {
    TextureCache* cache = TextureCache::sharedTextureCache();
    const std::string& path = tileSet.getImagePath();
    if (!tileSet.hasColorKey()) return cache->addImage(path);
    const Color3B& key = tileSet.getColorKey();
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "#trans=%02x%02x%02x", key.r, key.g, key.b);
    const std::string cacheKey = FileUtils::getInstance()->fullPathForFilename(path) + suffix;
    if (Texture2D* cached = cache->textureForKey(cacheKey)) return cached;
    auto* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithImageFile(path)) {
        image->makeColorTransparent(key.r, key.g, key.b);
        texture = cache->addUIImage(image, cacheKey);
    }
    image->release();
    return texture;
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

bool TileLayer::makeQuad(TileGid gid, int x, int y, TileQuad* out) const {
    TileSetInfo* tileSet = tileSetForGid(gid);
    if (!tileSet) return false;
    const std::size_t setIndex =
        static_cast<std::size_t>(std::find(m_tileSets.begin(), m_tileSets.end(), tileSet) - m_tileSets.begin());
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
    auto uvFor = [&](int cornerX, int cornerY, V3F_C4B_T2F& vertex) {
        if (gid & kTileFlippedVertically) cornerY = 1 - cornerY;
        if (gid & kTileFlippedHorizontally) cornerX = 1 - cornerX;
        if (gid & kTileFlippedDiagonally) std::swap(cornerX, cornerY);
        vertex.u = cornerX ? right : left;
        vertex.v = cornerY ? bottom : top;
    };
    const float scale = getContentScaleFactor();
    const Point origin = getPositionAt(x, y);
    // A tile larger than a cell grows up and to the right from the cell's bottom left corner; the
    // set's tile offset (pixels, y down) moves it from there.
    const Point& offset = tileSet->getTileOffset();
    const float x1 = origin.x + offset.x / scale, y1 = origin.y - offset.y / scale;
    const float x2 = x1 + rect.size.width / scale, y2 = y1 + rect.size.height / scale;
    V3F_C4B_T2F_Quad& quad = out->quad;
    quad.bl.x = x1, quad.bl.y = y1;
    quad.br.x = x2, quad.br.y = y1;
    quad.tl.x = x1, quad.tl.y = y2;
    quad.tr.x = x2, quad.tr.y = y2;
    uvFor(0, 1, quad.bl);
    uvFor(1, 1, quad.br);
    uvFor(0, 0, quad.tl);
    uvFor(1, 0, quad.tr);

    const uint8_t alpha = m_displayedOpacity;
    uint8_t r = m_displayedColor.r, g = m_displayedColor.g, b = m_displayedColor.b;
    if (texture->hasPremultipliedAlpha()) {
        r = static_cast<uint8_t>(r * alpha / 255);
        g = static_cast<uint8_t>(g * alpha / 255);
        b = static_cast<uint8_t>(b * alpha / 255);
    }
    for (V3F_C4B_T2F* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        v->z = 0;
        v->r = r, v->g = g, v->b = b, v->a = alpha;
    }
    out->texture = texture->getName();
    out->blend = texture->getDefaultBlend();
    return true;
}

void TileLayer::rebuildQuads() {
    m_quadsDirty = false;
    m_quads.clear();
    const int width = static_cast<int>(m_layerSize.width);
    if (width <= 0) return;
    TileQuad tile;
    for (std::size_t i = 0; i < m_gids.size(); ++i) {
        if (m_gids[i] == 0) continue;
        const int x = static_cast<int>(i % static_cast<std::size_t>(width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(width));
        if (makeQuad(m_gids[i], x, y, &tile)) m_quads.push_back(tile);
    }
}

void TileLayer::draw() {
    if (!m_texturesLoaded) loadTextures();
    if (m_quadsDirty) rebuildQuads();
    if (m_quads.empty()) return;
    GLProgram* program = m_shaderProgram;
    if (!program) program = ShaderCache::sharedShaderCache()->programForKey(ShaderCache::kPositionTextureColor);
    if (!program) return;
    const Mat4& modelView = MatrixStack::modelView().top();
    QuadBatcher* batcher = QuadBatcher::shared();
    for (const TileQuad& tile : m_quads) {
        V3F_C4B_T2F_Quad placed = tile.quad;
        for (V3F_C4B_T2F* v : {&placed.bl, &placed.br, &placed.tl, &placed.tr})
            modelView.transformPoint(v->x, v->y, v->z, v->x, v->y, v->z);
        batcher->addQuad(placed, tile.texture, program, tile.blend);
    }
}

} // namespace engine
