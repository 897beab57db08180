/*
 * Exercises a TCP socket class, and the connection class built on it, over real loopback
 * connections, checking return codes, status and buffered bytes. The fixture starts its listener
 * on construction but connects only when a test calls connect(), so unopened sockets can be tested
 * on the same members. After that a single thread plays both ends, using raw calls on the peer
 * descriptor and the client's methods on the other side, and waits for readiness where bytes must
 * have arrived. Several tests compare counts of the process's open descriptors, so nothing else
 * may be opened or closed between two counts.
 */
#include "message_queue/TCPConnection.h"
#include "message_queue/TCPSocket.h"
#include "tests/message_queue/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using loopback::Fd;

// A client socket connected to a listener on 127.0.0.1, with the accepted peer. The socket lives
// on the heap: its two buffers make it some 128 KiB.
class ConnectedPair : public ::testing::Test {
protected:
    // `peer_receive_buffer` > 0 caps the peer's receive buffer (set on the listener before the
    // connection, so that the peer's window follows it).
    void connect(int peer_receive_buffer = 0, int client_receive_buffer = 0) {
        if (peer_receive_buffer > 0) {
            setsockopt(server.fd(), SOL_SOCKET, SO_RCVBUF, &peer_receive_buffer, sizeof peer_receive_buffer);
        }
        // Opening comes first because it yields the descriptor on which the receive buffer is set.
        // A failed ASSERT leaves only this helper, so the calling test would still run on.
        ASSERT_EQ(client->open_as_client(nullptr, 0), 0);
        if (client_receive_buffer > 0) {
            // Set before connecting, since TCP fixes its window scaling during the handshake.
            setsockopt(client->get_fd(), SOL_SOCKET, SO_RCVBUF, &client_receive_buffer, sizeof client_receive_buffer);
        }
        ASSERT_EQ(client->connect_to("127.0.0.1", server.port(), true, 1000), 0);
        // The kernel completes the handshake while the connection waits in the listen queue, so
        // connect_to can return before anyone accepts, and one thread is enough for both ends.
        peer = server.accept_one();
        ASSERT_GE(peer.get(), 0);
    }
    void shrink_send_buffer(int bytes) {
        // The kernel treats this as a request and may round or raise it (Linux doubles it), so
        // tests rely on the buffer being small, not on its exact size.
        setsockopt(client->get_fd(), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    }
    // Whatever the client holds received, as text.
    std::string waiting() { return std::string(client->get_recv_buffer(), static_cast<size_t>(client->get_recv_length())); }

    // Members are destroyed in reverse order: the peer goes first, then the client, and the
    // listener last.
    loopback::Listener server;
    std::unique_ptr<CTCPSocket> client = std::make_unique<CTCPSocket>();
    Fd peer;
};

TEST_F(ConnectedPair, BytesGoBothWaysAndFetchTakesThemFromTheFront) {
    connect();
    EXPECT_EQ(client->get_type(), CTCPSocket::TYPE_CLIENT);
    EXPECT_EQ(client->get_status(), CTCPSocket::STATUS_CONNECTED);
    EXPECT_TRUE(loopback::is_nonblocking(client->get_fd()));

    EXPECT_EQ(client->send_data("hello", 5), TCP_DONE);
    EXPECT_EQ(loopback::read_bytes(peer.get(), 5), "hello");

    ASSERT_TRUE(loopback::send_all(peer.get(), "world"));
    // The client is non-blocking: without this wait recv_data could run before the bytes arrive
    // and still return TCP_DONE, with nothing held.
    ASSERT_TRUE(loopback::wait_readable(client->get_fd()));
    EXPECT_EQ(client->recv_data(), TCP_DONE);
    EXPECT_EQ(waiting(), "world");
    EXPECT_EQ(client->recv_data(), TCP_DONE) << "nothing more: would block";

    char out[8] = {};
    // out starts zeroed, so the text ends right after the two bytes copied: "world" gives "wo" and
    // leaves "rld".
    client->fetch(out, 2);
    EXPECT_EQ(std::string(out), "wo");
    EXPECT_EQ(waiting(), "rld");
    // A null destination drops bytes without copying them, and a count of 100 against the 3
    // waiting is cut to what is there.
    client->fetch(nullptr, 100);
    EXPECT_EQ(client->get_recv_length(), 0) << "fetching more than waits empties the buffer";
}

TEST_F(ConnectedPair, APeerThatClosesClosesTheSocketAndLeavesTheBytesItSent) {
    connect();
    ASSERT_TRUE(loopback::send_all(peer.get(), "bye"));
    peer.reset();
    // Counted after the peer's descriptor is gone, so the expected drop of one can come only from
    // the client closing its own.
    const int before = loopback::open_descriptor_count();
    ASSERT_TRUE(loopback::wait_readable(client->get_fd()));
    // One call both stores "bye" and meets the end of the stream behind it, so TCP_PEER_CLOSED
    // does not mean that nothing was received. Callers still have to take the waiting bytes.
    EXPECT_EQ(client->recv_data(), TCP_PEER_CLOSED);
    EXPECT_EQ(client->get_status(), CTCPSocket::STATUS_CLOSED);
    EXPECT_EQ(client->get_fd(), -1);
    EXPECT_EQ(waiting(), "bye");
    EXPECT_EQ(loopback::open_descriptor_count(), before - 1);
    EXPECT_EQ(client->recv_data(), TCP_NOT_CONNECTED);
}

TEST_F(ConnectedPair, SeventyThousandBytesFillTheBufferWhichCompactsAfterAFetch) {
    // Asks for 262144 bytes of kernel receive buffer, because all 70000 bytes must sit there
    // before the client reads its first one.
    connect(0, 1 << 18);
    const std::string sent = loopback::pattern(70000);
    ASSERT_TRUE(loopback::send_all(peer.get(), sent));
    ASSERT_TRUE(loopback::wait_for_bytes(client->get_fd(), 70000));

    // The buffer takes 65537 bytes and the other 4463 stay in the kernel. TCP_RECV_FULL tells the
    // caller to fetch and call again, and the connection stays up.
    EXPECT_EQ(client->recv_data(), TCP_RECV_FULL);
    EXPECT_EQ(client->get_recv_length(), CTCPSocket::kRecvBufferSize);
    EXPECT_EQ(waiting(), sent.substr(0, 65537));

    std::string first(1000, '\0');
    client->fetch(first.data(), 1000);
    EXPECT_EQ(first, sent.substr(0, 1000));
    EXPECT_EQ(client->get_recv_length(), 64537);
    // The freed room lies in front of the 64537 waiting bytes, so they have to move down before
    // more can be read behind them. The buffer then holds bytes 1000 to 66536 of the stream, and
    // 3463 remain in the kernel.
    EXPECT_EQ(client->recv_data(), TCP_RECV_FULL) << "reads on into the thousand bytes freed";
    EXPECT_EQ(waiting(), sent.substr(1000, 65537));

    // Dropping 10000 bytes leaves 55537 and more than enough room for the last 3463, so this
    // receive ends with TCP_DONE and 59000 bytes waiting.
    client->fetch(nullptr, 10000);
    EXPECT_EQ(client->recv_data(), TCP_DONE);
    EXPECT_EQ(waiting(), sent.substr(11000));
    EXPECT_EQ(client->get_status(), CTCPSocket::STATUS_CONNECTED);
}

TEST_F(ConnectedPair, SendsThatWouldBlockQueueBehindThePendingBytesInOrder) {
    // Small buffers at both ends make the system stop taking bytes early, which is what forces the
    // client to park some.
    connect(4096);
    shrink_send_buffer(4096);
    std::string accepted;  // every byte send_data took, in order
    auto send_chunk = [&](size_t size) {
        // Each chunk continues the pattern from the number of bytes accepted so far, and a refused
        // chunk is not counted. Lost, repeated or reordered bytes therefore show up when the whole
        // stream is compared at the end.
        const std::string chunk = loopback::pattern(size, accepted.size());
        const int r = client->send_data(chunk.data(), static_cast<unsigned>(chunk.size()));
        if (r == TCP_DONE) accepted += chunk;
        return r;
    };
    // Nobody reads: the system's buffers fill, then the rest of a chunk is parked.
    for (int i = 0; i < 100000 && client->get_send_length() == 0; ++i) ASSERT_EQ(send_chunk(1000), TCP_DONE);
    // TCP_DONE also covers bytes that were only parked, so the send length is the one sign that
    // the system has stopped taking them.
    ASSERT_GT(client->get_send_length(), 0);

    const int parked = client->get_send_length();
    EXPECT_EQ(send_chunk(1000), TCP_DONE);
    EXPECT_GT(client->get_send_length(), parked) << "queued behind the pending bytes";

    int refused = TCP_DONE;
    for (int i = 0; i < 100 && refused == TCP_DONE; ++i) refused = send_chunk(1000);
    EXPECT_EQ(refused, TCP_SEND_FULL);
    const int full = client->get_send_length();
    // A chunk is refused when it does not fit whole, so at the first refusal fewer than 1000 bytes
    // of the send buffer are free.
    EXPECT_GT(full, CTCPSocket::kSendBufferSize - 1000);
    EXPECT_EQ(send_chunk(1000), TCP_SEND_FULL);
    // Not an exact match, because even a refused call may first flush some of the parked bytes and
    // so shorten the queue.
    EXPECT_LE(client->get_send_length(), full) << "nothing of a refused chunk is queued";

    // The peer reads now; each later send_data flushes what is parked first.
    std::string received;
    // Runs until the client has nothing parked and the peer has read every accepted byte. The
    // limit of 1000 rounds turns a stalled stream into a failed check instead of a hang.
    for (int round = 0; round < 1000 && (client->get_send_length() > 0 || received.size() < accepted.size()); ++round) {
        if (client->get_send_length() > 0) {
            // Flushing happens inside send_data, so one more byte is sent to trigger it.
            // send_chunk adds that byte to accepted, which keeps the comparison exact.
            ASSERT_EQ(send_chunk(1), TCP_DONE);
        }
        loopback::wait_readable(peer.get(), 1000);
        received += loopback::read_available(peer.get());
    }
    EXPECT_EQ(client->get_send_length(), 0);
    EXPECT_EQ(received.size(), accepted.size());
    // Compared as a bool so that a mismatch does not print both long strings.
    EXPECT_TRUE(received == accepted) << "the stream holds exactly the accepted chunks, in order";
}

TEST_F(ConnectedPair, AMessageCutOnTheWireForWantOfRoomIsASendError) {
    connect(4096);
    shrink_send_buffer(4096);
    // At 1048576 bytes the message is far larger than the shrunken system buffers. Once its
    // beginning is on the wire and the rest does not fit the send buffer, the stream cannot go on
    // with whole messages, so the socket ends in an error state. A chunk refused before any of it
    // is sent gives TCP_SEND_FULL instead and keeps the connection.
    const std::string message = loopback::pattern(1 << 20);
    EXPECT_EQ(client->send_data(message.data(), static_cast<unsigned>(message.size())), TCP_SOCKET_ERROR);
    EXPECT_EQ(client->get_status(), CTCPSocket::STATUS_SEND_ERROR);
    EXPECT_LE(client->get_send_length(), CTCPSocket::kSendBufferSize);
    EXPECT_EQ(client->send_data("x", 1), TCP_NOT_CONNECTED);
}

TEST_F(ConnectedPair, SendingToAPeerThatClosedIsASocketErrorAndNoSignal) {
    connect();
    peer.reset();
    int r = TCP_DONE;
    // The first send after the peer closes can still succeed, since the kernel just takes the
    // byte. Only the reset that comes back makes a later send fail, hence the repeated tries.
    for (int i = 0; i < 100 && r == TCP_DONE; ++i) {
        r = client->send_data("x", 1);
        pollfd p{client->get_fd(), POLLERR, 0};
        poll(&p, 1, 50);  // gives the peer's reset time to arrive
    }
    // An unhandled SIGPIPE would have ended the whole test program, so reaching this line is
    // itself the check for the signal.
    EXPECT_EQ(r, TCP_SOCKET_ERROR);
    EXPECT_EQ(client->get_status(), CTCPSocket::STATUS_SEND_ERROR);
}

TEST_F(ConnectedPair, DataOperationsNeedAConnectedSocketAndData) {
    EXPECT_EQ(client->recv_data(), TCP_NOT_CONNECTED);
    EXPECT_EQ(client->send_data("x", 1), TCP_NOT_CONNECTED);
    // Arguments are checked before the state: this socket is not connected either, yet the answer
    // is TCP_BAD_ARGUMENT.
    EXPECT_EQ(client->send_data(nullptr, 1), TCP_BAD_ARGUMENT);
    EXPECT_EQ(client->send_data("x", 0), TCP_BAD_ARGUMENT);
    connect();
    EXPECT_EQ(client->send_data(nullptr, 1), TCP_BAD_ARGUMENT);
}

TEST_F(ConnectedPair, ConnectToRefusesSocketsThatAreNotOpenedClients) {
    EXPECT_EQ(client->connect_to("127.0.0.1", server.port(), true, 1000), -1) << "never opened";
    ASSERT_EQ(client->open_as_client(nullptr, 0), 0);
    const int fd = client->get_fd();
    EXPECT_EQ(client->connect_to(static_cast<const char*>(nullptr), server.port(), true, 1000), -1);
    // Three parts are refused here, although inet_aton would read them as an address.
    EXPECT_EQ(client->connect_to("127.0.0", server.port(), true, 1000), -1);
    // Refused arguments leave the opened socket usable, whereas a connection attempt that fails on
    // the network closes it.
    EXPECT_EQ(client->get_fd(), fd) << "refusals change nothing";
    EXPECT_EQ(client->get_status(), CTCPSocket::STATUS_OPENED);

    ASSERT_EQ(client->connect_to("127.0.0.1", server.port(), false, 1000), 0);
    EXPECT_FALSE(loopback::is_nonblocking(client->get_fd())) << "left blocking when asked";
    EXPECT_EQ(client->connect_to("127.0.0.1", server.port(), true, 1000), -1) << "already connected";
    EXPECT_EQ(client->get_fd(), fd);
    EXPECT_EQ(client->get_status(), CTCPSocket::STATUS_CONNECTED);
}

TEST_F(ConnectedPair, ARefusedConnectClosesTheSocketOnce) {
    loopback::RefusingPort refusing;
    // Counted once the refusing port exists, so a descriptor it may hold is in both counts.
    const int before = loopback::open_descriptor_count();
    // Repeating open and failed connect shows that the object can be reopened after a failure, and
    // a descriptor leaked in each round would add up to three.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(client->open_as_client(nullptr, 0), 0);
        EXPECT_EQ(client->connect_to("127.0.0.1", refusing.port(), true, 1000), -1);
        EXPECT_EQ(client->get_status(), CTCPSocket::STATUS_CLOSED);
        EXPECT_EQ(client->get_fd(), -1);
    }
    EXPECT_EQ(loopback::open_descriptor_count(), before);
}

