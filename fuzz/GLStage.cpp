/*
 * Points the shared file utilities at the scratch folder, then sets up the GL view and the
 * director in turn; startGLStage ends through runFrames, which later advances that same director.
 */
#include "GLStage.h"

#include "FuzzSupport.h"

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLView.h"

namespace fuzz {

engine::Scene* startGLStage() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setPackageRoot(scratchFolder());
    files->setWritablePath(scratchFolder());
    files->setSearchPaths({""});

    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(64, 64);
    view->setDesignResolutionSize(64, 64, engine::kResolutionNoBorder);
    // Stops the run here if GL is not ready, before the director is given the view.
    FUZZ_CHECK(view->isOpenGLReady());
    engine::Director* director = engine::Director::getInstance();
    director->setVirtualClock(true);
    director->setAnimationInterval(1.0 / 60);
    director->setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    // One loop has already run when the caller gets the scene to add to.
    runFrames(1);
    return scene;
}

void runFrames(int count) {
    // A count of zero or less runs no frame.
    for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
}

} // namespace fuzz
