#include "Classes/RendererEntry.h"

#include "Classes/BootScriptOutcome.h"
#include "Classes/GameApplication.h"
#include "engine/input/KeyPath.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/script/ScriptHost.h"
#include "engine/script/ScriptVm.h"
#include "engine/script_support/ScriptEngineManager.h"
#include "engine/base/ExitNow.h"
#include "engine/base/Log.h"
#include "window/FrameCallback.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorlap {

namespace {

template <typename Handler>
void forwardTouches(const std::vector<TouchPoint>& touches, Handler handler) {
    std::vector<int> ids;
    std::vector<float> xs, ys;
    for (const TouchPoint& t : touches) {
        ids.push_back(t.id);
        xs.push_back(t.x);
        ys.push_back(t.y);
    }
    (engine::GLView::sharedOpenGLView()->*handler)(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
}

bool started() { return engine::Director::getInstance()->getOpenGLView() != nullptr; }

} // namespace

void rendererInit(int width, int height) {
    // A new GL surface after the first finds the view in place: no second application object,
    // no second start-up.
    if (started()) return;
    engine::GLView::sharedOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    new GameApplication();
    engine::Application::sharedApplication()->run();
}

void rendererFrame() {
    if (!engine::Application::sharedApplication()) return;
    engine::runFrame();
}

void rendererPause() {
    if (engine::Application* app = engine::Application::sharedApplication()) app->onEnterBackground();
}

void rendererResume() {
    engine::Application* app = engine::Application::sharedApplication();
    if (app && started()) app->onEnterForeground();
}

bool rendererKeyDown(int androidKeyCode) { return engine::dispatchPlatformKey(androidKeyCode); }

void rendererTouchesBegin(const TouchPoint& touch) { forwardTouches({touch}, &engine::GLView::handleTouchesBegin); }

void rendererTouchesMove(const std::vector<TouchPoint>& touches) {
    forwardTouches(touches, &engine::GLView::handleTouchesMove);
}

void rendererTouchesEnd(const TouchPoint& touch) { forwardTouches({touch}, &engine::GLView::handleTouchesEnd); }

void rendererTouchesCancel(const std::vector<TouchPoint>& touches) {
    forwardTouches(touches, &engine::GLView::handleTouchesCancel);
}

void hostSetPaths(const std::string& packageDir, const std::string& writableDir) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setPackageRoot(packageDir);
    files->setWritablePath(writableDir);
    // The writable folder is the process's working folder too, as an app's own files folder is:
    // what the engine keeps relative to it (the loggers' "log" folder) stays out of the caller's.
    if (!writableDir.empty() && chdir(writableDir.c_str()) != 0)
        engine::log("host: cannot work in the writable folder %s: %s", writableDir.c_str(), std::strerror(errno));
}

void hostSetVirtualClock(bool on) { engine::Director::getInstance()->setVirtualClock(on); }

int hostLargestScreenSide() { return engine::GLView::sharedOpenGLView()->largestScreenSide(); }

bool hostSaveScreen(const std::string& pngPath) {
    return engine::GLView::sharedOpenGLView()->saveScreenToPNG(pngPath);
}

bool hostReadScreen(void* rgba, std::size_t bytes) {
    return engine::GLView::sharedOpenGLView()->readScreenBottomUp(rgba, bytes);
}

bool hostBootScriptFailed() { return bootScriptFailed(); }

void hostRequestStop() { engine::ScriptHost::stopAllScripts(); }

void hostShutdown() {
    // Scenes go first, while the script host can still drop their script objects; the script
    // host must end before the process exits, or the script engine's static destructors crash.
    engine::Director::purgeDirector();
    engine::ScriptEngineManager::purgeSharedManager();
    engine::ScriptHost::destroyInstance();
    engine::ScriptVm::shutDown();
    engine::GLView::purgeSharedOpenGLView();
}

void hostExitNow(int status, const std::string& line) { engine::exitNow(status, line); }

} // namespace vorlap
