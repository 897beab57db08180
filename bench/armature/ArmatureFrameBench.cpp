// The armature update of N armatures of a 12-bone chain (one display per bone, one looping
// movement of 32 frames, 8 linear key frames per bone moving x, y, rotation and scale), per bone
// and frame: the update alone with warm caches, the update with the real frame drawn between
// updates, and the full frame (update, then the scene drawn). Beside the update its floor: the
// same bones' key-frame interpolation and world transforms computed by a plain loop over flat
// arrays, the least work any skeletal runtime must do. Beside the update after a drawn frame, the
// update alone; beside the full frame, the same number of plain sprites moved by hand and drawn.

#include "ArmatureBenchData.h"
#include "FigureReporter.h"

#include "armature/animation/Animation.h"
#include "armature/datas/ArmatureData.h"
#include "armature/datas/BoneData.h"
#include "armature/datas/FrameData.h"
#include "armature/datas/MovementBoneData.h"
#include "armature/datas/MovementData.h"
#include "armature/datas/AnimationData.h"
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
#include "BenchScreen.h"
#include "engine/render/QuadBatcher.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Kelvra::KvArmature;

constexpr int kBones = 12;
constexpr int kKeyFrames = 8;
constexpr int kArmatures = 100;

// A GL view, a running scene with one layer, and the bench atlas in a temporary package.
struct Stage {
    Stage() {
        char pattern[] = "/tmp/bench-armature-frame-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder = pattern;
        if (!armature_bench::writeResource(folder + "/bench.xml", armature_bench::dataFile(1, kBones, 1, kKeyFrames)) ||
            !armature_bench::writeResource(folder + "/bench.plist", armature_bench::frameList()) ||
            !armature_bench::writeAtlas(folder + "/bench.png"))
            return;
        engine::FileUtils::getInstance()->setPackageRoot(folder);
        director = vorlap_bench::startScreen();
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
    // `count` armatures playing the bench movement, each at its own place.
    std::vector<Armature*> armatures(int count) const {
        BatchNodeManager::sharedBatchNodeManager()->initWithLayer(layer, "bench");
        ArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("bench.png", "bench.plist", "bench.xml");
        std::vector<Armature*> list;
        for (int i = 0; i < count; ++i) {
            Armature* armature = Armature::create("a0");
            armature->setPosition(placeOf(i).x, placeOf(i).y);
            armature->getAnimation()->play("m0");
            list.push_back(armature);
        }
        return list;
    }
    double frameSeconds() const { return director->getAnimationInterval(); }

    std::string folder;
    engine::Director* director = nullptr;
    engine::Layer* layer = nullptr;
    bool ready = false;
};

// Past the transition into the loop, with every cache warm.
void warmUp(const std::vector<Armature*>& armatures, float dt) {
    for (int frame = 0; frame < 64; ++frame)
        for (Armature* armature : armatures) armature->update(dt);
}

// A stage with `count` armatures playing the bench movement, past the transition into the loop.
struct WarmArmatures {
    explicit WarmArmatures(int count) {
        if (!stage.ready) return;
        armatures = stage.armatures(count);
        dt = static_cast<float>(stage.frameSeconds());
        warmUp(armatures, dt);
    }
    void update() const {
        for (Armature* armature : armatures) armature->update(dt);
    }
    double bones() const { return static_cast<double>(armatures.size() * kBones); }

