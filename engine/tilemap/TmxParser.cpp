/*
 * Turns a map file's XML into a TileMapInfo, or into null and a log line with the fault. Both
 * public entries parse the XML and settle the folder for relative paths, then parseRoot hands the
 * root element to a MapFileReader made for that one map. The reader takes the map's attributes and
 * limits first, then the tile sets, then walks layers, object groups and groups recursively,
 * passing a GroupFrame down. A step that fails stores a message through fail and returns false,
 * and its callers return at once, so the first fault is the one logged.
 */
#include "engine/tilemap/TmxParser.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/files/FileUtils.h"
#include "engine/files/XmlParser.h"
#include "engine/tilemap/TileLayerData.h"
#include "engine/tilemap/TileLayerInfo.h"
#include "engine/tilemap/TileMapInfo.h"
#include "engine/tilemap/TileObjectGroup.h"
#include "engine/tilemap/TileSetInfo.h"

#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

using tinyxml2::XMLElement;

// The folder part of a path, ending with "/"; "" for a bare name.
std::string folderOf(const std::string& path) {
    // Keeps the slash, because pathInFolder joins by plain concatenation: "maps/cave.tmx" gives
    // "maps/", and "/cave.tmx" gives "/".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A path named inside a file of `folder`: absolute paths stay as they are.
std::string pathInFolder(const std::string& folder, const char* relative) {
    // `folder` must be empty or end with "/". With "maps/", "rock.png" becomes "maps/rock.png",
    // while "/art/rock.png" is returned unchanged. An empty `relative` holds just its terminator
    // and yields the folder itself.
    if (relative[0] == '/') return relative;
    return folder + relative;
}

// What the groups around a layer give it: their offsets added, their opacities multiplied and
// their visibility, as the layer's own are composed with them.
struct GroupFrame {
    Point offset;      // in pixels, y pointing down
    float opacity = 1; // 0 to 1
    bool visible = true;
};

// A colour written as six hex digits, with or without a leading "#" ("ff00ff", "#FF00FF").
bool parseColorKey(const char* text, Color3B* out) {
    // At most one "#" is skipped, and the length is tested after it, so the loops below index
    // exactly six characters.
    if (*text == '#') ++text;
    if (std::strlen(text) != 6) return false;
    uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (int j = 0; j < 2; ++j) {
            const char c = text[i * 2 + j];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            // The first digit of a pair ends up weighted by 16: "c8" gives 12, then 12 * 16 + 8 =
            // 200. Two digits reach at most 255, so the cast to uint8_t below loses nothing.
            value = value * 16 + digit;
        }
        channels[i] = static_cast<uint8_t>(value);
    }
    *out = Color3B(channels[0], channels[1], channels[2]);
    return true;
}

// Reads the elements of one map file; the first fault ends the reading with `error` set. Things
// the engine does not draw are left out with one log line each.
class MapFileReader {
public:
    MapFileReader(std::string folder, std::string origin) : m_folder(std::move(folder)), m_origin(std::move(origin)) {}

    // Meant for one call per reader: m_layerCells and m_error are not reset between maps.
    bool readMap(const XMLElement& map, TileMapInfo& info);
    const std::string& error() const { return m_error; }

private:
    bool fail(std::string message) {
        m_error = std::move(message);
        return false;
    }
    // An optional integer attribute in [low, high]; `out` keeps its value when it is missing.
    bool intAttribute(const XMLElement& element, const char* name, int low, int high, int* out);
    bool requiredInt(const XMLElement& element, const char* name, int low, int high, int* out);
    // An optional number attribute; `out` keeps its value when it is missing.
    bool floatAttribute(const XMLElement& element, const char* name, float* out);
    bool readProperties(const XMLElement& owner, Dictionary& into);
    bool readTileSet(const XMLElement& element, TileMapInfo& info);
    // `element` is the <tileset> itself, inline or the root of its own file, and `folder` is the
    // folder of whichever file holds it. The first gid must be set on `tileSet` beforehand.
    bool readTileSetBody(const XMLElement& element, const std::string& folder, TileSetInfo& tileSet,
                         TileMapInfo& info);
    // The layers, object groups and groups among the children of `parent` (the map or a group).
    bool readLayers(const XMLElement& parent, const GroupFrame& frame, TileMapInfo& info);
    // The offset, opacity and visibility of a layer, object group or group composed with `outer`.
    bool readFrame(const XMLElement& element, const GroupFrame& outer, GroupFrame* out);
    bool readLayer(const XMLElement& element, const GroupFrame& frame, TileMapInfo& info);
    bool readObjectGroup(const XMLElement& element, const GroupFrame& frame, TileMapInfo& info);
    // Logs that `element` is left out; `why` says what the engine does not do.
    void leaveOut(const XMLElement& element, const char* why);
    // Refuses a side longer than kMaxTilesPerSide; `what` names its owner ("the map").
    bool checkSides(const std::string& what, int width, int height);

