/*
 * Runs a call at once on the claimed thread and otherwise queues it for drain(), which the
 * scheduler triggers. One mutex guards the queue and the thread's identity.
 */
#include "Classes/RenderThreadCalls.h"

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vorlap {

namespace {

constexpr const char* kDrainKey = "vorlap.render_thread_calls";

std::mutex g_mutex;
bool g_claimed = false;
std::thread::id g_renderThread;
std::vector<std::function<void()>> g_queue;

} // namespace

void RenderThreadCalls::claimCurrentThread() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_claimed = true;
    g_renderThread = std::this_thread::get_id();
}

void RenderThreadCalls::run(std::function<void()> call) {
    if (!call) return;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_claimed || g_renderThread != std::this_thread::get_id()) {
            g_queue.push_back(std::move(call));
            return;
        }
    }
    // Run after the lock is released: the mutex is not recursive, so a call that itself uses run()
    // would otherwise deadlock.
    call();
}

void RenderThreadCalls::drain() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Swapping empties the queue in one step, so calls run unlocked and may queue more without
        // extending this loop.
        calls.swap(g_queue);
    }
    for (auto& call : calls) call();
}

std::size_t RenderThreadCalls::pending() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_queue.size();
}

void RenderThreadCalls::installFrameDrain() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // The key marks an installed drain, so repeating this does not schedule a second one.
    if (!scheduler || scheduler->isScheduled(kDrainKey, nullptr)) return;
    scheduler->schedule([](float) { drain(); }, nullptr, kDrainKey, 0.0f, engine::Scheduler::kRepeatForever, 0.0f,
                        false);
}

} // namespace vorlap
