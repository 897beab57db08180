/*
 * Keeps sprite frames by name and fills itself from property lists that describe an atlas.
 * addSpriteFramesWithDictionary reads the list's format number, turns each entry into a
 * SpriteFrame on the given texture and stores it through addSpriteFrame. The cache holds one
 * reference per stored frame, given back when the frame is replaced or removed. Aliases are a
 * second map from other names to frame names, consulted when a lookup finds no frame of that name.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyListReader.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include "engine/base/Array.h"

#include <cstdlib>
#include <vector>

namespace engine {

namespace {
// Created on first use and deleted by the purge; the next call after a purge makes a new, empty
// cache, and pointers to the old one are no longer valid.
SpriteFrameCache* g_cache = nullptr;

// The numbers of a text such as "{{1,2},{3,4}}" or "{5,6}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            numbers.push_back(std::strtof(p, &end));
            // strtof leaves `end` at `p` when a sign or dot starts no number; without this exit
            // the loop would stay on that character forever.
            if (end == p) break;
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

Rect rectFrom(const String* text) {
    std::vector<float> n = numbersIn(text ? text->getString() : std::string());
    // "{{1,2},{3,4}}" gives Rect(1, 2, 3, 4). A missing text or fewer than four numbers gives a
    // default rectangle, and numbers past the fourth are ignored.
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Point pointFrom(const String* text) {
    std::vector<float> n = numbersIn(text ? text->getString() : std::string());
    return n.size() >= 2 ? Point(n[0], n[1]) : Point();
}

Size sizeFrom(const String* text) {
    Point p = pointFrom(text);
    return Size(p.x, p.y);
}

float floatOf(Dictionary* d, const char* key) {
    const String* value = d->valueForKey(key);
    // A missing key reads as 0, just like a stored 0; the size checks in
    // addSpriteFramesWithDictionary build on that.
    return value ? value->floatValue() : 0;
}

bool boolOf(Dictionary* d, const char* key) {
    const String* value = d->valueForKey(key);
    return value && value->boolValue();
}
} // namespace

SpriteFrameCache* SpriteFrameCache::sharedSpriteFrameCache() {
    if (!g_cache) g_cache = new SpriteFrameCache();
    return g_cache;
}

void SpriteFrameCache::purgeSharedSpriteFrameCache() {
    delete g_cache;
    g_cache = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Retain before releasing the old entry: if the same frame is stored again under its name and
    // the cache has the last reference, releasing first would destroy it.
    frame->retain();
    auto found = m_frames.find(name);
    if (found != m_frames.end()) found->second->release();
    m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto found = m_frames.find(name);
    // The frame is returned without an extra reference, so a caller that keeps it past a removal
    // from the cache must retain it.
    if (found != m_frames.end()) return found->second;
    auto alias = m_aliases.find(name);
    if (alias == m_aliases.end()) return nullptr;
    // An alias is followed one step, to a frame name and not to another alias. It may outlast its
    // frame, in which case the lookup gives null.
    found = m_frames.find(alias->second);
    return found == m_frames.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    std::string key = name;
    auto alias = m_aliases.find(name);
    if (alias != m_aliases.end()) {
        // Copy the target name before erasing the alias that owns it. Removing by alias drops the
        // frame itself, so its real name stops finding it too.
        key = alias->second;
        m_aliases.erase(alias);
    }
    auto found = m_frames.find(key);
    if (found == m_frames.end()) return;
    found->second->release();
    m_frames.erase(found);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : m_frames) entry.second->release();
    m_frames.clear();
    m_aliases.clear();
    m_loadedLists.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 means the cache's own reference is the last one, so no one else has
        // retained the frame.
        if (it->second->retainCount() == 1) {
            it->second->release();
            // erase returns the next entry; stepping on from the erased iterator would be invalid.
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::addSpriteFramesWithDictionary(Dictionary* list, Texture2D* texture) {
    if (!list || !texture) return;
    // The cast gives null both for a missing key and for a value of another type, so either one
    // ends the load quietly.
    auto* frames = dynamic_cast<Dictionary*>(list->objectForKey("frames"));
    if (!frames) return;
    // Stays 0 when the list has no metadata or names no format.
    int format = 0;
    if (auto* metadata = dynamic_cast<Dictionary*>(list->objectForKey("metadata"))) {
        if (const String* f = metadata->valueForKey("format")) format = f->intValue();
    }
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: list format %d is not supported", format);
        return;
    }
    for (const std::string& name : frames->allKeys()) {
        auto* entry = dynamic_cast<Dictionary*>(frames->objectForKey(name));
        // A frame already in the cache under this name wins, so loading a list again adds no
        // duplicates; addSpriteFrame called directly replaces instead.
        if (!entry || m_frames.count(name)) continue;
        SpriteFrame* frame = nullptr;
        if (format == 0) {
            const Rect rect(floatOf(entry, "x"), floatOf(entry, "y"), floatOf(entry, "width"), floatOf(entry, "height"));
            const Point offset(floatOf(entry, "offsetX"), floatOf(entry, "offsetY"));
            Size original(floatOf(entry, "originalWidth"), floatOf(entry, "originalHeight"));
            // Absent original sizes read as 0, and the frame then counts as untrimmed.
            if (original.width <= 0 || original.height <= 0) original = rect.size;
            frame = SpriteFrame::createWithTexture(texture, rect, false, offset, original);
        } else if (format == 1 || format == 2) {
            const Rect rect = rectFrom(entry->valueForKey("frame"));
            // The rotation flag is honoured in format 2 and ignored in format 1.
            const bool rotated = format == 2 && boolOf(entry, "rotated");
            const Point offset = pointFrom(entry->valueForKey("offset"));
            Size original = sizeFrom(entry->valueForKey("sourceSize"));
            if (original.width <= 0 || original.height <= 0) original = rect.size;
            frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        } else {
            const Size size = sizeFrom(entry->valueForKey("spriteSize"));
            // Takes just the first two numbers: "{{10,20},{30,40}}" gives the origin (10, 20),
            // while the size comes from spriteSize.
            const Point origin = pointFrom(entry->valueForKey("textureRect"));
            Size original = sizeFrom(entry->valueForKey("spriteSourceSize"));
            if (original.width <= 0 || original.height <= 0) original = size;
            frame = SpriteFrame::createWithTexture(texture, Rect(origin.x, origin.y, size.width, size.height),
                                                   boolOf(entry, "textureRotated"),
                                                   pointFrom(entry->valueForKey("spriteOffset")), original);
            if (auto* aliases = dynamic_cast<Array*>(entry->objectForKey("aliases"))) {
                for (Ref* alias : *aliases) {
                    // Maps each alias to this entry's name and not to the frame, so a later
                    // replacement under that name is found through the alias as well.
                    if (auto* text = dynamic_cast<String*>(alias)) m_aliases[text->getString()] = name;
                }
            }
        }
        addSpriteFrame(frame, name);
    }
}

std::string SpriteFrameCache::atlasPathFor(const std::string& plist, Dictionary* list) {
    if (auto* metadata = dynamic_cast<Dictionary*>(list->objectForKey("metadata"))) {
        const String* name = metadata->valueForKey("textureFileName");
        if (name && !name->getString().empty()) {
            // Relative to the list file.
            const std::string& file = name->getString();
            if (file[0] == '/') return file;
            const std::size_t slash = plist.find_last_of('/');
            // With the list "ui/menu.plist", the name "atlas.png" becomes "ui/atlas.png"; a list
            // path without a slash leaves the name as it is.
            return slash == std::string::npos ? file : plist.substr(0, slash + 1) + file;
        }
    }
    const std::size_t dot = plist.find_last_of('.');
    const std::size_t slash = plist.find_last_of('/');
    // A dot counts as an extension only after the last slash: "ui/menu.plist" becomes
    // "ui/menu.png", but "v1.2/menu" keeps its folder name and becomes "v1.2/menu.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

// addSpriteFramesWithFile(plist), addSpriteFramesWithFile(plist, texture) and
// removeSpriteFramesFromFile read their lists through the game host's property-list cache; they
// live with it in Classes/engine_additions/SpriteFrameListCache.cpp.

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // The named image is used in place of the one the list's metadata gives, and if it fails to
    // load, no frames are added.
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: cannot load the atlas %s of %s", textureFile.c_str(), plist.c_str());
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

} // namespace engine
