// The armature data files: a data file read through the crypt read (packed or plain) into the
// armature, animation and texture records; then an armature of each name it defines is created and
// plays each of its movements for some frames.
//
// Input: the data file ("skeleton.xml").
#include "FuzzSupport.h"

#include "armature/animation/Animation.h"
#include "armature/datas/ArmatureFileInfo.h"
#include "armature/manager/ArmatureDataManager.h"
#include "armature/nodes/Armature.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"

#include <string>
#include <vector>

using namespace Kelvra::KvArmature;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setPackageRoot(fuzz::scratchFolder());
    files->setSearchPaths({""});
    engine::Director* director = engine::Director::getInstance();
    director->setVirtualClock(true);
    director->setAnimationInterval(1.0 / 60);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return -1;
    fuzz::writeFile(fuzz::scratchFolder() + "skeleton.xml", std::string_view(reinterpret_cast<const char*>(data), size));

    ArmatureDataManager* manager = ArmatureDataManager::sharedArmatureDataManager();
    ArmatureFileInfo* info = ArmatureFileInfo::create();
    info->xmlPath = "skeleton.xml";
    manager->addDataFromXML(info);

    // Every name the file registered is found in the registries.
    for (const std::string& name : info->armatureNames) FUZZ_CHECK(manager->getArmatureData(name) != nullptr);
    for (const std::string& name : info->animationNames) FUZZ_CHECK(manager->getAnimationData(name) != nullptr);

    std::size_t made = 0;
    for (const std::string& name : info->armatureNames) {
        if (++made > 4) break;
        Armature* armature = Armature::create(name.c_str());
        if (!armature) continue;
        Animation* animation = armature->getAnimation();
        const int movements = animation->getMovementCount();
        for (int movement = 0; movement < movements && movement < 4; ++movement) {
            animation->playByIndex(movement);
            for (int frame = 0; frame < 12; ++frame) armature->update(1.0f / 60);
        }
    }
    // The armatures go with the pool, then the records; the next input starts from nothing.
    engine::PoolManager::instance().currentPool().clear();
    Armature::shutdown();
    engine::PoolManager::instance().currentPool().clear();
    return 0;
}
