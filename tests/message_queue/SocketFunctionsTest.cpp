#include "message_queue/SocketAddress.h"
#include "message_queue/SocketFunctions.h"
#include "tests/message_queue/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using loopback::Fd;

TEST(AddressText, Inet_ntop4WritesTheDottedTextWhenItFits) {
    const unsigned char address[4] = {192, 168, 1, 20};
    char text[16];
    EXPECT_EQ(inet_ntop4(AF_INET, address, text, 16), text);
    EXPECT_STREQ(text, "192.168.1.20");
    std::strcpy(text, "untouched");
    EXPECT_EQ(inet_ntop4(AF_INET, address, text, 12), nullptr) << "12 characters need 13 bytes";
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(inet_ntop4(AF_INET, address, text, 13), text);
    EXPECT_EQ(inet_ntop4(AF_INET, nullptr, text, 16), nullptr);
}

TEST(AddressText, Inet_p4tonGivesTheAllOnesAddressForAText) {
    in_addr out{};
    EXPECT_EQ(inet_p4ton(AF_INET, "10.0.0.1", &out), htonl(0x0A000001));
    EXPECT_EQ(out.s_addr, htonl(0x0A000001));
    EXPECT_EQ(inet_p4ton(AF_INET, "no address", &out), INADDR_NONE);
    EXPECT_EQ(out.s_addr, INADDR_NONE);
    EXPECT_EQ(inet_p4ton(AF_INET, nullptr, &out), INADDR_NONE);
}

TEST(AddressText, IpStringToAddrTakesOnlyDottedIPv4) {
    struct Case {
        const char* text;
        int result;
        unsigned address;
    } cases[] = {
        {"127.0.0.1", 0, htonl(0x7F000001)},
        {"255.255.255.255", 0, 0xFFFFFFFFu},
        {"0.0.0.0", 0, 0},
        {"1.2.3", -1, 0},
        {"256.1.1.1", -1, 0},
        {"1.2.3.4x", -1, 0},
        {"", -1, 0},
        {nullptr, -1, 0},
    };
    for (const Case& c : cases) {
        unsigned out = 0xDEADBEEF;
        EXPECT_EQ(ip_string_to_addr(c.text, &out), c.result) << (c.text ? c.text : "(null)");
        EXPECT_EQ(out, c.result == 0 ? c.address : 0xDEADBEEF) << "out untouched on failure";
    }
    EXPECT_EQ(ip_string_to_addr("1.2.3.4", nullptr), -1);
}

TEST(AddressText, IpAddrToStringNeedsSixteenBytes) {
    char buffer[16];
    std::strcpy(buffer, "untouched");
    EXPECT_EQ(ip_addr_to_string(htonl(0xC0A80114), buffer, 15), -1);
    EXPECT_STREQ(buffer, "untouched") << "refused before converting";
    EXPECT_EQ(ip_addr_to_string(htonl(0xC0A80114), buffer, 16), 0);
    EXPECT_STREQ(buffer, "192.168.1.20");
    EXPECT_EQ(ip_addr_to_string(0xFFFFFFFFu, buffer, 16), 0);
    EXPECT_STREQ(buffer, "255.255.255.255");
    EXPECT_EQ(ip_addr_to_string(0, nullptr, 16), -1);
}

