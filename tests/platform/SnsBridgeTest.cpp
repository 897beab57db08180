// The platform facade and the analytics forwarder against the desktop's Java classes in a real
// Java VM: each call reaches its Java method by the exact name and signature, with its arguments
// in order.
#include "Classes/Transfer.h"
#include "Classes/sns_cpp.h"
#include "tests/platform/JvmTestEnvironment.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vorlap::test {
namespace {

// Calls the native facade and the analytics forwarder, then compares the text log that their Java
// counterparts keep. Java writes each call as one line, and taking the log also empties it, so a
// test sees what happened since the last take. The log and the can-share answer are static Java
// state that outlives a test, which is why the fixture drains one before each test and restores
// the other after it.
constexpr const char* kBridge = "com/sdk/sns_bridge";

std::string takeBridgeCalls() { return callStaticText(kBridge, "takeCalls"); }

class SnsBridgeTest : public ::testing::Test {
protected:
    // The returned text is dropped on purpose; calls left by an earlier test would otherwise come
    // first in this one's log.
    void SetUp() override { takeBridgeCalls(); }
    void TearDown() override { callStaticWithInt(kBridge, "setCanShare", 1); }
};

TEST_F(SnsBridgeTest, EachFacadeCallReachesItsJavaMethodWithItsArguments) {
    sns_cpp* sns = sns_cpp::get_instance();
    struct Case {
        std::function<void()> call;
        const char* javaCall;
    };
    // Arguments within a call differ from each other, so a swapped pair shows up in the text. The
    // link calls of fb and tw arrive under another Java name: fbshare_link is recorded as
    // fbshare_media and twshare_link as twshare_media.
    const Case cases[] = {
        {[=] { sns->end_game(); }, "end_game()"},
        {[=] { sns->more_game(); }, "more_game()"},
        {[=] { sns->report_score(2, 1500); }, "report_score(2, 1500)"},
        {[=] { sns->open_sns(); }, "open_sns()"},
        {[=] { sns->add_notify(1, 1100); }, "add_notify(1, 1100)"},
        {[=] { sns->show_interstitial_ad(); }, "show_interstitial_ad()"},
        {[=] { sns->show_offer_wall(); }, "show_offer_wall()"},
        {[=] { sns->show_ad_by_index(2); }, "show_ad_by_index(2)"},
        {[=] { sns->hide_ad_by_index(0); }, "hide_ad_by_index(0)"},
        {[=] { sns->show_web_view(9); }, "show_web_view(9)"},
        {[=] { sns->wxsendTextContent("hello"); }, "wxsendTextContent(\"hello\")"},
        {[=] { sns->wxsendImageContent("/img.png"); }, "wxsendImageContent(\"/img.png\")"},
        {[=] { sns->wxsendLinkContent("a", "b", "c", "d"); }, "wxsendLinkContent(\"a\", \"b\", \"c\", \"d\")"},
        {[=] { sns->wblogin(); }, "wblogin()"},
        {[=] { sns->wbshare_text("t"); }, "wbshare_text(\"t\")"},
        {[=] { sns->wbshare_image("i"); }, "wbshare_image(\"i\")"},
        {[=] { sns->wbshare_media("1", "2", "3", "4"); }, "wbshare_media(\"1\", \"2\", \"3\", \"4\")"},
        {[=] { sns->fblogin(); }, "fblogin()"},
        {[=] { sns->fbshare_text("caf\xc3\xa9"); }, "fbshare_text(\"caf\xc3\xa9\")"},
        {[=] { sns->fbshare_image("share text", "/w/screenshot.png"); },
         "fbshare_image(\"share text\", \"/w/screenshot.png\")"},
        {[=] { sns->fbshare_link("a", "b", "c", "d"); }, "fbshare_media(\"a\", \"b\", \"c\", \"d\")"},
        {[=] { sns->twlogin(); }, "twlogin()"},
        {[=] { sns->twshare_text("x"); }, "twshare_text(\"x\")"},
        {[=] { sns->twshare_image("x", "y"); }, "twshare_image(\"x\", \"y\")"},
        {[=] { sns->twshare_link("a", "b", "c", "d"); }, "twshare_media(\"a\", \"b\", \"c\", \"d\")"},
        // A null native text is sent as the empty Java string.
        {[=] { sns->fbshare_text(nullptr); }, "fbshare_text(\"\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.javaCall);
        c.call();
        // The exact comparison also fails on an extra call, and taking the log here leaves it
        // empty for the next case.
        EXPECT_EQ(takeBridgeCalls(), c.javaCall);
        EXPECT_FALSE(testEnv()->ExceptionCheck());
    }
}

TEST_F(SnsBridgeTest, AnswersOfTheJavaSideComeBack) {
    sns_cpp* sns = sns_cpp::get_instance();
    EXPECT_EQ(sns->can_share(), 1);
    callStaticWithInt(kBridge, "setCanShare", 0);
    EXPECT_EQ(sns->can_share(), 0);
    EXPECT_EQ(sns->ad_offset(), 0);
    // The desktop has no store version: Java answers null, which arrives as "".
    EXPECT_EQ(sns->get_version(), "");
    // One line per facade call in call order: can_share twice, ad_offset under its Java name
    // get_ad_offset, then get_version. setCanShare, made directly by the test, isn't recorded.
    EXPECT_EQ(takeBridgeCalls(), "can_share()\ncan_share()\nget_ad_offset()\nget_version()");
}

TEST_F(SnsBridgeTest, JavaExceptionIsLoggedAndClearedAndTheNextCallWorks) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    sns_cpp::get_instance()->show_ad_by_index(7);  // the desktop has advert slots 0 to 3
    // The sink refers to the local vector, so it is removed before any ASSERT can leave the
    // function and destroy that vector.
    engine::setLogSink(nullptr);
    EXPECT_FALSE(testEnv()->ExceptionCheck());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("show_ad_by_index"), std::string::npos);
    EXPECT_NE(lines[0].find("IllegalArgumentException: no advert slot 7"), std::string::npos);

    sns_cpp::get_instance()->report_score(5, 30);
    // The refused call is in the log too: Java records it before it throws, and the later call
    // follows as usual.
    EXPECT_EQ(takeBridgeCalls(), "show_ad_by_index(7)\nreport_score(5, 30)");
}

TEST_F(SnsBridgeTest, AnalyticsEventsGoToTheirOwnClassWithTheTextsAsGiven) {
    // Empties the event log of whatever earlier tests sent; the fixture drains just the bridge's
    // log.
    callStaticText("com/pay/tocpp/tocpp", "takeEvents");
    Transfer::logEvent("LEVEL_DONE", "3");
    Transfer::logEvent("GAME_PAUSE", "");
    // The empty second text must arrive as an argument of its own, shown as a pair of quotes, and
    // not be left out.
    EXPECT_EQ(callStaticText("com/pay/tocpp/tocpp", "takeEvents"), "\"LEVEL_DONE\", \"3\"\n\"GAME_PAUSE\", \"\"");
}

} // namespace
} // namespace vorlap::test
