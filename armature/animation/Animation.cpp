/*
 * Plays the named movements of an armature and keeps its bones' tweens in step. play() looks the
 * movement up in the data given to setData(), settles the timing and starts or stops the tween of
 * each bone. updateHandler() then moves the loop state on whenever a part has run to its end,
 * while updateFrameData() finds the movement frame for the current time and raises its events,
 * which may start another movement through play(). Listeners can call back into this object, so
 * state is settled before an event goes out and names are copied first.
 */
#include "armature/animation/Animation.h"

#include "armature/animation/Tween.h"
#include "armature/datas/AnimationData.h"
#include "armature/datas/ArmatureData.h"
#include "armature/datas/BoneData.h"
#include "armature/datas/DisplayData.h"
#include "armature/datas/MovementData.h"
#include "armature/datas/MovementFrameData.h"
#include "armature/manager/ArmatureDataManager.h"
#include "armature/nodes/Armature.h"
#include "armature/utils/FrameMath.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <vector>

namespace Kelvra::KvArmature {

namespace {

// The armature's bones in the bone dictionary's order, each retained until the snapshot goes:
// what a movement does to a bone (detaching a child armature) may change the dictionary.
class BoneSnapshot {
public:
    // A null armature or a missing dictionary gives an empty snapshot, so callers loop over
    // nothing and need no check of their own.
    explicit BoneSnapshot(const Armature* armature) {
        engine::Dictionary* bones = armature ? armature->getBoneDic() : nullptr;
        if (!bones) return;
        for (const std::string& key : bones->allKeys()) {
            if (auto* bone = dynamic_cast<Bone*>(bones->objectForKey(key))) {
                bone->retain();
                m_bones.push_back(bone);
            }
        }
    }
    ~BoneSnapshot() {
        for (Bone* bone : m_bones) bone->release();
    }
    // A copy would release the same bones a second time.
    BoneSnapshot(const BoneSnapshot&) = delete;
    BoneSnapshot& operator=(const BoneSnapshot&) = delete;
    const std::vector<Bone*>& bones() const { return m_bones; }

private:
    std::vector<Bone*> m_bones;
};

// The total bone count of the child-armature displays of a bone.
int childArmatureBoneCount(const Bone* bone) {
    const BoneData* data = bone->getBoneData();
    if (!data || !data->displayDataList) return 0;
    int count = 0;
    ArmatureDataManager* manager = ArmatureDataManager::sharedArmatureDataManager();
    // Displays that are child armatures of 3 and 2 bones plus one plain display give 5; a child
    // whose data is not found adds nothing.
    for (engine::Ref* entry : *data->displayDataList) {
        auto* display = dynamic_cast<DisplayData*>(entry);
        if (!display) break;
        if (display->isArmature != 1) continue;
        const ArmatureData* child = manager->getArmatureData(display->name);
        if (child && child->getBoneDatas()) count += static_cast<int>(child->getBoneDatas()->count());
    }
    return count;
}

} // namespace

// The result is autoreleased: a caller that keeps it must retain it.
Animation* Animation::create(Armature* armature) {
    auto* animation = new Animation();
    if (!animation->init(armature)) {
        delete animation;
        return nullptr;
    }
    animation->autorelease();
    return animation;
}

Animation::~Animation() {
    // Takes this object out of the armature's list, which would otherwise keep a pointer to a
    // deleted animation.
    init(nullptr);
    engine::safeRelease(m_animationData);
    engine::safeRelease(m_movementData);
}

bool Animation::init(Armature* armature) {
    // Binding the same armature again must not list this object twice.
    if (armature == m_armature) return true;
    if (m_armature) {
        std::vector<Animation*>& bound = m_armature->m_boundAnimations;
        bound.erase(std::remove(bound.begin(), bound.end(), this), bound.end());
    }
    // The armature is not retained here; the list entry is the armature's way back to this object.
    m_armature = armature;
    if (armature) armature->m_boundAnimations.push_back(this);
    return true;
}

template <class Fn>
void Animation::forEachTween(Fn fn) {
    BoneSnapshot snapshot(m_armature);
    for (Bone* bone : snapshot.bones())
        if (Tween* tween = bone->getTween()) fn(tween);
}

void Animation::setData(AnimationData* data) {
    // Stops the tweens before the data they were started from is replaced. Null data leaves the
    // name list empty, so playByIndex() then refuses every index.
    stop();
    engine::assignRetained(m_animationData, data);
    m_movNames = data ? data->getMovNames() : std::vector<std::string>();
}

void Animation::play(const char* name, int durationTo, int durationTween, int loopValue, int easing) {
    const std::string movementName = name ? name : "";
    MovementData* movement = m_animationData ? m_animationData->getMovment(movementName) : nullptr;
    // Nothing has been changed yet, so an unknown name leaves the current movement running.
    if (!movement) {
        engine::log("Animation: %s has no movement %s; nothing plays",
                    m_animationData ? m_animationData->getName().c_str() : "an armature without animation data",
                    movementName.c_str());
        return;
    }
    engine::assignRetained(m_movementData, movement);
    m_movementName = movementName;
    // This pointer is held without a retain and belongs to the former movement's frames.
    m_movementFrameData = nullptr;

    // Open values are settled before the bone loop below, so that the tweens receive the same
    // final numbers as this object.
    if (durationTo == kOpenDuration) durationTo = movement->getDurationTo();
    if (durationTween == kOpenDuration) durationTween = movement->getDurationTween();
    if (static_cast<float>(easing) == static_cast<float>(kOpenEasing)) easing = truncToInt(movement->getTweenEasing());
    // A negative value takes the movement's own loop flag; 0 plays once, anything above loops.
    if (loopValue < 0) loopValue = movement->getLoop() ? 1 : 0;

    ProcessBase::play(nullptr, durationTo, durationTween, loopValue, easing);
    duration = movement->getDuration();
    // A single-frame movement leaves the durationTween member alone, as its case in
    // updateHandler() does not read it.
    if (duration == 1) {
        loop = kLoopSingleFrame;
    } else {
        if (loopValue != 0) {
            loop = kLoopToLooping;
        } else {
            loop = kLoopToOnce;
            // Ten frames are nine steps from first to last. At percent 1 updateFrameData() then
            // looks at time 9, inside a last frame that starts at 9 and lasts 1; time 10 would lie
            // past it.
            duration -= 1;
        }
        this->durationTween = durationTween;
    }

    // Each bone's z-order offset is the bone count of the child armatures shown by the bones
    // before it, so child armatures interleave with the bones.
    BoneSnapshot snapshot(m_armature);
    int offset = 0;
    for (Bone* bone : snapshot.bones()) {
        // If the first of three bones shows a child armature of 4 bones and the others show none,
        // the offsets are 0, 4 and 4.
        bone->setzorderOffset(offset);
        offset += childArmatureBoneCount(bone);
        MovementBoneData* track = movement->getMovementBoneData(bone->getRawName());
        if (track) {
            if (Tween* tween = bone->getTween()) tween->play(track, durationTo, durationTween, loopValue, easing);
        } else {
            // A bone without a track in this movement must not carry on with the tween of the
            // former one.
            bone->changeDisplayByIndex(-1, 0);
            if (Tween* tween = bone->getTween()) tween->stop();
        }
    }
}

bool Animation::playByIndex(int index, int durationTo, int durationTween, int loopValue, int easing) {
    // The cast turns a negative index into a huge one, so one comparison rejects both ends. True
    // only means that the index was in range: play() may still find no movement.
    if (static_cast<unsigned>(index) >= m_movNames.size()) return false;
    // A copy: the play may replace the name list (a new data set by a script inside an event).
    const std::string name = m_movNames[static_cast<unsigned>(index)];
    play(name.c_str(), durationTo, durationTween, loopValue, easing);
    return true;
}

void Animation::setAnimationScale(float scale) {
    // Stores the reciprocal: a scale of 2 is kept, and passed to the tweens, as 0.5.
    const float speed = 1 / scale;
    if (speed == animationScale) return;
    animationScale = speed;
    forEachTween([speed](Tween* tween) { tween->setAnimationScale(speed); });
}

void Animation::pause() {
    ProcessBase::pause();
    forEachTween([](Tween* tween) { tween->pause(); });
}

void Animation::resume() {
    ProcessBase::resume();
    forEachTween([](Tween* tween) { tween->resume(); });
}

void Animation::stop() {
    ProcessBase::stop();
    forEachTween([](Tween* tween) { tween->stop(); });
}

void Animation::raise(const char* type) {
    if (m_armature) m_armature->onMovementEvent(type, m_movementName.c_str());
}

// Does nothing until the current part has reached percent 1. Each case raises its event as the
// last step, so a play() started by a listener is not overwritten afterwards.
void Animation::updateHandler() {
    if (currentPrecent < 1) return;
    switch (loop) {
    case kLoopSingleFrame:
    case kLoopOnce:
        currentPrecent = 1;
        isComplete = true;
        raise("complete");
        return;
    case kLoopToOnce: {
        loop = kLoopOnce;
        // The overshoot of the lead-in counts towards the main part: percent 1.2 of 10 frames
        // leaves frame 2, which is percent 0.1 of a main part of 20. If the overshoot already
        // fills the main part, "complete" is raised without a "start".
        currentFrame = (currentPrecent - 1) * static_cast<float>(totalFrames);
        // An empty main part is over as soon as it starts.
        currentPrecent = durationTween > 0 ? currentFrame / static_cast<float>(durationTween) : 1;
        if (currentPrecent < 1) {
            totalFrames = durationTween;
            raise("start");
            return;
        }
        currentPrecent = 1;
        isComplete = true;
        raise("complete");
        return;
    }
    case kLoopToLooping:
        loop = kLoopFirstCycle;
        wrapDown(currentPrecent, 1);
        // Wraps by the lead-in's length, so it has to come before totalFrames takes the length of
        // the main part.
        wrapDown(currentFrame, static_cast<float>(totalFrames));
        totalFrames = durationTween < 1 ? 1 : durationTween;
        raise("start");
        return;
    default: {
        // Several cycles may end in one long frame: the count grows by all, one event is raised.
        const int cycles = truncToInt(currentPrecent);
        // Percent 2.3 adds 2 to the count. The sum is made unsigned because signed overflow is
        // undefined.
        loop = static_cast<int>(static_cast<unsigned>(loop) + static_cast<unsigned>(cycles));
        wrapDown(currentPrecent, 1);
        wrapDown(currentFrame, static_cast<float>(totalFrames));
        // The frame search of the new cycle begins at the first frame again.
        frameIndex = 0;
        raise("loopComplete");
        return;
    }
    }
}

void Animation::updateFrameData(float percent) {
    engine::Array* frames = m_movementData ? m_movementData->getMovFrameDataArr() : nullptr;
    const int count = frames ? static_cast<int>(frames->count()) : 0;
    if (count == 0) return;
    // A duration of 20 at percent 0.25 gives time 5. A frame covers its start but not its end:
    // start 5 with duration 3 holds from 5 to just under 8, so adjoining frames do not both match.
    const float played = static_cast<float>(duration) * percent;
    auto covers = [played](const MovementFrameData* frame) {
        return static_cast<float>(frame->start) <= played &&
               played < static_cast<float>(frame->start) + static_cast<float>(frame->duration);
    };
    // Still in the same frame: its events have been raised and must not repeat on each update.
    if (m_movementFrameData && covers(m_movementFrameData)) return;
    // One pass over the frames at most: a time that no frame covers finds none.
    for (int tried = 0; tried < count; ++tried) {
        // The index may be left over from a movement with more frames.
        if (frameIndex < 0 || frameIndex >= count) frameIndex = 0;
        auto* frame = dynamic_cast<MovementFrameData*>(frames->objectAtIndex(static_cast<std::size_t>(frameIndex)));
        // Moves on before the frame is examined, so the next search resumes behind this one; after
        // the last frame it returns to 0.
        frameIndex = frameIndex + 1 >= count ? 0 : frameIndex + 1;
        if (!frame) continue;
        m_movementFrameData = frame;
        if (!covers(frame)) continue;
        // Copies: a play started below replaces the movement and its frames.
        const std::string event = frame->event, sound = frame->sound, movement = frame->movement;
        // The armature is tested again before the sound event, since a listener may have unbound
        // it.
        if (!event.empty() && m_armature) m_armature->onMovementEvent("movementEventFrame", event.c_str());
        if (!sound.empty() && m_armature) m_armature->onMovementEvent("soundFrame", sound.c_str());
        // Comes last, after both events of the frame; the open values let the new movement use its
        // own timing, loop flag and easing.
        if (!movement.empty()) play(movement.c_str(), kOpenDuration, kOpenDuration, kOpenLoop, kOpenEasing);
        return;
    }
}

} // namespace Kelvra::KvArmature
