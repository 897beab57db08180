#include <gtest/gtest.h>

#include "message_queue/MessageQueue.h"
#include "message_queue/QueueResult.h"
#include "tests/message_queue/TestClock.h"
#include "tests/window/TestWindow.h"
#include "window/InnerQueuePump.h"

#include <memory>
#include <vector>

namespace {

using Received = TestWindow::Received;

// A 4,096-byte inner queue, as the application object has, behind WndPostMessage.
class InnerQueuePumpTest : public WindowLayerTest {
protected:
    static CMessageQueue*& current() {
        static CMessageQueue* queue = nullptr;
        return queue;
    }
    static int post_to_current(const __INNER_MSG* msg) { return WndPostToInnerQueue(current(), msg); }

    void SetUp() override {
        WindowLayerTest::SetUp();
        ASSERT_EQ(queue.InstallDefaultInner(4096), QUEUE_DONE);
        current() = &queue;
        WndSetInnerQueueSink(&post_to_current);
    }
    void TearDown() override {
        current() = nullptr;
        WindowLayerTest::TearDown();
    }
    void pump() { WndPumpOneMessage(&queue); }
    long waiting() {
        CCircleQueue* inner = queue.GetQueueAddress(QUEUE_INNER);
        return inner->get_long(CCircleQueue::HDR_WRITE_COUNT) - inner->get_long(CCircleQueue::HDR_READ_COUNT);
    }

    TestClock clock;
    CMessageQueue queue;
};

TEST_F(InnerQueuePumpTest, PostedMessagesAreDispatchedOnePerPumpInPostingOrder) {
    TestWindow a, b;
    a.PostMessage(0x500, 1, 10);
    b.PostMessage(0x501, 2, 20);
    a.PostMessage(0x502, 3, 30);
    EXPECT_TRUE(a.received.empty());
    pump();
    EXPECT_EQ(a.received, (std::vector<Received>{{0x500, 1, 10}}));
    EXPECT_TRUE(b.received.empty());
    pump();
    EXPECT_EQ(b.received, (std::vector<Received>{{0x501, 2, 20}}));
    pump();
    EXPECT_EQ(a.received.size(), 2u);
    EXPECT_EQ(a.received[1], (Received{0x502, 3, 30}));
    pump();  // nothing left: nothing happens
    EXPECT_EQ(a.received.size() + b.received.size(), 3u);
    EXPECT_EQ(waiting(), 0);
}

TEST_F(InnerQueuePumpTest, APostFromAHandlerArrivesAfterTheMessagesAlreadyWaiting) {
    TestWindow window;
    std::vector<int> order;
    window.handler = [&](unsigned msg, int wparam, int) {
        order.push_back(wparam);
        if (msg == 0x600) window.PostMessage(0x601, 99, 0);
        return 1;
    };
    window.PostMessage(0x600, 1, 0);
    window.PostMessage(0x602, 2, 0);
    window.PostMessage(0x602, 3, 0);
    for (int frame = 0; frame < 5; ++frame) pump();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 99}));
}

TEST_F(InnerQueuePumpTest, TheTwoHundredTwentyFirstWaitingMessageIsDropped) {
    TestWindow window;
    for (int i = 0; i < 221; ++i) EXPECT_EQ(window.PostMessage(0x700, i, 0), 0) << "posting reports nothing";
    EXPECT_EQ(waiting(), 220);
    EXPECT_EQ(queue.GetQueueAddress(QUEUE_INNER)->get_long(CCircleQueue::HDR_FULL_COUNT), 1);
    const __INNER_MSG extra{window.GetHandle(), 0x700, 1000, 0};
    EXPECT_EQ(WndPostToInnerQueue(&queue, &extra), QUEUE_FULL);
    for (int i = 0; i < 225; ++i) pump();
    ASSERT_EQ(window.received.size(), 220u);
    EXPECT_EQ(window.received.back().wparam, 219);
    // Room again, and the queue wraps around its buffer as it keeps going.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 150; ++i) window.PostMessage(0x701, round * 1000 + i, 0);
        for (int i = 0; i < 150; ++i) pump();
    }
    ASSERT_EQ(window.received.size(), 220u + 450u);
    EXPECT_EQ(window.received.back().wparam, 2149);
}

TEST_F(InnerQueuePumpTest, OnlyAPostedShowMessageHidesAWindow) {
    TestWindow window;
    window.SendMessage(WNDMSG_SHOW, 0, 0);
    EXPECT_TRUE(window.visible);
    window.PostMessage(WNDMSG_SHOW, 0, 0);
    EXPECT_TRUE(window.visible) << "not before the pump";
    pump();
    EXPECT_FALSE(window.visible);
    window.PostMessage(WNDMSG_SHOW, 1, 0);
    pump();
    EXPECT_TRUE(window.visible);
}

TEST_F(InnerQueuePumpTest, MessagesToWindowsGoneBeforeThePumpAreDropped) {
    auto gone = std::make_unique<TestWindow>();
    TestWindow stays;
    gone->PostMessage(0x800, 1, 0);
    stays.PostMessage(0x800, 2, 0);
    gone.reset();
    pump();
    EXPECT_TRUE(stays.received.empty()) << "the first frame's message had no window";
    pump();
    EXPECT_EQ(stays.received.size(), 1u);
}

TEST_F(InnerQueuePumpTest, ANestedPumpInAHandlerLosesNoMessage) {
    TestWindow window;
    std::vector<int> order;
    bool nested = false;
    window.handler = [&](unsigned, int wparam, int) {
        order.push_back(wparam);
        if (wparam == 1 && !nested) {
            nested = true;
            pump();  // the record is still at the head: it is dispatched again and removed there
        }
        return 1;
    };
    window.PostMessage(0x900, 1, 0);
    window.PostMessage(0x900, 2, 0);
    pump();
    pump();
    EXPECT_EQ(order, (std::vector<int>{1, 1, 2}));
}

TEST_F(InnerQueuePumpTest, TheRecordIsRemovedFromTheQueueItCameFrom) {
    std::vector<char> aux2(1024);
    queue.Install(QUEUE_AUX2, aux2.data(), aux2.size());
    TestWindow window;
    window.handler = [&](unsigned msg, int, int) {
        if (msg == 0xA00) window.PostMessage(0xA01, 0, 0);  // into the inner queue, polled first
        return 1;
    };
    __INNER_MSG record{window.GetHandle(), 0xA00, 0, 0};
    ASSERT_EQ(queue.PostMessageN(QUEUE_AUX2, reinterpret_cast<char*>(&record), sizeof record), QUEUE_DONE);
    pump();
    pump();
    ASSERT_EQ(window.received.size(), 2u);
    EXPECT_EQ(window.received[1].msg, 0xA01u) << "the inner message was not removed undelivered";
}

TEST_F(InnerQueuePumpTest, ARecordOfAnotherLengthIsRemovedUndelivered) {
    TestWindow window;
    char odd[7] = {1, 0, 0, 0, 2, 0, 0};
    ASSERT_EQ(queue.PostMessageN(QUEUE_INNER, odd, sizeof odd), QUEUE_DONE);
    window.PostMessage(0xB00, 0, 0);
    pump();
    EXPECT_TRUE(window.received.empty());
    pump();
    EXPECT_EQ(window.received.size(), 1u);
    EXPECT_EQ(WndPumpOneMessage(nullptr), 0);
    EXPECT_EQ(WndPostToInnerQueue(nullptr, nullptr), QUEUE_NO_BUFFER);
}

} // namespace
