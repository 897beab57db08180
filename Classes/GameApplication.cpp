/*
 * Starts the game on the engine and answers the platform's background and foreground calls.
 * Start-up goes from the display, search paths and random seed to the game state, then the script
 * host, then the splash scene. Leaving and returning stop and restart the frame loop together with
 * the music. Screenshots arrive through a plain function given to the screenshot hook, which has
 * the shared application object draw the running scene.
 */
#include "Classes/GameApplication.h"

#include "Classes/DesignResolution.h"
#include "Classes/GameClock.h"
#include "Classes/GameManager.h"
#include "Classes/GameScriptBindings.h"
#include "Classes/ScreenshotHook.h"
#include "Classes/SplashLayer.h"
#include "Classes/sns_cpp.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLView.h"
#include "engine/script/ScriptHost.h"
#include "engine/script_support/ScriptEngineManager.h"

#include <cstdlib>

std::string GameApplication::m_script_file = "js_c/boot-jsb.plist";

namespace {

// Seeds the generator behind lrand48, from which the floor tile style is drawn. The seed is in
// whole seconds, so two calls within one second restart the same sequence.
void seedRandom() { srand48(static_cast<long>(vorlap::GameClock::systemSeconds())); }

// The shares' screenshot: the running scene drawn by the shared application object.
void screenshotOfRunningScene(const std::string& name) {
    if (auto* app = static_cast<GameApplication*>(engine::Application::sharedApplication())) app->save_to_screen(name);
}

} // namespace

GameApplication::~GameApplication() {
    engine::ScriptEngineManager::purgeSharedManager();
    engine::AudioEngine::end();
}

bool GameApplication::onStartup() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    director->setOpenGLView(view);

    // At a scale factor of 2, a 1280x720 frame gives a height of 320 and a width of 320 * 1280 /
    // 720 = 568.9, cut to 568.
    const engine::Size design = vorlap::designResolutionFor(view->getFrameSize(), director->getContentScaleFactor());
    view->setDesignResolutionSize(design.width, design.height, engine::kResolutionNoBorder);

    // A file in "res_en" shadows the one of the same name at the package root.
    engine::FileUtils::getInstance()->setSearchPaths({"res_en", ""});

    director->setDisplayStats(false);
    director->setDepthTest(false);
    director->setAnimationInterval(1.0 / 60);
    // Has to come before the game state is built, because that constructor already draws a tile
    // style from lrand48.
    seedRandom();

    // Actions run on this node whatever scene runs; the game state's delayed callbacks use it.
    engine::Node* alwaysRunning = engine::Node::create();
    director->setNotificationNode(alwaysRunning);
    alwaysRunning->onEnter();

    // Builds the manager on this thread, which it claims as the render thread, and loads the save
    // file before a script or the splash scene can ask for the record.
    vorlap::GameManager::getInstance();
    vorlap::setScreenshotFunction(screenshotOfRunningScene);

    engine::ScriptHost* host = engine::ScriptHost::getInstance();
    vorlap::addGameScriptBindings(host);
    host->start();

    director->runWithScene(vorlap::SplashLayer::scene());
    check();
    return true;
}

void GameApplication::onEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    vorlap::GameManager::notify_life_full();
    engine::AudioEngine::sharedEngine()->pauseBackgroundMusic();
    engine::AudioEngine::sharedEngine()->pauseAllEffects();
}

void GameApplication::onEnterForeground() {
    engine::log("GameApplication::onEnterForeground");
    engine::Director::getInstance()->startAnimation();
    // Effects paused on entering the background stay paused; the game resumes them itself.
    engine::AudioEngine::sharedEngine()->resumeBackgroundMusic();
    seedRandom();
    vorlap::GameManager::onResume();
}

void GameApplication::save_to_screen(const std::string& name) {
    const std::string file = name.empty() ? "screenshot.png" : name;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Made without the autorelease pool, so that it goes at once when saved.
    auto* texture = new engine::RenderTexture();
    // When the texture cannot be set up, no file is written, but the release below still runs.
    // Without a running scene the file is still saved, with no scene drawn into it.
    if (texture->initWithWidthAndHeight(static_cast<int>(win.width), static_cast<int>(win.height),
                                        engine::RenderTexture::kPixelFormatRGBA8888)) {
        texture->begin();
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->visit();
        texture->end();
        texture->saveToFile(file);
    }
    texture->release();
}

void GameApplication::show_interstitial_ad() { vorlap::sns_cpp::get_instance()->show_interstitial_ad(); }

void GameApplication::check() {}

void GameApplication::ThreadSleep(int milliseconds) { (void)milliseconds; }

void GameApplication::run(void* unused) {
    (void)unused;
    for (;;) ThreadSleep(3000);
}

extern "C" void handle_signal(int signal) {
    (void)signal;
    static int s_startNext = 0;
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->popToRootScene();
        return;
    }
    engine::PoolManager::instance().currentPool().clear();
    engine::ScriptHost* host = engine::ScriptHost::getInstance();
    // Only calls that find no running scene change the turn: the first starts the host, the second
    // runs the boot script, the third starts the host again.
    if (s_startNext == 0) {
        host->start();
        s_startNext = 1;
    } else {
        // Rooted, so that the garbage collector keeps the global object alive and the handle valid
        // while the script runs.
        JS::RootedObject global(host->getGlobalContext(), host->getGlobalObject());
        host->runScript(GameApplication::m_script_file.c_str(), global, host->getGlobalContext());
        s_startNext = 0;
    }
}
