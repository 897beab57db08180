// The roads between the game state and the platform, through a real Java VM and the desktop's
// Java classes: requests reach Java, Java's answers come back through the exported natives bound
// by name, and the requesting script method, run by the real script host, hears back in the frame
// loop.
#include "tests/game/GameTestSupport.h"
#include "tests/game/ScriptedTarget.h"
#include "tests/platform/JvmTestEnvironment.h"

#include "Classes/GameApplication.h"
#include "Classes/GameClock.h"
#include "Classes/GameManager.h"
#include "Classes/RenderThreadCalls.h"
#include "Classes/ScreenshotHook.h"
#include "Classes/StoreLinks.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/platform/JniHelper.h"

#include <memory>

namespace vorlap::test {
namespace {

constexpr const char* kBridge = "com/sdk/sns_bridge";
constexpr const char* kAnalytics = "com/pay/tocpp/tocpp";

// Fixture that joins three sides: the C++ game state, Java classes that record calls and answer as
// told, and a script object whose methods are the callbacks. What crossed to Java is read with
// javaCalls, and what came back to the script with script->calls().
class PlatformRoadsTest : public GameStateTest {
protected:
    void SetUp() override {
        // The flag outlives the fixture object, so the library is loaded by the first test of the
        // process and its bindings serve the later ones.
        static bool nativesBound = false;
        if (!nativesBound) {
            loadBuiltInLibrary("vorlap_game_natives");
            nativesBound = true;
        }
        // These settings live in static Java state and outlast a test, so a "refuse" or sharing
        // switched off would otherwise carry over to the next one. They come before startGame,
        // which already calls Java.
        callStaticWithText(kBridge, "setShareResult", "ok");
        callStaticWithText(kBridge, "setAdResult", "ok");
        callStaticWithBoolean(kBridge, "setAnswerOnWorker", 0);
        callStaticWithInt(kBridge, "setCanShare", 1);
        GameStateTest::SetUp();
        startGame();
        GameManager::set_first_false();
        script = std::make_unique<ScriptedTarget>("onGems,onShareContinue,onAdvertContinue");
        target = script->node();
        // Reading a list also empties it. This drops what start-up itself sent, such as the
        // GAME_START event, so that tests can compare whole lists.
        javaCalls();
        callStaticText(kAnalytics, "takeEvents");
    }
    void TearDown() override {
        // Released before the base TearDown; left to the member's own destructor, the script
        // object would outlive that call.
        script.reset();
        GameStateTest::TearDown();
    }
    std::string javaCalls() { return callStaticText(kBridge, "takeCalls"); }
    PlayerBlock& block() { return GameManager::getUserInfo()->block(); }
    // 0.5 s after the answer: nothing by 0.4 s, then the script method has run by 0.6 s.
    void runPastCallbackDelay(const std::string& callsBefore) {
        runFrames(24);
        EXPECT_EQ(script->calls(), callsBefore) << "called back before 0.5 s";
        runFrames(12);
    }

