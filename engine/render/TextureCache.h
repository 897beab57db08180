#pragma once

#include "engine/base/Ref.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Image;
class Texture2D;

// A member function that receives a texture (null when the image could not be loaded).
using SEL_TextureLoaded = void (Ref::*)(Ref* texture);

// Textures by the full path of their image file. Synchronous loads decode on the render thread;
// asynchronous ones decode on a loading thread of their own and become textures on the render
// thread (processAsyncLoads, which the director runs each frame from its scheduler).
class TextureCache : public Ref {
public:
    static TextureCache* sharedTextureCache();
    // The shared cache when it exists, else null (does not create it).
    static TextureCache* existingTextureCache();
    // Stops the loading thread and releases the cache and its textures.
    static void purgeSharedTextureCache();

    // The texture of the image at `path` (resolved through the file utilities), loaded and cached
    // on first use. Null when the image cannot be loaded; then nothing is cached, so a later call
    // tries again.
    Texture2D* addImage(const std::string& path);
    // The same with every pixel of colour (r, g, b) made fully transparent (a colour key), cached
    // under the full path and the key, so each keyed image is made once.
    Texture2D* addImageWithColorKey(const std::string& path, uint8_t r, uint8_t g, uint8_t b);
    // Loads the image on the loading thread; the callback runs on the render thread with the
    // texture, or with null when the image could not be loaded. An image already cached calls
    // back at once. `target` (may be null, with a null selector) is retained until the callback.
    void addImageAsync(const std::string& path, Ref* target, SEL_TextureLoaded selector);
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // Caches a texture made from an image held in memory, under `key`.
    Texture2D* addUIImage(const Image* image, const std::string& key);
    // The cached texture of `path`, or null; loads nothing.
    Texture2D* textureForKey(const std::string& path) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    // Releases every texture that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Number of cached textures.
    std::size_t count() const { return m_textures.size(); }

    // Render thread: turns finished loads into textures and runs their callbacks.
    void processAsyncLoads();
    // Asynchronous loads asked for and not yet called back.
    std::size_t pendingAsyncLoads() const;

    ~TextureCache() override;

private:
    TextureCache() = default;
    struct AsyncRequest {
        std::string fullPath;
        Ref* target;
        SEL_TextureLoaded selector;
        std::function<void(Texture2D*)> callback;
        // Made and released on the render thread (engine objects are not made or destroyed
        // beside it); the loading thread only fills it in.
        Image* image;
        bool loaded;
    };
    std::string keyFor(const std::string& path) const;
    // The texture cached under `key`, or the image at `fullPath` (its colour key applied when
    // `colorKey` holds one) loaded and cached under it; null, logged with the reason, when it fails.
    Texture2D* loadImage(const std::string& path, const std::string& fullPath, const std::string& key,
                         const uint8_t* colorKey);
    void startLoadingThread();
    void loadingThreadMain();
    void deliver(AsyncRequest& request, Texture2D* texture);
    void queueRequest(AsyncRequest request);

    std::map<std::string, Texture2D*> m_textures; // retained, by full path

    std::thread m_loader;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    std::deque<AsyncRequest> m_requests; // waiting for the loading thread
    std::deque<AsyncRequest> m_results;  // loaded, waiting for the render thread
    std::size_t m_inFlight = 0;          // taken by the loading thread, not yet a result
};

} // namespace engine
