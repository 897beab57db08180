#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A member function of an engine object that takes the time since its last call, in seconds.
using SEL_SCHEDULE = void (Ref::*)(float);

// Calls the per-frame updates and the timed callbacks of the game. Targets are not retained: an
// object unschedules itself when it goes away (nodes do so when cleaned up or destroyed). A target
// is kept alive while its own callback runs. Schedules and unschedules made during an update take
// effect at once; new entries are first called in the next frame.
class Scheduler : public Ref {
public:
    // `repeat` value for callbacks that repeat until unscheduled.
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    // Priority of the engine's own updates (the action manager): before every other update.
    static constexpr int kPrioritySystem = std::numeric_limits<int>::min();

    Scheduler() = default;
    ~Scheduler() override;

    // Calls target->update(dt) every frame. Lower priorities run first; equal ones in the order
    // scheduled. Scheduling a target again changes its priority and keeps its pause state.
    void scheduleUpdateForTarget(Ref* target, int priority, bool paused);
    void unscheduleUpdateForTarget(Ref* target);

    // Calls (target->*selector)(elapsed) after `delay` seconds and then every `interval` seconds
    // (0: every frame), `repeat` more times after the first (kRepeatForever: until unscheduled).
    // Scheduling the same selector again replaces its timing.
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                          bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;

    // The same timing for a function, known by (target, key); `target` may be null.
    void schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, Ref* target) const;

    // Removes the update and every timed callback of `target`.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Multiplies the time that update hands on; 1 by default, 0 freezes the game.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // One frame: `dt` in seconds.
    void update(float dt) override;

private:
    struct UpdateEntry {
        Ref* target;
        int priority;
        bool paused;
        bool removed;
    };
    struct Timer {
        SEL_SCHEDULE selector;
        std::string key;
        std::function<void(float)> callback;
        double interval;
        double delay;
        unsigned repeat;
        unsigned timesExecuted;
        double elapsed;
        bool useDelay;
        bool removed;
        bool fresh; // added during this update: not called before the next one
    };
    struct TimerGroup {
        Ref* target;
        std::vector<Timer*> timers;
        bool paused;
        bool removed;
    };

    TimerGroup* group(Ref* target, bool create, bool paused);
    Timer* findTimer(TimerGroup* group, SEL_SCHEDULE selector, const std::string& key) const;
    void addTimer(Ref* target, SEL_SCHEDULE selector, const std::string& key, std::function<void(float)> callback,
                  float interval, unsigned repeat, float delay, bool paused);
    void removeTimer(Ref* target, SEL_SCHEDULE selector, const std::string& key);
    void runTimer(TimerGroup* group, Timer* timer, float dt);
    void fire(TimerGroup* group, Timer* timer, float elapsed);
    void compact();

    std::vector<UpdateEntry> m_updates;
    std::vector<TimerGroup*> m_groups;
    std::unordered_map<Ref*, TimerGroup*> m_groupByTarget;
    float m_timeScale = 1;
    bool m_updating = false;
    bool m_needsCompaction = false;
    // Timers were added during the update that is running: their fresh marks need clearing.
    bool m_hasFreshTimers = false;
};

} // namespace engine
