/*
 * Drives a table of TCP connections, keyed by a packed numeric server id, over real loopback
 * sockets and a clock that the tests set. The fixture registers a log processor for the running
 * thread, so what the manager logs reaches standard output, where log_of captures it for
 * comparison. Most tests enter an id, connect it to the fixture's listener and keep the accepted
 * peer, then act from the peer's side and wait for the manager's socket to become readable before
 * they call recv. Received and Walk record what the manager passes to callbacks and steer it
 * through the values they hand back.
 */
#include "message_queue/connection_manager.h"
#include "message_queue/processor_base.h"
#include "message_queue/ThreadRegistry.h"
#include "tests/message_queue/LoopbackPeer.h"
#include "tests/message_queue/ScratchDir.h"
#include "tests/message_queue/TestClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using loopback::Fd;
using ::testing::HasSubstr;
using ::testing::Not;

// The fixture's clock starts here, in whole seconds; the idle test moves it by offsets from this
// value.
constexpr long kStart = 1700000000;
// Fills the lists given to refresh, so that a slot the manager left alone can be told from one
// that it wrote.
constexpr unsigned kUnset = 0xEEEEEEEE;

// What the callback of recv saw.
struct Received {
    std::vector<unsigned> ids;
    std::vector<std::string> offers;
    unsigned consume = 0;  // bytes to consume at each call; ~0u: all
    CConnectionManager* remove_from = nullptr;  // when set, the callback removes its own server

    // Records the id and a copy of the offered bytes, then says through consumed how many of them
    // the manager may drop. Consuming less than length leaves the rest for a later offer.
    static int callback(void* context, unsigned& server_id, char* data, unsigned length, unsigned& consumed) {
        Received* self = static_cast<Received*>(context);
        EXPECT_EQ(consumed, 0u);
        self->ids.push_back(server_id);
        self->offers.emplace_back(data, length);
        consumed = self->consume == ~0u ? length : self->consume;
        // Has to run before server_id is overwritten below, or the wrong id would be removed. The
        // entry disappears while recv is still at work on it.
        if (self->remove_from) self->remove_from->remove_server(server_id);
        server_id = 0xBAD;  // a copy: the manager keeps its own id
        return 0;
    }
};

// A manager on a thread registered with a processor that logs INFO and above to the screen.
class ConnectionManagerTest : public ::testing::Test {
protected:
    static constexpr unsigned kFirst = (1u << 24) | 1;   // type 1, index 1
    static constexpr unsigned kSecond = (1u << 24) | 2;  // type 1, index 2: 16,777,218

    // The tests that compare log text rest on both calls: a thread without a processor logs
    // nothing. A failed ASSERT in SetUp keeps the test body from running.
    void SetUp() override {
        ASSERT_GE(add_thread(&processor), 0);
        ASSERT_EQ(processor.init_log("log/net", 0, 1, "INFO"), 0);
    }
    // Takes the processor off the thread while it still exists, as the members are destroyed after
    // TearDown. One test has removed it already, so this can be the second removal.
    void TearDown() override { remove_thread(&processor); }

    // The lines logged while `call` ran.
    template <typename Call>
    std::string log_of(Call call) {
        ::testing::internal::CaptureStdout();
        // Only one capture of standard output can be active at a time, so the call passed in must
        // not use log_of itself.
        call();
        return ::testing::internal::GetCapturedStdout();
    }
    std::string server_text(unsigned short port) const { return "127.0.0.1:" + std::to_string(port); }

    // Adds `id` and connects it to the listener; the accepted peer.
    Fd add_connected(unsigned id) {
        manager.add_server(id);
        // Splits the id into the parts that connect_server takes: 0x1000002 >> 24 gives type 1,
        // and & 0xFFFF gives index 2.
        EXPECT_EQ(manager.connect_server(id >> 24, id & 0xFFFF, loopback::address(), server.port(), nullptr, 0), 0);
        // Connecting before accepting works on a single thread, because the system completes the
        // handshake for a listening socket and queues the connection until it is accepted.
        return server.accept_one();
    }
    // The id must be in the table: get_connection gives nullptr for an unknown one, and the result
    // is used unchecked.
    int fd_of(unsigned id) { return manager.get_connection(id)->get_fd(); }

