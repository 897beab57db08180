#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/EglContext.h"
#include "engine/render/ResolutionPolicy.h"
#include "engine/render/ScreenFramebuffer.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Touch;
class TouchSink;

// The GL view: the frame (the device's surface, in pixels), the design resolution fitted into
// it, and the GL context with the offscreen framebuffer that stands for the screen. It turns the
// platform's touches, in screen pixels, into touches in design points.
class GLView {
public:
    // The shared view, created on first use (without a context: the frame size brings that).
    static GLView* sharedOpenGLView();
    // Releases the shared view, its touches and its GL context.
    static void purgeSharedOpenGLView();

    // Sets the surface size in pixels. The first call creates the GL context; each call sizes the
    // screen framebuffer and fits the design resolution again.
    void setFrameSize(float width, float height);
    // The surface size in pixels.
    Size getFrameSize() const { return m_frameSize; }

    // Fits a design resolution (in points) into the frame with a policy. A size that is not
    // positive or an unknown policy is refused and changes nothing.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design resolution in points; the frame size until one is set.
    Size getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // Frame pixels per design point along x.
    float getScaleX() const { return m_scaleX; }
    // Frame pixels per design point along y.
    float getScaleY() const { return m_scaleY; }
    // Where the design rectangle lies in the frame, in pixels from the bottom left.
    Rect getViewPortRect() const { return m_viewPortRect; }
    // The part of the design rectangle that the frame shows, in points.
    Size getVisibleSize() const;
    // The bottom left of the visible part, in design points.
    Point getVisibleOrigin() const;
    // Sets the GL viewport to a rectangle given in design points.
    void setViewPortInPoints(float x, float y, float width, float height);

    // The longest side, in pixels, that a screen can have on this view's GL context; 0 before the
    // first frame size has made the context.
    int largestScreenSide();
    // True once a context and a screen framebuffer exist.
    bool isOpenGLReady() const;
    // Makes the context current and binds the screen framebuffer.
    bool makeCurrent();
    void bindScreen() const;
    // Ends a frame: the offscreen screen needs no swap, only the finished drawing.
    void swapBuffers();
    // What the screen shows, as RGBA bytes, top row first; false when there is no screen.
    bool readScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // What the screen shows, as RGBA bytes bottom row first (GL's own order), straight into
    // `rgba` of `bytes` bytes; false when there is no screen or `bytes` is not its size.
    bool readScreenBottomUp(void* rgba, std::size_t bytes) const;
    // Saves what the screen shows as a PNG file; false (with a log line) when it cannot.
    bool saveScreenToPNG(const std::string& path) const;

    // A point in screen pixels (origin top left) in design points (origin bottom left).
    Point screenToDesign(float x, float y) const;
    // Where converted touches go; null drops them.
    void setTouchSink(TouchSink* sink) { m_touchSink = sink; }
    // The platform's touch reports: ids and positions in screen pixels. Unknown ids in moves,
    // ends and cancels, and ids already down in a begin, are ignored.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    // Number of fingers down at once that the view tracks; further ones are ignored.
    static constexpr std::size_t kMaxTouches = 10;

private:
    GLView() = default;
    ~GLView();
    void updateDesignResolution();
    std::vector<Touch*> collectTouches(int count, const int ids[], const float xs[], const float ys[]);
    void endTouches(int count, const int ids[], const float xs[], const float ys[], bool cancelled);

    EglContext m_context;
    ScreenFramebuffer m_screen;
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = kResolutionUnknown;
    float m_scaleX = 1;
    float m_scaleY = 1;
    Rect m_viewPortRect;
    TouchSink* m_touchSink = nullptr;
    std::map<int, Touch*> m_touches;
};

} // namespace engine