    std::unique_ptr<ScriptedTarget> script;
    engine::Node* target = nullptr;
};

TEST_F(PlatformRoadsTest, ShareForGemsRoadEndToEnd) {
    EXPECT_EQ(script->eval("vl.GameManager.share_get_gem(target, 'onGems')"), "undefined");
    EXPECT_EQ(javaCalls(), "share_get_gem()");
    // Java answered at once through share_back: the gems wait in the pending count.
    EXPECT_FALSE(GameManager::m_is_shared_get_gem);
    EXPECT_EQ(GameManager::m_add_gem, 20);
    EXPECT_EQ(script->calls(), "");

    runPastCallbackDelay("");
    EXPECT_EQ(script->calls(), "onGems 1");

    // The record starts with 20 gems and refreshMoney adds the 20 pending. The total of 40 must
    // agree in the script, in memory and in the file, while the pending gems in the file's tail go
    // back to 0.
    EXPECT_EQ(script->eval("vl.GameManager.refreshMoney().getTotalGem()"), "40");
    EXPECT_EQ(GameManager::getUserInfo()->getTotalGem(), 40);
    EXPECT_EQ(int32At(saveBytes(), 4 + 12), 40);
    EXPECT_EQ(int32At(saveBytes(), 2292 + 12), 0);
}

TEST_F(PlatformRoadsTest, AnswerFromAJavaThreadWaitsForTheNextFrame) {
    callStaticWithBoolean(kBridge, "setAnswerOnWorker", 1);
    GameManager::share_get_gem(target, "onGems");
    // Waiting for the Java thread settles the count read next: the answer has arrived but is only
    // queued, so the request still looks open.
    callStaticVoid(kBridge, "awaitAnswers");
    EXPECT_EQ(RenderThreadCalls::pending(), 1u);
    EXPECT_TRUE(GameManager::m_is_shared_get_gem);
    EXPECT_EQ(GameManager::m_add_gem, 0);

    // One frame runs the queued answer on this thread, and the 0.5 s callback delay begins there.
    runFrames(1);
    EXPECT_EQ(GameManager::m_add_gem, 20);
    runPastCallbackDelay("");
    EXPECT_EQ(script->calls(), "onGems 1");
}

TEST_F(PlatformRoadsTest, RefusedShareLeavesTheRequestPendingAndCallsNoOneBack) {
    callStaticWithText(kBridge, "setShareResult", "refuse");
    GameManager::share_get_gem(target, "onGems");
    // One second is twice the callback delay, so this tells a callback that never comes from one
    // that is merely late.
    runFrames(60);
    EXPECT_TRUE(GameManager::m_is_shared_get_gem);
    EXPECT_EQ(GameManager::m_add_gem, 0);
    EXPECT_EQ(script->calls(), "");
}

TEST_F(PlatformRoadsTest, ContinueRoadsByShareAndByAdvert) {
    // Sharing is possible and a new game-clock day refills the revives.
    block().share_continue_time = static_cast<int32_t>(GameClock::gameSeconds() - 86400);
    // The 2 left from the day before become 5, not 7: the refill replaces the count.
    block().share_revives = 2;
    EXPECT_EQ(script->eval("vl.GameManager.get_left_share_revive_time()"), "5");
    EXPECT_TRUE(GameManager::can_get_share_gem());
    script->eval("vl.GameManager.share_continue(target, 'onShareContinue')");
    // The share uses up one of the refilled revives, 5 - 1 = 4.
    EXPECT_EQ(block().share_revives, 4);
    runPastCallbackDelay("");

    script->eval("vl.GameManager.watch_ad_continue(target, 'onAdvertContinue')");
    EXPECT_EQ(GameManager::m_add_gem, 3);
    // The first callback stays in the list, so it is the expected content until the second one
    // arrives.
    runPastCallbackDelay("onShareContinue 1");
    EXPECT_EQ(script->calls(), "onShareContinue 1,onAdvertContinue 1");
    // The two can_share lines come from get_left_share_revive_time and can_get_share_gem, which
    // each ask Java anew; share_continue does not ask.
    EXPECT_EQ(javaCalls(), "can_share()\ncan_share()\nshare_continue()\nwatch_ad_continue()");

    // An advert that earned nothing answers nothing.
    callStaticWithText(kBridge, "setAdResult", "refuse");
    GameManager::watch_ad_continue2(target, "onAdvertContinue");
    runFrames(60);
    EXPECT_EQ(script->calls(), "onShareContinue 1,onAdvertContinue 1");
    EXPECT_TRUE(GameManager::m_is_watchad_free_continue);

    // Without sharing there are no revives and no share reward on offer.
    callStaticWithInt(kBridge, "setCanShare", 0);
    EXPECT_EQ(GameManager::get_left_share_revive_time(), 0);
    EXPECT_FALSE(GameManager::can_get_share_gem());
}

TEST_F(PlatformRoadsTest, RisingCoinsGemsAndBestScoreAreReportedBeforeTheyAreStored) {
    GameInfo* record = GameManager::getUserInfo();
    record->setTotalCoin(1000);  // equal: nothing
    record->setTotalCoin(900);   // lower: nothing
    // The starting record has 20 gems and a best score of 0, so these two are equal values as well
    // and report nothing.
    record->setTotalGem(20);
    record->setBestScore(0);
    EXPECT_EQ(javaCalls(), "");

    record->setTotalCoin(1200);
    record->setTotalGem(25);
    record->setBestScore(3100);
    record->setBestScore(3000);
    // Both best-score reports carry 3100. Setting 3000 afterwards reports nothing, yet it is
    // stored: the setter does not hold on to the higher value.
    EXPECT_EQ(javaCalls(), "report_score(4, 1200)\nreport_score(5, 25)\nreport_score(2, 3100)\nreport_score(3, 3100)");
    EXPECT_EQ(record->getBestScore(), 3000);
}

TEST_F(PlatformRoadsTest, LivesFullNotificationOnlyWhenLivesAreMissingAndNotYetBack) {
    struct Case {
        const char* name;
        int lives;
        int lastGainAgo;
        const char* javaCall;
    };
    // Each life missing from five takes 600 s, less the time since the last gain: (5 - 3) * 600 -
    // 100 = 1100 in the first row. In the last row 600 - 600 = 0 is left, so nothing is scheduled.
    const Case cases[] = {
        {"three lives, gained 100 s ago", 3, 100, "add_notify(1, 1100)"},
        {"four lives, just gained", 4, 0, "add_notify(1, 600)"},
        {"five lives", 5, 0, ""},
        {"six lives", 6, 0, ""},
        {"lives already back", 4, 600, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::getUserInfo()->setTotalLife(c.lives);
        GameManager::set_last_get_life(GameManager::get_time() - c.lastGainAgo);
        GameManager::notify_life_full();
        EXPECT_EQ(javaCalls(), c.javaCall);
    }
}

TEST_F(PlatformRoadsTest, EnteringTheBackgroundSchedulesLivesFullOnlyWithFewerThanFiveLives) {
    GameApplication application;
    GameInfo* record = GameManager::getUserInfo();
    record->setTotalLife(2);
    // Three lives are missing and 50 s have passed, so the delay expected is 3 * 600 - 50 = 1750
    // s.
    GameManager::set_last_get_life(GameManager::get_time() - 50);
    application.onEnterBackground();
    EXPECT_EQ(javaCalls(), "add_notify(1, 1750)");
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    // Entering the background stopped the director; coming back first lets the five-life case also
    // start from a running game.
    application.onEnterForeground();

    record->setTotalLife(5);
    application.onEnterBackground();
    EXPECT_EQ(javaCalls(), "");
    application.onEnterForeground();
}

TEST_F(PlatformRoadsTest, AnalyticsSendADashForAnEmptyValueAndLogWhatWasPassed) {
    // A second start-up, because SetUp has already emptied the list that held the first
    // GAME_START.
    startGame();
    EXPECT_EQ(callStaticText(kAnalytics, "takeEvents"), "\"GAME_START\", \"-\"");

    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    GameManager::log_event("SHOP_OPEN", "");
    GameManager::log_event("LEVEL", "4");
    engine::setLogSink(nullptr);
    EXPECT_EQ(callStaticText(kAnalytics, "takeEvents"), "\"SHOP_OPEN\", \"-\"\n\"LEVEL\", \"4\"");
    // The log keeps the empty value as it was passed; the dash is put in only on the way to Java.
    EXPECT_EQ(lines, (std::vector<std::string>{"SHOP_OPEN:", "LEVEL:4"}));
}

// The analytics events kept by Java, as the UTF-16 units that Java holds, written out by Java.
std::string analyticsEventUnits() {
    JNIEnv* env = testEnv();
    engine::JniMethodInfo take, units;
    // The hex text is plain ASCII and comes through GetStringUTFChars unchanged. The events
    // themselves would arrive in JNI's modified UTF-8, where a character above U+FFFF is written
    // as two encoded surrogates.
    if (!engine::JniHelper::getStaticMethodInfo(take, kAnalytics, "takeEvents", "()Ljava/lang/String;") ||
        !engine::JniHelper::getStaticMethodInfo(units, "com/vorlap/test/JavaProbe", "units",
                                                "(Ljava/lang/String;)Ljava/lang/String;"))
        return "(no such method)";
    auto events = static_cast<jstring>(env->CallStaticObjectMethod(take.classID, take.methodID));
    auto hex = static_cast<jstring>(env->CallStaticObjectMethod(units.classID, units.methodID, events));
    const char* chars = hex ? env->GetStringUTFChars(hex, nullptr) : nullptr;
    // The text is copied into the string first, since the characters are invalid once released.
    std::string result = chars ? chars : "(no text)";
    if (chars) env->ReleaseStringUTFChars(hex, chars);
    // Local references last until native code returns to Java, so they are dropped by hand here.
    for (jobject local : {static_cast<jobject>(hex), static_cast<jobject>(events)})
        if (local) env->DeleteLocalRef(local);
    take.release();
    units.release();
    return result;
}

TEST_F(PlatformRoadsTest, ScriptTextReachesJavaWithEveryCharacter) {
    // "A", U+1F600, "B", then the value "x": Java's list writes them as "A😀B", "x".
    script->eval("vl.GameManager.log_event('A\\u{1F600}B', 'x')");
    // U+1F600 lies 0xF600 above 0x10000. The upper ten bits, 0x3d, and the lower ten, 0x200, give
    // the pair d83d de00.
    EXPECT_EQ(analyticsEventUnits(), "22 41 d83d de00 42 22 2c 20 22 78 22");
    // These characters take two, three and four bytes in UTF-8; U+10FFFF is the last code point
    // there is.
    script->eval("vl.GameManager.log_event('caf\\u00e9 \\u4e2d', '\\u{10FFFF}')");
    EXPECT_EQ(callStaticText(kAnalytics, "takeEvents"), "\"caf\xC3\xA9 \xE4\xB8\xAD\", \"\xF4\x8F\xBF\xBF\"");
}

TEST_F(PlatformRoadsTest, PlainPlatformCallsReachJava) {
    GameManager::end_game();
    GameManager::more_game();
    GameManager::show_ad();  // the first of a run shows nothing
    GameManager::show_ad();
    GameManager::show_ad_by_index(1);
    GameManager::hide_ad_by_index(1);
    GameManager::open_sns();
    // Seven calls leave five lines: the first show_ad and open_sns send nothing to the bridge.
    EXPECT_EQ(javaCalls(), "end_game()\nmore_game()\nshow_interstitial_ad()\nshow_ad_by_index(1)\nhide_ad_by_index(1)");
}

std::vector<std::string> g_screenshots;

TEST_F(PlatformRoadsTest, SharesSendTheirTextWithAFreshScreenshot) {
    // The list is global because the lambda captures nothing, so it can hold names from an earlier
    // run of this test.
    g_screenshots.clear();
    setScreenshotFunction([](const std::string& name) { g_screenshots.push_back(name); });
    GameManager::getUserInfo()->setBestScore(3100);
    // Drops the reports that setBestScore has just sent.
    javaCalls();

    GameManager::wechat();
    GameManager::wechat2();
    setScreenshotFunction(nullptr);
    EXPECT_EQ(g_screenshots, (std::vector<std::string>{"", ""}));
    const std::string path = folder.path() + "screenshot.png";
    // Adjacent literals and the link macros join into one expected text. The second share alone
    // names the score, and both point to the same file in the writable folder.
    EXPECT_EQ(javaCalls(), "fbshare_image(\"I am playing [Quenmoor], play with me - " VORLAP_INVITE_STORE_LINK
                           "\", \"" + path + "\")\n"
                           "fbshare_image(\"My score in [Quenmoor - Vantrel] is 3100 right now, come and beat my "
                           "high score!! - " VORLAP_SCORE_STORE_LINK "\", \"" + path + "\")");
}

} // namespace
} // namespace vorlap::test
