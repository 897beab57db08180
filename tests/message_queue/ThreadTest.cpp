/*
 * Checks how a thread finds the object registered for it, how a worker starts, takes its stop
 * message and ends, and how processors set up their logs from shared settings. The registry tests
 * hold real threads blocked, because get_thread answers for the thread that calls it. The registry
 * and the settings record outlive a single test, so the registry fixture removes its objects and
 * the settings tests shut the record down. The worker used here adds the locking and waking that
 * the base queues lack.
 */
#include "message_queue/processor_base.h"
#include "message_queue/ProcessorSettings.h"
#include "message_queue/QueueResult.h"
#include "message_queue/ThreadBase.h"
#include "message_queue/ThreadHelper.h"
#include "message_queue/ThreadRegistry.h"
#include "tests/message_queue/ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Holds `count` threads until release(); each registers one object first and reports its slot.
class RegisteredThreads {
public:
    // Returns only when all threads have registered, so slots() and found_self() are complete from
    // the start. The slots begin at -2 to tell an entry not yet written from -1, a refusal. The
    // threads start in the body because they use the other members at once.
    explicit RegisteredThreads(std::vector<CThreadBase*> objects) : m_slots(objects.size(), -2) {
        for (size_t i = 0; i < objects.size(); ++i) {
            // The object pointer is copied into the lambda, since the parameter vector is gone
            // once the constructor returns while the threads live on.
            m_threads.emplace_back([this, i, object = objects[i]] {
                // Both registry calls run before the mutex is taken, so the threads really compete
                // for slots instead of taking turns.
                const int slot = add_thread(object);
                const bool found_self = get_thread() == (slot >= 0 ? object : nullptr);
                std::unique_lock<std::mutex> lock(m_mutex);
                m_slots[i] = slot;
                m_foundSelf = m_foundSelf && found_self;
                ++m_registered;
                m_changed.notify_all();
                // Staying blocked keeps the thread alive, so its id cannot be given to a later
                // thread while its slot is in use. The condition also covers spurious wake-ups.
                m_changed.wait(lock, [this] { return m_released; });
            });
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_registered == objects.size(); });
    }
    // Destroying a std::thread that is still joinable would end the program, so the threads are
    // joined here unless release() has already done it.
    ~RegisteredThreads() { release(); }

    void release() {
        {
            // Set under the mutex so that a thread about to sleep cannot miss the change. The lock
            // must be dropped before the joins, because each thread needs it to leave its wait.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
        for (std::thread& t : m_threads) {
            if (t.joinable()) t.join();
        }
    }
    std::vector<int> slots() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_slots;
    }
    // Whether every thread found its own object through get_thread (null when refused).
    bool found_self() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_foundSelf;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_slots;
    size_t m_registered = 0;
    bool m_released = false;
    bool m_foundSelf = true;
    std::vector<std::thread> m_threads;
};

class ThreadRegistryTest : public ::testing::Test {
protected:
    // One object more than there are slots, so that the last one can be refused.
    std::vector<CThreadBase> objects = std::vector<CThreadBase>(kThreadRegistrySlots + 1);
    std::vector<CThreadBase*> pointers() {
        std::vector<CThreadBase*> p;
        for (CThreadBase& o : objects) p.push_back(&o);
        return p;
    }
    void TearDown() override {
        // The held threads never unregister themselves. Entries left behind would point to
        // destroyed objects and take slots from later tests. Removing an object that is not
        // registered does nothing.
        for (CThreadBase& o : objects) remove_thread(&o);
    }
};

