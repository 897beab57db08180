/*
 * Checks the UDP helper functions against real sockets on the loopback address: creating and
 * binding, sending, receiving with the sender's address, and refusing bad input. The sockets are
 * plain descriptors held by an owner object. The receive tests look closely at the output
 * arguments, because a failed receive may or may not write them, depending on why it failed.
 */
#include "message_queue/UdpFunctions.h"
#include "tests/message_queue/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using loopback::Fd;

TEST(UdpSocket, CreateBindsThePortAndRefusesPortZero) {
    const int before = loopback::open_descriptor_count();
    // Port 0 is refused here rather than left to the system to choose, so the tests have to ask
    // for a free port number first.
    EXPECT_EQ(create_udp_socket(0, 0, nullptr), -1);
    EXPECT_EQ(create_udp_socket(loopback::free_udp_port(), 0, "not an address"), -1);
    EXPECT_EQ(loopback::open_descriptor_count(), before) << "nothing left open by refusals";

    const unsigned short port = loopback::free_udp_port();
    Fd blocking(create_udp_socket(port, 0, "127.0.0.1"));
    ASSERT_GE(blocking.get(), 0);
    EXPECT_EQ(loopback::local_port(blocking.get()), port);
    EXPECT_FALSE(loopback::is_nonblocking(blocking.get()));

    EXPECT_EQ(create_udp_socket(port, 1, "127.0.0.1"), -1) << "the port is taken: the bind fails";
    // The one extra descriptor is the first socket, which still holds the port.
    EXPECT_EQ(loopback::open_descriptor_count(), before + 1) << "the socket that could not bind was closed";

    Fd nonblocking(create_udp_socket(loopback::free_udp_port(), 1, nullptr));
    ASSERT_GE(nonblocking.get(), 0);
    EXPECT_TRUE(loopback::is_nonblocking(nonblocking.get()));
}

TEST(UdpSocket, ADatagramArrivesWithItsSender) {
    const unsigned short receiver_port = loopback::free_udp_port();
    Fd receiver(create_udp_socket(receiver_port, 1, "127.0.0.1"));
    const unsigned short sender_port = loopback::free_udp_port();
    Fd sender(create_udp_socket(sender_port, 0, "127.0.0.1"));
    ASSERT_GE(receiver.get(), 0);
    ASSERT_GE(sender.get(), 0);

    EXPECT_EQ(send_data_to(sender.get(), "ping!", 5, "127.0.0.1", receiver_port), 5);
    // The receiver is non-blocking, so reading before the datagram has arrived would return -1.
    ASSERT_TRUE(loopback::wait_readable(receiver.get()));
    char buffer[64] = {};
    char ip[16];
    unsigned short port = 0;
    EXPECT_EQ(recv_data_from(receiver.get(), buffer, sizeof buffer, ip, sizeof ip, &port), 5);
    EXPECT_EQ(std::string(buffer, 5), "ping!");
    EXPECT_STREQ(ip, "127.0.0.1");
    EXPECT_EQ(port, sender_port);

    // The sender's text is cut to ip_size - 1 characters.
    EXPECT_EQ(send_data_to(sender.get(), "x", 1, "127.0.0.1", receiver_port), 1);
    ASSERT_TRUE(loopback::wait_readable(receiver.get()));
    char small_ip[5];
    std::memset(small_ip, 'Z', sizeof small_ip);
    EXPECT_EQ(recv_data_from(receiver.get(), buffer, sizeof buffer, small_ip, 4, &port), 1);
    EXPECT_STREQ(small_ip, "127");
    EXPECT_EQ(small_ip[4], 'Z');
}

TEST(UdpSocket, AReceiveThatWouldBlockReportsTheClearedSender) {
    Fd receiver(create_udp_socket(loopback::free_udp_port(), 1, "127.0.0.1"));
    ASSERT_GE(receiver.get(), 0);
    char buffer[16];
    char ip[16] = "untouched";
    unsigned short port = 99;
    EXPECT_EQ(recv_data_from(receiver.get(), buffer, sizeof buffer, ip, sizeof ip, &port), -1);
    EXPECT_STREQ(ip, "0.0.0.0");
    EXPECT_EQ(port, 0);
}

TEST(UdpSocket, BadArgumentsAreRefusedWithNothingWritten) {
    Fd fd(create_udp_socket(loopback::free_udp_port(), 1, "127.0.0.1"));
    ASSERT_GE(fd.get(), 0);
    char buffer[16];
    char ip[16];
    unsigned short port = 99;
    struct Case {
        const char* name;
        int fd;
        void* buffer;
        int size;
        char* ip;
        int ip_size;
    } receives[] = {
        {"null buffer", fd.get(), nullptr, 16, ip, 16},  {"null ip", fd.get(), buffer, 16, nullptr, 16},
        {"negative fd", -1, buffer, 16, ip, 16},         {"size 0", fd.get(), buffer, 0, ip, 16},
        {"ip size 0", fd.get(), buffer, 16, ip, 0},      {"closed fd", 1000, buffer, 16, ip, 16},
    };
    for (const Case& c : receives) {
        // Filled again for each case, so a write made by one case cannot hide in the next.
        std::strcpy(ip, "untouched");
        EXPECT_EQ(recv_data_from(c.fd, c.buffer, c.size, c.ip, c.ip_size, &port), -1) << c.name;
        EXPECT_STREQ(ip, "untouched") << c.name;
        EXPECT_EQ(port, 99) << c.name;
    }

    const unsigned short target = loopback::free_udp_port();
    EXPECT_EQ(send_data_to(fd.get(), nullptr, 4, "127.0.0.1", target), -1);
    EXPECT_EQ(send_data_to(fd.get(), "data", 4, nullptr, target), -1);
    EXPECT_EQ(send_data_to(-1, "data", 4, "127.0.0.1", target), -1);
    EXPECT_EQ(send_data_to(fd.get(), "data", 0, "127.0.0.1", target), -1);
    EXPECT_EQ(send_data_to(fd.get(), "data", 4, "nowhere", target), -1) << "not sent to the all-ones address";
}

} // namespace
