#include "message_queue/MessageQueue.h"
#include "message_queue/QueueResult.h"
#include "tests/message_queue/TestClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class MessageQueueTest : public ::testing::Test {
protected:
    TestClock clock;
    CMessageQueue set;
    std::vector<char> aux2 = std::vector<char>(1024);
    std::vector<char> client = std::vector<char>(1024);
    std::vector<char> aux4 = std::vector<char>(1024);

    void SetUp() override {
        ASSERT_EQ(set.InstallDefaultInner(4096), QUEUE_DONE);
        ASSERT_EQ(set.Install(QUEUE_AUX2, aux2.data(), aux2.size()), QUEUE_INSTALLED);
        ASSERT_EQ(set.Install(QUEUE_CLIENT, client.data(), client.size()), QUEUE_INSTALLED);
        ASSERT_EQ(set.Install(QUEUE_AUX4, aux4.data(), aux4.size()), QUEUE_INSTALLED);
    }
    int post(msg_queue_type type, const std::string& text) {
        return set.PostMessageN(type, const_cast<char*>(text.data()), text.size());
    }
    // Peeks with QUEUE_ANY and removes; the record's text, or "" when nothing was found.
    std::string take_any() {
        tagPackage p{};
        if (set.PeekMessageN(QUEUE_ANY, &p, 0, PEEK_REMOVE) != QUEUE_DONE) return "";
        return std::string(p.data, p.len);
    }
};

TEST_F(MessageQueueTest, AnyPeeksTheInnerQueueThenAux2ThenAux4) {
    ASSERT_EQ(post(QUEUE_AUX4, "four"), QUEUE_DONE);
    ASSERT_EQ(post(QUEUE_AUX2, "two"), QUEUE_DONE);
    ASSERT_EQ(post(QUEUE_INNER, "inner-a"), QUEUE_DONE);
    ASSERT_EQ(post(QUEUE_INNER, "inner-b"), QUEUE_DONE);
    const std::pair<std::string, int> expected[] = {
        {"inner-a", 1}, {"inner-b", 1}, {"two", 2}, {"four", 4}, {"", 4}};
    for (const auto& [text, type] : expected) {
        EXPECT_EQ(take_any(), text);
        EXPECT_EQ(set.GetLeastMessageType(), type) << text;
    }
}

TEST_F(MessageQueueTest, PeekWithoutRemoveLeavesTheRecordInPlace) {
    ASSERT_EQ(post(QUEUE_INNER, "stay"), QUEUE_DONE);
    tagPackage first{}, second{};
    ASSERT_EQ(set.PeekMessageN(QUEUE_ANY, &first, 0, 0), QUEUE_DONE);
    ASSERT_EQ(set.PeekMessageN(QUEUE_INNER, &second, 0, PEEK_COPY), QUEUE_DONE) << "PEEK_COPY alone copies nothing";
    EXPECT_EQ(first.data, second.data);
    EXPECT_EQ(std::string(first.data, first.len), "stay");
    EXPECT_EQ(take_any(), "stay");
}

TEST_F(MessageQueueTest, CopyingPeekFillsTheCallersBuffer) {
    ASSERT_EQ(post(QUEUE_CLIENT, "copied out"), QUEUE_DONE);
    char out[32];
    tagPackage p{out, sizeof out};
    ASSERT_EQ(set.PeekMessageN(QUEUE_CLIENT, &p, 0, PEEK_REMOVE | PEEK_COPY), QUEUE_DONE);
    EXPECT_EQ(std::string(out, p.len), "copied out");
    EXPECT_EQ(set.GetLeastMessageType(), QUEUE_CLIENT);
    p = {out, 4};
    ASSERT_EQ(post(QUEUE_CLIENT, "longer than four"), QUEUE_DONE);
    EXPECT_EQ(set.PeekMessageN(QUEUE_CLIENT, &p, 0, PEEK_REMOVE | PEEK_COPY), QUEUE_CUT);
    EXPECT_EQ(std::string(out, 4), "long");
    p = {out, sizeof out};
    EXPECT_EQ(set.PeekMessageN(QUEUE_CLIENT, &p, 0, PEEK_REMOVE | PEEK_COPY), QUEUE_EMPTY);
}

TEST_F(MessageQueueTest, ClientAndServerQueuesAreNotPolledByAny) {
    ASSERT_EQ(post(QUEUE_CLIENT, "client"), QUEUE_DONE);
    tagPackage p{};
    EXPECT_EQ(set.PeekMessageN(QUEUE_ANY, &p, 0, 0), QUEUE_EMPTY);
    EXPECT_EQ(set.GetLeastMessageType(), QUEUE_AUX4);
    EXPECT_EQ(set.PeekMessageN(QUEUE_SERVER, &p, 0, 0), QUEUE_EMPTY) << "never installed reads as empty";
}

