/*
 * Keeps textures by key and loads missing ones, either at once or through a loading thread. An
 * asynchronous request goes from m_requests to that thread, which fills in its image, then to
 * m_results, from where processAsyncLoads uploads it and calls back. The mutex guards the queues,
 * the in-flight count and the quit flag; the texture map has no lock and belongs to the render
 * thread. The cache holds one reference to each texture, so a caller that keeps a returned pointer
 * must retain it.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <cstdio>

namespace engine {

namespace {
TextureCache* g_textureCache = nullptr;

// Why a texture was not made: the image's reason, or the upload's when the image decoded.
const char* failureOf(const Image* image) {
    return image->getLoadError().empty() ? "the texture could not be made from it" : image->getLoadError().c_str();
}
} // namespace

TextureCache* TextureCache::sharedTextureCache() {
    if (!g_textureCache) g_textureCache = new TextureCache();
    return g_textureCache;
}

TextureCache* TextureCache::existingTextureCache() { return g_textureCache; }

void TextureCache::purgeSharedTextureCache() {
    TextureCache* cache = g_textureCache;
    // Cleared before the release, so code that runs during destruction finds no shared cache
    // instead of a dying one.
    g_textureCache = nullptr;
    if (cache) cache->release();
}

TextureCache::~TextureCache() {
    {
        // Setting the flag under the lock keeps the loader from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    // A decode in progress is finished first and its request lands in m_results. After the join no
    // other thread uses the queues, so they are emptied without the lock.
    if (m_loader.joinable()) m_loader.join();
    // Loads that never reached the render thread: their targets wait no more.
    for (std::deque<AsyncRequest>* queue : {&m_requests, &m_results}) {
        for (AsyncRequest& request : *queue) {
            safeRelease(request.image);
            safeRelease(request.target);
        }
    }
    removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& path) const {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string fullPath = keyFor(path);
    return loadImage(path, fullPath, fullPath, nullptr);
}

Texture2D* TextureCache::addImageWithColorKey(const std::string& path, uint8_t r, uint8_t g, uint8_t b) {
    if (path.empty()) return nullptr;
    char suffix[16];
    // The suffix keeps the keyed texture apart from the plain one of the same file: (255, 0, 16)
    // gives "#trans=ff0010", which fits the buffer with its terminator.
    std::snprintf(suffix, sizeof suffix, "#trans=%02x%02x%02x", r, g, b);
    const std::string fullPath = keyFor(path);
    const uint8_t colorKey[3] = {r, g, b};
    return loadImage(path, fullPath, fullPath + suffix, colorKey);
}

Texture2D* TextureCache::loadImage(const std::string& path, const std::string& fullPath, const std::string& key,
                                   const uint8_t* colorKey) {
    auto found = m_textures.find(key);
    if (found != m_textures.end()) return found->second;
    auto* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithImageFile(fullPath)) {
        if (colorKey) image->makeColorTransparent(colorKey[0], colorKey[1], colorKey[2]);
        texture = new Texture2D();
        if (texture->initWithImage(image)) {
            m_textures[key] = texture;
        } else {
            texture->release();
            texture = nullptr;
        }
    }
    // Logged before the image is released, because the reason is read from it.
    if (!texture) log("TextureCache: cannot load %s: %s", path.c_str(), failureOf(image));
    image->release();
    return texture;
}

// The key is used as given, without path resolution. When it is already taken, the cached texture
// is returned and the image is ignored.
Texture2D* TextureCache::addUIImage(const Image* image, const std::string& key) {
    if (!image || key.empty()) return nullptr;
    auto found = m_textures.find(key);
    if (found != m_textures.end()) return found->second;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto found = m_textures.find(keyFor(path));
    return found == m_textures.end() ? nullptr : found->second;
}

// Searches by pointer, as the map is ordered by key. Only the cache's reference is dropped, so a
// texture retained elsewhere lives on.
void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second == texture) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto found = m_textures.find(keyFor(path));
    if (found == m_textures.end()) return;
    found->second->release();
    m_textures.erase(found);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference. A texture someone uses without retaining it
        // looks unused here and is released.
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : m_textures) entry.second->release();
    m_textures.clear();
}

// ---- asynchronous loads ----------------------------------------------------------------------

void TextureCache::addImageAsync(const std::string& path, Ref* target, SEL_TextureLoaded selector) {
    // The path travels unresolved in the fullPath field until queueRequest replaces it with the
    // full one.
    queueRequest(AsyncRequest{path, target, selector, nullptr, nullptr, false});
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
    queueRequest(AsyncRequest{path, nullptr, nullptr, std::move(callback), nullptr, false});
}

void TextureCache::queueRequest(AsyncRequest request) {
    if (request.fullPath.empty()) return;
    // The path is resolved here, on the render thread; the loading thread reads only the file.
    request.fullPath = keyFor(request.fullPath);
    auto found = m_textures.find(request.fullPath);
    if (found != m_textures.end()) {
        // For a cached texture the callback runs inside addImageAsync, before it returns, and
        // nothing is queued or retained.
        deliver(request, found->second);
        return;
    }
    // Balanced by the release after the callback in processAsyncLoads, or in the destructor when
    // the callback never comes.
    if (request.target) request.target->retain();
    request.image = new Image();
    // The file utilities exist before the loading thread can ask for them.
    FileUtils::getInstance();
    startLoadingThread();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(std::move(request));
    }
    m_wake.notify_one();
}

void TextureCache::startLoadingThread() {
    // The thread stays joinable until the destructor joins it, so it is started once per cache, at
    // the first load that needs it.
    if (m_loader.joinable()) return;
    m_loader = std::thread(&TextureCache::loadingThreadMain, this);
}

void TextureCache::loadingThreadMain() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // The condition covers spurious wake-ups and also requests queued while this thread was
        // decoding and not waiting.
        m_wake.wait(lock, [this] { return m_quit || !m_requests.empty(); });
        // Quitting comes before remaining requests; the destructor releases those.
        if (m_quit) return;
        AsyncRequest request = std::move(m_requests.front());
        m_requests.pop_front();
        // Counted in the same locked step that empties the queue, so pendingAsyncLoads does not
        // lose sight of a request being decoded.
        ++m_inFlight;
        // Decoding runs unlocked, so the render thread can queue and collect loads without waiting
        // for the file.
        lock.unlock();
        request.loaded = request.image->initWithImageFileThreadSafe(request.fullPath);
        lock.lock();
        --m_inFlight;
        m_results.push_back(std::move(request));
    }
}

std::size_t TextureCache::pendingAsyncLoads() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size() + m_inFlight + m_results.size();
}

void TextureCache::deliver(AsyncRequest& request, Texture2D* texture) {
    if (request.target && request.selector) (request.target->*request.selector)(texture);
    if (request.callback) request.callback(texture);
}

void TextureCache::processAsyncLoads() {
    // Most frames find nothing; an empty deque would still allocate, so it is made only for results.
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_results.empty()) return;
    std::deque<AsyncRequest> results;
    // The results are taken out and the lock dropped before any callback runs: a callback may call
    // addImageAsync, which locks the same mutex and would otherwise deadlock.
    results.swap(m_results);
    lock.unlock();
    retain(); // a callback may purge the cache
    for (AsyncRequest& request : results) {
        Texture2D* texture = nullptr;
        auto found = m_textures.find(request.fullPath);
        if (found != m_textures.end()) {
            texture = found->second; // an earlier request for the same file got there first
        } else if (request.loaded) {
            texture = new Texture2D();
            if (texture->initWithImage(request.image)) {
                m_textures[request.fullPath] = texture;
            } else {
                texture->release();
                texture = nullptr;
            }
        }
        if (!texture) log("TextureCache: cannot load %s: %s", request.fullPath.c_str(), failureOf(request.image));
        // The decoded pixels are freed before the callback, as the texture has its own copy by
        // now.
        safeRelease(request.image);
        request.image = nullptr;
        deliver(request, texture);
        safeRelease(request.target);
        request.target = nullptr;
    }
    // This may destroy the cache, so no member may be touched after it.
    release();
}

} // namespace engine