    Stage stage;
    std::vector<Armature*> armatures;
    float dt = 0;
};

void BM_ArmatureUpdate(benchmark::State& state) {
    const WarmArmatures warm(static_cast<int>(state.range(0)));
    if (!warm.stage.ready) return state.SkipWithError("the stage cannot be set up");
    for (auto _ : state) warm.update();
    state.counters["bones"] = warm.bones();
}
BENCHMARK(BM_ArmatureUpdate)->Arg(10)->Arg(kArmatures)->Unit(benchmark::kMicrosecond);

// The update alone again, timed by hand, with the real frame drawn between updates: the drawing
// evicts what the update keeps in the caches, as it does in the game.
void BM_ArmatureUpdateBetweenDrawnFrames(benchmark::State& state) {
    const WarmArmatures warm(static_cast<int>(state.range(0)));
    if (!warm.stage.ready) return state.SkipWithError("the stage cannot be set up");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        warm.update();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        warm.stage.director->mainLoop();
        glFinish();
    }
    state.counters["bones"] = warm.bones();
}
BENCHMARK(BM_ArmatureUpdateBetweenDrawnFrames)->Arg(kArmatures)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ArmatureFrame(benchmark::State& state) {
    const WarmArmatures warm(static_cast<int>(state.range(0)));
    if (!warm.stage.ready) return state.SkipWithError("the stage cannot be set up");
    for (auto _ : state) {
        warm.update();
        warm.stage.director->mainLoop();
        glFinish();
    }
    state.counters["draw_calls"] = engine::QuadBatcher::shared()->drawCallsLastFrame();
    state.counters["bones"] = warm.bones();
}
BENCHMARK(BM_ArmatureFrame)->Arg(kArmatures)->Unit(benchmark::kMicrosecond);

// ---- the floor ----

// The bench armature's bones and key frames as flat arrays, taken from the registered data.
struct FlatSkeleton {
    struct Pose {
        float x, y, skewX, skewY, scaleX, scaleY;
    };
    int parent[kBones];
    Pose rest[kBones];
    Pose key[kBones][kKeyFrames];
    int duration[kBones][kKeyFrames];
    int loopFrames = 0; // frames of one cycle of the movement

    bool load() {
        ArmatureDataManager* data = ArmatureDataManager::sharedArmatureDataManager();
        ArmatureData* armature = data->getArmatureData("a0");
        AnimationData* animation = data->getAnimationData("a0");
        MovementData* movement = animation ? animation->getMovment("m0") : nullptr;
        if (!armature || !movement) return false;
        loopFrames = movement->getDurationTween();
        for (int b = 0; b < kBones; ++b) {
            const std::string name = "b" + std::to_string(b);
            const BoneData* bone = armature->getBoneData(name);
            const MovementBoneData* track = movement->getMovementBoneData(name);
            if (!bone || !track || track->getLength() != kKeyFrames) return false;
            parent[b] = b - 1; // the bench chain
            rest[b] = Pose{bone->x, bone->y, bone->skewX, bone->skewY, bone->scaleX, bone->scaleY};
            for (int f = 0; f < kKeyFrames; ++f) {
                const FrameData* k = track->getFrame(f);
                key[b][f] = Pose{k->x, k->y, k->skewX, k->skewY, k->scaleX, k->scaleY};
                duration[b][f] = k->duration;
            }
        }
        return true;
    }
};

// One armature's state in the floor: its clock, its placement and each bone's key-frame cursor
// and matrices (a, b, c, d, tx, ty).
struct FlatArmature {
    float frame = 0;
    float base[6];
    int cursor[kBones] = {};
    float child[kBones][6];
    float world[kBones][6];
};

inline void concat(const float* m, const float* p, float* out) {
    const float a = m[0] * p[0] + m[1] * p[2], b = m[0] * p[1] + m[1] * p[3];
    const float c = m[2] * p[0] + m[3] * p[2], d = m[2] * p[1] + m[3] * p[3];
    const float tx = m[4] * p[0] + m[5] * p[2] + p[4], ty = m[4] * p[1] + m[5] * p[3] + p[5];
    out[0] = a, out[1] = b, out[2] = c, out[3] = d, out[4] = tx, out[5] = ty;
}

