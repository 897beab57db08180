/*
 * Moves one bone along its track in two phases. play prepares a blend from the pose shown now;
 * updateHandler, called by the base clock, ends that phase and then has updateFrameData find the
 * key-frame interval for the played time. setBetween stores an interval as a start pose and a
 * difference, and tweenNodeTo adds a share of the difference to the start. Display switches and
 * child movements come last, after the pose is written. frameIndex, m_totalDuration and
 * m_betweenDuration carry the search position from one update to the next, so they belong together
 * when a track restarts.
 */
#include "armature/animation/Tween.h"

#include "armature/animation/Animation.h"
#include "armature/datas/BoneData.h"
#include "armature/datas/FrameData.h"
#include "armature/datas/MovementBoneData.h"
#include "armature/datas/MovementData.h"
#include "armature/nodes/Armature.h"
#include "armature/utils/FrameMath.h"
#include "armature/utils/Prefetch.h"
#include "engine/base/Array.h"

#include <algorithm>
#include <cmath>

namespace Kelvra::KvArmature {

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr float kHeld = MovementData::kNoTweenEasing;
} // namespace

Tween* Tween::create(Bone* bone) {
    auto* tween = new Tween();
    if (!tween->init(bone)) {
        delete tween;
        return nullptr;
    }
    tween->autorelease();
    return tween;
}

Tween::~Tween() {
    engine::safeRelease(m_tweenNode);
    engine::safeRelease(m_from);
    engine::safeRelease(m_between);
    engine::safeRelease(m_movementBoneData);
}

bool Tween::init(Bone* bone) {
    for (FrameData** pose : {&m_tweenNode, &m_from, &m_between}) {
        if (*pose) continue;
        *pose = FrameData::create();
        (*pose)->retain();
    }
    if (bone && bone->getBoneData()) m_tweenNode->z = bone->getBoneData()->z;
    m_bone = bone;
    return true;
}

void Tween::prefetchParts() const {
    prefetchLines<sizeof(Node)>(m_from);
    prefetchLines<sizeof(Node)>(m_between);
    prefetchLines<sizeof(MovementBoneData)>(m_movementBoneData);
}

int Tween::keyFrameCount() const {
    if (!m_movementBoneData || !m_movementBoneData->getFrames()) return 0;
    const int listed = static_cast<int>(m_movementBoneData->getFrames()->count());
    // A length of 5 over a list of 3 gives 3, and a negative length gives 0, so an index below the
    // result lies inside the list.
    return std::max(0, std::min(m_movementBoneData->getLength(), listed));
}

FrameData* Tween::keyFrame(int index) const { return m_movementBoneData ? m_movementBoneData->getFrame(index) : nullptr; }

void Tween::play(MovementBoneData* track, int durationTo, int durationTweenFrames, int loopValue, int easing) {
    m_currentKeyFrame = nullptr;
    m_nextKeyFrame = nullptr;
    m_isTweenKeyFrame = false;
    ProcessBase::play(nullptr, durationTo, durationTweenFrames, loopValue, easing);
    engine::assignRetained(m_movementBoneData, track);
    // No played time of 0 or more lies in the interval from -10000 up to 0, so the first
    // updateFrameData has to search instead of reusing an interval of the previous track.
    m_betweenDuration = 10000;
    m_totalDuration = 0;
    frameIndex = 0;

    const int count = keyFrameCount();
    if (count == 0) {
        // Nothing to play: the bone keeps its pose.
        isComplete = true;
        return;
    }
    if (count == 1) {
        loop = kLoopSingleFrame;
        m_nextKeyFrame = keyFrame(0);
        setBetween(m_tweenNode, m_nextKeyFrame);
        m_isTweenKeyFrame = true;
        // Any value but kHeld will do: with kHeld left from an earlier track, the finishing step
        // would write t 0, the old pose, instead of t 1, the key frame.
        m_frameTweenEasing = 1.0f;
        return;
    }
    if (loopValue != 0) {
        loop = kLoopToLooping;
        duration = track->getDuration();
    } else {
        loop = kLoopToOnce;
        // Progress 1 of a track of duration 11 then falls on frame 10, the last one counted from
        // 0.
        duration = track->getDuration() - 1;
    }
    durationTween = truncToInt(static_cast<float>(durationTweenFrames) * track->getScale());
    if (loopValue != 0 && track->getDelay() != 0) {
        // The transition runs from the pose shown now to the pose at the delayed start.
        const float t = updateFrameData(1 - track->getDelay(), false);
        // m_between serves as scratch space: it takes the pose at the delayed start and then
        // becomes the difference from the current pose to that one.
        tweenNodeTo(t, m_between);
        setBetween(m_tweenNode, m_between);
        return;
    }
    m_nextKeyFrame = keyFrame(0);
    setBetween(m_tweenNode, m_nextKeyFrame);
    m_isTweenKeyFrame = true;
}

