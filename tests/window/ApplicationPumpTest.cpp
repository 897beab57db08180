// The application object's inner queue, pump and main-thread processor, end to end: real scene
// nodes as windows, the renderer's frame callback, and the director on its virtual clock.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "message_queue/MessageQueue.h"
#include "message_queue/processor_base.h"
#include "message_queue/ThreadRegistry.h"
#include "tests/message_queue/ScratchDir.h"
#include "tests/message_queue/TestClock.h"
#include "window/FrameCallback.h"
#include "window/WndExports.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// One log for the node and for record_timer, which as a plain function has no object to write to.
// It outlives a test, so SetUp clears it.
std::vector<std::string>& events() {
    static std::vector<std::string> all;
    return all;
}

class TestApplication : public engine::Application {
public:
    bool onStartup() override { return true; }
    void onEnterBackground() override {}
    void onEnterForeground() override {}
};

// A node that records what reaches it: window messages and scheduled updates.
class RecordingNode : public engine::Node {
public:
    static RecordingNode* create() {
        auto* node = new RecordingNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Without a handler the result is 0, and a posted WNDMSG_SHOW then still gets its default
    // processing. The numbers are logged in decimal: 0x500 appears as 1280.
    int OnWndMsg(unsigned msg, int wparam, int lparam) override {
        events().push_back("msg " + std::to_string(msg) + " " + std::to_string(wparam) + " " + std::to_string(lparam));
        return handler ? handler(msg, wparam) : 0;
    }
    void update(float) override { events().push_back("update"); }
    std::function<int(unsigned, int)> handler;
};

void record_timer(int, unsigned id, unsigned, int) { events().push_back("timer " + std::to_string(id)); }

class ApplicationPumpTest : public ::testing::Test {
protected:
    // The application has to exist before a message is posted, as it owns the inner queue. One
    // frame is run with the scene in place and the log is cleared after it, so a test starts from
    // an empty log.
    void SetUp() override {
        events().clear();
        ExtShutdown();
        engine::Director* director = engine::Director::getInstance();
        director->setVirtualClock(true);
        director->setAnimationInterval(1.0 / 60);
        app = std::make_unique<TestApplication>();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        node = RecordingNode::create();
        scene->addChild(node);
        engine::runFrame();
        events().clear();
    }
    // The director and the pool let go of the nodes while the application still exists; the
    // application goes next and ExtShutdown comes last.
    void TearDown() override {
        engine::Director::purgeDirector();
        engine::PoolManager::instance().currentPool().clear();
        app.reset();
        ExtShutdown();
    }
    // The messages that reached the node, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> m;
        for (const std::string& e : events()) {
            if (e.rfind("msg ", 0) == 0) m.push_back(e);
        }
        return m;
    }

    ScratchDir scratch;  // the main-thread processor's logger makes its "log" folder here
    TestClock clock;
    std::unique_ptr<TestApplication> app;
    engine::Scene* scene = nullptr;
    RecordingNode* node = nullptr;
};

