/*
 * Drives the game frame by frame: mainLoop reads the clock, swaps in a pending scene, runs
 * scheduled updates, draws through the GL view and clears the autorelease pool. The scene calls
 * edit the stack and m_nextScene, and the swap itself waits for setNextScene in a later drawScene,
 * so a running scene can replace itself from its own update. Likewise end() sets a flag that the
 * next mainLoop acts on. The stack, m_runningScene and m_nextScene each hold their own reference
 * to a scene.
 */
#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/ClockSource.h"
#include "engine/director/Scheduler.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/ContentScale.h"
#include "engine/render/GLView.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"

#include <cstdio>

#include <GLES2/gl2.h>

namespace engine {

namespace {
// Null again after purgeDirector, so a later getInstance builds a new director.
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) {
        // Stored before init runs, so a getInstance call made during init finds this object
        // instead of building a second one.
        g_director = new Director();
        g_director->init();
    }
    return g_director;
}

bool Director::init() {
    m_scheduler = new Scheduler();
    m_actionManager = new ActionManager();
    // Actions advance through the scheduler, which is why pausing its update stops them too.
    m_scheduler->scheduleUpdateForTarget(m_actionManager, Scheduler::kPrioritySystem, false);
    m_touchDispatcher = new TouchDispatcher();
    m_keypadDispatcher = new KeypadDispatcher();
    m_clock.reset(new RealClock());
    m_lastTime = m_clock->now();
    // Images loaded on the texture cache's thread become textures here, on the render thread.
    m_scheduler->schedule(
        [](float) {
            if (TextureCache* cache = TextureCache::existingTextureCache()) cache->processAsyncLoads();
        },
        this, "texture-cache-async-loads", 0, Scheduler::kRepeatForever, 0, false);
    // The game host's key-state array, cleared as the last step.
    initKeyboardState();
    return true;
}

// Defined here because unique_ptr needs the complete ClockSource type to delete m_clock.
Director::~Director() = default;

// The order matters: scenes exit first, while the dispatchers, scheduler and caches they may use
// still exist; the caches go next, and the scheduler and action manager last.
void Director::purgeDirector() {
    Director* director = g_director;
    if (!director) return;
    if (director->m_runningScene) {
        director->m_runningScene->onExitTransitionDidStart();
        director->m_runningScene->onExit();
        director->m_runningScene->cleanup();
    }
    safeRelease(director->m_runningScene);
    director->m_runningScene = nullptr;
    safeRelease(director->m_nextScene);
    director->m_nextScene = nullptr;
    for (Scene* scene : director->m_scenes) scene->release();
    director->m_scenes.clear();
    if (Node* node = director->m_notificationNode) {
        if (node->isRunning()) node->onExit();
        node->cleanup();
        node->release();
        director->m_notificationNode = nullptr;
    }
    director->stopAnimation();
    safeRelease(director->m_statsLabel);
    director->m_statsLabel = nullptr;
    // The view is not owned and lives on, so it must let go of the touch dispatcher before that is
    // deleted.
    if (director->m_openGLView) director->m_openGLView->setTouchSink(nullptr);
    delete director->m_touchDispatcher;
    delete director->m_keypadDispatcher;
    director->m_touchDispatcher = nullptr;
    director->m_keypadDispatcher = nullptr;
    // What the scenes autoreleased on their way out goes now, while the services still exist.
    PoolManager::instance().currentPool().clear();
    // Both are emptied here because the releases below may not be their last.
    director->m_scheduler->unscheduleAll();
    director->m_actionManager->removeAllActions();
    destroySpritePool();
    SpriteFrameCache::purgeSharedSpriteFrameCache();
    TextureCache::purgeSharedTextureCache();
    TextRenderer::purge();
    purgePropertyListCache();
    // Nodes still alive elsewhere hold the scheduler and action manager: they live on with them.
    director->m_actionManager->release();
    director->m_scheduler->release();
    g_director = nullptr;
    director->release();
}

