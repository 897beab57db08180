/*
 * Fits a design resolution into a pixel frame, owns the GL context and the offscreen screen, and
 * turns platform touches into design-space ones. The frame size comes first: it creates the
 * context, sizes the framebuffer and triggers the fit. Scales and the viewport rectangle computed
 * there are then shared by the viewport, visible-area and touch conversions. Touch objects live in
 * a map from begin until end or cancel, and the sink is told of each change.
 */
#include "engine/render/GLView.h"

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Touch.h"
#include "engine/render/TouchSink.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
GLView* g_sharedView = nullptr;
}

GLView* GLView::sharedOpenGLView() {
    if (!g_sharedView) g_sharedView = new GLView();
    return g_sharedView;
}

void GLView::purgeSharedOpenGLView() {
    delete g_sharedView;
    g_sharedView = nullptr;
}

GLView::~GLView() {
    // The map holds the reference that came with new, so it is given up here. The sink gets no
    // cancel for fingers still down.
    for (auto& entry : m_touches) entry.second->release();
    m_touches.clear();
    if (m_context.isCreated()) {
        // Everything that holds GL objects goes with the context.
        m_context.makeCurrent();
        // The caches, the batcher and the screen are released while the context is still current,
        // since GL deletes names only in the current context. Destroying the context first would
        // leave these calls without one.
        TextureCache::purgeSharedTextureCache();
        ShaderCache::purgeSharedShaderCache();
        QuadBatcher::purge();
        m_screen.release();
        gl::invalidateStateCache();
    }
    m_context.destroy();
}

void GLView::setFrameSize(float width, float height) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(width > 0) || !(height > 0)) {
        log("GLView: frame size %gx%g refused", width, height);
        return;
    }
    m_frameSize = Size(width, height);
    if (!m_context.isCreated()) {
        if (!m_context.create()) return;
        // A new context starts with its own GL state, so nothing remembered earlier may suppress a
        // call.
        gl::invalidateStateCache();
    } else {
        m_context.makeCurrent();
    }
    m_screen.resize(static_cast<int>(width), static_cast<int>(height));
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Refusing bad sizes before storing them keeps m_designSize positive whenever a policy is set,
    // and updateDesignResolution divides by it.
    if (!(width > 0) || !(height > 0) || policy < kResolutionExactFit || policy >= kResolutionUnknown) {
        log("GLView: design resolution %gx%g with policy %d refused", width, height, static_cast<int>(policy));
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    updateDesignResolution();
}

Size GLView::getDesignResolutionSize() const {
    return m_policy == kResolutionUnknown ? m_frameSize : m_designSize;
}

// Worked example: a 1920x1080 frame and a 960x640 design give raw scales of 2 and 1.6875. Exact
// fit keeps both and stretches. No border takes 2, so the view is 1920x1280 at (0, -100) and is
// cropped. Show all takes 1.6875, so the view is 1620x1080 at (150, 0) with bars at the sides.
void GLView::updateDesignResolution() {
    if (m_policy == kResolutionUnknown || m_frameSize.width <= 0 || m_frameSize.height <= 0) {
        m_scaleX = m_scaleY = 1;
        m_viewPortRect = Rect(0, 0, m_frameSize.width, m_frameSize.height);
        return;
    }
    m_scaleX = m_frameSize.width / m_designSize.width;
    m_scaleY = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
    case kResolutionNoBorder:
        m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
        break;
    case kResolutionShowAll:
        m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
        break;
    case kResolutionFixedHeight:
        m_scaleX = m_scaleY;
        // The design width is replaced by what the frame can show: 1920 / 1.6875 rounds up to
        // 1138. Rounding up means the view covers the frame, overlapping by less than one point.
        // Later fits overwrite it again, as the scale depends on the height alone.
        m_designSize.width = std::ceil(m_frameSize.width / m_scaleX);
        break;
    case kResolutionFixedWidth:
        m_scaleY = m_scaleX;
        m_designSize.height = std::ceil(m_frameSize.height / m_scaleY);
        break;
    default:
        break;
    }
    const float viewWidth = m_designSize.width * m_scaleX;
    const float viewHeight = m_designSize.height * m_scaleY;
    m_viewPortRect = Rect((m_frameSize.width - viewWidth) / 2, (m_frameSize.height - viewHeight) / 2, viewWidth,
                          viewHeight);
}

Size GLView::getVisibleSize() const {
    // Only the no-border policy crops the design rectangle noticeably, so the others report all of
    // it. In the 1920x1080 example the visible size is 960x540.
    if (m_policy != kResolutionNoBorder) return getDesignResolutionSize();
    return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
}