    ScratchDir scratch;  // first: the processor's logger makes its folder in the working directory
    // Declared ahead of the processor and the manager, so the time is set before they are built,
    // and it outlives them, since members are destroyed in reverse order.
    TestClock clock{kStart};
    CProcessorBase processor;
    loopback::Listener server;
    // Last, so that it is destroyed first, while the processor and the listener still exist.
    CConnectionManager manager;
};

// Type 1 and index 2 pack to 1 * 2^24 + 2 = 16777218, which the log shows in hex as 0x1000002.
// Adding the id again must give back the same object and log nothing.
TEST_F(ConnectionManagerTest, AddServerEntersAnUnconnectedConnectionOnce) {
    CTCPConnection* added = nullptr;
    const std::string first = log_of([&] { added = manager.add_server(CConnectionManager::server_id(1, 2)); });
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(CConnectionManager::server_id(1, 2), 16777218u);
    EXPECT_THAT(first, HasSubstr("[INFO ][connection_manager.cpp:"));
    EXPECT_THAT(first, HasSubstr("] add server id(0x1000002) ok!\n"));
    EXPECT_EQ(added->get_status(), CTCPSocket::STATUS_CLOSED);
    EXPECT_EQ(added->get_ip(), 0u);

    const std::string again = log_of([&] { EXPECT_EQ(manager.add_server(kSecond), added); });
    EXPECT_EQ(again, "");
    EXPECT_EQ(manager.get_connection(1, 2), added);
    EXPECT_EQ(manager.get_connection(kFirst), nullptr);
    // The default in seconds; the idle test further down counts on it, with 17 s too short and 18
    // s long enough.
    EXPECT_EQ(manager.get_time_out(), 18);
}

// Covers three outcomes: a listening port gives 0 and an INFO line, an id that was never added
// gives -1 without a line, and a refusing port gives -1 with an ERROR line.
TEST_F(ConnectionManagerTest, ConnectServerConnectsKnownIdsAndLogsTheOutcome) {
    manager.add_server(kFirst);
    const std::string ok = log_of([&] {
        // The address goes in both as a number and as text here. The refused attempt below passes
        // nullptr for the text, and its log line still shows 127.0.0.1.
        EXPECT_EQ(manager.connect_server(1, 1, loopback::address(), server.port(), "127.0.0.1", 0), 0);
    });
    EXPECT_THAT(ok, HasSubstr("[INFO ][connection_manager.cpp:"));
    EXPECT_THAT(ok, HasSubstr("] connect to server(" + server_text(server.port()) + ") ok!\n"));
    Fd peer = server.accept_one();
    ASSERT_GE(peer.get(), 0);
    EXPECT_EQ(manager.get_connection(kFirst)->get_ip(), loopback::address());
    EXPECT_EQ(manager.get_connection(kFirst)->get_port(), server.port());

    EXPECT_EQ(log_of([&] { EXPECT_EQ(manager.connect_server(9, 9, loopback::address(), server.port(), nullptr, 0), -1); }), "");

    loopback::RefusingPort refusing;
    manager.add_server(kSecond);
    const std::string failed = log_of([&] {
        EXPECT_EQ(manager.connect_server(1, 2, loopback::address(), refusing.port(), nullptr, 0), -1);
    });
    EXPECT_THAT(failed, HasSubstr("[ERROR][connection_manager.cpp:"));
    EXPECT_THAT(failed, HasSubstr("] connect to server(" + server_text(refusing.port()) + ") fail!\n"));
    EXPECT_NE(manager.get_connection(kSecond), nullptr) << "the entry stays for the next attempt";
}