// ---- the view --------------------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    if (view == m_openGLView) return;
    if (m_openGLView) m_openGLView->setTouchSink(nullptr);
    m_openGLView = view;
    // If the context is not ready yet, this stays false and drawScene configures the view once it
    // is.
    m_viewConfigured = false;
    if (!view) return;
    view->setTouchSink(m_touchDispatcher);
    if (view->isOpenGLReady()) {
        view->makeCurrent();
        configureView();
    }
}

void Director::configureView() {
    // Passing the stored setting back in applies to GL a choice made before the context was ready.
    setDepthTest(m_depthTest);
    applyProjection();
    m_viewConfigured = true;
}

Size Director::getWinSize() const { return m_openGLView ? m_openGLView->getDesignResolutionSize() : Size(); }

Size Director::getWinSizeInPixels() const {
    // A 480 × 320 design with a scale factor of 2 gives 960 × 640.
    const Size win = getWinSize();
    const float scale = getContentScaleFactor();
    return Size(win.width * scale, win.height * scale);
}

Size Director::getVisibleSize() const { return m_openGLView ? m_openGLView->getVisibleSize() : Size(); }

Point Director::getVisibleOrigin() const { return m_openGLView ? m_openGLView->getVisibleOrigin() : Point(); }

float Director::getContentScaleFactor() const { return engine::getContentScaleFactor(); }

void Director::setContentScaleFactor(float scale) { engine::setContentScaleFactor(scale); }

// With a height of 320, y = 20 from the top becomes 300 from the bottom. The flip is its own
// inverse, so convertToUI uses the same formula.
Point Director::convertToGL(const Point& uiPoint) const { return Point(uiPoint.x, getWinSize().height - uiPoint.y); }

Point Director::convertToUI(const Point& glPoint) const { return Point(glPoint.x, getWinSize().height - glPoint.y); }

// ---- frame settings --------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) m_animationInterval = seconds;
}

void Director::setDepthTest(bool on) {
    // Kept even without a ready view, for configureView to apply later.
    m_depthTest = on;
    if (!m_openGLView || !m_openGLView->isOpenGLReady()) return;
    // Quads waiting in the batcher were meant for the state before the change.
    QuadBatcher::shared()->flush();
    if (on) {
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        // At equal depth the later drawing wins, so draw order still decides between nodes on one
        // plane.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void Director::setProjection(Projection projection) {
    m_projection = projection;
    applyProjection();
}

void Director::applyProjection() {
    const Size size = getWinSize();
    // Recorded before the early return, so drawScene calls again only when the win size changes.
    m_projectionSize = size;
    if (size.width <= 0 || size.height <= 0) return;
    // Quads already queued belong to the old projection and must be drawn before it changes.
    if (m_openGLView && m_openGLView->isOpenGLReady()) QuadBatcher::shared()->flush();
    if (m_openGLView) m_openGLView->setViewPortInPoints(0, 0, size.width, size.height);
    MatrixStack& projection = MatrixStack::projection();
    if (m_projection == kProjection3D) {
        // The eye looks down at the window's centre from where a 60° view just spans its height.
        const float zEye = size.height / 1.1566f;
        projection.load(Mat4::perspective(60, size.width / size.height, 0.1f, zEye * 2) *
                        Mat4::lookAt(size.width / 2, size.height / 2, zEye, size.width / 2, size.height / 2, 0, 0, 1,
                                     0));
    } else {
        projection.load(Mat4::ortho(0, size.width, 0, size.height, -1024, 1024));
    }
    // drawScene gets here before its push, so the frame's nodes start from the identity.
    MatrixStack::modelView().loadIdentity();
}

// ---- scenes ----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene of null refused");
        return;
    }
    // m_runningScene stays null until the first frame swaps the scene in, so the stack is checked
    // too, to catch a second call before that.
    if (m_runningScene || !m_scenes.empty()) {
        log("Director: runWithScene while a scene runs refused");
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director: pushScene of null refused");
        return;
    }
    // The covered scene will exit without cleanup, as it stays on the stack to be returned to.
    m_sendCleanupToScene = false;
    // This reference is the stack's; assignRetained below takes another for m_nextScene.
    scene->retain();
    m_scenes.push_back(scene);
    assignRetained(m_nextScene, scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene of null refused");
        return;
    }
    if (m_scenes.empty()) {
        runWithScene(scene);
        return;
    }
    m_sendCleanupToScene = true;
    // Retained before the release in case `scene` is already on top and the stack holds its last
    // reference. A replaced scene that is running lives on through m_runningScene until the swap.
    scene->retain();
    m_scenes.back()->release();
    m_scenes.back() = scene;
    assignRetained(m_nextScene, scene);
}