TEST_F(ApplicationPumpTest, PostedMessagesAreDispatchedOnePerFrameInPostingOrder) {
    node->PostMessage(0x500, 1, 0);
    node->PostMessage(0x500, 2, 0);
    EXPECT_TRUE(messages().empty()) << "nothing before the next frame";
    engine::runFrame();
    EXPECT_EQ(messages(), (std::vector<std::string>{"msg 1280 1 0"}));
    engine::runFrame();
    EXPECT_EQ(messages(), (std::vector<std::string>{"msg 1280 1 0", "msg 1280 2 0"}));
    engine::runFrame();
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(ApplicationPumpTest, APostFromAHandlerArrivesAfterTheMessagesAlreadyWaiting) {
    // The handler posts 99 while 2 and 3 are waiting, so 99 joins behind them. It posts for wparam
    // 1 alone; the message 99 therefore does not start another round.
    node->handler = [this](unsigned msg, int wparam) {
        if (wparam == 1) node->PostMessage(msg, 99, 0);
        return 1;
    };
    node->PostMessage(0x501, 1, 0);
    node->PostMessage(0x501, 2, 0);
    node->PostMessage(0x501, 3, 0);
    for (int frame = 0; frame < 5; ++frame) engine::runFrame();
    EXPECT_EQ(messages(), (std::vector<std::string>{"msg 1281 1 0", "msg 1281 2 0", "msg 1281 3 0", "msg 1281 99 0"}));
}

TEST_F(ApplicationPumpTest, TheTwoHundredTwentyFirstWaitingMessageIsDropped) {
    // WndPostMessage returns 0 even for the post that is lost; the full queue shows in the 2 from
    // PostInnerQueueMessage. With 220 places taken by 0 to 219, both post 220 and the extra 500
    // are dropped, and 230 frames at one message each leave room for a surplus one to show up.
    for (int i = 0; i < 221; ++i) EXPECT_EQ(WndPostMessage(node->GetHandle(), 0x502, i, 0), 0);
    __INNER_MSG one_more{node->GetHandle(), 0x502, 500, 0};
    EXPECT_EQ(app->PostInnerQueueMessage(&one_more), 2) << "the inner queue reports full";
    for (int frame = 0; frame < 230; ++frame) engine::runFrame();
    const std::vector<std::string> got = messages();
    ASSERT_EQ(got.size(), 220u);
    EXPECT_EQ(got.front(), "msg 1282 0 0");
    EXPECT_EQ(got.back(), "msg 1282 219 0");
}

TEST_F(ApplicationPumpTest, ShowMessageHidesANodeOnlyWhenPosted) {
    ASSERT_TRUE(node->isVisible());
    // SendMessage and WndSendMessage reach the node's handler without the default processing, so
    // the frame that follows has nothing to change.
    node->SendMessage(WNDMSG_SHOW, 0, 0);
    WndSendMessage(node->GetHandle(), WNDMSG_SHOW, 0, 0);
    engine::runFrame();
    EXPECT_TRUE(node->isVisible()) << "sent: the handler alone";
    node->PostMessage(WNDMSG_SHOW, 0, 0);
    EXPECT_TRUE(node->isVisible());
    engine::runFrame();
    EXPECT_FALSE(node->isVisible()) << "posted: the default processing hides it";
    // The wparam decides: 0 hides the node and 1 shows it again.
    node->PostMessage(WNDMSG_SHOW, 1, 0);
    engine::runFrame();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ApplicationPumpTest, AFrameRunsThePumpThenTheTimersThenTheMainLoop) {
    node->scheduleUpdate();
    node->SetTimer(7, 0, &record_timer);
    // Both timers come due in the first frame. The pump has run by then, so the message of timer 8
    // waits for the next frame, where it appears as 275 (WNDMSG_TIMER) with the timer's id in
    // wparam.
    node->SetTimer(8, 0, nullptr);  // posts WNDMSG_TIMER instead
    node->PostMessage(0x503, 1, 0);
    engine::runFrame();
    EXPECT_EQ(events(), (std::vector<std::string>{"msg 1283 1 0", "timer 7", "update"}));
    events().clear();
    engine::runFrame();
    EXPECT_EQ(events(), (std::vector<std::string>{"msg 275 8 0", "timer 7", "update"}))
        << "the timer message posted in the last frame comes first in this one";
}

TEST_F(ApplicationPumpTest, TheApplicationOwnsTheInnerQueueAndTheMainThreadProcessor) {
    CMessageQueue* queue = app->getInnerQueue();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->GetQueueAddress(QUEUE_INNER)->get_long(CCircleQueue::HDR_LENGTH), 4096);
    EXPECT_EQ(queue->GetQueueAddress(QUEUE_INNER)->get_long(CCircleQueue::HDR_FLAG) & 1, 1);
    CProcessorBase* processor = app->getMainThreadProcessor();
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->GetID(), -1);
    EXPECT_EQ(get_thread(), processor) << "registered for the render thread";
    EXPECT_STREQ(processor->logger().path(), "log");
    EXPECT_STREQ(processor->logger().filename(), "mainthread");
    EXPECT_FALSE(processor->logger().print_file());
    EXPECT_TRUE(processor->logger().print_screen());
    // Three levels are three bits, 6 to 8: 64 + 128 + 256 = 448, which is 0x1C0.
    EXPECT_EQ(processor->logger().level_mask(), 0x1C0u) << "WARN, ERROR and FATAL";
    EXPECT_TRUE(std::filesystem::is_directory(scratch.path() / "log"));
    EXPECT_EQ(engine::Application::sharedApplication(), app.get());

    // Of the path given, the part after the slash becomes the file name. Level DEBUG widens the
    // mask to 0x1F8, which adds bits 3 to 5 to the 0x1C0 from before.
    EXPECT_EQ(app->init_log("other/name", 1, 0, "DEBUG"), 0);
    EXPECT_STREQ(processor->logger().filename(), "name");
    EXPECT_EQ(processor->logger().level_mask(), 0x1F8u);
    EXPECT_EQ(app->pre_quit(), 0);
}

TEST_F(ApplicationPumpTest, WithoutAnApplicationPostsAreDroppedAndTheRegistryIsClear) {
    node->PostMessage(0x504, 1, 0);
    // The first message is still in the queue when the application goes, and it is lost with it.
    app.reset();
    EXPECT_EQ(engine::Application::sharedApplication(), nullptr);
    EXPECT_EQ(get_thread(), nullptr) << "the registry forgot the processor with its application";
    node->PostMessage(0x504, 2, 0);  // no inner queue: dropped
    engine::runFrame();               // no application: no pump, the rest of the frame runs
    EXPECT_TRUE(messages().empty());
    // Neither the message left in the old queue nor the one posted in between may turn up here.
    app = std::make_unique<TestApplication>();
    engine::runFrame();
    EXPECT_TRUE(messages().empty()) << "a new application starts with an empty queue";
}

} // namespace
