#include <gtest/gtest.h>

#include "message_queue/ProcessorSettings.h"
#include "tests/window/TestWindow.h"
#include "window/HandleDelegate.h"

#include <memory>

namespace {

using Received = TestWindow::Received;

using WndTest = WindowLayerTest;

TEST_F(WndTest, HandlesComeFromTheFrontAndGoBackToTheBackOfTheFreeList) {
    auto first = std::make_unique<TestWindow>();
    auto second = std::make_unique<TestWindow>();
    EXPECT_EQ(first->GetHandle(), 1);
    EXPECT_EQ(second->GetHandle(), 2);
    first.reset();
    EXPECT_EQ(Wnd::FromHandle(1), nullptr);
    std::vector<std::unique_ptr<TestWindow>> windows;
    windows.push_back(std::make_unique<TestWindow>());
    EXPECT_EQ(windows.back()->GetHandle(), 3) << "the released handle waits its turn";
    for (int h = 4; h <= 65534; ++h) windows.push_back(std::make_unique<TestWindow>());
    EXPECT_EQ(windows.back()->GetHandle(), 65534);
    windows.push_back(std::make_unique<TestWindow>());
    EXPECT_EQ(windows.back()->GetHandle(), 1) << "released 1 comes round after 65,534";
    EXPECT_EQ(Wnd::FromHandle(1), windows.back().get());

    // Every handle is held now: the next window gets 0 and is in no map.
    TestWindow unregistered;
    EXPECT_EQ(unregistered.GetHandle(), 0);
    EXPECT_EQ(Wnd::FromHandle(0), nullptr);
    WndAddToMessageWnd(0);
    EXPECT_FALSE(handle_delegate::instance()->is_message_wnd(0));
    unregistered.PostMessage(WNDMSG_SHOW, 0, 0);
    EXPECT_EQ(WndProc(0, WNDMSG_SHOW, 0, 0), 0);
    EXPECT_TRUE(unregistered.visible);
}

TEST_F(WndTest, SentMessagesReachTheHandlerAloneAndPostedShowHasItsDefault) {
    TestWindow window;
    window.SendMessage(WNDMSG_SHOW, 0, 0);
    EXPECT_TRUE(window.visible) << "a sent show message has no default effect";
    WndSendMessage(window.GetHandle(), WNDMSG_SHOW, 0, 7);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.received, (std::vector<Received>{{WNDMSG_SHOW, 0, 0}, {WNDMSG_SHOW, 0, 7}}));

    EXPECT_EQ(WndProc(window.GetHandle(), WNDMSG_SHOW, 0, 0), 0);
    EXPECT_FALSE(window.visible) << "dispatched as posted: the default runs after an unhandled message";
    EXPECT_EQ(WndProc(window.GetHandle(), WNDMSG_SHOW, 1, 0), 0);
    EXPECT_TRUE(window.visible);

    window.handler = [](unsigned, int, int) { return 9; };
    EXPECT_EQ(WndProc(window.GetHandle(), WNDMSG_SHOW, 0, 0), 9);
    EXPECT_TRUE(window.visible) << "a handled message skips the default";
    EXPECT_EQ(WndProc(window.GetHandle(), 0x1234, 1, 2), 9);
    EXPECT_EQ(WndDefault(window.GetHandle(), 0x1234, 0, 0), 0);
    EXPECT_EQ(WndDefault(999, WNDMSG_SHOW, 0, 0), 0);
}

TEST_F(WndTest, PostingHandsTheRecordToTheInnerQueueSinkUnchecked) {
    TestWindow window;
    EXPECT_EQ(window.PostMessage(WNDMSG_COMMAND, 7, -3), 0);
    EXPECT_EQ(WndPostMessage(4242, 0x99, 1, 2), 0) << "the handle is not looked up when posting";
    ASSERT_EQ(PostedMessages::all().size(), 2u);
    const __INNER_MSG& first = PostedMessages::all()[0];
    EXPECT_EQ(first.handle, window.GetHandle());
    EXPECT_EQ(first.msg, static_cast<int32_t>(WNDMSG_COMMAND));
    EXPECT_EQ(first.wparam, 7);
    EXPECT_EQ(first.lparam, -3);
    EXPECT_EQ(PostedMessages::all()[1].handle, 4242);
    EXPECT_TRUE(window.received.empty());

    WndSetInnerQueueSink(nullptr);
    EXPECT_EQ(window.PostMessage(WNDMSG_SHOW, 0, 0), 0) << "no application, no queue: dropped";
    EXPECT_EQ(PostedMessages::all().size(), 2u);
}

TEST_F(WndTest, ADestroyedWindowsMessagesAreDroppedAtDispatch) {
    auto window = std::make_unique<TestWindow>();
    const int handle = window->GetHandle();
    window->PostMessage(WNDMSG_SHOW, 0, 0);
    window.reset();
    const __INNER_MSG& posted = PostedMessages::all().at(0);
    EXPECT_EQ(WndProc(posted.handle, posted.msg, posted.wparam, posted.lparam), 0);
    EXPECT_EQ(Wnd::FromHandle(handle), nullptr);
}