TEST_F(ConnectedPair, AClientBindsTheLocalAddressItIsGiven) {
    // Port 0 first, to learn a free one; then that port asked for by number.
    ASSERT_EQ(client->open_as_client("127.0.0.1", 0), 0);
    const unsigned short local = loopback::local_port(client->get_fd());
    ASSERT_EQ(client->open_as_client("127.0.0.1", local), 0) << "reopening closes the first socket";
    ASSERT_EQ(client->connect_to("127.0.0.1", server.port(), true, 1000), 0);
    peer = server.accept_one();
    EXPECT_EQ(loopback::peer_port(peer.get()), local);
    // The client was connected until this call: a failed open leaves it with no descriptor rather
    // than with the old connection.
    EXPECT_EQ(client->open_as_client("no address", 0), -1);
    EXPECT_EQ(client->get_fd(), -1);
}

TEST(TCPSocketServer, AServerSocketListensAndHandsOverAcceptedConnections) {
    auto listening = std::make_unique<CTCPSocket>();
    ASSERT_EQ(listening->open_as_server(0, "127.0.0.1"), 0);
    EXPECT_EQ(listening->get_type(), CTCPSocket::TYPE_SERVER);
    EXPECT_EQ(listening->get_status(), CTCPSocket::STATUS_OPENED);
    EXPECT_TRUE(loopback::is_nonblocking(listening->get_fd()));

    Fd client = loopback::connect_client(loopback::local_port(listening->get_fd()));
    ASSERT_GE(client.get(), 0);
    // The listening socket is non-blocking, so accept would fail if called before the connection
    // reached its queue.
    ASSERT_TRUE(loopback::wait_readable(listening->get_fd()));
    const int accepted_fd = accept(listening->get_fd(), nullptr, nullptr);
    ASSERT_GE(accepted_fd, 0);

    auto accepted = std::make_unique<CTCPConnection>(accepted_fd);
    EXPECT_EQ(accepted->get_ip(), loopback::address()) << "an accepted connection holds the server's own address";
    EXPECT_EQ(accepted->get_port(), loopback::local_port(listening->get_fd()));
    EXPECT_EQ(accepted->get_status(), CTCPSocket::STATUS_CONNECTED);
    EXPECT_EQ(accepted->get_socket(), static_cast<CTCPSocket*>(accepted.get()));

    auto adopting = std::make_unique<CTCPSocket>();
    EXPECT_EQ(adopting->accept_fd(-1), -1);
    // Adopting leaves the number unchanged, so both objects now refer to one descriptor and bytes
    // sent through either reach the same client.
    ASSERT_EQ(adopting->accept_fd(accepted->get_fd()), 0);
    EXPECT_EQ(adopting->get_type(), CTCPSocket::TYPE_CLIENT);
    EXPECT_TRUE(loopback::is_nonblocking(adopting->get_fd()));
    EXPECT_EQ(adopting->send_data("ok", 2), TCP_DONE);
    EXPECT_EQ(loopback::read_bytes(client.get(), 2), "ok");
    accepted->close_socket();  // both held the descriptor; it is closed once, here

    const int before = loopback::open_descriptor_count();
    EXPECT_EQ(listening->open_as_server(0, "999.0.0.1"), -1);
    EXPECT_EQ(listening->get_fd(), -1);
    EXPECT_EQ(listening->get_status(), CTCPSocket::STATUS_CLOSED);
    EXPECT_EQ(loopback::open_descriptor_count(), before - 1) << "the open server socket was closed first";
}

