#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <string>

namespace engine {

class Dictionary;

// Parsed property lists by full path, so that a list read through the crypt read (deciphered,
// decompressed, parsed) is read once while it stays here. Every name is first resolved with the
// file utilities' full-path lookup: two names of one file share an entry. The cache retains what
// it holds. Render thread only.
class DictionaryCache : public Ref {
public:
    // The shared cache, created on first use.
    static DictionaryCache* sharedDictionaryCache();
    // Releases the shared cache and what it holds; the next sharedDictionaryCache() is empty.
    static void purgeSharedDictionaryCache();

    // Stores `dictionary` under the full path of `name` unless an entry exists there already (it is
    // kept, not replaced). Returns `dictionary`, stored or not; null, storing nothing, when the full
    // path is empty or `dictionary` is null.
    Dictionary* addDictionary(const char* name, Dictionary* dictionary);
    // The dictionary under the full path of `name`, or null.
    Dictionary* dictionaryForKey(const char* name) const;
    // Removes (and releases) the entry of `name`'s full path; a null name does nothing.
    void removeDictionaryForKey(const char* name);
    // Removes every entry that holds `dictionary`; null does nothing.
    void removeDictionary(Dictionary* dictionary);
    void removeAllDictionarys();
    // Removes every entry whose dictionary only the cache holds.
    void removeUnusedDictionarys();
    // A new dictionary of the same full paths and dictionaries, owned by the caller (one reference,
    // not autoreleased).
    Dictionary* snapshotDictionarys() const;
    // One line naming the cache and the number of lists it holds.
    std::string description() const;
    // Writes nothing: kept for callers that ask for a dump.
    void dumpCachedDictionaryInfo() const {}
    // Number of lists held.
    std::size_t count() const;

    DictionaryCache();
    ~DictionaryCache() override;

private:
    // The cache key of `name`: its full path ("" for a null or empty name).
    static std::string keyFor(const char* name);

    Dictionary* m_cache; // owned; full path -> Dictionary (retained)
};

} // namespace engine
