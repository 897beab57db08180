#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class ClockSource;
class GLView;
class KeypadDispatcher;
class LabelTTF;
class Node;
class Scene;
class Scheduler;
class TouchDispatcher;

// Runs the game: the scene stack, the frame loop (time, scheduled updates and actions, drawing,
// the autorelease pool), the GL view it draws into, and the touch and key dispatchers.
class Director : public Ref {
public:
    enum Projection { kProjection2D = 0, kProjection3D = 1, kProjectionDefault = kProjection2D };
    // Bytes in the key-state array.
    static constexpr std::size_t kKeyboardStateSize = 128;

    // The director, created on first use.
    static Director* getInstance();
    // Ends the director now: the scenes exit and are released, the engine's caches are purged and
    // the autorelease pool is drained. The GL view stays (GLView::purgeSharedOpenGLView ends it).
    static void purgeDirector();
    // Asks for purgeDirector at the start of the next mainLoop.
    void end() { m_purgeInNextLoop = true; }

    // ---- the view ----
    GLView* getOpenGLView() const { return m_openGLView; }
    // Takes the view to draw into (not owned) and hands it the touch dispatcher.
    void setOpenGLView(GLView* view);
    // The design size in points; zero without a GL view.
    Size getWinSize() const;
    // The design size in pixels of the resources (win size × content scale factor).
    Size getWinSizeInPixels() const;
    // The visible part of the design, in points.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Pixels per point of the resources; values that are not above 0 are ignored.
    float getContentScaleFactor() const;
    void setContentScaleFactor(float scale);
    // A point with the origin at the top left to one with the origin at the bottom left.
    Point convertToGL(const Point& uiPoint) const;
    Point convertToUI(const Point& glPoint) const;

    // ---- frame settings ----
    // Seconds between frames (1/60 by default); the virtual clock advances by it each frame.
    double getAnimationInterval() const { return m_animationInterval; }
    // Values that are not above 0 are ignored.
    void setAnimationInterval(double seconds);
    // The statistics overlay (frame rate and draw calls in the bottom left corner).
    bool isDisplayStats() const { return m_displayStats; }
    void setDisplayStats(bool display) { m_displayStats = display; }
    bool isDepthTest() const { return m_depthTest; }
    void setDepthTest(bool on);
    Projection getProjection() const { return m_projection; }
    void setProjection(Projection projection);

    // ---- scenes ----
    // Starts the first scene; refused with a log line when a scene already runs.
    void runWithScene(Scene* scene);
    // Replaces the running scene (cleaning it up) from the next frame on.
    void replaceScene(Scene* scene);
    // Suspends the running scene (no cleanup) and runs `scene` from the next frame on.
    void pushScene(Scene* scene);
    // Returns to the scene below; popping the last one ends the director.
    void popScene();
    // Returns to the first scene of the stack.
    void popToRootScene();
    // The scene being shown, or null.
    Scene* getRunningScene() const { return m_runningScene; }
    // Number of scenes on the stack.
    std::size_t getSceneCount() const { return m_scenes.size(); }
    // A node visited and drawn after the scene each frame, whatever scene runs. Retained.
    Node* getNotificationNode() const { return m_notificationNode; }
    void setNotificationNode(Node* node);

    // ---- the frame loop ----
    // One frame: time, pending scene change, scheduled updates and actions, drawing, then the
    // autorelease pool. Does nothing while the animation is stopped.
    void mainLoop();
    void stopAnimation() { m_animating = false; }
    // Restarts the frame loop; its next frame does not count the time spent stopped.
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    // Pauses updates and actions; drawing goes on.
    void pause() { m_paused = true; }
    void resume();
    bool isPaused() const { return m_paused; }
    // Seconds the last frame stood for.
    float getDeltaTime() const { return m_deltaTime; }
    // Frames drawn (or run without a view) so far.
    unsigned getTotalFrames() const { return m_totalFrames; }

    // ---- time ----
    // Takes a clock source (owned); the next frame measures from it.
    void setClockSource(std::unique_ptr<ClockSource> clock);
    // Switches between the virtual clock (true) and the real one.
    void setVirtualClock(bool on);
    bool isVirtualClock() const;

    // ---- services ----
    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher; }
    KeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher; }

    // Clears the key-state array; the last step of the director's initialisation.
    void initKeyboardState();
    // The key-state array (kKeyboardStateSize bytes); nothing writes it after initKeyboardState.
    const unsigned char* getKeyboardState() const { return m_keyboardState; }

private:
    Director() = default;
    ~Director() override;
    bool init();
    void drawScene();
    void calculateDeltaTime();
    void setNextScene();
    void applyProjection();
    // Applies the depth test and the projection to a view whose context is ready.
    void configureView();
    void drawStats();
    // The game host's parts of the purge (Classes/engine_additions/DirectorPurge.cpp): the sprite
    // slot pool, destroyed before the engine's caches, and the property-list cache, purged after
    // them.
    static void destroySpritePool();
    static void purgePropertyListCache();

    GLView* m_openGLView = nullptr;
    bool m_viewConfigured = false;
    double m_animationInterval = 1.0 / 60;
    bool m_displayStats = false;
    LabelTTF* m_statsLabel = nullptr; // retained
    double m_statsSeconds = 0;
    unsigned m_statsFrames = 0;
    bool m_depthTest = false;
    Projection m_projection = kProjectionDefault;
    Size m_projectionSize; // the win size the projection was made for

    std::vector<Scene*> m_scenes; // retained
    Scene* m_runningScene = nullptr; // retained
    Scene* m_nextScene = nullptr;    // retained
    bool m_sendCleanupToScene = false;
    Node* m_notificationNode = nullptr; // retained

    bool m_animating = true;
    bool m_paused = false;
    bool m_purgeInNextLoop = false;
    bool m_nextDeltaTimeZero = true;
    double m_lastTime = 0;
    float m_deltaTime = 0;
    unsigned m_totalFrames = 0;
    std::unique_ptr<ClockSource> m_clock;

    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    TouchDispatcher* m_touchDispatcher = nullptr;
    KeypadDispatcher* m_keypadDispatcher = nullptr;

    unsigned char m_keyboardState[kKeyboardStateSize];
};

} // namespace engine