TEST_F(MessageQueueTest, FlagsSwitchPostingToAux2AndAux4) {
    EXPECT_EQ(set.ModifyFlag(0, MQ_FLAG_POST_AUX2), 0);
    EXPECT_EQ(post(QUEUE_AUX2, "off"), QUEUE_NO_BUFFER);
    EXPECT_EQ(post(QUEUE_AUX4, "on"), QUEUE_DONE);
    set.ModifyFlag(MQ_FLAG_POST_AUX2, MQ_FLAG_POST_AUX4);
    EXPECT_EQ(set.GetFlag(), MQ_FLAG_POST_AUX2);
    EXPECT_EQ(post(QUEUE_AUX2, "on again"), QUEUE_DONE);
    EXPECT_EQ(post(QUEUE_AUX4, "off"), QUEUE_NO_BUFFER);
    EXPECT_EQ(post(QUEUE_ANY, "never"), QUEUE_NO_BUFFER);
    EXPECT_EQ(post(static_cast<msg_queue_type>(9), "never"), QUEUE_NO_BUFFER);
    EXPECT_EQ(post(QUEUE_SERVER, "no buffer"), QUEUE_NO_BUFFER);
}

TEST_F(MessageQueueTest, InstallReturnsSixAndResetsTheQueue) {
    std::vector<char> other(512);
    ASSERT_EQ(post(QUEUE_AUX2, "lost on reinstall"), QUEUE_DONE);
    EXPECT_EQ(set.Install(static_cast<msg_queue_type>(7), other.data(), other.size()), QUEUE_INSTALLED);
    EXPECT_EQ(set.Install(QUEUE_ANY, other.data(), other.size()), QUEUE_INSTALLED);
    EXPECT_EQ(std::count(other.begin(), other.end(), 0), static_cast<long>(other.size())) << "nothing installed";
    EXPECT_EQ(set.Install(QUEUE_AUX2, aux2.data(), aux2.size()), QUEUE_INSTALLED);
    tagPackage p{};
    EXPECT_EQ(set.PeekMessageN(QUEUE_AUX2, &p, 0, 0), QUEUE_EMPTY);
    EXPECT_EQ(set.Install(QUEUE_INNER, other.data(), other.size()), QUEUE_INSTALLED);
    EXPECT_EQ(set.GetQueueAddress(QUEUE_INNER)->buffer(), other.data());
}

TEST_F(MessageQueueTest, QueueAddressRemembersTheTypeOnlyForRealQueues) {
    set.GetQueueAddress(QUEUE_CLIENT);
    EXPECT_EQ(set.GetLeastMessageType(), QUEUE_CLIENT);
    EXPECT_EQ(set.GetQueueAddress(QUEUE_ANY), nullptr);
    EXPECT_EQ(set.GetQueueAddress(static_cast<msg_queue_type>(6)), nullptr);
    EXPECT_EQ(set.GetLeastMessageType(), QUEUE_CLIENT);
    EXPECT_EQ(set.GetQueueAddress(QUEUE_INNER)->area_size(), 4096u - 128u);
}

TEST(MessageQueueSet, FreshSetHasNoBuffersAndDefaults) {
    CMessageQueue set;
    EXPECT_EQ(set.GetFlag(), 3u);
    EXPECT_EQ(set.GetLeastMessageType(), -1);
    char out[16];
    tagPackage p{out, sizeof out};
    EXPECT_EQ(set.PeekMessageN(QUEUE_ANY, &p, 0, PEEK_REMOVE | PEEK_COPY), QUEUE_NO_BUFFER);
    EXPECT_EQ(set.GetLeastMessageType(), QUEUE_INNER);
    EXPECT_EQ(set.PeekMessageN(QUEUE_ANY, &p, 0, PEEK_REMOVE), QUEUE_EMPTY);
    EXPECT_EQ(set.PeekMessageN(static_cast<msg_queue_type>(-2), &p, 0, 0), QUEUE_NO_BUFFER);
    char record[] = "x";
    EXPECT_EQ(set.PostMessageN(QUEUE_INNER, record, 1), QUEUE_NO_BUFFER);
    EXPECT_EQ(set.PeekMessageN(static_cast<CCircleQueue*>(nullptr), &p, 0, 0), QUEUE_EMPTY);
}

TEST(MessageQueueSet, DefaultInnerReplacesItsOwnBufferAndRefusesTooSmall) {
    TestClock clock;
    CMessageQueue set;
    ASSERT_EQ(set.InstallDefaultInner(4096), QUEUE_DONE);
    char record[] = "kept";
    ASSERT_EQ(set.PostMessageN(QUEUE_INNER, record, 4), QUEUE_DONE);
    EXPECT_EQ(set.InstallDefaultInner(16), QUEUE_BAD_ARGUMENT);
    tagPackage p{};
    ASSERT_EQ(set.PeekMessageN(QUEUE_INNER, &p, 0, 0), QUEUE_DONE) << "a refused size leaves the inner queue as it was";
    EXPECT_EQ(std::string(p.data, p.len), "kept");
    ASSERT_EQ(set.InstallDefaultInner(8192), QUEUE_DONE);  // the 4,096-byte one is freed (checked by the sanitizer build)
    EXPECT_EQ(set.GetQueueAddress(QUEUE_INNER)->area_size(), 8192u - 128u);
    std::vector<char> mine(1024);
    set.Install(QUEUE_INNER, mine.data(), mine.size());  // frees the set's own buffer too
    EXPECT_EQ(set.GetQueueAddress(QUEUE_INNER)->buffer(), mine.data());
}

TEST(MessageQueueSet, DumpOfAQueueByType) {
    CMessageQueue set;
    std::vector<char> out(1024, '#');
    set.get_descript(out.data(), out.size(), QUEUE_ANY);
    EXPECT_EQ(out[0], '#');
    set.get_descript(out.data(), out.size(), QUEUE_SERVER);
    EXPECT_STREQ(out.data(), "=== queue not init  ===\n");
}

} // namespace
