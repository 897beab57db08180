// The armature data files: a data file registered as scripts register one (with its sprite-frame
// list and atlas image) and read through the crypt read (packed or plain) into the armature,
// animation and texture records; an armature of each name it defines is then created on the
// batch of its atlas, plays each of its movements for some frames drawn on the surfaceless GL
// view, and the file is removed again.
//
// Input: the data file ("skeleton.xml"). Its atlas "atlas.png" (64 × 32) and frame list
// "atlas.plist" (frames body, arm, arm_up, sword, veil, cutout) lie beside it.
#include "FuzzSupport.h"
#include "GLStage.h"

#include "armature/animation/Animation.h"
#include "armature/display/BatchNodeManager.h"
#include "armature/manager/ArmatureDataManager.h"
#include "armature/nodes/Armature.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Image.h"

#include <string>
#include <vector>

using namespace Kelvra::KvArmature;

namespace {

engine::Layer* g_layer = nullptr;

struct SubTexture {
    const char* name;
    int x, y, width, height;
};
const SubTexture kSubTextures[] = {{"body", 0, 0, 16, 16},  {"arm", 16, 0, 16, 8},   {"arm_up", 32, 0, 16, 8},
                                   {"sword", 0, 16, 8, 16}, {"veil", 16, 16, 16, 16}, {"cutout", 32, 16, 16, 16}};

void writeAtlas() {
    std::vector<uint8_t> rgba(64 * 32 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 13 + 7);
    FUZZ_CHECK(engine::Image::saveRGBAToPNG(fuzz::scratchFolder() + "atlas.png", rgba.data(), 64, 32, true));
    std::string frames;
    for (const SubTexture& t : kSubTextures) {
        const std::string rect = "{{" + std::to_string(t.x) + "," + std::to_string(t.y) + "},{" +
                                 std::to_string(t.width) + "," + std::to_string(t.height) + "}}";
        frames += std::string("<key>") + t.name + ".png</key><dict><key>frame</key><string>" + rect +
                  "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                  "<key>sourceSize</key><string>{" + std::to_string(t.width) + "," + std::to_string(t.height) +
                  "}</string></dict>\n";
    }
    fuzz::writeFile(fuzz::scratchFolder() + "atlas.plist",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n" +
                        frames +
                        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                        "<key>textureFileName</key><string>atlas.png</string></dict></dict></plist>\n");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    engine::Scene* scene = fuzz::startGLStage();
    g_layer = engine::Layer::create();
    scene->addChild(g_layer);
    writeAtlas();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return -1;
    fuzz::writeFile(fuzz::scratchFolder() + "skeleton.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(BatchNodeManager::sharedBatchNodeManager()->initWithLayer(g_layer, "main"));

    ArmatureDataManager* manager = ArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureFileInfo("atlas.png", "atlas.plist", "skeleton.xml");
    // Every armature the file registered was read from it.
    std::vector<std::string> names;
    if (engine::Dictionary* armatures = manager->getArmarureDatas()) names = armatures->allKeys();
    for (const std::string& name : names) FUZZ_CHECK(manager->getArmatureFileInfo(name) != nullptr);

    std::size_t made = 0;
    for (const std::string& name : names) {
        if (++made > 4) break;
        Armature* armature = Armature::create(name.c_str());
        if (!armature) continue;
        armature->setPosition(32, 32);
        Animation* animation = armature->getAnimation();
        const int movements = animation->getMovementCount();
        for (int movement = 0; movement < movements && movement < 4; ++movement) {
            animation->playByIndex(movement);
            for (int frame = 0; frame < 6; ++frame) {
                armature->update(1.0f / 60);
                armature->update(1.0f / 60);
                fuzz::runFrames(1);
            }
        }
    }
    manager->removeArmatureFile("skeleton.xml");
    fuzz::runFrames(1);
    // The armatures go with the pool, then the records and batches; the next input starts afresh.
    engine::PoolManager::instance().currentPool().clear();
    Armature::shutdown();
    fuzz::runFrames(1);
    return 0;
}