    // Folder of the map file, empty or ending with "/", for the paths the map names directly.
    std::string m_folder;
    std::string m_origin;
    std::string m_error;
    uint64_t m_layerCells = 0; // cells of the layers read so far
};

// The cell caps alone would let a huge side through when the other is 0, since the product is then
// 0. Sides are kept as floats in a Size, and above 2^24 floats skip whole numbers: 16777217 would
// be stored as 16777216.
bool MapFileReader::checkSides(const std::string& what, int width, int height) {
    const int longest = std::max(width, height);
    if (longest > TmxParser::kMaxTilesPerSide)
        return fail(what + " is " + std::to_string(longest) + " tiles " + (width >= height ? "wide" : "high") +
                    ", more than " + std::to_string(TmxParser::kMaxTilesPerSide));
    return true;
}

// A present attribute must parse and lie in the range, both ends included: with [0, 1], "2" is
// refused, not clamped. `out` is written only on success, so callers preset it with the default.
bool MapFileReader::intAttribute(const XMLElement& element, const char* name, int low, int high, int* out) {
    const char* text = element.Attribute(name);
    if (!text) return true;
    int value = 0;
    if (element.QueryIntAttribute(name, &value) != tinyxml2::XML_SUCCESS || value < low || value > high)
        return fail(std::string("<") + element.Name() + "> has an invalid " + name + " \"" + text + "\"");
    *out = value;
    return true;
}

bool MapFileReader::requiredInt(const XMLElement& element, const char* name, int low, int high, int* out) {
    if (!element.Attribute(name)) return fail(std::string("<") + element.Name() + "> has no " + name);
    return intAttribute(element, name, low, high, out);
}

bool MapFileReader::floatAttribute(const XMLElement& element, const char* name, float* out) {
    const char* text = element.Attribute(name);
    if (!text) return true;
    float value = 0;
    // Parsing alone may accept "nan" or "inf". The finite test keeps them out of offsets and
    // opacities, where they would spread through the sums and products of nested groups.
    if (element.QueryFloatAttribute(name, &value) != tinyxml2::XML_SUCCESS || !std::isfinite(value))
        return fail(std::string("<") + element.Name() + "> has an invalid " + name + " \"" + text + "\"");
    *out = value;
    return true;
}

// Values are stored as strings whatever type a property declares. An owner with no <properties>
// adds nothing and succeeds.
bool MapFileReader::readProperties(const XMLElement& owner, Dictionary& into) {
    for (const XMLElement* properties = owner.FirstChildElement("properties"); properties;
         properties = properties->NextSiblingElement("properties")) {
        for (const XMLElement* property = properties->FirstChildElement("property"); property;
             property = property->NextSiblingElement("property")) {
            const char* name = property->Attribute("name");
            if (!name) return fail(std::string("a property of <") + owner.Name() + "> has no name");
            // Values with line breaks are written as the element's text instead of an attribute.
            const char* value = property->Attribute("value");
            // GetText gives null for an element without text, so a property with neither form is
            // stored as "" instead of being dropped. An attribute value="" is not null, so the
            // text is then not looked at.
            if (!value) value = property->GetText();
            into.setObject(String::create(value ? value : ""), name);
        }
    }
    return true;
}

