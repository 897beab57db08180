/*
 * Runs a frame in two passes: first the per-frame updates in priority order, then the timed
 * callbacks, grouped by target. Timers hang off heap-allocated groups, and a map leads from a
 * target to its live group. Removal only marks an entry, timer or group, and compact later frees
 * what is marked. While update walks the lists, m_updating puts that off to the end of the frame,
 * so a callback can unschedule things without freeing what is being walked.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are floats; a callback this close to its due time is due (see ActionInterval).
constexpr double kTimeTolerance = 1e-6;
} // namespace

Scheduler::~Scheduler() {
    unscheduleAll();
    compact();
}

// ---- updates ---------------------------------------------------------------------------------

void Scheduler::scheduleUpdateForTarget(Ref* target, int priority, bool paused) {
    if (!target) return;
    for (UpdateEntry& entry : m_updates) {
        if (entry.target == target && !entry.removed) {
            if (entry.priority == priority) return;
            // The old entry's pause state wins over the argument. The entry is replaced rather
            // than edited because its place in the vector depends on its priority.
            paused = entry.paused;
            entry.removed = true;
            m_needsCompaction = true;
            break;
        }
    }
    UpdateEntry entry{target, priority, paused, false};
    if (m_updating) {
        // Inserting now would shift the entries being walked: append, and sort once it ends.
        m_updates.push_back(entry);
        m_needsCompaction = true;
        return;
    }
    // Outside an update the vector is sorted, marked entries included. upper_bound goes past equal
    // priorities, so adding 0 to 0, 0, 5 inserts at index 2 and keeps the scheduling order.
    auto position = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                     [](int p, const UpdateEntry& e) { return p < e.priority; });
    m_updates.insert(position, entry);
    if (m_needsCompaction) compact();
}

void Scheduler::unscheduleUpdateForTarget(Ref* target) {
    for (UpdateEntry& entry : m_updates) {
        if (entry.target == target && !entry.removed) {
            entry.removed = true;
            m_needsCompaction = true;
        }
    }
    if (!m_updating && m_needsCompaction) compact();
}

// ---- timed callbacks -------------------------------------------------------------------------

Scheduler::TimerGroup* Scheduler::group(Ref* target, bool create, bool paused) {
    // `paused` counts only when a group is created. An existing group keeps its own state, so
    // adding one timer with a different value does not pause or resume the others.
    auto found = m_groupByTarget.find(target);
    if (found != m_groupByTarget.end()) return found->second;
    if (!create) return nullptr;
    auto* created = new TimerGroup{target, {}, paused, false};
    m_groups.push_back(created);
    m_groupByTarget[target] = created;
    return created;
}

Scheduler::Timer* Scheduler::findTimer(TimerGroup* group, SEL_SCHEDULE selector, const std::string& key) const {
    if (!group) return nullptr;
    for (Timer* timer : group->timers) {
        if (timer->removed) continue;
        // A selector timer is matched by selector alone and a function timer by key alone. Marked
        // timers are passed over, so scheduling again after a removal in the same frame makes a
        // new Timer instead of reusing one that compact will delete.
        if (selector ? timer->selector == selector : (!timer->selector && timer->key == key)) return timer;
    }
    return nullptr;
}

void Scheduler::addTimer(Ref* target, SEL_SCHEDULE selector, const std::string& key,
                         std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                         bool paused) {
    TimerGroup* timers = group(target, true, paused);
    Timer* timer = findTimer(timers, selector, key);
    if (!timer) {
        timer = new Timer();
        timer->selector = selector;
        timer->key = key;
        // The walk reads a group's timer count only on reaching the group, so a timer added
        // earlier in the frame can fall inside that count. This mark is what holds it back until
        // the next frame.
        timer->fresh = m_updating;
        if (m_updating) m_hasFreshTimers = true;
        timers->timers.push_back(timer);
    }
    timer->callback = std::move(callback);
    timer->interval = interval > 0 ? interval : 0;
    timer->delay = delay > 0 ? delay : 0;
    timer->repeat = repeat;
    timer->timesExecuted = 0;
    timer->elapsed = 0;
    // Without a delay the first call waits one full interval; with one, the delay replaces the
    // interval for the first call only.
    timer->useDelay = delay > 0;
    timer->removed = false;
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                                 bool paused) {
    if (!selector || !target) return;
    addTimer(target, selector, std::string(), nullptr, interval, repeat, delay, paused);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kRepeatForever, 0, paused);
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!callback || key.empty()) return;
    addTimer(target, nullptr, key, std::move(callback), interval, repeat, delay, paused);
}

void Scheduler::removeTimer(Ref* target, SEL_SCHEDULE selector, const std::string& key) {
    Timer* timer = findTimer(group(target, false, false), selector, key);
    if (!timer) return;
    timer->removed = true;
    m_needsCompaction = true;
    if (!m_updating) compact();
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Ref* target) {
    if (selector) removeTimer(target, selector, std::string());
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (!key.empty()) removeTimer(target, nullptr, key);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const {
    auto found = m_groupByTarget.find(target);
    return selector && found != m_groupByTarget.end() && findTimer(found->second, selector, std::string());
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const {
    auto found = m_groupByTarget.find(target);
    return !key.empty() && found != m_groupByTarget.end() && findTimer(found->second, nullptr, key);
}

// ---- targets ---------------------------------------------------------------------------------

void Scheduler::unscheduleAllForTarget(Ref* target) {
    unscheduleUpdateForTarget(target);
    auto found = m_groupByTarget.find(target);
    if (found == m_groupByTarget.end()) return;
    TimerGroup* timers = found->second;
    for (Timer* timer : timers->timers) timer->removed = true;
    // Forget the target at once: an object made later at the same address gets a group of its own.
    timers->removed = true;
    m_groupByTarget.erase(found);
    m_needsCompaction = true;
    if (!m_updating) compact();
}

void Scheduler::unscheduleAll() {
    for (UpdateEntry& entry : m_updates) entry.removed = true;
    for (TimerGroup* timers : m_groups) {
        timers->removed = true;
        for (Timer* timer : timers->timers) timer->removed = true;
    }
    m_groupByTarget.clear();
    m_needsCompaction = true;
    if (!m_updating) compact();
}

void Scheduler::pauseTarget(Ref* target) {
    for (UpdateEntry& entry : m_updates) {
        if (entry.target == target && !entry.removed) entry.paused = true;
    }
    // A target with nothing scheduled has nowhere to keep the state, so pausing it does not affect
    // later schedules.
    if (TimerGroup* timers = group(target, false, false)) timers->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    for (UpdateEntry& entry : m_updates) {
        if (entry.target == target && !entry.removed) entry.paused = false;
    }
    if (TimerGroup* timers = group(target, false, false)) timers->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    for (const UpdateEntry& entry : m_updates) {
        if (entry.target == target && !entry.removed) return entry.paused;
    }
    auto found = m_groupByTarget.find(target);
    return found != m_groupByTarget.end() && found->second->paused;
}

// ---- the frame -------------------------------------------------------------------------------

void Scheduler::fire(TimerGroup* timers, Timer* timer, float elapsed) {
    Ref* target = timers->target;
    // The callback may drop the last other reference to its target; this one keeps the object
    // alive until the call returns.
    if (target) target->retain();
    if (timer->selector)
        (target->*(timer->selector))(elapsed);
    else if (timer->callback) {
        // The callback may replace itself: call a copy.
        std::function<void(float)> callback = timer->callback;
        callback(elapsed);
    }
    if (target) target->release();
}

void Scheduler::runTimer(TimerGroup* timers, Timer* timer, float dt) {
    timer->elapsed += dt;
    const double due = timer->useDelay ? timer->delay : timer->interval;
    if (timer->elapsed + kTimeTolerance < due) return;
    const float sinceLast = static_cast<float>(timer->elapsed);
    // With interval 0.5 and frames of 0.2, elapsed reaches 0.6 in the third frame: the callback
    // receives 0.6, and 0.1 is carried over. A single frame of 2.0 would leave 1.5, which is not
    // below the interval, so it becomes 0. A call made early within the tolerance leaves a tiny
    // negative rest, which also becomes 0.
    timer->elapsed -= due;
    // At most one call a frame: after a stall the timer does not catch up.
    if (timer->elapsed < 0 || timer->elapsed >= timer->interval) timer->elapsed = 0;
    timer->useDelay = false;
    ++timer->timesExecuted;
    // `repeat` counts the calls after the first: with 2, the third call makes timesExecuted 3 and
    // ends the timer. The mark is set before fire so that a callback scheduling itself again gets
    // a new Timer, which the coming compact leaves alone.
    if (timer->repeat != kRepeatForever && timer->timesExecuted > timer->repeat) {
        timer->removed = true;
        m_needsCompaction = true;
    }
    fire(timers, timer, sinceLast);
}

void Scheduler::update(float dt) {
    // A time scale of 0 still makes calls: updates receive 0, and timers with interval 0 remain
    // due every frame.
    dt *= m_timeScale;
    m_updating = true;
    // Entries appended by a callback lie past this count and wait for the next frame. The loop
    // uses indices because such an append can reallocate the vector, which would invalidate
    // iterators and references.
    const std::size_t updateCount = m_updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        if (m_updates[i].removed || m_updates[i].paused) continue;
        Ref* target = m_updates[i].target;
        target->retain();
        target->update(dt);
        target->release();
    }
    const std::size_t groupCount = m_groups.size();
    for (std::size_t g = 0; g < groupCount; ++g) {
        TimerGroup* timers = m_groups[g];
        const std::size_t timerCount = timers->timers.size();
        for (std::size_t t = 0; t < timerCount; ++t) {
            // Checked before each timer, since the previous callback may have paused or
            // unscheduled the whole group.
            if (timers->removed || timers->paused) break;
            Timer* timer = timers->timers[t];
            if (timer->removed || timer->fresh) continue;
            runTimer(timers, timer, dt);
        }
    }
    m_updating = false;
    if (m_hasFreshTimers) {
        m_hasFreshTimers = false;
        for (TimerGroup* timers : m_groups) {
            for (Timer* timer : timers->timers) timer->fresh = false;
        }
    }
    // Most frames neither add nor remove anything: nothing to sort or sweep then.
    if (m_needsCompaction) compact();
}

void Scheduler::compact() {
    m_needsCompaction = false;
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const UpdateEntry& e) { return e.removed; }),
                    m_updates.end());
    // Entries appended during an update are out of order; the stable sort puts them after older
    // ones of equal priority.
    std::stable_sort(m_updates.begin(), m_updates.end(),
                     [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    for (auto it = m_groups.begin(); it != m_groups.end();) {
        TimerGroup* timers = *it;
        auto& list = timers->timers;
        for (Timer*& timer : list) {
            if (timer->removed) {
                delete timer;
                timer = nullptr;
            }
        }
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        // A group left without timers goes too, and its pause state with it.
        if (timers->removed || list.empty()) {
            auto found = m_groupByTarget.find(timers->target);
            // A target unscheduled and scheduled again within one update has two groups here. The
            // map already names the new one, which must stay registered.
            if (found != m_groupByTarget.end() && found->second == timers) m_groupByTarget.erase(found);
            delete timers;
            it = m_groups.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
