#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/tilemap/TileGid.h"

#include <string>

namespace engine {

// One tile set of a map file: a grid of equal tiles cut from one image, numbered left to right and
// top to bottom from its first gid. Shared data: the parser fills it, layers only read it.
class TileSetInfo : public Ref {
public:
    static TileSetInfo* create();

    // The set's name as the file gives it.
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    // Gid of the set's first tile (1 or more).
    TileGid getFirstGid() const { return m_firstGid; }
    void setFirstGid(TileGid gid) { m_firstGid = gid; }
    // Size of one tile, in pixels of the image.
    const Size& getTileSize() const { return m_tileSize; }
    void setTileSize(const Size& size) { m_tileSize = size; }
    // Pixels between neighbouring tiles in the image.
    int getSpacing() const { return m_spacing; }
    void setSpacing(int pixels) { m_spacing = pixels; }
    // Pixels around the whole grid in the image.
    int getMargin() const { return m_margin; }
    void setMargin(int pixels) { m_margin = pixels; }
    // Path of the image, resolved against the folder of the file that names it.
    const std::string& getImagePath() const { return m_imagePath; }
    void setImagePath(const std::string& path) { m_imagePath = path; }
    // The image size the file declares, in pixels; (0, 0) when it declares none.
    const Size& getImageSize() const { return m_imageSize; }
    void setImageSize(const Size& size) { m_imageSize = size; }

    // Whether one colour of the image stands for transparency (the image's colour key).
    bool hasColorKey() const { return m_hasColorKey; }
    // The colour of the image drawn as transparent; meaningful only when hasColorKey.
    const Color3B& getColorKey() const { return m_colorKey; }
    void setColorKey(const Color3B& color) {
        m_colorKey = color;
        m_hasColorKey = true;
    }
    // How far the set's tiles are drawn from their cells, in pixels, y pointing down as in the file.
    const Point& getTileOffset() const { return m_tileOffset; }
    void setTileOffset(const Point& offset) { m_tileOffset = offset; }

    // The rectangle of tile `gid` (flip flags ignored) in an image of `imagePixels`, in pixels with
    // the origin at the image's top left. False when the gid is not one of this set's tiles in
    // such an image.
    bool rectForGid(TileGid gid, const Size& imagePixels, Rect* rect) const;

private:
    std::string m_name;
    TileGid m_firstGid = 1;
    Size m_tileSize;
    int m_spacing = 0;
    int m_margin = 0;
    std::string m_imagePath;
    Size m_imageSize;
    bool m_hasColorKey = false;
    Color3B m_colorKey;
    Point m_tileOffset;
};

} // namespace engine