TEST_F(ThreadRegistryTest, ThirtyTwoThreadsRegisterAndTheThirtyThirdIsRefused) {
    std::vector<CThreadBase*> first = pointers();
    first.pop_back();
    RegisteredThreads held(first);
    std::vector<int> slots = held.slots();
    // Which thread gets which slot depends on scheduling, so only the set of slots, 0 to 31, can
    // be checked.
    std::sort(slots.begin(), slots.end());
    for (int i = 0; i < kThreadRegistrySlots; ++i) EXPECT_EQ(slots[i], i);
    EXPECT_TRUE(held.found_self());

    RegisteredThreads refused({&objects.back()});
    EXPECT_EQ(refused.slots()[0], -1);
    EXPECT_TRUE(refused.found_self()) << "a refused thread finds no object";

    // A freed slot is the next one given.
    remove_thread(&objects[5]);
    // The number recorded at registration, which removal does not change. It need not be 5,
    // because the threads raced for their slots.
    const int slot_of_5 = held.slots()[5];
    RegisteredThreads again({&objects.back()});
    EXPECT_EQ(again.slots()[0], slot_of_5);
}

TEST_F(ThreadRegistryTest, AnUnregisteredThreadFindsNoObject) {
    EXPECT_EQ(get_thread(), nullptr);
    ASSERT_EQ(add_thread(&objects[0]), 0);
    EXPECT_EQ(get_thread(), &objects[0]);
    ASSERT_EQ(add_thread(&objects[1]), 1) << "a second registration takes a second slot";
    EXPECT_EQ(get_thread(), &objects[0]) << "the lower slot wins";
    // Removing by thread id clears just one entry, the lowest: the second registration of this
    // thread is still found afterwards.
    remove_thread(CThreadHelper::get_thread_id());
    EXPECT_EQ(get_thread(), &objects[1]);
    remove_thread(&objects[1]);
    EXPECT_EQ(get_thread(), nullptr);
    remove_thread(&objects[1]);  // nothing left to remove
    remove_thread(static_cast<pthread_t>(0));
}

// A worker whose Run waits for its inner queue. The base queues take no lock, so this class
// supplies the coordination: posts and peeks go under one mutex, and a post wakes the loop.
class StoppableWorker : public CProcessorBase {
public:
    // The mutex is held from the peek to the wait, which releases it while sleeping. A message is
    // therefore either seen by the peek or wakes the wait. Whatever message comes first ends the
    // loop, and the test checks afterwards that it was the stop message.
    int Run() override {
        ran_on_registered_thread = get_thread() == this;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            tagPackage p{};
            if (CThreadBase::PeekMessageN(QUEUE_INNER, &p, 0, 0) == QUEUE_DONE) {
                // The peeked package points into the queue's own memory, so the bytes are copied
                // before the record is removed.
                stop_message.assign(p.data, p.data + p.len);
                CThreadBase::PeekMessageN(QUEUE_INNER, &p, 0, PEEK_REMOVE);
                return 0;
            }
            m_posted.wait(lock);
        }
    }
    int ExitInstance() override {
        // The base part runs first, so the check below holds whether the thread left the registry
        // before ExitInstance or during it.
        const int r = CProcessorBase::ExitInstance();
        unregistered_at_exit = get_thread() == nullptr;
        return r;
    }
    int PostMessageN(msg_queue_type type, char* data, unsigned length) override {
        // The same mutex that Run holds while peeking, so a post cannot touch the queue in the
        // middle of a peek or fall between an empty peek and the wait.
        std::lock_guard<std::mutex> lock(m_mutex);
        const int r = CThreadBase::PostMessageN(type, data, length);
        m_posted.notify_all();
        return r;
    }

    // Plain fields without a lock: the worker thread writes them and the test reads them only
    // after join().
    bool ran_on_registered_thread = false;
    bool unregistered_at_exit = false;
    std::vector<char> stop_message;

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
};

