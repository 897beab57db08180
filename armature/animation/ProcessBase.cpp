/*
 * Turns elapsed seconds into frames of the current phase; play arms the clock, and each update
 * ends in the subclass's updateHandler, which may start another phase.
 */
#include "armature/animation/ProcessBase.h"

#include "armature/utils/FrameMath.h"
#include "engine/director/Director.h"

namespace Kelvra::KvArmature {

ProcessBase::ProcessBase()
    : animationInternal(static_cast<float>(engine::Director::getInstance()->getAnimationInterval())) {}

void ProcessBase::play(void*, int durationTo, int, int, int easing) {
    isComplete = false;
    isPause = false;
    totalFrames = durationTo;
    tweenEasing = easing;
    // With durationTo 5 the clock starts at 5 of 5, so one frame later the progress is 6 / 5 =
    // 1.2.
    currentFrame = static_cast<float>(durationTo);
}

void ProcessBase::pause() { isPause = true; }

void ProcessBase::resume() { isPause = false; }

void ProcessBase::stop() {
    isComplete = true;
    currentFrame = 0;
}

void ProcessBase::update(float dt) {
    if (isComplete || isPause) return;
    // The length is a divisor below, so a transition of 0 frames gets length 1.
    if (totalFrames < 1) {
        totalFrames = 1;
        currentFrame = 1;
    }
    currentFrame += (dt / animationInternal) * animationScale;
    // Before the wrap: a long frame gives 2 or more.
    currentPrecent = currentFrame / static_cast<float>(totalFrames);
    wrapDown(currentFrame, static_cast<float>(totalFrames));
    updateHandler();
}

} // namespace Kelvra::KvArmature