TEST_F(WndTest, ParentFrameIsTheNearestFrameAncestorNeverTheWindowItself) {
    TestWindow root;
    TestWindow frame(&root);
    TestWindow middle(&frame);
    TestWindow leaf(&middle);
    EXPECT_EQ(leaf.GetParentFrame(), nullptr);
    frame.SetStyle(WNDSTYLE_FRAME | 0x5);
    EXPECT_EQ(frame.GetStyle(), WNDSTYLE_FRAME | 0x5u);
    leaf.SetStyle(WNDSTYLE_FRAME);
    EXPECT_EQ(leaf.GetParentFrame(), &frame);
    EXPECT_EQ(middle.GetParentFrame(), &frame);
    EXPECT_EQ(frame.GetParentFrame(), nullptr) << "its own style does not count";
    root.SetStyle(WNDSTYLE_FRAME);
    EXPECT_EQ(frame.GetParentFrame(), &root);

    leaf.SendParentFrameMessage(WNDMSG_COMMAND, 7, leaf.GetHandle());
    EXPECT_EQ(frame.received, (std::vector<Received>{{WNDMSG_COMMAND, 7, leaf.GetHandle()}}));
    EXPECT_TRUE(middle.received.empty());
    TestWindow orphan;
    orphan.SendParentFrameMessage(WNDMSG_COMMAND, 1, 1);  // no frame: nothing
}

TEST_F(WndTest, BroadcastsReachMessageWindowsInHandleOrder) {
    std::vector<int> order;
    TestWindow a, b, c, outsider;
    for (TestWindow* w : {&a, &b, &c, &outsider}) {
        w->handler = [&order, w](unsigned, int, int) {
            order.push_back(w->GetHandle());
            return 0;
        };
    }
    EXPECT_EQ(WndNotifyAllMessageWnd(WNDMSG_ACTION_DONE, 5, 6), 0) << "an empty set: nothing";
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(c.AddToMessageWnd(), 0);
    EXPECT_EQ(WndAddToMessageWnd(a.GetHandle()), 0);
    EXPECT_EQ(WndAddToMessageWnd(a.GetHandle()), 0) << "already there";
    EXPECT_EQ(WndAddToMessageWnd(b.GetHandle()), 0);
    EXPECT_EQ(WndAddToMessageWnd(9999), 0) << "not registered";
    EXPECT_FALSE(handle_delegate::instance()->is_message_wnd(9999));
    WndNotifyAllMessageWnd(WNDMSG_ACTION_DONE, 5, 6);
    EXPECT_EQ(order, (std::vector<int>{a.GetHandle(), b.GetHandle(), c.GetHandle()}));
    EXPECT_EQ(a.received.size(), 1u) << "once, although added twice";
    EXPECT_EQ(a.received[0], (Received{WNDMSG_ACTION_DONE, 5, 6}));
    EXPECT_TRUE(outsider.received.empty());
}

TEST_F(WndTest, BroadcastStaysValidWhenHandlersDestroyAndRegisterWindows) {
    std::vector<int> order;
    auto first = std::make_unique<TestWindow>();
    auto second = std::make_unique<TestWindow>();
    auto third = std::make_unique<TestWindow>();
    std::unique_ptr<TestWindow> late;
    const int third_handle = third->GetHandle();
    for (TestWindow* w : {first.get(), second.get(), third.get()}) w->AddToMessageWnd();
    first->handler = [&](unsigned, int, int) {
        order.push_back(1);
        second.reset();  // destroys a message window further along the walk
        late = std::make_unique<TestWindow>();
        late->handler = [&](unsigned, int, int) {
            order.push_back(4);
            return 0;
        };
        late->AddToMessageWnd();  // a handle above the current one: reached by this broadcast
        return 0;
    };
    third->handler = [&](unsigned, int, int) {
        order.push_back(3);
        third.reset();  // destroys itself
        return 0;
    };
    WndNotifyAllMessageWnd(WNDMSG_ACTION_DONE, 1, 0);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(handle_delegate::instance()->is_message_wnd(third_handle));
    order.clear();
    WndNotifyAllMessageWnd(WNDMSG_ACTION_DONE, 2, 0);
    EXPECT_EQ(order, (std::vector<int>{1, 4}));
}

TEST_F(WndTest, ABroadcastEndsWhenAHandlerShutsTheWindowLayerDown) {
    TestWindow first, second;
    first.AddToMessageWnd();
    second.AddToMessageWnd();
    first.handler = [](unsigned, int, int) {
        ExtShutdown();  // deletes the table that the walk reads
        return 0;
    };
    EXPECT_EQ(WndNotifyAllMessageWnd(WNDMSG_ACTION_DONE, 1, 0), 0);
    EXPECT_EQ(first.received.size(), 1u);
    EXPECT_TRUE(second.received.empty()) << "the fresh table has no message windows";
}

TEST_F(WndTest, ShutdownForgetsEveryWindowAndTheSettings) {
    CProcessorSettings::shareSettings()->flags = 3;
    auto before = std::make_unique<TestWindow>();
    TestWindow second;
    before->SetTimer(1, 10, nullptr);
    EXPECT_EQ(ExtStartup(), 0);
    EXPECT_EQ(ExtShutdown(), 0);
    EXPECT_EQ(Wnd::FromHandle(before->GetHandle()), nullptr);
    EXPECT_EQ(CProcessorSettings::shareSettings()->flags, 0u) << "a fresh settings record";
    TestWindow after;
    EXPECT_EQ(after.GetHandle(), 1) << "a fresh table starts at 1 again";
    before.reset();  // its handle is not in the new table: nothing happens to `after`
    EXPECT_EQ(Wnd::FromHandle(1), &after);
}

} // namespace