TEST(WorkerThread, RunsItsLifeCycleAndStopsOnTheStopMessage) {
    ScratchDir scratch;
    StoppableWorker worker;
    // Installed before the start, because Run peeks into this queue at once and async_stop has
    // nowhere to post without it.
    ASSERT_EQ(worker.InstallMessageQueue(QUEUE_INNER, 4096, nullptr), 0);
    ASSERT_EQ(AfxBeginThread(&worker), 0);
    // May come before the thread reaches Run. The message then waits in the queue and the first
    // peek finds it.
    EXPECT_EQ(worker.async_stop(), QUEUE_DONE);
    EXPECT_EQ(worker.join(), 0);
    EXPECT_EQ(worker.join(), 0) << "a second join finds no thread";
    EXPECT_TRUE(worker.ran_on_registered_thread);
    EXPECT_TRUE(worker.unregistered_at_exit);
    const unsigned char expected[24] = {0x18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFE, 0xF0, 0xF0};
    ASSERT_EQ(worker.stop_message.size(), 24u);
    EXPECT_EQ(std::memcmp(worker.stop_message.data(), expected, 24), 0);
}

TEST(WorkerThread, AsyncStopNeedsAnInnerQueue) {
    CThreadBase thread;
    EXPECT_EQ(thread.async_stop(), QUEUE_NO_BUFFER);
    EXPECT_EQ(thread.join(), 0) << "never started";
}

TEST(WorkerThread, ANullObjectIsNotStarted) { EXPECT_EQ(AfxBeginThread(nullptr), EINVAL); }

TEST(WorkerThread, InstallMessageQueueSizesItsOwnBuffers) {
    CThreadBase thread;
    EXPECT_EQ(thread.InstallMessageQueue(QUEUE_INNER, 0, nullptr), 0);
    EXPECT_EQ(thread.InstallMessageQueue(QUEUE_CLIENT, 0, nullptr), 0);
    // Size 0 selects a default for the queue type. The area leaves out 128 bytes of the buffer, so
    // the 1048576 bytes of the inner queue give an area of 1048448.
    EXPECT_EQ(thread.queue().queue_of_type(QUEUE_INNER)->area_size() + 128, 1048576u);
    EXPECT_EQ(thread.queue().queue_of_type(QUEUE_CLIENT)->area_size() + 128, 4194304u);
    EXPECT_EQ(thread.InstallMessageQueue(static_cast<msg_queue_type>(6), 0, nullptr), 0);
    EXPECT_EQ(thread.InstallMessageQueue(QUEUE_INNER, 4096, nullptr), 0) << "replaces (and frees) the 1 MiB one";
    EXPECT_EQ(thread.queue().queue_of_type(QUEUE_INNER)->area_size() + 128, 4096u);
    EXPECT_EQ(thread.InstallMessageQueue(QUEUE_INNER, 16, nullptr), 1) << "too small";
    std::vector<char> mine(2048);
    EXPECT_EQ(thread.InstallMessageQueue(QUEUE_SERVER, mine.size(), mine.data()), 0);
    char record[] = "server";
    EXPECT_EQ(thread.PostServerMessageN(record, 6), QUEUE_DONE);
    EXPECT_EQ(thread.PostClientMessageN(record, 6), QUEUE_DONE);
    tagPackage p{};
    EXPECT_EQ(thread.PeekMessageN(QUEUE_SERVER, &p, 0, 0), QUEUE_DONE);
    // The record is read in place, not copied: it lies in the caller's buffer after the 128 bytes
    // outside the area and 2 more in front of the data.
    EXPECT_EQ(p.data, mine.data() + 128 + 2);
    EXPECT_EQ(thread.SetMessageQueueFlag(0, 1), 0);
    EXPECT_EQ(thread.PostMessageN(QUEUE_AUX2, record, 6), QUEUE_NO_BUFFER);
}

TEST(Processor, InitLogSplitsThePath) {
    ScratchDir scratch;
    CProcessorBase processor;
    EXPECT_EQ(processor.GetID(), -1);
    EXPECT_EQ(processor.init_log("mainthread", 1, 0, "WARN"), 0);
    EXPECT_STREQ(processor.logger().path(), ".");
    EXPECT_STREQ(processor.logger().filename(), "mainthread");
    EXPECT_EQ(processor.logger().level_mask(), 0x1C0u);

    // The last slash separates directory and file name. An unknown level is not an error, and the
    // mask reads 0x1C0 just as it did for WARN.
    EXPECT_EQ(processor.init_log("a/b/name", 0, 1, "nonsense"), 0);
    EXPECT_STREQ(processor.logger().path(), "a/b");
    EXPECT_STREQ(processor.logger().filename(), "name");
    EXPECT_FALSE(processor.logger().print_file());
    EXPECT_TRUE(processor.logger().print_screen());
    EXPECT_EQ(processor.logger().level_mask(), 0x1C0u);

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(processor.init_log("", 1, 1, "HEX"), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "init_log: path is empty\n");
    EXPECT_EQ(processor.logger().level_mask(), 0x1C0u) << "nothing changed";
    EXPECT_EQ(processor.init_log("log/" + std::string(64, 'n'), 0, 1, "HEX"), -1) << "name too long";
}