// The waiting bytes over three rounds: "abc" is offered and nothing consumed; "def" joins it and 4
// of "abcdef" are consumed, which leaves "ef"; "g" arrives and "efg" is offered and kept.
TEST_F(ConnectionManagerTest, RecvOffersWaitingBytesAgainUntilTheCallbackConsumesThem) {
    Fd peer = add_connected(kFirst);
    Received got;
    EXPECT_EQ(manager.recv(Received::callback, &got), 0);
    EXPECT_TRUE(got.offers.empty()) << "nothing ready: no call";

    ASSERT_TRUE(loopback::send_all(peer.get(), "abc"));
    // Sent bytes take a moment to reach the other socket. Without this wait recv could find
    // nothing ready and make no call, as it did above.
    ASSERT_TRUE(loopback::wait_readable(fd_of(kFirst)));
    manager.recv(Received::callback, &got);
    ASSERT_TRUE(loopback::send_all(peer.get(), "def"));
    ASSERT_TRUE(loopback::wait_readable(fd_of(kFirst)));
    got.consume = 4;
    manager.recv(Received::callback, &got);
    ASSERT_TRUE(loopback::send_all(peer.get(), "g"));
    ASSERT_TRUE(loopback::wait_readable(fd_of(kFirst)));
    got.consume = 0;
    manager.recv(Received::callback, &got);

    EXPECT_EQ(got.offers, (std::vector<std::string>{"abc", "abcdef", "efg"}));
    EXPECT_EQ(got.ids, (std::vector<unsigned>{kFirst, kFirst, kFirst}));
    EXPECT_NE(manager.get_connection(kFirst), nullptr);
    EXPECT_EQ(manager.get_connection(kFirst)->get_recv_length(), 3) << "efg stays waiting";
}

// The data and the close are both there for a single recv. The ten bytes must still reach the
// callback, although the connection ends up closed.
TEST_F(ConnectionManagerTest, RecvHandsOnTheBytesThatCameBeforeAPeerClosed) {
    Fd peer = add_connected(kFirst);
    ASSERT_TRUE(loopback::send_all(peer.get(), "last words"));
    peer.reset();
    ASSERT_TRUE(loopback::wait_readable(fd_of(kFirst)));
    Received got;
    got.consume = ~0u;
    const std::string log = log_of([&] { manager.recv(Received::callback, &got); });
    EXPECT_THAT(log, HasSubstr("[WARN ][connection_manager.cpp:"));
    // Code -3 goes with the peer's close; the full buffer in the next test is logged as -2.
    EXPECT_THAT(log, HasSubstr("] connection recv data occur a error, server(" + server_text(server.port()) + ") code (-3)!\n"));
    EXPECT_EQ(got.offers, (std::vector<std::string>{"last words"}));
    EXPECT_EQ(manager.get_connection(kFirst)->get_status(), CTCPSocket::STATUS_CLOSED);
    EXPECT_EQ(manager.get_connection(kFirst)->get_recv_length(), 0);
}

