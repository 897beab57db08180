#include "engine/render/EglContext.h"

#include "engine/base/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace engine {

EglContext::~EglContext() { destroy(); }

bool EglContext::create() {
    if (m_context) return makeCurrent();
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        log("GLView: eglGetPlatformDisplayEXT is not available");
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        log("GLView: no surfaceless EGL display (error 0x%x)", eglGetError());
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        log("GLView: eglInitialize failed (error 0x%x)", eglGetError());
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("GLView: GLES is not supported (error 0x%x)", eglGetError());
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // A surfaceless context needs no config; take one when there is one, for the driver's sake.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        log("GLView: eglCreateContext failed (error 0x%x)", eglGetError());
        return false;
    }
    m_display = display;
    m_context = context;
    if (!makeCurrent()) {
        destroy();
        return false;
    }
    return true;
}

bool EglContext::makeCurrent() {
    if (!m_context) return false;
    if (!eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context)) {
        log("GLView: eglMakeCurrent failed (error 0x%x)", eglGetError());
        return false;
    }
    return true;
}

void EglContext::destroy() {
    if (!m_display) return;
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context) eglDestroyContext(m_display, m_context);
    // The display stays initialised for the process: it is one per process anyway, a later view
    // takes it again, and terminating it unloads the driver with allocations it never returns.
    eglReleaseThread();
    m_context = nullptr;
    m_display = nullptr;
}

} // namespace engine