void floorFrame(const FlatSkeleton& s, std::vector<FlatArmature>& armatures, float frames) {
    for (FlatArmature& arm : armatures) {
        arm.frame += frames;
        if (arm.frame >= static_cast<float>(s.loopFrames)) arm.frame -= static_cast<float>(s.loopFrames);
        for (int b = 0; b < kBones; ++b) {
            // The key-frame interval that holds the clock, searched on from the last one.
            int i = arm.cursor[b];
            int start = 0;
            for (int k = 0; k < i; ++k) start += s.duration[b][k];
            if (arm.frame < static_cast<float>(start)) i = 0, start = 0;
            while (i + 1 < kKeyFrames && arm.frame >= static_cast<float>(start + s.duration[b][i])) start += s.duration[b][i++];
            arm.cursor[b] = i;
            const FlatSkeleton::Pose& from = s.key[b][i];
            const FlatSkeleton::Pose& to = s.key[b][i + 1 < kKeyFrames ? i + 1 : 0];
            const float t = (arm.frame - static_cast<float>(start)) / static_cast<float>(s.duration[b][i]);
            const float x = s.rest[b].x + from.x + t * (to.x - from.x);
            const float y = s.rest[b].y + from.y + t * (to.y - from.y);
            const float kx = s.rest[b].skewX + from.skewX + t * (to.skewX - from.skewX);
            const float ky = s.rest[b].skewY + from.skewY + t * (to.skewY - from.skewY);
            const float sx = from.scaleX + t * (to.scaleX - from.scaleX);
            const float sy = from.scaleY + t * (to.scaleY - from.scaleY);
            const float cx = std::cos(kx), snx = std::sin(kx), cy = std::cos(ky), sny = std::sin(ky);
            const float local[6] = {sx * cy, sx * sny, sy * snx, sy * cx, x, y};
            const float bare[6] = {cy, sny, snx, cx, x, y};
            const float* parent = s.parent[b] < 0 ? arm.base : arm.child[s.parent[b]];
            concat(local, parent, arm.world[b]);
            concat(bare, parent, arm.child[b]);
        }
    }
}

void BM_FlatArrayFloor(benchmark::State& state) {
    Stage stage;
    if (!stage.ready) return state.SkipWithError("the stage cannot be set up");
    stage.armatures(0); // registers the data file
    FlatSkeleton skeleton;
    if (!skeleton.load()) return state.SkipWithError("the bench data did not load");
    std::vector<FlatArmature> armatures(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < armatures.size(); ++i) {
        const engine::Point p = Stage::placeOf(static_cast<int>(i));
        const float base[6] = {1, 0, 0, 1, p.x, p.y};
        std::copy(base, base + 6, armatures[i].base);
    }
    // The step comes through memory the compiler cannot see into.
    volatile float step = 1.0f;
    for (auto _ : state) {
        floorFrame(skeleton, armatures, step);
        benchmark::DoNotOptimize(armatures.data());
        benchmark::ClobberMemory();
    }
    state.counters["bones"] = static_cast<double>(armatures.size() * kBones);
}
BENCHMARK(BM_FlatArrayFloor)->Arg(kArmatures)->Unit(benchmark::kMicrosecond);

// ---- the second peer: plain sprites moved by hand, then drawn ----

void BM_HandMovedSpritesFrame(benchmark::State& state) {
    Stage stage;
    if (!stage.ready) return state.SkipWithError("the stage cannot be set up");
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
BENCHMARK(BM_HandMovedSpritesFrame)->Arg(kArmatures)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::setLogSink([](const std::string&) {});
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string n = "/" + std::to_string(kArmatures);
    const double perBone = 1e9 / (kArmatures * kBones);
    std::printf("per bone per frame, %d armatures of %d bones:\n", kArmatures, kBones);
    reporter.printBeside("update alone", "BM_ArmatureUpdate" + n, "floor, flat arrays", "BM_FlatArrayFloor" + n, "ns",
                         perBone);
    const double update = reporter.seconds("BM_ArmatureUpdate" + n) * perBone;
    if (update > 0)
        std::printf("update alone: %.1f ns per bone per frame (goal at most 90 ns: %s)\n", update,
                    update <= 90 ? "met" : "missed");
    reporter.printBeside("update with the frame drawn between updates", "BM_ArmatureUpdateBetweenDrawnFrames" + n,
                         "update alone", "BM_ArmatureUpdate" + n, "ns", perBone);
    // The whole frame draws too: its peer is plain sprites that are moved by hand and drawn.
    reporter.printBeside("full frame of 1,200 bones", "BM_ArmatureFrame" + n, "1,200 hand-moved sprites",
                         "BM_HandMovedSpritesFrame" + n, "us", 1e6);
    engine::GLView::purgeSharedOpenGLView();
    engine::setLogSink(nullptr);
    return 0;
}