bool MapFileReader::readMap(const XMLElement& map, TileMapInfo& info) {
    if (std::strcmp(map.Name(), "map") != 0) return fail(std::string("the root element is <") + map.Name() + ">, not <map>");
    const char* orientation = map.Attribute("orientation");
    if (!orientation || std::strcmp(orientation, "orthogonal") == 0)
        info.setOrientation(TileOrientation::Orthogonal);
    else if (std::strcmp(orientation, "isometric") == 0)
        info.setOrientation(TileOrientation::Isometric);
    else if (std::strcmp(orientation, "staggered") == 0)
        info.setOrientation(TileOrientation::Staggered);
    else if (std::strcmp(orientation, "hexagonal") == 0)
        info.setOrientation(TileOrientation::Hexagonal);
    else
        return fail(std::string("unknown orientation \"") + orientation + "\"");
    const char* renderOrder = map.Attribute("renderorder");
    if (!renderOrder || std::strcmp(renderOrder, "right-down") == 0)
        info.setRenderOrder(TileRenderOrder::RightDown);
    else if (std::strcmp(renderOrder, "right-up") == 0)
        info.setRenderOrder(TileRenderOrder::RightUp);
    else if (std::strcmp(renderOrder, "left-down") == 0)
        info.setRenderOrder(TileRenderOrder::LeftDown);
    else if (std::strcmp(renderOrder, "left-up") == 0)
        info.setRenderOrder(TileRenderOrder::LeftUp);
    else
        return fail(std::string("unknown render order \"") + renderOrder + "\"");
    // Absence means 0, a finite map. The test comes ahead of the sizes, so an infinite map is
    // refused for what it is, whatever its width and height say.
    int infinite = 0;
    if (!intAttribute(map, "infinite", 0, 1, &infinite)) return false;
    if (infinite) return fail("infinite maps are not supported");

    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    if (!requiredInt(map, "width", 0, INT_MAX, &width) || !requiredInt(map, "height", 0, INT_MAX, &height) ||
        !requiredInt(map, "tilewidth", 1, INT_MAX, &tileWidth) || !requiredInt(map, "tileheight", 1, INT_MAX, &tileHeight))
        return false;
    if (!checkSides("the map", width, height)) return false;
    // Both sides are at most 2^24 here, so the product is at most 2^48 and needs the 64-bit casts.
    // 4096 by 4096 is exactly the cap and passes; 4096 by 4097 fails.
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > TmxParser::kMaxCells)
        return fail("the map has more than " + std::to_string(TmxParser::kMaxCells) + " cells");
    // readLayer takes this size as a layer's default, so it must be set before the layers are
    // read.
    info.setMapSize(Size(static_cast<float>(width), static_cast<float>(height)));
    info.setTileSize(Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight)));
    if (!readProperties(map, *info.getProperties())) return false;

    // A separate pass, so that the tile sets are registered before any layer is read, wherever
    // they stand in the file; readLayers then steps over them.
    for (const XMLElement* child = map.FirstChildElement("tileset"); child; child = child->NextSiblingElement("tileset"))
        if (!readTileSet(*child, info)) return false;
    return readLayers(map, GroupFrame(), info);
}

void MapFileReader::leaveOut(const XMLElement& element, const char* why) {
    const char* name = element.Attribute("name");
    log("tile map %s: <%s>%s%s%s is left out: %s", m_origin.c_str(), element.Name(), name ? " \"" : "",
        name ? name : "", name ? "\"" : "", why);
}

bool MapFileReader::readLayers(const XMLElement& parent, const GroupFrame& frame, TileMapInfo& info) {
    // Visits all children in one walk instead of one walk per tag, since the order in which layers
    // are added to `info` follows it, including layers inside groups.
    for (const XMLElement* child = parent.FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Name();
        bool ok = true;
        if (std::strcmp(name, "layer") == 0) {
            ok = readLayer(*child, frame, info);
        } else if (std::strcmp(name, "objectgroup") == 0) {
            ok = readObjectGroup(*child, frame, info);
        } else if (std::strcmp(name, "group") == 0) {
            // `inner` is local to this child, so a group's offset, opacity and visibility reach
            // its descendants but not its later siblings. The group itself leaves no entry in
            // `info`; its layers are added there directly.
            GroupFrame inner;
            ok = readFrame(*child, frame, &inner) && readLayers(*child, inner, info);
        } else if (std::strcmp(name, "imagelayer") == 0) {
            leaveOut(*child, "image layers are not drawn");
        } else if (std::strcmp(name, "properties") == 0 || std::strcmp(name, "editorsettings") == 0 ||
                   (std::strcmp(name, "tileset") == 0 && std::strcmp(parent.Name(), "map") == 0)) {
            // Read elsewhere, or the editor's own settings, which draw nothing.
        } else {
            leaveOut(*child, "the engine does not draw it");
        }
        if (!ok) return false;
    }
    return true;
}

