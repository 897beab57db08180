// The connection manager's receive path, fed by a peer on 127.0.0.1: the bytes the peer sends, in
// chunks the input chooses and with drops and reconnects between them, reach a receive callback
// that takes whole packets by their package header, as a processor does. Everything the callback
// takes is exactly the stream the peer sent, in order.
//
// Input: the operations (send a chunk, drop the connection) and the chunks' bytes.
#include "FuzzSupport.h"

#include "message_queue/PacketHeader.h"
#include "message_queue/TCPConnection.h"
#include "message_queue/TCPSocket.h"
#include "message_queue/connection_manager.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

namespace {

constexpr unsigned char kType = 3;
constexpr unsigned short kIndex = 7;
int g_listener = -1;
unsigned short g_port = 0;
int g_peer = -1;
CConnectionManager* g_manager = nullptr;

// What the callback was offered and took, since the connection was last made.
struct Received {
    std::string taken;    // whole packets, and the bytes given up as unreadable
    unsigned calls = 0;
};

// Takes every whole packet; a package header whose length cannot be a packet (shorter than the
// headers, or longer than the receive buffer could ever hold) makes the rest unreadable, and it is
// given up, as a processor must to get going again.
int takePackets(void* context, unsigned& serverId, char* data, unsigned length, unsigned& consumed) {
    auto* received = static_cast<Received*>(context);
    ++received->calls;
    FUZZ_CHECK(serverId == CConnectionManager::server_id(kType, kIndex));
    FUZZ_CHECK(consumed == 0);
    unsigned at = 0;
    while (length - at >= MSG_HDR::kWireSize) {
        MSG_HDR header;
        unsigned available = length - at;
        FUZZ_CHECK(header.decode(data + at, available) == 0);
        const uint32_t packet = header.package.length;
        if (packet < MSG_HDR::kWireSize || packet >= static_cast<uint32_t>(CTCPSocket::kRecvBufferSize)) {
            at = length;
            break;
        }
        if (packet > length - at) break; // the rest of it is still on its way
        at += packet;
    }
    received->taken.append(data, at);
    consumed = at;
    return 0;
}

int acceptPeer() {
    pollfd p{g_listener, POLLIN, 0};
    FUZZ_CHECK(poll(&p, 1, 5000) == 1);
    const int fd = accept(g_listener, nullptr, nullptr);
    FUZZ_CHECK(fd >= 0);
    return fd;
}

void connect() {
    FUZZ_CHECK(g_manager->connect_server(kType, kIndex, htonl(INADDR_LOOPBACK), g_port, nullptr, 0) == 0);
    g_peer = acceptPeer();
}

// Runs the manager's receive until every byte the peer sent has reached the connection: taken
// by the callback or waiting in the receive buffer. Loopback loses nothing, so a stream that does
// not arrive within seconds is a fault.
void receiveAll(Received& received, const std::string& sent) {
    CTCPConnection* connection = g_manager->get_connection(kType, kIndex);
    for (int idle = 0;; ) {
        const std::size_t arrived = received.taken.size() + static_cast<std::size_t>(connection->get_recv_length());
        FUZZ_CHECK(arrived <= sent.size());
        if (arrived == sent.size()) return;
        g_manager->recv(takePackets, &received);
        if (received.taken.size() + static_cast<std::size_t>(connection->get_recv_length()) == arrived) {
            pollfd p{connection->get_fd(), POLLIN, 0};
            if (poll(&p, 1, 5) != 1) FUZZ_CHECK(++idle < 1000);
        }
    }
}

// Runs the manager's receive until it has seen the peer's close.
void receiveUntilClosed(Received& received) {
    CTCPConnection* connection = g_manager->get_connection(kType, kIndex);
    for (int tries = 0; connection->get_status() == CTCPSocket::STATUS_CONNECTED; ++tries) {
        FUZZ_CHECK(tries < 1000);
        g_manager->recv(takePackets, &received);
        if (connection->get_status() == CTCPSocket::STATUS_CONNECTED) {
            pollfd p{connection->get_fd(), POLLIN, 0};
            poll(&p, 1, 5);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::signal(SIGPIPE, SIG_IGN);
    g_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    FUZZ_CHECK(bind(g_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    FUZZ_CHECK(listen(g_listener, 4) == 0);
    socklen_t length = sizeof address;
    getsockname(g_listener, reinterpret_cast<sockaddr*>(&address), &length);
    g_port = ntohs(address.sin_port);
    g_manager = new CConnectionManager();
    g_manager->add_server(CConnectionManager::server_id(kType, kIndex));
    connect();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    Received received;
    std::string sent; // the stream since the connection was last made
    for (int step = 0; step < 32 && input.remaining_bytes() > 0; ++step) {
        if (input.ConsumeIntegralInRange(0, 15) == 0) {
            // The peer drops the connection: what it sent before still reaches the callback, then
            // the manager reconnects.
            close(g_peer);
            receiveUntilClosed(received);
            FUZZ_CHECK(sent.compare(0, received.taken.size(), received.taken) == 0);
            // Reconnected on its own, or by the refresh that walks the table.
            if (input.ConsumeBool()) {
                FUZZ_CHECK(g_manager->ensure_connection(kType, kIndex) == 0);
            } else {
                unsigned reconnected = 0, ok = 0, failed = 0;
                FUZZ_CHECK(g_manager->refresh(&reconnected, &ok, &failed) == 0);
                FUZZ_CHECK(reconnected == CConnectionManager::server_id(kType, kIndex) && ok == reconnected && failed == 0);
            }
            g_peer = acceptPeer();
            received = Received();
            sent.clear();
            continue;
        }
        const std::string chunk = input.ConsumeRandomLengthString(70000);
        std::size_t written = 0;
        while (written < chunk.size()) {
            const ssize_t n = send(g_peer, chunk.data() + written, chunk.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
                sent.append(chunk.data() + written - static_cast<std::size_t>(n), static_cast<std::size_t>(n));
            } else {
                // The socket's buffers are full: let the manager read some.
                g_manager->recv(takePackets, &received);
            }
        }
        receiveAll(received, sent);
        // Whatever the callback took is the stream's beginning, in order, nothing doubled.
        FUZZ_CHECK(sent.compare(0, received.taken.size(), received.taken) == 0);
    }
    // Waiting bytes of a packet not yet whole are dropped, so that the next input starts on a packet.
    if (CTCPConnection* connection = g_manager->get_connection(kType, kIndex)) {
        receiveAll(received, sent);
        const int waiting = connection->get_recv_length();
        FUZZ_CHECK(received.taken.size() + static_cast<std::size_t>(waiting) == sent.size());
        if (waiting > 0) connection->fetch(nullptr, static_cast<unsigned>(waiting));
    }
    return 0;
}