TEST(AddressText, SocketAddressToStringCutsInsideTheBuffer) {
    const sockaddr_in address = make_socket_address(htonl(0x7F000001), 8080);
    char buffer[32];
    EXPECT_EQ(socket_address_to_string(&address, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "127.0.0.1:8080");
    std::memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(socket_address_to_string(&address, buffer, 5), 0);
    EXPECT_STREQ(buffer, "127.");
    EXPECT_EQ(buffer[5], 'Z');
    EXPECT_EQ(socket_address_to_string(&address, buffer, 0), -1);
    EXPECT_EQ(socket_address_to_string(&address, nullptr, 16), -1);
    EXPECT_EQ(socket_address_to_string(nullptr, buffer, 16), -1);
}

TEST(SocketSettings, NonBlockAndBufferSizes) {
    Fd fd(socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_FALSE(loopback::is_nonblocking(fd.get()));
    EXPECT_EQ(set_non_block(fd.get()), 0);
    EXPECT_TRUE(loopback::is_nonblocking(fd.get()));
    EXPECT_EQ(set_non_block(-1), -1);

    EXPECT_EQ(set_socket_buffer_size(fd.get(), 32768), 0);
    int rcv = 0, snd = 0;
    socklen_t length = sizeof rcv;
    getsockopt(fd.get(), SOL_SOCKET, SO_RCVBUF, &rcv, &length);
    getsockopt(fd.get(), SOL_SOCKET, SO_SNDBUF, &snd, &length);
    EXPECT_GE(rcv, 32768);
    EXPECT_GE(snd, 32768);
    EXPECT_EQ(set_socket_buffer_size(-1, 32768), -1);
    EXPECT_EQ(get_nic_addrs(), 0);
}

class ConnectNonblock : public ::testing::Test {
protected:
    int connect_to(int fd, unsigned short port, int timeout_ms, bool* closed) {
        const sockaddr_in a = loopback::socket_address(port);
        return connect_nonblock(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a, timeout_ms, closed);
    }
};

TEST_F(ConnectNonblock, ConnectsAndRestoresTheBlockingMode) {
    loopback::Listener server;
    Fd fd(socket(AF_INET, SOCK_STREAM, 0));
    bool closed = true;
    EXPECT_EQ(connect_to(fd.get(), server.port(), 1000, &closed), 0);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(loopback::is_nonblocking(fd.get())) << "blocking again, as it was";
    Fd accepted = server.accept_one();
    ASSERT_GE(accepted.get(), 0);
    EXPECT_EQ(loopback::peer_port(accepted.get()), loopback::local_port(fd.get()));
}

TEST_F(ConnectNonblock, ARefusedConnectionClosesTheDescriptor) {
    loopback::RefusingPort refusing;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    bool closed = false;
    EXPECT_EQ(connect_to(fd, refusing.port(), 1000, &closed), -1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(loopback::is_open(fd));
}

TEST_F(ConnectNonblock, AWaitThatRunsOutClosesTheDescriptor) {
    // A listener whose one-place queue is taken drops further connection requests unanswered.
    loopback::Listener full(0);
    Fd first = loopback::connect_client(full.port());
    ASSERT_GE(first.get(), 0);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    bool closed = false;
    EXPECT_EQ(connect_to(fd, full.port(), 50, &closed), -1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(loopback::is_open(fd));
}

TEST_F(ConnectNonblock, RefusalsBeforeConnectingLeaveTheDescriptorOpen) {
    loopback::Listener server;
    Fd fd(socket(AF_INET, SOCK_STREAM, 0));
    bool closed = true;
    EXPECT_EQ(connect_to(fd.get(), server.port(), -1, &closed), -1) << "negative time-out";
    EXPECT_FALSE(closed);
    EXPECT_TRUE(loopback::is_open(fd.get()));
    EXPECT_FALSE(loopback::is_nonblocking(fd.get())) << "untouched";
    EXPECT_EQ(connect_nonblock(fd.get(), nullptr, 16, 100, &closed), -1);
    EXPECT_FALSE(closed);
    EXPECT_EQ(connect_to(-1, server.port(), 100, &closed), -1) << "flags of no descriptor";
    EXPECT_FALSE(closed);

    // A connect that fails at once (an address length the system refuses) leaves the descriptor
    // open and non-blocking.
    const sockaddr_in a = loopback::socket_address(server.port());
    EXPECT_EQ(connect_nonblock(fd.get(), reinterpret_cast<const sockaddr*>(&a), 4, 100, &closed), -1);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(loopback::is_open(fd.get()));
    EXPECT_TRUE(loopback::is_nonblocking(fd.get()));
}

} // namespace