bool MapFileReader::readFrame(const XMLElement& element, const GroupFrame& outer, GroupFrame* out) {
    int visible = 1;
    float opacity = 1, offsetX = 0, offsetY = 0;
    if (!intAttribute(element, "visible", 0, 1, &visible) || !floatAttribute(element, "opacity", &opacity) ||
        !floatAttribute(element, "offsetx", &offsetX) || !floatAttribute(element, "offsety", &offsetY))
        return false;
    // Drawn by the editor, not by the engine: said, not dropped in silence.
    std::string undrawn;
    for (const char* attribute : {"tintcolor", "parallaxx", "parallaxy"}) {
        if (!element.Attribute(attribute)) continue;
        // A parallax factor of 1 is what the engine draws anyway.
        float factor = 0;
        // The first letter tells the parallax pair from tintcolor, which is reported whenever
        // present. A parallax value that does not parse counts as not neutral, so it is logged and
        // does not fail the file.
        const bool neutral = attribute[0] == 'p' &&
                             element.QueryFloatAttribute(attribute, &factor) == tinyxml2::XML_SUCCESS && factor == 1;
        if (!neutral) undrawn += std::string(undrawn.empty() ? "" : ", ") + attribute;
    }
    if (!undrawn.empty()) {
        const char* name = element.Attribute("name");
        log("tile map %s: <%s>%s%s%s: its %s %s not drawn", m_origin.c_str(), element.Name(), name ? " \"" : "",
            name ? name : "", name ? "\"" : "", undrawn.c_str(), undrawn.find(',') == std::string::npos ? "is" : "are");
    }
    out->offset = Point(outer.offset.x + offsetX, outer.offset.y + offsetY);
    // Clamping the element's own opacity keeps the product within 0 to 1, which readLayer relies
    // on when it scales it to a byte.
    out->opacity = outer.opacity * std::fmin(std::fmax(opacity, 0.0f), 1.0f);
    out->visible = outer.visible && visible != 0;
    return true;
}

bool MapFileReader::readTileSet(const XMLElement& element, TileMapInfo& info) {
    int firstGid = 0;
    if (!requiredInt(element, "firstgid", 1, INT_MAX, &firstGid)) return false;
    TileSetInfo* tileSet = TileSetInfo::create();
    // Set before the body is read, because readTileSetBody uses it for the range of tile ids and
    // the keys of tile properties. It comes from the map's element even for a set in its own file.
    tileSet->setFirstGid(static_cast<TileGid>(firstGid));
    const char* source = element.Attribute("source");
    if (!source) {
        if (!readTileSetBody(element, m_folder, *tileSet, info)) return false;
    } else {
        // A tile set kept in a file of its own, read like the map itself.
        const std::string path = pathInFolder(m_folder, source);
        XmlParser parser;
        if (!parser.parseFile(path)) return fail("tile set file " + path + ": " + parser.errorText());
        // A well-formed file may hold no element at all (only a declaration or comments).
        const XMLElement* root = parser.rootElement();
        if (!root || std::strcmp(root->Name(), "tileset") != 0)
            return fail("the tile set file " + path + " holds no <tileset>");
        // Paths in the tile set file count from its own folder: with m_folder "maps/" and source
        // "sets/cave.tsx", an image "cave.png" resolves to "maps/sets/cave.png".
        if (!readTileSetBody(*root, folderOf(path), *tileSet, info)) {
            m_error = "tile set file " + path + ": " + m_error;
            return false;
        }
    }
    info.addTileSet(tileSet);
    return true;
}

