#pragma once

#include "armature/animation/ProcessBase.h"

namespace Kelvra::KvArmature {

class Bone;
class FrameData;
class MovementBoneData;

// The interpolator of one bone: on the frame clock it finds the key-frame interval that the
// played time falls in, interpolates the pose between its two key frames (or holds a key frame
// that asks for no tweening) into the pose record the bone reads, and, when a new key frame is
// reached, switches the bone's display and starts a movement on the bone's child armature.
class Tween : public ProcessBase {
public:
    // construct, init, autorelease
    static Tween* create(Bone* bone);
    ~Tween() override;
    // Creates the three pose records and binds the tween to `bone` (not retained); true.
    virtual bool init(Bone* bone);

    // Starts the track; `loop` 0 plays it once, any other value loops.
    void play(MovementBoneData* track, int durationTo, int durationTween, int loop, int tweenEasing);
    using ProcessBase::play;
    void updateHandler() override;

    // Prepares the interpolation from `fromFrame` to `toFrame` (a hidden end holds the start).
    void setBetween(FrameData* fromFrame, FrameData* toFrame);
    // Writes from + t·between into `node` (the pose record when null); returns it.
    FrameData* tweenNodeTo(float t, FrameData* node);
    // Locates the interval at `percent` of the track and returns the progress inside it;
    // `activate` makes a key frame reached take effect.
    float updateFrameData(float percent, bool activate);
    // An easing curve of progress `p` by the easing value `e`.
    static float getEaseValue(float p, float e);

    // The pose the bone shows.
    FrameData* getTweenNode() const { return m_tweenNode; }
    // The bone that owns the tween; may be null.
    Bone* getBone() const { return m_bone; }
    // The track being played; null before play.
    MovementBoneData* getMovementBoneData() const { return m_movementBoneData; }

    // Asks the memory system for the records an update reads (a hint only).
    void prefetchParts() const;

private:
    // Key frame `index` of the track, or null.
    FrameData* keyFrame(int index) const;
    // The number of key frames that can be read (the track's length, within its list).
    int keyFrameCount() const;

    FrameData* m_tweenNode = nullptr; // retained
    FrameData* m_from = nullptr;      // retained
    FrameData* m_between = nullptr;   // retained
    MovementBoneData* m_movementBoneData = nullptr; // retained: its key frames must outlive a removed data file
    Bone* m_bone = nullptr;
    float m_frameTweenEasing = 10000;
    FrameData* m_currentKeyFrame = nullptr;
    FrameData* m_nextKeyFrame = nullptr;
    bool m_isTweenKeyFrame = false;
    int m_betweenDuration = 0;
    int m_totalDuration = 0;
};

} // namespace Kelvra::KvArmature
