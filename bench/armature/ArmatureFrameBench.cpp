// One frame of N armatures of 12 bones (each armature updated, then the scene drawn), beside the
// peer: the same number of plain sprites in one batch, each moved by hand every frame.

#include "ArmatureBenchData.h"
#include "FigureReporter.h"

#include "armature/animation/Animation.h"
#include "armature/display/BatchNodeManager.h"
#include "armature/manager/ArmatureDataManager.h"
#include "armature/nodes/Armature.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/GLView.h"
#include "engine/render/QuadBatcher.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Kelvra::KvArmature;

constexpr int kBones = 12;

// A GL view, a running scene with one layer, and the bench atlas in a temporary package.
struct Stage {
    Stage() {
        char pattern[] = "/tmp/bench-armature-frame-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder = pattern;
        if (!armature_bench::writeResource(folder + "/bench.xml", armature_bench::dataFile(1, kBones, 1, 8)) ||
            !armature_bench::writeResource(folder + "/bench.plist", armature_bench::frameList()) ||
            !armature_bench::writeAtlas(folder + "/bench.png"))
            return;
        engine::FileUtils::getInstance()->setPackageRoot(folder);
        engine::GLView* view = engine::GLView::sharedOpenGLView();
        view->setFrameSize(1280, 720);
        view->setDesignResolutionSize(1137, 640, engine::kResolutionNoBorder);
        director = engine::Director::getInstance();
        director->setOpenGLView(view);
        director->setVirtualClock(true);
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        director->mainLoop();
        ready = true;
    }
    ~Stage() {
        Armature::shutdown();
        engine::Director::purgeDirector();
        engine::PoolManager::instance().currentPool().clear();
        Armature::shutdown();
        engine::Director::purgeDirector();
        engine::FileUtils::purgeFileUtils();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    static engine::Point placeOf(int i) {
        return engine::Point(static_cast<float>((i * 37) % 1100), static_cast<float>((i * 53) % 600));
    }

    std::string folder;
    engine::Director* director = nullptr;
    engine::Layer* layer = nullptr;
    bool ready = false;
};

void BM_ArmatureFrame(benchmark::State& state) {
    Stage stage;
    if (!stage.ready) {
        state.SkipWithError("the stage cannot be set up");
        return;
    }
    BatchNodeManager::sharedBatchNodeManager()->initWithLayer(stage.layer, "bench");
    ArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("bench.png", "bench.plist", "bench.xml");
    const int count = static_cast<int>(state.range(0));
    std::vector<Armature*> armatures;
    for (int i = 0; i < count; ++i) {
        Armature* armature = Armature::create("a0");
        armature->setPosition(Stage::placeOf(i).x, Stage::placeOf(i).y);
        armature->getAnimation()->play("m0");
        armatures.push_back(armature);
    }
    const float dt = static_cast<float>(stage.director->getAnimationInterval());
    for (auto _ : state) {
        for (Armature* armature : armatures) armature->update(dt);
        stage.director->mainLoop();
        glFinish();
    }
    state.counters["draw_calls"] = engine::QuadBatcher::shared()->drawCallsLastFrame();
    state.counters["bones"] = count * kBones;
}
BENCHMARK(BM_ArmatureFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_HandMovedSpritesFrame(benchmark::State& state) {
    Stage stage;
    if (!stage.ready) {
        state.SkipWithError("the stage cannot be set up");
        return;
    }
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("bench.png");
    stage.layer->addChild(batch);
    const int count = static_cast<int>(state.range(0)) * kBones;
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(batch->getTexture());
        batch->addChild(sprite);
        sprites.push_back(sprite);
    }
    float t = 0;
    for (auto _ : state) {
        t += 1;
        for (int i = 0; i < count; ++i) {
            const engine::Point p = Stage::placeOf(i / kBones);
            sprites[static_cast<std::size_t>(i)]->setPosition(p.x + static_cast<float>(i % kBones) * 12 + t * 0.01f, p.y);
            sprites[static_cast<std::size_t>(i)]->setRotation(t);
        }
        stage.director->mainLoop();
        glFinish();
    }
    state.counters["draw_calls"] = engine::QuadBatcher::shared()->drawCallsLastFrame();
}
BENCHMARK(BM_HandMovedSpritesFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::setLogSink([](const std::string&) {});
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printBeside("frame of 20 armatures (240 bones)", "BM_ArmatureFrame/20", "240 hand-moved sprites",
                         "BM_HandMovedSpritesFrame/20");
    reporter.printBeside("frame of 100 armatures (1,200 bones)", "BM_ArmatureFrame/100", "1,200 hand-moved sprites",
                         "BM_HandMovedSpritesFrame/100");
    engine::GLView::purgeSharedOpenGLView();
    engine::setLogSink(nullptr);
    return 0;
}