bool MapFileReader::readTileSetBody(const XMLElement& element, const std::string& folder, TileSetInfo& tileSet,
                                    TileMapInfo& info) {
    const char* name = element.Attribute("name");
    tileSet.setName(name ? name : "");
    int tileWidth = 0, tileHeight = 0, spacing = 0, margin = 0;
    // The upper limits keep twice the margin plus the spacing within an int: 2 * 536870911 +
    // 1073741823 = 2147483645.
    if (!requiredInt(element, "tilewidth", 1, INT_MAX, &tileWidth) ||
        !requiredInt(element, "tileheight", 1, INT_MAX, &tileHeight) ||
        !intAttribute(element, "spacing", 0, INT_MAX / 2, &spacing) ||
        !intAttribute(element, "margin", 0, INT_MAX / 4, &margin))
        return false;
    tileSet.setTileSize(Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight)));
    tileSet.setSpacing(spacing);
    tileSet.setMargin(margin);

    const XMLElement* image = element.FirstChildElement("image");
    const char* source = image ? image->Attribute("source") : nullptr;
    if (!source)
        return fail("tile set \"" + tileSet.getName() + "\" has no image (sets of single images are not supported)");
    tileSet.setImagePath(pathInFolder(folder, source));
    int imageWidth = 0, imageHeight = 0;
    if (!intAttribute(*image, "width", 0, INT_MAX, &imageWidth) ||
        !intAttribute(*image, "height", 0, INT_MAX, &imageHeight))
        return false;
    tileSet.setImageSize(Size(static_cast<float>(imageWidth), static_cast<float>(imageHeight)));
    if (const char* trans = image->Attribute("trans")) {
        Color3B key;
        if (!parseColorKey(trans, &key)) return fail("<image> has an invalid trans \"" + std::string(trans) + "\"");
        tileSet.setColorKey(key);
    }
    if (const XMLElement* offset = element.FirstChildElement("tileoffset")) {
        float x = 0, y = 0;
        if (!floatAttribute(*offset, "x", &x) || !floatAttribute(*offset, "y", &y)) return false;
        tileSet.setTileOffset(Point(x, y));
    }

    bool animated = false;
    for (const XMLElement* tile = element.FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
        int id = 0;
        // The upper bound keeps first gid plus id within INT_MAX: in a set starting at 1, the
        // highest id accepted is 2147483646.
        if (!requiredInt(*tile, "id", 0, INT_MAX - static_cast<int>(tileSet.getFirstGid()), &id)) return false;
        if (!animated && tile->FirstChildElement("animation")) {
            animated = true;
            log("tile map %s: tile set \"%s\" has tile animations; its tiles are drawn still", m_origin.c_str(),
                tileSet.getName().c_str());
        }
        // Tiles without <properties> get no entry from here, rather than an empty dictionary.
        if (!tile->FirstChildElement("properties")) continue;
        Dictionary* properties = Dictionary::create();
        if (!readProperties(*tile, *properties)) return false;
        // Keyed by the decimal gid, not the id within the set, so all sets share one table: id 4
        // in a set starting at 101 is stored under "105".
        info.getTileProperties()->setObject(properties, std::to_string(tileSet.getFirstGid() + static_cast<TileGid>(id)));
    }
    return true;
}

bool MapFileReader::readLayer(const XMLElement& element, const GroupFrame& frame, TileMapInfo& info) {
    TileLayerInfo* layer = TileLayerInfo::create();
    const char* name = element.Attribute("name");
    layer->setName(name ? name : "");
    // A layer without its own width or height takes the map's. The conversion from float is exact,
    // since readMap has held both sides to 2^24.
    int width = static_cast<int>(info.getMapSize().width), height = static_cast<int>(info.getMapSize().height);
    GroupFrame own;
    if (!intAttribute(element, "width", 0, INT_MAX, &width) || !intAttribute(element, "height", 0, INT_MAX, &height) ||
        !readFrame(element, frame, &own))
        return false;
    if (!checkSides("layer \"" + layer->getName() + "\"", width, height)) return false;
    const uint64_t cells = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (cells > TmxParser::kMaxCells)
        return fail("layer \"" + layer->getName() + "\" has more than " + std::to_string(TmxParser::kMaxCells) + " cells");
    // Checked before the layer's data is read, so no cell is held beyond the cap.
    m_layerCells += cells;
    // One 4096 by 4096 layer uses up the whole allowance, so a further layer with even one cell
    // fails. Each addition is at most 2^24 and the first excess ends the reading, so the sum
    // cannot wrap.
    if (m_layerCells > TmxParser::kMaxCells)
        return fail("the map's layers hold more than " + std::to_string(TmxParser::kMaxCells) + " cells in all");
    layer->setLayerSize(Size(static_cast<float>(width), static_cast<float>(height)));
    layer->setVisible(own.visible);
    // A composed opacity of 0.25 gives 63.75, rounded to 64; 1 gives 255.
    layer->setOpacity(static_cast<uint8_t>(std::lround(own.opacity * 255.0f)));
    layer->setOffset(own.offset);
    if (!readProperties(element, *layer->getProperties())) return false;

    const XMLElement* data = element.FirstChildElement("data");
    if (!data) return fail("layer \"" + layer->getName() + "\" has no <data>");
    std::string error;
    if (!decodeTileLayerData(*data, static_cast<std::size_t>(cells), layer->gids(), error))
        return fail("layer \"" + layer->getName() + "\": " + error);
    info.addLayer(layer);
    return true;
}

