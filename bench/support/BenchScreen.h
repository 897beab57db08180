#pragma once

#include "engine/director/Director.h"
#include "engine/render/GLView.h"

namespace vorlap_bench {

// The screen the drawing benchmarks draw on: a 1280x720 surface showing the game's 1137x640
// design, and a director on the virtual clock, so every frame steps the same time.
inline engine::Director* startScreen() {
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(1280, 720);
    view->setDesignResolutionSize(1137, 640, engine::kResolutionNoBorder);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    director->setVirtualClock(true);
    return director;
}

} // namespace vorlap_bench