void Director::popScene() {
    if (m_scenes.empty()) return;
    m_scenes.back()->release();
    m_scenes.pop_back();
    // The running scene keeps its own reference, so it survives until the purge in the next
    // mainLoop makes it exit.
    if (m_scenes.empty()) {
        end();
        return;
    }
    m_sendCleanupToScene = true;
    assignRetained(m_nextScene, m_scenes.back());
}

// With A, B and C stacked, C and then B are popped and A becomes the next scene; with one scene or
// none, nothing happens.
void Director::popToRootScene() {
    if (m_scenes.size() <= 1) return;
    while (m_scenes.size() > 1) {
        Scene* top = m_scenes.back();
        m_scenes.pop_back();
        // The running scene exits when the next one comes in; the ones below it never entered.
        if (top != m_runningScene) top->cleanup();
        top->release();
    }
    m_sendCleanupToScene = true;
    assignRetained(m_nextScene, m_scenes.back());
}

void Director::setNotificationNode(Node* node) { assignRetained(m_notificationNode, node); }

// Needs a non-null m_nextScene, which drawScene checks. The old scene exits completely before the
// new one enters.
void Director::setNextScene() {
    Scene* next = m_nextScene;
    m_nextScene = nullptr; // the reference moves to m_runningScene
    // Happens when a push is popped again before a frame has run: the extra reference goes, and
    // the scene sees no exit or enter.
    if (next == m_runningScene) {
        next->release();
        return;
    }
    if (m_runningScene) {
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
        if (m_sendCleanupToScene) m_runningScene->cleanup();
        m_runningScene->release();
    }
    m_runningScene = next;
    m_runningScene->onEnter();
    m_runningScene->onEnterTransitionDidFinish();
}

// ---- the frame loop --------------------------------------------------------------------------

void Director::startAnimation() {
    m_animating = true;
    m_nextDeltaTimeZero = true;
    // A virtual clock ignores the zero flag, so its next frame lasts exactly one interval from
    // here.
    m_lastTime = m_clock->now();
}

void Director::resume() {
    // Without this return, a call while running would drop the time since the last frame.
    if (!m_paused) return;
    m_paused = false;
    m_nextDeltaTimeZero = true;
    m_lastTime = m_clock->now();
}

void Director::setClockSource(std::unique_ptr<ClockSource> clock) {
    // Refusing null keeps m_clock usable, since the frame code calls it unchecked.
    if (!clock) return;
    m_clock = std::move(clock);
    // Clocks differ in origin: a new virtual clock starts at 0, so a time kept from the real clock
    // would give a meaningless step.
    m_lastTime = m_clock->now();
    m_nextDeltaTimeZero = true;
}

void Director::setVirtualClock(bool on) {
    // Asking for the kind already in use keeps the clock and its time.
    if (on == isVirtualClock()) return;
    if (on)
        setClockSource(std::unique_ptr<ClockSource>(new VirtualClock()));
    else
        setClockSource(std::unique_ptr<ClockSource>(new RealClock()));
}