// Object coordinates are kept as the file's strings. The composed offset is stored on the group
// and not added to them, so whoever places an object has to combine the two.
bool MapFileReader::readObjectGroup(const XMLElement& element, const GroupFrame& frame, TileMapInfo& info) {
    TileObjectGroup* group = TileObjectGroup::create();
    const char* name = element.Attribute("name");
    group->setGroupName(name ? name : "");
    // Object groups are data, not drawn: only the offset is kept.
    GroupFrame own;
    if (!readFrame(element, frame, &own)) return false;
    group->setOffset(own.offset);
    if (!readProperties(element, *group->getProperties())) return false;
    for (const XMLElement* object = element.FirstChildElement("object"); object;
         object = object->NextSiblingElement("object")) {
        Dictionary* entry = Dictionary::create();
        // Attributes and custom properties share one dictionary and so one set of names, the
        // attributes going in first. Child elements other than <properties> are not stored.
        for (const tinyxml2::XMLAttribute* attribute = object->FirstAttribute(); attribute; attribute = attribute->Next())
            entry->setObject(String::create(attribute->Value()), attribute->Name());
        if (!readProperties(*object, *entry)) return false;
        group->getObjects()->addObject(entry);
    }
    info.getObjectGroups()->addObject(group);
    return true;
}

} // namespace

TileMapInfo* TmxParser::parseFile(const std::string& file) {
    XmlParser parser;
    if (!parser.parseFile(file)) {
        log("tile map %s: %s", file.c_str(), parser.errorText().c_str());
        return nullptr;
    }
    const std::string folder = folderOf(FileUtils::getInstance()->fullPathForFilename(file));
    TileMapInfo* info = parseRoot(parser.rootElement(), folder, file);
    if (info) info->setFileName(file);
    return info;
}

TileMapInfo* TmxParser::parseBuffer(const char* data, std::size_t size, const std::string& folder,
                                    const std::string& origin) {
    XmlParser parser;
    if (!parser.parseBuffer(data, size)) {
        log("tile map %s: %s", origin.c_str(), parser.errorText().c_str());
        return nullptr;
    }
    std::string base = folder;
    // Gives the folder the trailing "/" the joins need: "maps" becomes "maps/". An empty folder
    // stays empty, since "/" alone would turn relative names into paths from the root.
    if (!base.empty() && base.back() != '/') base += '/';
    TileMapInfo* info = parseRoot(parser.rootElement(), base, origin);
    if (info) info->setFileName(origin);
    return info;
}

// A new reader for each map starts the layer cell count and the error from nothing. On failure the
// partly filled `info` is left to the autorelease pool and the caller sees only null.
TileMapInfo* TmxParser::parseRoot(const XMLElement* root, const std::string& folder, const std::string& origin) {
    TileMapInfo* info = TileMapInfo::create();
    MapFileReader reader(folder, origin);
    if (!root || !reader.readMap(*root, *info)) {
        log("tile map %s: %s", origin.c_str(), root ? reader.error().c_str() : "no root element");
        return nullptr;
    }
    return info;
}

} // namespace engine