// 70,000 bytes do not fit into one round: the first recv offers 65,537 and logs code -2, and the
// second offers the remaining 4,463.
TEST_F(ConnectionManagerTest, AFullReceiveBufferIsOfferedSoThatItCanDrain) {
    Fd peer = add_connected(kFirst);
    // Asks for 262,144 bytes of kernel buffer, so that the whole text can wait in the socket
    // before the manager reads; wait_for_bytes depends on that.
    const int big = 1 << 18;
    setsockopt(fd_of(kFirst), SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
    const std::string sent = loopback::pattern(70000);
    ASSERT_TRUE(loopback::send_all(peer.get(), sent));
    ASSERT_TRUE(loopback::wait_for_bytes(fd_of(kFirst), 70000));

    Received got;
    // Consuming everything empties the buffer, which gives the second recv room for the rest.
    got.consume = ~0u;
    const std::string log = log_of([&] { manager.recv(Received::callback, &got); });
    EXPECT_THAT(log, HasSubstr("code (-2)!"));
    ASSERT_TRUE(loopback::wait_readable(fd_of(kFirst)));
    manager.recv(Received::callback, &got);
    ASSERT_EQ(got.offers.size(), 2u);
    EXPECT_EQ(got.offers[0].size(), 65537u);
    // A plain truth check keeps 70,000 bytes of pattern out of the failure message.
    EXPECT_TRUE(got.offers[0] + got.offers[1] == sent);
}

// Both servers have a byte waiting when recv starts, and the callback removes each one as it is
// offered. The pass must still get from the first id to the second after the first entry has gone.
TEST_F(ConnectionManagerTest, ACallbackMayRemoveItsOwnServer) {
    Fd peer_a = add_connected(kFirst);
    Fd peer_b = add_connected(kSecond);
    ASSERT_TRUE(loopback::send_all(peer_a.get(), "a"));
    ASSERT_TRUE(loopback::send_all(peer_b.get(), "b"));
    ASSERT_TRUE(loopback::wait_readable(fd_of(kFirst)));
    ASSERT_TRUE(loopback::wait_readable(fd_of(kSecond)));
    Received got;
    got.consume = 1;
    got.remove_from = &manager;
    manager.recv(Received::callback, &got);
    EXPECT_EQ(got.ids, (std::vector<unsigned>{kFirst, kSecond}));
    EXPECT_EQ(manager.get_connection(kFirst), nullptr);
    EXPECT_EQ(manager.get_connection(kSecond), nullptr);
    EXPECT_EQ(loopback::read_bytes(peer_a.get(), 1, 1000), "") << "removing closed the socket";
}

// A slot's number is the entry's place in ascending id order, kFirst at 0 and kSecond at 1. Both
// attempts are entered in reconnected, but a success only in ok and a failure only in failed, so
// ok[1] and failed[0] keep kUnset.
TEST_F(ConnectionManagerTest, RefreshRecordsEachReconnectAttemptByItsNumber) {
    loopback::RefusingPort refusing;
    Fd peer = add_connected(kFirst);
    manager.add_server(kSecond);
    // Meant to fail: the entry keeps the refusing address, and refresh tries that one again.
    manager.connect_server(1, 2, loopback::address(), refusing.port(), nullptr, 0);
    manager.get_connection(kFirst)->close_socket();

    unsigned reconnected[2] = {kUnset, kUnset}, ok[2] = {kUnset, kUnset}, failed[2] = {kUnset, kUnset};
    const std::string log = log_of([&] { EXPECT_EQ(manager.refresh(reconnected, ok, failed), 0); });
    EXPECT_EQ(reconnected[0], kFirst);
    EXPECT_EQ(reconnected[1], kSecond);
    EXPECT_EQ(ok[0], kFirst);
    EXPECT_EQ(failed[1], kSecond);
    EXPECT_EQ(ok[1], kUnset);
    EXPECT_EQ(failed[0], kUnset);

    // h holds the type bits in place, 1 * 2^24 = 16777216, and l the index, so their sum is the
    // id.
    EXPECT_THAT(log, HasSubstr("] server id(h[16777216],l[1]) timeout! reconnecting...\n"));
    EXPECT_THAT(log, HasSubstr("] server id(h[16777216],l[2]) timeout! reconnecting...\n"));
    EXPECT_THAT(log, HasSubstr("[INFO ][connection_manager.cpp:"));
    EXPECT_THAT(log, HasSubstr("] connect to server(" + server_text(server.port()) + ") ok!\n"));
    EXPECT_THAT(log, HasSubstr("[WARN ][connection_manager.cpp:"));
    // refresh reports a refused attempt as WARN with "failed!", while connect_server writes ERROR
    // with "fail!".
    EXPECT_THAT(log, HasSubstr("] connect to server(" + server_text(refusing.port()) + ") failed!\n"));
    EXPECT_EQ(manager.get_connection(kFirst)->get_status(), CTCPSocket::STATUS_CONNECTED);
    // A second connection waiting at the listener shows that a real connect took place, not just a
    // change of status.
    EXPECT_GE(server.accept_one().get(), 0);

    EXPECT_EQ(manager.refresh(nullptr, nullptr, nullptr), 0) << "the lists are optional";
}

// With the time-out of 18 s and a connect at +0 s, +17 s is still too early. The receive at +17 s
// starts the count anew, so +34 s is 17 s idle and +35 s is the first moment that reconnects.
TEST_F(ConnectionManagerTest, AConnectionIdleForTheTimeOutIsReconnectedUnlessItReceived) {
    Fd first_peer = add_connected(kFirst);
    // The lists are indexed by entry, so they need a slot for each server in the table; here there
    // is one.
    unsigned reconnected[1] = {kUnset};

    TestClock::set(kStart + 17);
    EXPECT_EQ(log_of([&] { manager.refresh(reconnected, nullptr, nullptr); }), "");
    EXPECT_EQ(reconnected[0], kUnset);

    // Data at +10 s would have kept it alive; here it comes at +17 s.
    ASSERT_TRUE(loopback::send_all(first_peer.get(), "x"));
    ASSERT_TRUE(loopback::wait_readable(fd_of(kFirst)));
    // The bytes are read even without a callback, and that alone restarts the idle count.
    manager.recv(nullptr, nullptr);
    TestClock::set(kStart + 34);
    manager.refresh(reconnected, nullptr, nullptr);
    EXPECT_EQ(reconnected[0], kUnset) << "17 s after the last receive";

    TestClock::set(kStart + 35);
    const std::string log = log_of([&] { manager.refresh(reconnected, nullptr, nullptr); });
    EXPECT_EQ(reconnected[0], kFirst) << "18 s idle, still connected, reconnected all the same";
    EXPECT_THAT(log, HasSubstr("] server id(h[16777216],l[1]) timeout! reconnecting...\n"));
    Fd second_peer = server.accept_one();
    EXPECT_GE(second_peer.get(), 0);
    EXPECT_EQ(loopback::read_bytes(first_peer.get(), 1, 1000), "") << "the old connection was closed";

    manager.set_time_out(0);
    reconnected[0] = kUnset;
    TestClock::set(kStart + 1000);
    manager.refresh(reconnected, nullptr, nullptr);
    EXPECT_EQ(reconnected[0], kUnset) << "time-out 0: only dropped connections are reconnected";
}

// Only a successful reconnect gives 0. The result -1 covers a connection that is already up, an
// unknown id and a failed attempt, so a caller can't take it as an error by itself.
TEST_F(ConnectionManagerTest, EnsureConnectionReconnectsOnlyWhatIsDown) {
    Fd peer = add_connected(kFirst);
    EXPECT_EQ(log_of([&] { EXPECT_EQ(manager.ensure_connection(kFirst), -1); }), "") << "up: nothing done";
    EXPECT_EQ(manager.ensure_connection(7, 7), -1);

    manager.get_connection(kFirst)->close_socket();
    const std::string log = log_of([&] { EXPECT_EQ(manager.ensure_connection(1, 1), 0); });
    EXPECT_THAT(log, HasSubstr("[WARN ][connection_manager.cpp:"));
    // The id appears in decimal here, 2^24 + 1 = 16777217, where the add message uses hex.
    EXPECT_THAT(log, HasSubstr("] connection to (16777217) ip(127.0.0.1) port(" + std::to_string(server.port()) +
                               ") status(0), so reconnect!\n"));
    EXPECT_THAT(log, HasSubstr("] connect to server(" + server_text(server.port()) + ") ok!\n"));
    EXPECT_EQ(manager.get_connection(kFirst)->get_status(), CTCPSocket::STATUS_CONNECTED);

    loopback::RefusingPort refusing;
    manager.add_server(kSecond);
    // Leaves an address in the entry; ensure_connection takes only an id and has to reuse what is
    // stored.
    manager.connect_server(1, 2, loopback::address(), refusing.port(), nullptr, 0);
    const std::string failed = log_of([&] { EXPECT_EQ(manager.ensure_connection(kSecond), -1); });
    EXPECT_THAT(failed, HasSubstr("] connect to server(" + server_text(refusing.port()) + ") fail!\n"));
}

TEST_F(ConnectionManagerTest, SendWritesToTheServerOfAnId) {
    Fd peer = add_connected(kFirst);
    EXPECT_EQ(manager.send(kFirst, "to", 2), TCP_DONE);
    // The second send follows the first on the same stream, so the peer reads 2 + 4 = 6 bytes as
    // one text.
    EXPECT_EQ(manager.send(1, 1, " you", 4), TCP_DONE);
    EXPECT_EQ(loopback::read_bytes(peer.get(), 6), "to you");
    EXPECT_EQ(manager.send(kSecond, "lost", 4), TCP_NOT_CONNECTED) << "an unknown id is not reported as sent";
    manager.add_server(kSecond);
    EXPECT_EQ(manager.send(kSecond, "lost", 4), TCP_NOT_CONNECTED);
    // The connection is up here, so the refusal comes from the null data and not from the state.
    EXPECT_EQ(manager.send(kFirst, nullptr, 4), TCP_BAD_ARGUMENT);
}

TEST_F(ConnectionManagerTest, EnumServerWalksInAscendingOrderUntilStopped) {
    // Entered out of order on purpose: 2 * 2^24 = 33554432 comes first, yet the walk must start at
    // 5.
    for (unsigned id : {CConnectionManager::server_id(2, 0), kSecond, CConnectionManager::server_id(0, 5), kFirst}) {
        manager.add_server(id);
    }
    struct Walk {
        std::vector<int> seen;
        // More than the four entries, so a walk runs to its end unless a test lowers it.
        int stop_after = 100;
        CConnectionManager* manager = nullptr;
        static int callback(void* context, int id) {
            Walk* w = static_cast<Walk*>(context);
            w->seen.push_back(id);
            // The first call already takes kSecond out, ahead of the walk's position, so it must
            // never be reported. Later calls repeat the removal for an id that has gone.
            if (w->manager) w->manager->remove_server(kSecond);  // changes the table mid-walk
            // Non-zero stops the walk: with stop_after 2, the second id is still recorded and no
            // third call follows.
            return static_cast<int>(w->seen.size()) >= w->stop_after;
        }
    };
    Walk all;
    EXPECT_EQ(manager.enum_server(Walk::callback, &all), 0);
    EXPECT_EQ(all.seen, (std::vector<int>{5, 16777217, 16777218, 33554432}));
    Walk stopped;
    stopped.stop_after = 2;
    manager.enum_server(Walk::callback, &stopped);
    EXPECT_EQ(stopped.seen, (std::vector<int>{5, 16777217}));
    Walk removing;
    removing.manager = &manager;
    manager.enum_server(Walk::callback, &removing);
    EXPECT_EQ(removing.seen, (std::vector<int>{5, 16777217, 33554432}));
    EXPECT_EQ(manager.enum_server(nullptr, nullptr), 0);
}

TEST_F(ConnectionManagerTest, RemoveAndShutDownCloseTheSockets) {
    Fd peer_a = add_connected(kFirst);
    Fd peer_b = add_connected(kSecond);
    manager.remove_server(kFirst);
    manager.remove_server(0x7777);  // unknown: nothing
    EXPECT_EQ(manager.get_connection(kFirst), nullptr);
    EXPECT_EQ(loopback::read_bytes(peer_a.get(), 1, 1000), "");
    // Empties the table as well as closing, so the lookup after it finds nothing.
    EXPECT_EQ(manager.shut_down(), 0);
    EXPECT_EQ(manager.get_connection(kSecond), nullptr);
    EXPECT_EQ(loopback::read_bytes(peer_b.get(), 1, 1000), "");
}

// Logging is optional for the manager: with no processor on the thread, adding and connecting must
// give the same results, only without lines.
TEST_F(ConnectionManagerTest, AThreadWithoutAProcessorLogsNothingAndWorkGoesOn) {
    remove_thread(&processor);
    const std::string log = log_of([&] {
        manager.add_server(kFirst);
        EXPECT_EQ(manager.connect_server(1, 1, loopback::address(), server.port(), nullptr, 0), 0);
    });
    EXPECT_EQ(log, "");
    EXPECT_EQ(manager.get_connection(kFirst)->get_status(), CTCPSocket::STATUS_CONNECTED);
}

} // namespace