bool Director::isVirtualClock() const { return m_clock && m_clock->isVirtual(); }

void Director::calculateDeltaTime() {
    // Must come before now(): a virtual clock moves here, so with an interval of 0.02 and a last
    // time of 1.00 it reads 1.02 and dt is 0.02.
    m_clock->frameBegins(m_animationInterval);
    const double now = m_clock->now();
    double dt = now - m_lastTime;
    // A real clock's first frame after a start or resume does not count the time before it.
    if (m_nextDeltaTimeZero && !m_clock->isVirtual()) dt = 0;
    m_nextDeltaTimeZero = false;
    m_lastTime = now;
    // A clock that steps back gives 0, so updates never receive negative time.
    m_deltaTime = dt > 0 ? static_cast<float>(dt) : 0.0f;
}

void Director::mainLoop() {
    // Tested before m_animating, so a stopped director can still be purged.
    if (m_purgeInNextLoop) {
        // Cleared first because the purge may delete this object; no member may be touched after
        // it.
        m_purgeInNextLoop = false;
        purgeDirector();
        return;
    }
    if (!m_animating) return;
    // The frame may end the director (popping the last scene): keep it for the frame.
    retain();
    drawScene();
    // Cleared only after drawing, so objects autoreleased during the frame last until its end.
    PoolManager::instance().currentPool().clear();
    release();
}

void Director::drawScene() {
    // Runs while paused too, which keeps m_lastTime current.
    calculateDeltaTime();
    // Swapped before the update, so the new scene is updated and drawn in this same frame.
    if (m_nextScene) setNextScene();
    if (!m_paused) m_scheduler->update(m_deltaTime);
    // Without a ready view, updates still run and the frame is still counted.
    if (m_openGLView && m_openGLView->isOpenGLReady()) {
        m_openGLView->makeCurrent();
        // The view may have got its context, or a new design size, since it was handed over.
        if (!m_viewConfigured)
            configureView();
        else if (getWinSize() != m_projectionSize)
            applyProjection();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        MatrixStack& modelView = MatrixStack::modelView();
        modelView.push();
        if (m_runningScene) m_runningScene->visit();
        // Visited after the scene, so at equal depth it appears on top.
        if (m_notificationNode) m_notificationNode->visit();
        if (m_displayStats) drawStats();
        modelView.pop();
        QuadBatcher::shared()->endFrame();
        m_openGLView->swapBuffers();
    }
    ++m_totalFrames;
}

void Director::drawStats() {
    // The figures change twice a second, so the label is drawn again only then.
    m_statsSeconds += m_deltaTime;
    ++m_statsFrames;
    if (!m_statsLabel || m_statsSeconds >= 0.5) {
        char text[96];
        // 30 frames over 0.5 seconds give 60.0 fps; the test avoids dividing by zero when the
        // first frame has no length.
        const double fps = m_statsSeconds > 0 ? m_statsFrames / m_statsSeconds : 0;
        std::snprintf(text, sizeof(text), "%.1f fps\n%u draw calls", fps, QuadBatcher::shared()->drawCallsLastFrame());
        if (!m_statsLabel) {
            m_statsLabel = LabelTTF::create(text, "", 16, Size(), TextRenderer::kAlignLeft);
            // The label stays null, so creation is tried again next frame.
            if (!m_statsLabel) return;
            // Our own reference keeps the label past the pool clearing that ends the frame;
            // purgeDirector releases it.
            m_statsLabel->retain();
            m_statsLabel->setAnchorPoint(Point(0, 0));
        } else {
            m_statsLabel->setString(text);
        }
        m_statsSeconds = 0;
        m_statsFrames = 0;
    }
    const Point origin = getVisibleOrigin();
    // Set each frame, so the label follows a change of the visible area.
    m_statsLabel->setPosition(origin.x + 4, origin.y + 4);
    m_statsLabel->visit();
}

} // namespace engine
