// Start-up of the director and the GL view to the first drawn frame (a black layer), beside its
// peer: the bare headless GL context and its screen framebuffer plus that frame's GL work in bare
// GL (the engine's colour program built, the screen cleared and the layer drawn), which leaves the
// engine's own share. The bare context alone is timed too, as the part of it that draws nothing.

#include "BareFirstDraws.h"
#include "FigureReporter.h"

#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLView.h"
#include "BenchScreen.h"

#include <GLES2/gl2.h>

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Director* director = vorlap_bench::startScreen();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
        director->runWithScene(scene);
        director->mainLoop();
        glFinish();
        state.PauseTiming();
        engine::Director::purgeDirector();
        engine::GLView::purgeSharedOpenGLView();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_BareContext(benchmark::State& state) {
    for (auto _ : state) {
        engine::GLView::sharedOpenGLView()->setFrameSize(1280, 720);
        glFinish();
        state.PauseTiming();
        engine::GLView::purgeSharedOpenGLView();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareContext)->Unit(benchmark::kMillisecond);

void BM_BareContextAndFirstDraw(benchmark::State& state) {
    for (auto _ : state) {
        engine::GLView::sharedOpenGLView()->setFrameSize(1280, 720);
        if (!vorlap_bench::drawBlackLayer(1280, 720)) {
            state.SkipWithError("the colour program does not build");
            break;
        }
        glFinish();
        state.PauseTiming();
        engine::GLView::purgeSharedOpenGLView();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareContextAndFirstDraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The peer does the same frame in bare GL; the bare context alone draws nothing, so it is a part.
    reporter.printBeside("start-up to the first drawn frame", "BM_StartupToFirstFrame",
                         "bare GL context, colour program and the layer drawn", "BM_BareContextAndFirstDraw");
    reporter.printShare("start-up to the first drawn frame", "BM_StartupToFirstFrame", "the bare GL context alone",
                        "BM_BareContext");
    benchmark::Shutdown();
    return 0;
}
