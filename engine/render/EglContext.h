#pragma once

namespace engine {

// A GLES2 context on a headless EGL display (Mesa's surfaceless platform): no window and no
// surface; everything is drawn into framebuffers that the engine owns.
class EglContext {
public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Creates the display and the context and makes the context current on this thread. Logs and
    // returns false when EGL or GLES2 is not available.
    bool create();
    void destroy();
    bool isCreated() const { return m_context != nullptr; }
    bool makeCurrent();

private:
    void* m_display = nullptr;
    void* m_context = nullptr;
};

} // namespace engine
