#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class Dictionary;
class SpriteFrame;
class Texture2D;

// Sprite frames by name, most of them read from sprite-frame lists: property lists (read through
// the engine's XML parser, so deciphered and decompressed) whose "frames" dictionary describes
// the frames of one atlas image.
class SpriteFrameCache {
public:
    static SpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    // Adds the frames of a list. The atlas is the list's metadata "textureFileName" (relative to
    // the list), else the list's name with ".png" for its extension. A list already added, or
    // one that cannot be read or whose atlas cannot be loaded, adds nothing (the latter two with a
    // log line) and is not recorded as added. The parsed list is kept in the property-list cache
    // (DictionaryCache), and a list found there is not read again.
    void addSpriteFramesWithFile(const std::string& plist);
    // Adds the frames of a list with the given atlas texture; the list goes through the
    // property-list cache as above, and is not recorded as added.
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // The same with the atlas image named; nothing when it cannot be loaded.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Adds the frames that a parsed list describes, with its atlas texture.
    void addSpriteFramesWithDictionary(Dictionary* list, Texture2D* texture);

    // Stores (retains) a frame under `name`, replacing an earlier one.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame of that name (or of the name it is an alias of), or null.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames named in the list and forgets it as added; a list held by the
    // property-list cache is taken from there (not read again) and leaves it.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes every frame that only the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    // True when the list was added.
    bool isListLoaded(const std::string& plist) const { return m_loadedLists.count(plist) != 0; }
    // Number of frames held.
    std::size_t count() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    static std::string atlasPathFor(const std::string& plist, Dictionary* list);

    std::map<std::string, SpriteFrame*> m_frames; // retained
    std::map<std::string, std::string> m_aliases;
    std::set<std::string> m_loadedLists;
};

} // namespace engine
