#pragma once

#include "armature/animation/ProcessBase.h"

#include <string>
#include <vector>

namespace Kelvra::KvArmature {

class AnimationData;
class Armature;
class MovementData;
class MovementFrameData;

// The movement player of one armature: plays a movement of the armature's animation data by
// name or index, starts every bone's tween on its track, runs the movement's loop states and
// hands the events "start", "complete" and "loopComplete" to the armature.
class Animation : public ProcessBase {
public:
    // Values that leave a play argument open: the movement data's own value is taken.
    static constexpr int kOpenDuration = -1;
    static constexpr int kOpenLoop = -1;
    static constexpr int kOpenEasing = 10000;

    // construct, init, autorelease
    static Animation* create(Armature* armature);
    ~Animation() override;
    // Binds the player to its armature (not retained); true.
    virtual bool init(Armature* armature);

    // Stops, then plays the movements of `data` (retained, so that it outlives its registry
    // entry while the armature plays it; may be null).
    void setData(AnimationData* data);
    // Plays the movement `name`. -1 for durationTo, durationTween or loop and 10000 for the easing
    // take the movement's own values; a loop of 0 plays once, any other value loops. A name the
    // data does not hold, or no data, plays nothing (with a log line).
    void play(const char* name, int durationTo = kOpenDuration, int durationTween = kOpenDuration,
              int loop = kOpenLoop, int tweenEasing = kOpenEasing);
    // Plays the movement at `index` of the name list; false (nothing played) when the index is out
    // of range.
    bool playByIndex(int index, int durationTo = kOpenDuration, int durationTween = kOpenDuration,
                     int loop = kOpenLoop, int tweenEasing = kOpenEasing);
    // Number of movement names.
    int getMovementCount() const { return static_cast<int>(m_movNames.size()); }
    // The movement names, in the data's order.
    std::vector<std::string> getMovmentNames() const { return m_movNames; }
    // Plays at 1/scale speed: the animation and every bone tween; the speed already set changes
    // nothing.
    void setAnimationScale(float scale);

    // These act on the animation, then on every bone's tween.
    void pause() override;
    void resume() override;
    void stop() override;
    void updateHandler() override;

    // Steps through the movement-level frames at `percent` of the movement, raising their events.
    void updateFrameData(float percent);

    // The armature's animation data; may be null.
    AnimationData* getAnimationData() const { return m_animationData; }
    // The movement being played; null before a play.
    MovementData* getMovementData() const { return m_movementData; }
    // The name of the movement being played: the id of every event.
    const std::string& getMovementName() const { return m_movementName; }
    // The armature this player belongs to; may be null.
    Armature* getArmature() const { return m_armature; }

private:
    // Runs `fn` on every bone's tween, in the bone dictionary's order.
    template <class Fn>
    void forEachTween(Fn fn);
    void raise(const char* type);

    AnimationData* m_animationData = nullptr; // retained
    MovementData* m_movementData = nullptr;   // retained
    MovementFrameData* m_movementFrameData = nullptr;
    std::string m_movementName;
    Armature* m_armature = nullptr;
    std::vector<std::string> m_movNames;
};

} // namespace Kelvra::KvArmature
