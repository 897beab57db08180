#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Array;
}

namespace Kelvra::KvArmature {

class FrameData;

// One bone's track in a movement: its key frames in order, their summed length and how the track
// is shifted and stretched against the movement.
class MovementBoneData : public engine::Ref {
public:
    // construct, init, autorelease
    static MovementBoneData* create();
    ~MovementBoneData() override;
    // Creates the frame list; true.
    virtual bool init();

    // Fraction of a cycle by which a looping track starts late (the data file's value minus 1).
    virtual float getDelay() const { return m_delay; }
    virtual void setDelay(float delay) { m_delay = delay; }
    // Factor on the main part's length for this track.
    virtual float getScale() const { return m_scale; }
    virtual void setScale(float scale) { m_scale = scale; }
    // Sum of the key frames' durations, in frames.
    virtual int getDuration() const { return m_duration; }
    virtual void setDuration(int frames) { m_duration = frames; }
    // Number of key frames.
    virtual int getLength() const { return m_length; }
    virtual void setLength(int count) { m_length = count; }

    // Appends a key frame; its duration adds to the track's and the length grows by 1.
    void addFrame(FrameData* frame);
    // The key frame at `index`, or null when there is none.
    FrameData* getFrame(int index) const;
    // The key frames in order. Owned.
    const engine::Array* getFrames() const { return m_frameList; }

private:
    float m_delay = 0;
    float m_scale = 1;
    int m_duration = 0;
    int m_length = 0;
    engine::Array* m_frameList = nullptr;
};

} // namespace Kelvra::KvArmature