TEST_F(ConnectedPair, DescriptorSetsTakeConnectedSocketsOnly) {
    fd_set set;
    FD_ZERO(&set);
    EXPECT_EQ(client->add_fd_set(nullptr), -1);
    EXPECT_EQ(client->add_fd_set(&set), 0) << "no descriptor: nothing to add";

    ASSERT_EQ(client->open_as_client(nullptr, 0), 0);
    // Having a descriptor without a connection is an error, while having no descriptor at all is
    // not: the first returns -1 and closes the socket, the second returns 0.
    EXPECT_EQ(client->add_fd_set(&set), -1) << "opened but not connected";
    EXPECT_EQ(client->get_fd(), -1) << "and closed for it";

    connect();
    EXPECT_EQ(client->add_fd_set(&set), 0);
    EXPECT_TRUE(FD_ISSET(client->get_fd(), &set));
    // No select call is involved: is_fd_ready only looks the descriptor up in the set it is given,
    // so the bit that add_fd_set put there counts as ready.
    EXPECT_EQ(client->is_fd_ready(&set), 1);
    EXPECT_EQ(client->is_fd_ready(nullptr), 0);
    FD_ZERO(&set);
    EXPECT_EQ(client->is_fd_ready(&set), 0);
}

TEST(TCPSocketDescriptorZero, IsADescriptorLikeAnyOther) {
    loopback::Listener server;
    // If standard input is already closed, dup gives -1 and the restoring step at the end is
    // skipped.
    Fd saved_stdin(dup(0));
    Fd client = loopback::connect_client(server.port());
    Fd peer = server.accept_one();
    ASSERT_GE(peer.get(), 0);
    // Descriptor 0 becomes a second handle on the client's connection, so a check such as fd > 0
    // in the socket class would show up below.
    ASSERT_EQ(dup2(client.get(), 0), 0);
    {
        auto socket = std::make_unique<CTCPSocket>(0);
        fd_set set;
        FD_ZERO(&set);
        EXPECT_EQ(socket->add_fd_set(&set), 0);
        EXPECT_TRUE(FD_ISSET(0, &set));
        EXPECT_EQ(socket->is_fd_ready(&set), 1);
        EXPECT_EQ(socket->send_data("zero", 4), TCP_DONE);
        EXPECT_EQ(loopback::read_bytes(peer.get(), 4), "zero");
    }
    EXPECT_FALSE(loopback::is_open(0)) << "the destructor closed descriptor 0";
    // Descriptor 0 belongs to the whole process. Left closed, it would be handed to the next file
    // or socket opened, in this test program's later tests too.
    if (saved_stdin.get() >= 0) dup2(saved_stdin.get(), 0);
}