void Tween::updateHandler() {
    if (currentPrecent >= 1) {
        switch (loop) {
        case kLoopSingleFrame:
            m_currentKeyFrame = m_nextKeyFrame;
            [[fallthrough]];
        case kLoopOnce:
            currentPrecent = 1;
            isComplete = true;
            break;
        case kLoopToOnce:
            // The overshoot carries over: progress 1.2 of a 5-frame transition, with a main part
            // of 10 frames, starts that part at 0.2 * 5 / 10 = 0.1.
            loop = kLoopOnce;
            currentPrecent = durationTween > 0
                                 ? (currentPrecent - 1) * static_cast<float>(totalFrames) / static_cast<float>(durationTween)
                                 : 1;
            if (currentPrecent >= 1) {
                currentPrecent = 1;
                isComplete = true;
            } else {
                totalFrames = durationTween;
                m_totalDuration = 0;
            }
            break;
        case kLoopToLooping: {
            loop = kLoopFirstCycle;
            totalFrames = durationTween < 1 ? 1 : durationTween;
            const float delay = m_movementBoneData ? m_movementBoneData->getDelay() : 0;
            if (delay == 0) {
                currentPrecent = 0;
                currentFrame = 0;
            } else {
                // A delay of 0.25 over 40 frames starts the cycle at frame 30, progress 0.75; time
                // past the transition's end is dropped.
                currentFrame = (1 - delay) * static_cast<float>(totalFrames);
                currentPrecent = currentFrame / static_cast<float>(totalFrames);
            }
            // An empty interval at 0 contains no played time, which makes updateFrameData search
            // again from key frame 0, even if play has already moved frameIndex for a delayed
            // start.
            m_totalDuration = m_betweenDuration = frameIndex = 0;
            break;
        }
        default:
            // A progress of 2.25 in cycle 0 gives loop 2 and leaves 0.25; the unsigned sum wraps
            // where a signed one would overflow.
            loop = static_cast<int>(static_cast<unsigned>(loop) + static_cast<unsigned>(truncToInt(currentPrecent)));
            wrapDown(currentPrecent, 1);
            wrapDown(currentFrame, static_cast<float>(totalFrames));
            m_totalDuration = m_betweenDuration = frameIndex = 0;
            break;
        }
    }
    // Sine easing of a transition that is still running.
    if (currentPrecent < 1 && loop <= kLoopToLooping)
        currentPrecent = static_cast<float>(std::sin(static_cast<double>(currentPrecent) * kHalfPi));
    // From here on currentPrecent is progress between two key frames, not of the whole phase, so
    // the end of a phase has to be judged before this.
    if (loop >= kLoopOnce) currentPrecent = updateFrameData(currentPrecent, true);

    if (m_frameTweenEasing != kHeld) {
        tweenNodeTo(currentPrecent, nullptr);
    } else if (m_currentKeyFrame) {
        tweenNodeTo(0, nullptr); // a held key frame takes effect once, when it is reached
    }

    if (!m_currentKeyFrame) return;
    FrameData* reached = m_currentKeyFrame;
    // Cleared so that later updates inside the same interval do not switch the display again.
    m_currentKeyFrame = nullptr;
    int index = reached->displayIndex;
    // A key frame followed by a hidden one hides the bone at once.
    if (index != -1 && m_nextKeyFrame && m_nextKeyFrame->displayIndex == -1) index = -1;
    if (!m_bone) return;
    // The bone may start a child movement that ends up here again: the key frame is taken first.
    const std::string movement = reached->movement;
    m_bone->changeDisplayByIndex(index, reached->z);
    Armature* child = m_bone->getChildArmature();
    if (child && !movement.empty() && child->getAnimation())
        child->getAnimation()->play(movement.c_str(), Animation::kOpenDuration, Animation::kOpenDuration,
                                    Animation::kOpenLoop, Animation::kOpenEasing);
}

