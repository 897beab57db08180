// The game state on a Java VM without the platform's classes: every platform call is a no-op that
// answers 0 or "", leaves no Java exception pending, and the requests simply stay unanswered.
#include "tests/game/GameTestSupport.h"
#include "tests/platform/JvmTestEnvironment.h"

#include "Classes/GameManager.h"
#include "Classes/Transfer.h"
#include "Classes/sns_cpp.h"
#include "engine/base/Log.h"

namespace vorlap::test {
namespace {

// Fixture for a bridge with no Java side. The game is started and past its first run before the
// recording engine goes in, so its list starts empty.
class PlatformAbsentTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        startGame();
        GameManager::set_first_false();
        scripts = installRecordingScripts();
    }
    RecordingScriptEngine* scripts = nullptr;
};

TEST_F(PlatformAbsentTest, FacadeCallsReturnAtOnceWithZeroOrEmpty) {
    sns_cpp* sns = sns_cpp::get_instance();
    EXPECT_EQ(sns->can_share(), 0);
    EXPECT_EQ(sns->ad_offset(), 0);
    EXPECT_EQ(sns->get_version(), "");
    sns->report_score(4, 10);
    sns->add_notify(1, 60);
    sns->fbshare_image("text", "/path");
    sns->wxsendLinkContent("a", "b", "c", "d");
    sns->show_ad_by_index(1);
    Transfer::logEvent("EVENT", "1");
    // Most JNI calls are not allowed while an exception is pending, so one left behind here would
    // spoil whatever the game calls next.
    EXPECT_FALSE(testEnv()->ExceptionCheck());
}

// Three calls with three different arguments leave one line: the report is made for the method,
// not for the call.
TEST_F(PlatformAbsentTest, MissingServiceIsLoggedOnceNotOnEveryCall) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    for (int i = 0; i < 3; ++i) sns_cpp::get_instance()->show_web_view(i);
    // The sink refers to the local lines, so it is removed before that vector goes away.
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("com/sdk/sns_bridge.show_web_view(I)V not found"), std::string::npos);
}

TEST_F(PlatformAbsentTest, RequestsStayPendingAndNoScriptIsCalledBack) {
    engine::Ref* target = GameManager::getUserInfo();
    GameManager::share_get_gem(target, "onGems");
    GameManager::watch_ad_continue(target, "onAdvert");
    // 60 frames are one second, twice the 0.5 s callback delay, so a late callback would show.
    runFrames(60);
    EXPECT_TRUE(GameManager::m_is_shared_get_gem);
    EXPECT_TRUE(GameManager::m_is_watchad_free_continue);
    EXPECT_EQ(GameManager::m_add_gem, 0);
    EXPECT_TRUE(scripts->events.empty());
    EXPECT_EQ(GameManager::get_left_share_revive_time(), 0);
    EXPECT_FALSE(GameManager::can_get_share_gem());
    // A rise from 0 to 5000 would be reported to the platform before it is stored; with no
    // platform the new score must still be kept.
    GameManager::getUserInfo()->setBestScore(5000);
    EXPECT_EQ(GameManager::getUserInfo()->getBestScore(), 5000);
    EXPECT_FALSE(testEnv()->ExceptionCheck());
}

} // namespace
} // namespace vorlap::test