TEST_F(ConnectedPair, AConnectionConnectsToItsStoredServer) {
    auto connection = std::make_unique<CTCPConnection>();
    EXPECT_EQ(connection->get_ip(), 0u);
    EXPECT_EQ(connection->initialize(loopback::address(), server.port()), 0);
    EXPECT_EQ(connection->get_ip(), loopback::address());
    EXPECT_EQ(connection->get_port(), server.port());

    // No open_as_client call is needed before this: unlike the plain socket's connect_to, this one
    // opens the socket itself and takes the server from initialize.
    ASSERT_EQ(connection->connect_to(nullptr, true, 1000), 0);
    Fd first = server.accept_one();
    ASSERT_GE(first.get(), 0);
    EXPECT_EQ(connection->send_data("one", 3), TCP_DONE);
    EXPECT_EQ(loopback::read_bytes(first.get(), 3), "one");

    // Connecting again reopens the socket, here from a chosen local port.
    ASSERT_EQ(connection->open_as_client("127.0.0.1", 0), 0);
    const unsigned short local = loopback::local_port(connection->get_fd());
    // The arguments name the local end, not the server. The socket opened above served only to
    // learn a free port number, and is replaced by one bound to that number.
    ASSERT_EQ(connection->connect_to("127.0.0.1", local, true, 1000), 0);
    Fd second = server.accept_one();
    EXPECT_EQ(loopback::peer_port(second.get()), local);
    EXPECT_EQ(loopback::read_bytes(first.get(), 1, 1000), "") << "the first connection was closed";

    loopback::RefusingPort refusing;
    connection->initialize(loopback::address(), refusing.port());
    EXPECT_EQ(connection->connect_to(nullptr, true, 1000), -1);
    EXPECT_EQ(connection->get_fd(), -1);

    auto listening = std::make_unique<CTCPConnection>();
    EXPECT_EQ(listening->listen_on(0, "127.0.0.1"), 0);
    EXPECT_EQ(listening->get_status(), CTCPSocket::STATUS_OPENED);
    EXPECT_EQ(listening->get_type(), CTCPSocket::TYPE_SERVER);
}

} // namespace