Point GLView::getVisibleOrigin() const {
    if (m_policy != kResolutionNoBorder) return Point();
    const Size visible = getVisibleSize();
    // The cropped part is split evenly between both sides: (640 - 540) / 2 puts the visible origin
    // at y = 50.
    return Point((m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2);
}

void GLView::setViewPortInPoints(float x, float y, float width, float height) {
    if (!isOpenGLReady()) return;
    // Points are scaled, then shifted by the view's place in the frame. With no border, the
    // rectangle (0, 0, 960, 640) becomes the GL viewport (0, -100, 1920, 1280).
    glViewport(static_cast<GLint>(std::lround(x * m_scaleX + m_viewPortRect.origin.x)),
               static_cast<GLint>(std::lround(y * m_scaleY + m_viewPortRect.origin.y)),
               static_cast<GLsizei>(std::lround(width * m_scaleX)), static_cast<GLsizei>(std::lround(height * m_scaleY)));
}

int GLView::largestScreenSide() {
    // Asking GL for its limits needs a current context, hence the switch before the query.
    if (!m_context.isCreated() || !m_context.makeCurrent()) return 0;
    return ScreenFramebuffer::largestSide();
}

bool GLView::isOpenGLReady() const { return m_context.isCreated() && m_screen.framebuffer() != 0; }

bool GLView::makeCurrent() {
    if (!m_context.makeCurrent()) return false;
    bindScreen();
    return true;
}

void GLView::bindScreen() const { m_screen.bind(); }

void GLView::swapBuffers() {
    // There is no surface to present, so flushing only hands the queued commands to GL; it does
    // not wait for them to finish.
    if (isOpenGLReady()) glFlush();
}

bool GLView::readScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!isOpenGLReady() || !m_screen.readPixels(rgba)) return false;
    width = m_screen.width();
    height = m_screen.height();
    return true;
}

bool GLView::readScreenBottomUp(void* rgba, std::size_t bytes) const {
    return isOpenGLReady() && m_screen.readPixelsBottomUp(rgba, bytes);
}

bool GLView::saveScreenToPNG(const std::string& path) const {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!readScreenPixels(rgba, width, height)) {
        log("GLView: no screen to save to %s", path.c_str());
        return false;
    }
    // The screen is opaque: keep its colours and drop the alpha channel's accidents.
    return Image::saveRGBAToPNG(path, rgba.data(), width, height, false);
}

Point GLView::screenToDesign(float x, float y) const {
    // Screen y grows downwards and design y upwards, so y is flipped before the viewport offset is
    // removed. In the no-border example, the bottom-edge pixel position (960, 1080) becomes (480,
    // 50), which lies on the visible origin's height.
    const float glY = m_frameSize.height - y;
    return Point((x - m_viewPortRect.origin.x) / m_scaleX, (glY - m_viewPortRect.origin.y) / m_scaleY);
}

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> began;
    for (int i = 0; i < count; ++i) {
        // Testing the map inside the loop also catches an id repeated within one report. A finger
        // refused at the limit stays unknown, so its later moves and end are ignored too.
        if (m_touches.count(ids[i]) || m_touches.size() >= kMaxTouches) continue;
        Touch* touch = new Touch(ids[i]);
        touch->setTouchInfo(screenToDesign(xs[i], ys[i]));
        m_touches[ids[i]] = touch;
        began.push_back(touch);
    }
    // Touches are tracked even without a sink, so one set later receives the moves of fingers
    // already down.
    if (!began.empty() && m_touchSink) m_touchSink->touchesBegan(began);
}

std::vector<Touch*> GLView::collectTouches(int count, const int ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> touches;
    for (int i = 0; i < count; ++i) {
        auto found = m_touches.find(ids[i]);
        if (found == m_touches.end()) continue;
        found->second->setTouchInfo(screenToDesign(xs[i], ys[i]));
        touches.push_back(found->second);
    }
    return touches;
}

void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> moved = collectTouches(count, ids, xs, ys);
    if (!moved.empty() && m_touchSink) m_touchSink->touchesMoved(moved);
}

void GLView::endTouches(int count, const int ids[], const float xs[], const float ys[], bool cancelled) {
    std::vector<Touch*> ended = collectTouches(count, ids, xs, ys);
    // Ids leave the map before the sink runs, so a handler sees them as free. The objects
    // themselves stay alive until the release after the callback, and a sink must not use the
    // pointers later without holding its own reference.
    for (Touch* touch : ended) m_touches.erase(touch->getID());
    if (!ended.empty() && m_touchSink) {
        if (cancelled)
            m_touchSink->touchesCancelled(ended);
        else
            m_touchSink->touchesEnded(ended);
    }
    for (Touch* touch : ended) touch->release();
}

void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    endTouches(count, ids, xs, ys, false);
}

void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    endTouches(count, ids, xs, ys, true);
}

} // namespace engine