float Tween::updateFrameData(float percent, bool activate) {
    const float played = static_cast<float>(duration) * percent;
    const int count = keyFrameCount();
    if (count == 0) return percent;
    const bool inInterval = static_cast<float>(m_totalDuration - m_betweenDuration) <= played &&
                            played < static_cast<float>(m_totalDuration);
    if (!inInterval) {
        // The search goes on from where the last one stopped. Key frames that add no time would
        // keep it going for ever, and a start far ahead for very long: it gives up there.
        const long limit = static_cast<long>(count) * 1024;
        int index = 0;
        long steps = 0;
        do {
            if (frameIndex < 0 || frameIndex >= count) frameIndex = 0;
            index = frameIndex;
            const FrameData* frame = keyFrame(index);
            // With key frames of 5 and 3 frames and played at 6, the sum goes to 5, then to 8, and
            // the search stops at index 1.
            m_betweenDuration = frame->duration;
            m_totalDuration = static_cast<int>(static_cast<unsigned>(m_totalDuration) + static_cast<unsigned>(frame->duration));
            frameIndex = index + 1 >= count ? 0 : index + 1;
        } while (played >= static_cast<float>(m_totalDuration) && ++steps < limit);

        // The last key frame of a track that plays once is both ends.
        const bool listEnd = loop == kLoopOnce && frameIndex == 0;
        FrameData* start = keyFrame(index);
        // After the last key frame of a looping track the index has wrapped to 0, so the pose
        // blends back towards the first key frame.
        FrameData* end = listEnd ? start : keyFrame(frameIndex);
        m_frameTweenEasing = start->tweenEasing;
        if (activate) {
            m_currentKeyFrame = m_nextKeyFrame;
            if (!listEnd) {
                m_nextKeyFrame = end;
                m_isTweenKeyFrame = true;
            }
        }
        setBetween(start, end);
    }
    // An interval without length has no inside: its start is shown.
    if (m_betweenDuration == 0) return 0;
    // With the interval's end at 8, a length of 3 and played at 6, this is 1 - 2 / 3, about 0.33.
    return 1 - (static_cast<float>(m_totalDuration) - played) / static_cast<float>(m_betweenDuration);
}

void Tween::setBetween(FrameData* fromFrame, FrameData* toFrame) {
    if (!fromFrame || !toFrame) return;
    if (fromFrame->displayIndex == -1) {
        if (toFrame->displayIndex == -1) return;
        m_between->subtract(toFrame, toFrame);
    } else if (toFrame->displayIndex == -1) {
        m_between->subtract(fromFrame, fromFrame);
    } else {
        m_from->copy(fromFrame);
        // m_between keeps its old difference, which has no effect in updateHandler because a held
        // key frame is shown there with t 0.
        if (fromFrame->tweenEasing == kHeld) return;
        m_between->subtract(fromFrame, toFrame);
    }
}

FrameData* Tween::tweenNodeTo(float t, FrameData* node) {
    // The target may be m_between itself, as in play: each line reads a field before overwriting
    // the same one, so no input is lost.
    FrameData* target = node ? node : m_tweenNode;
    const Node* from = m_from;
    const Node* between = m_between;
    target->x = from->x + t * between->x;
    target->y = from->y + t * between->y;
    target->scaleX = from->scaleX + t * between->scaleX;
    target->scaleY = from->scaleY + t * between->scaleY;
    target->skewX = from->skewX + t * between->skewX;
    target->skewY = from->skewY + t * between->skewY;
    target->alpha = truncToInt(static_cast<float>(from->alpha) + t * static_cast<float>(between->alpha));
    target->red = truncToInt(static_cast<float>(from->red) + t * static_cast<float>(between->red));
    target->green = truncToInt(static_cast<float>(from->green) + t * static_cast<float>(between->green));
    target->blue = truncToInt(static_cast<float>(from->blue) + t * static_cast<float>(between->blue));
    return target;
}

float Tween::getEaseValue(float p, float e) {
    // Above 1, the excess over 1 weighs a cosine ease-in-out against the straight line: e 2 and p
    // 0.25 give about 0.146.
    if (e > 1) {
        const float bracket = static_cast<float>((1 - std::cos(static_cast<double>(p) * kPi)) * 0.5 - static_cast<double>(p));
        return p + (e - 1) * bracket;
    }
    // Up to 1, e weighs a sine ease-out: at p 0.5, e 1 gives about 0.707 and e 0.5 about 0.604.
    if (e > 0) {
        const float bracket = static_cast<float>(std::sin(static_cast<double>(p) * kHalfPi) - static_cast<double>(p));
        return p + e * bracket;
    }
    // At 0 or below, -e weighs an ease-in: e 0 returns p itself, and e -1 at p 0.5 gives about
    // 0.293.
    const float bracket = static_cast<float>((1 - std::cos(static_cast<double>(p) * kHalfPi)) - static_cast<double>(p));
    return p + (-e) * bracket;
}

} // namespace Kelvra::KvArmature
