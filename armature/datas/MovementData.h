#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

namespace Kelvra::KvArmature {

class MovementBoneData;
class MovementFrameData;

// One movement (clip): a key-frame track per bone, its lengths and whether it loops. The reader
// sets each value from its data-file attribute; a movement whose file leaves one out keeps the
// default given here.
class MovementData : public engine::Ref {
public:
    // The easing value that means "no tweening": key frames are held.
    static constexpr float kNoTweenEasing = 10000.0f;

    // construct, init, autorelease
    static MovementData* create();
    ~MovementData() override;
    // Creates the track dictionary and the frame list; true.
    virtual bool init();

    // Length of the movement, in frames (1 when the file gives none: a one-frame movement).
    virtual int getDuration() const { return m_duration; }
    virtual void setDuration(const int& frames) { m_duration = frames; }
    // Length of the transition into the movement, in frames (0 when the file gives none).
    virtual int getDurationTo() const { return m_durationTo; }
    virtual void setDurationTo(const int& frames) { m_durationTo = frames; }
    // Length of the tweened main part, in frames (0 when the file gives none).
    virtual int getDurationTween() const { return m_durationTween; }
    virtual void setDurationTween(const int& frames) { m_durationTween = frames; }
    // Whether the movement loops (false when the file gives none).
    virtual bool getLoop() const { return m_loop; }
    virtual void setLoop(const bool& loop) { m_loop = loop; }
    // The movement's easing; 10000 means no tweening (the value when the file gives none).
    virtual float getTweenEasing() const { return m_tweenEasing; }
    virtual void setTweenEasing(const float& easing) { m_tweenEasing = easing; }

    // Stores a bone's track under the bone's name, replacing one of that name.
    void addMovementBoneData(MovementBoneData* track, const std::string& boneName);
    // The track of that bone, or null.
    MovementBoneData* getMovementBoneData(const std::string& boneName) const;
    // Appends a movement-level frame.
    void addMovFrameData(MovementFrameData* frame);
    // The movement-level frame at `index`, or null when there is none.
    MovementFrameData* getMoveFrameData(int index) const;
    // Bone name to MovementBoneData. Owned.
    engine::Dictionary* getMovBoneDataDic() const { return m_movBoneDataDic; }
    // MovementFrameData in order. Owned.
    engine::Array* getMovFrameDataArr() const { return m_movFrameDataArr; }

private:
    engine::Dictionary* m_movBoneDataDic = nullptr;
    engine::Array* m_movFrameDataArr = nullptr;
    int m_duration = 1;
    int m_durationTo = 0;
    int m_durationTween = 0;
    bool m_loop = false;
    float m_tweenEasing = kNoTweenEasing;
};

} // namespace Kelvra::KvArmature