// Starts a processor as a thread and returns what its InitInstance printed.
std::string start_processor(int id) {
    StoppableWorker worker;
    // Set before the start, because the log name printed while the thread starts contains the id.
    worker.SetID(id);
    EXPECT_EQ(worker.InstallMessageQueue(QUEUE_INNER, 4096, nullptr), 0);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(AfxBeginThread(&worker), 0);
    worker.async_stop();
    // Joined before the captured text is taken, so the worker can no longer be printing.
    worker.join();
    EXPECT_STREQ(worker.logger().path(), ".");
    return ::testing::internal::GetCapturedStdout();
}

TEST(Processor, StartedProcessorsLogToTheSettingsNameAndTheirId) {
    ScratchDir scratch;
    CProcessorSettings* settings = CProcessorSettings::shareSettings();
    std::strcpy(settings->name, "proc");
    std::strcpy(settings->level, "INFO");
    settings->flags = 2;  // screen only
    const std::string out7 = start_processor(7);
    EXPECT_NE(out7.find("[INFO ][processor_base.cpp:"), std::string::npos) << out7;
    // The id is padded to two characters: 7 becomes 07, while -1 already fills both and stays as
    // it is.
    EXPECT_NE(out7.find("] set log path proc_07\n"), std::string::npos) << out7;
    EXPECT_NE(start_processor(-1).find("set log path proc_-1\n"), std::string::npos);

    std::memset(settings->name, 'x', sizeof settings->name);  // not even terminated
    const std::string out = start_processor(12);
    // The suffix is kept whole and the name gives way: 124 characters plus the three of "_12" make
    // 127.
    EXPECT_NE(out.find("set log path " + std::string(124, 'x') + "_12\n"), std::string::npos) << "cut to fit";
    CProcessorSettings::shutDown();
    EXPECT_EQ(CProcessorSettings::shareSettings()->name[0], '\0') << "a fresh, zeroed record";
    CProcessorSettings::shutDown();
}

TEST(Processor, ThreadsAskingForTheSettingsTogetherShareOneWholeRecord) {
    // Drops any record left by earlier tests, so that it has to be created while the threads race
    // for it.
    CProcessorSettings::shutDown();
    constexpr int kThreads = 8;
    std::atomic<int> waiting{kThreads};
    std::vector<CProcessorSettings*> seen(kThreads, nullptr);
    // Starts at 1, so a thread that stored nothing fails the check for 0. Each thread writes only
    // its own element, and the results are read after the joins.
    std::vector<uint32_t> flags(kThreads, 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            // All start at once, as processor threads started together do.
            waiting.fetch_sub(1);
            while (waiting.load() > 0) std::this_thread::yield();
            seen[i] = CProcessorSettings::shareSettings();
            // Combines the flags with the first byte of both texts, so the result is 0 only if all
            // three were read as zero.
            flags[i] = seen[i]->flags | static_cast<uint8_t>(seen[i]->name[0]) | static_cast<uint8_t>(seen[i]->level[0]);
        });
    }
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(seen[i], seen[0]) << "one record, not one per thread";
        EXPECT_EQ(flags[i], 0u) << "read zeroed, not half built";
    }
    EXPECT_EQ(CProcessorSettings::shareSettings(), seen[0]);
    CProcessorSettings::shutDown();
}

} // namespace
