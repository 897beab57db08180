#pragma once

#include "engine/base/Ref.h"

namespace Kelvra::KvArmature {

// Loop states of a process (the values of `loop`).
enum LoopState : int {
    // A one-frame movement or a one-key-frame track: the first phase end completes it.
    kLoopSingleFrame = -4,
    // Transition into a movement that plays once.
    kLoopToOnce = -3,
    // Transition into a looping movement.
    kLoopToLooping = -2,
    // Main part of a movement that plays once; its end completes it.
    kLoopOnce = -1,
    // 0 and above: main part of a looping movement, counting finished cycles.
    kLoopFirstCycle = 0,
};

// The frame clock of movements and bone tweens: elapsed seconds become frames (one frame is the
// director's animation interval when the process was made), the current phase's progress is kept
// as a fraction, and each step ends in updateHandler, which the subclass overrides.
class ProcessBase : public engine::Ref {
public:
    // A process that is complete and paused; nothing advances before play.
    ProcessBase();

    // Advances the clock by `dt` seconds and runs updateHandler; nothing while paused or complete.
    void update(float dt) override;
    // Starts a process whose transition lasts `durationTo` frames. The clock starts at the
    // transition's end, so the first update ends the transition. `data`, `durationTween` and
    // `loop` are the subclass's.
    virtual void play(void* data, int durationTo, int durationTween, int loop, int tweenEasing);
    virtual void pause();
    virtual void resume();
    // Ends the process without an event: complete, clock at 0.
    virtual void stop();
    // Runs after each clock step; does nothing here.
    virtual void updateHandler() {}

    // True while the clock does not advance.
    virtual const bool& getIsPause() const { return isPause; }
    virtual void setIsPause(const bool& pause) { isPause = pause; }
    // True once the process has ended.
    virtual const bool& getIsComplete() const { return isComplete; }
    virtual void setIsComplete(const bool& complete) { isComplete = complete; }
    // Progress of the current phase: currentFrame / totalFrames, 1 or more at its end.
    virtual const float& getCurrentPrecent() const { return currentPrecent; }
    virtual void setCurrentPrecent(const float& percent) { currentPrecent = percent; }
    // Length of the main part, in frames.
    virtual const int& getDuration() const { return duration; }
    virtual void setDuration(const int& frames) { duration = frames; }
    // The loop state (LoopState; 0 and above counts finished cycles).
    virtual const int& getLoop() const { return loop; }
    virtual void setLoop(const int& state) { loop = state; }
    // The easing handed to play; kept, not used for timing.
    virtual const int& getTweenEasing() const { return tweenEasing; }
    virtual void setTweenEasing(const int& easing) { tweenEasing = easing; }
    // Seconds per frame.
    virtual const float& getAnimationInternal() const { return animationInternal; }
    virtual void setAnimationInternal(const float& seconds) { animationInternal = seconds; }
    // Speed factor: frames advance by elapsed frames times this.
    virtual const float& getAnimationScale() const { return animationScale; }
    virtual void setAnimationScale(const float& scale) { animationScale = scale; }

    // Position in the current phase, in frames.
    float getCurrentFrame() const { return currentFrame; }
    // Length of the current phase, in frames.
    int getTotalFrames() const { return totalFrames; }
    // Length of the main part's clock, in frames.
    int getDurationTween() const { return durationTween; }

protected:
    bool isPause = true;
    bool isComplete = true;
    float currentPrecent = 0;
    int duration = 1;
    int loop = kLoopToLooping;
    int tweenEasing = 0;
    float animationInternal;
    float animationScale = 1;
    int durationTween = 1;
    float currentFrame = 0;
    int totalFrames = 0;
    int frameIndex = 0;
};

} // namespace Kelvra::KvArmature
