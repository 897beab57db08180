#pragma once

#include "armature/datas/AnimationData.h"
#include "armature/datas/ArmatureData.h"
#include "armature/datas/BoneData.h"
#include "armature/datas/DisplayData.h"
#include "armature/datas/FrameData.h"
#include "armature/datas/MovementBoneData.h"
#include "armature/datas/MovementData.h"
#include "armature/manager/ArmatureDataManager.h"
#include "armature/nodes/Armature.h"
#include "armature/nodes/ArmatureAnimationCallback.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <initializer_list>
#include <string>
#include <vector>

// Armature data built in code and registered with the shared data manager, for playback tests
// that need no atlas: the bones have displays without sprites.
namespace armature_test {

using namespace Kelvra::KvArmature;

struct BoneShape {
    const char* name;
    const char* parent = "";
    int displays = 1;         // sprite displays (their frames do not exist: no sprite)
    const char* childArmature = nullptr; // a child-armature display first, when given
    int childArmatures = 1;   // how many such displays
};

// Registers an armature (and its empty animation) under `name`.
inline ArmatureData* defineArmature(const std::string& name, std::initializer_list<BoneShape> bones) {
    ArmatureDataManager* manager = ArmatureDataManager::sharedArmatureDataManager();
    ArmatureData* armature = ArmatureData::create();
    armature->setName(name);
    for (const BoneShape& shape : bones) {
        BoneData* bone = BoneData::create();
        bone->name = shape.name;
        bone->parentName = shape.parent;
        for (int i = 0; shape.childArmature && i < shape.childArmatures; ++i) {
            DisplayData* display = DisplayData::create();
            display->name = shape.childArmature;
            display->isArmature = 1;
            bone->displayDataList->addObject(display);
        }
        for (int i = 0; i < shape.displays; ++i) {
            DisplayData* display = DisplayData::create();
            display->name = shape.name + std::string("_missing");
            bone->displayDataList->addObject(display);
        }
        armature->getBoneDatas()->setObject(bone, bone->name);
    }
    manager->getArmarureDatas()->setObject(armature, name);
    AnimationData* animation = AnimationData::create();
    animation->setName(name);
    manager->getAnimationDatas()->setObject(animation, name);
    return armature;
}

struct FrameShape {
    int duration = 1;
    float x = 0;
    float easing = 0;
    int displayIndex = 0;
    const char* movement = "";
};

inline MovementBoneData* makeTrack(std::initializer_list<FrameShape> frames, float scale = 1, float delay = 0) {
    MovementBoneData* track = MovementBoneData::create();
    track->setScale(scale);
    track->setDelay(delay);
    for (const FrameShape& shape : frames) {
        FrameData* frame = FrameData::create();
        frame->duration = shape.duration;
        frame->x = shape.x;
        frame->tweenEasing = shape.easing;
        frame->displayIndex = shape.displayIndex;
        frame->movement = shape.movement;
        track->addFrame(frame);
    }
    return track;
}

// Adds a movement to the animation of `armature`; each bone named gets the track given.
inline MovementData* addMovement(const std::string& armature, const std::string& name, int duration, int durationTo,
                                 int durationTween, bool loop, float easing = 0,
                                 std::vector<std::pair<std::string, MovementBoneData*>> tracks = {}) {
    MovementData* movement = MovementData::create();
    movement->setDuration(duration);
    movement->setDurationTo(durationTo);
    movement->setDurationTween(durationTween);
    movement->setLoop(loop);
    movement->setTweenEasing(easing);
    for (auto& track : tracks) movement->addMovementBoneData(track.second, track.first);
    ArmatureDataManager::sharedArmatureDataManager()->getAnimationData(armature)->addMovment(name, movement);
    return movement;
}

// Records the events an armature raises, without a script engine.
class RecordingReceiver : public ArmatureAnimationCallback {
public:
    void onMovementEvent(Armature* armature, const char* type, const char* id) override {
        events.push_back(std::string(type) + ":" + id);
        armatures.push_back(armature);
    }
    std::vector<std::string> events;
    std::vector<Armature*> armatures;
};

// Frames of the director's interval as seconds.
inline float frames(float count) { return count / 60.0f; }

} // namespace armature_test
