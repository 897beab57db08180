#include "message_queue/TCPSocket.h"

#include "message_queue/SocketAddress.h"
#include "message_queue/SocketFunctions.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool would_block(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

// A send to a peer that has closed would raise SIGPIPE and end the process; the error code
// reports it instead.
constexpr int kSendFlags = MSG_NOSIGNAL;

int bind_to(int fd, const char* ip, unsigned short port) {
    unsigned address = htonl(INADDR_ANY);
    if (ip && ip_string_to_addr(ip, &address) != 0) return -1;
    const int on = 1;
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) return -1;
    const struct sockaddr_in local = make_socket_address(address, port);
    return bind(fd, reinterpret_cast<const struct sockaddr*>(&local), sizeof local);
}

} // namespace

CTCPSocket::CTCPSocket() = default;

CTCPSocket::CTCPSocket(int fd) : m_type(TYPE_CLIENT), m_fd(fd), m_status(STATUS_CONNECTED) {}

CTCPSocket::~CTCPSocket() {
    close_socket();
}

void CTCPSocket::close_socket() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    m_status = STATUS_CLOSED;
}

void CTCPSocket::reset_buffers() {
    m_recvHead = m_recvTail = 0;
    m_sendHead = m_sendTail = 0;
}

bool CTCPSocket::create_socket() {
    close_socket();
    m_fd = socket(AF_INET, SOCK_STREAM, 0);
    if (m_fd < 0) {
        m_fd = -1;
        return false;
    }
    return true;
}

int CTCPSocket::open_as_server(unsigned short port, const char* ip) {
    if (!create_socket()) return -1;
    if (bind_to(m_fd, ip, port) != 0 || listen(m_fd, kListenBacklog) != 0 || set_non_block(m_fd) != 0) {
        close_socket();
        return -1;
    }
    m_type = TYPE_SERVER;
    m_status = STATUS_OPENED;
    return 0;
}

int CTCPSocket::open_as_client(const char* local_ip, unsigned short local_port) {
    if (!create_socket()) return -1;
    if (local_ip && bind_to(m_fd, local_ip, local_port) != 0) {
        close_socket();
        return -1;
    }
    m_type = TYPE_CLIENT;
    m_status = STATUS_OPENED;
    reset_buffers();
    return 0;
}

int CTCPSocket::connect_to(const char* ip, unsigned short port, bool nonblocking, int timeout_ms) {
    unsigned address = 0;
    if (!ip || ip_string_to_addr(ip, &address) != 0) return -1;
    return connect_to(static_cast<unsigned long>(address), port, nonblocking, timeout_ms);
}

int CTCPSocket::connect_to(unsigned long ip, unsigned short port, bool nonblocking, int timeout_ms) {
    if (ip > 0xFFFFFFFFul || m_type != TYPE_CLIENT || m_status != STATUS_OPENED || m_fd < 0) return -1;
    const struct sockaddr_in server = make_socket_address(static_cast<unsigned>(ip), port);
    bool closed = false;
    if (connect_nonblock(m_fd, reinterpret_cast<const struct sockaddr*>(&server), sizeof server, timeout_ms, &closed) != 0) {
        if (closed) m_fd = -1;  // connect_nonblock closed it; its number may already be reused
        close_socket();
        return -1;
    }
    if (nonblocking && set_non_block(m_fd) != 0) {
        close_socket();
        return -1;
    }
    reset_buffers();
    m_status = STATUS_CONNECTED;
    return 0;
}

int CTCPSocket::accept_fd(int fd) {
    if (fd < 0 || set_non_block(fd) != 0) return -1;
    if (m_fd >= 0 && m_fd != fd) close(m_fd);
    m_fd = fd;
    m_type = TYPE_CLIENT;
    m_status = STATUS_CONNECTED;
    reset_buffers();
    return 0;
}

int CTCPSocket::add_fd_set(fd_set* set) {
    if (!set) return -1;
    if (m_fd < 0) return 0;
    if (m_status != STATUS_CONNECTED) {
        close_socket();
        return -1;
    }
    if (m_fd >= FD_SETSIZE) return -1;
    FD_SET(m_fd, set);
    return 0;
}

int CTCPSocket::is_fd_ready(fd_set* set) const {
    if (!set || m_status != STATUS_CONNECTED || m_fd < 0 || m_fd >= FD_SETSIZE) return 0;
    return FD_ISSET(m_fd, set) ? 1 : 0;
}

int CTCPSocket::recv_data() {
    if (m_status != STATUS_CONNECTED || m_fd < 0) return TCP_NOT_CONNECTED;
    if (m_recvHead == m_recvTail) m_recvHead = m_recvTail = 0;
    for (;;) {
        if (m_recvTail == kRecvBufferSize) {
            if (m_recvHead == 0) return TCP_RECV_FULL;
            std::memmove(m_recvBuffer, m_recvBuffer + m_recvHead, static_cast<size_t>(m_recvTail - m_recvHead));
            m_recvTail -= m_recvHead;
            m_recvHead = 0;
        }
        const ssize_t n = recv(m_fd, m_recvBuffer + m_recvTail, static_cast<size_t>(kRecvBufferSize - m_recvTail), 0);
        if (n > 0) {
            m_recvTail += static_cast<int>(n);
            continue;
        }
        if (n == 0) {
            close_socket();
            return TCP_PEER_CLOSED;
        }
        if (errno == EINTR) continue;
        if (would_block(errno)) return TCP_DONE;
        close_socket();
        return TCP_SOCKET_ERROR;
    }
}

int CTCPSocket::queue_behind(const char* data, unsigned length) {
    const unsigned after_tail = static_cast<unsigned>(kSendBufferSize - m_sendTail);
    if (after_tail < length) {
        if (after_tail + static_cast<unsigned>(m_sendHead) < length) return TCP_SEND_FULL;
        const int pending = m_sendTail - m_sendHead;
        std::memmove(m_sendBuffer, m_sendBuffer + m_sendHead, static_cast<size_t>(pending));
        m_sendHead = 0;
        m_sendTail = pending;
    }
    std::memcpy(m_sendBuffer + m_sendTail, data, length);
    m_sendTail += static_cast<int>(length);
    return TCP_DONE;
}

int CTCPSocket::send_data(const char* data, unsigned length) {
    if (!data || length == 0) return TCP_BAD_ARGUMENT;
    if (m_status != STATUS_CONNECTED || m_fd < 0) return TCP_NOT_CONNECTED;

    while (m_sendHead < m_sendTail) {
        const ssize_t n = send(m_fd, m_sendBuffer + m_sendHead, static_cast<size_t>(m_sendTail - m_sendHead), kSendFlags);
        if (n > 0) {
            m_sendHead += static_cast<int>(n);
            continue;
        }
        if (n == 0 || errno == EINTR) continue;
        if (would_block(errno)) return queue_behind(data, length);
        m_status = STATUS_SEND_ERROR;
        return TCP_SOCKET_ERROR;
    }

    m_sendHead = m_sendTail = 0;
    unsigned sent = 0;
    while (sent < length) {
        const ssize_t n = send(m_fd, data + sent, length - sent, kSendFlags);
        if (n > 0) {
            sent += static_cast<unsigned>(n);
            continue;
        }
        if (n == 0 || errno == EINTR) continue;
        if (!would_block(errno)) {
            m_status = STATUS_SEND_ERROR;
            return TCP_SOCKET_ERROR;
        }
        const unsigned rest = length - sent;
        if (rest > static_cast<unsigned>(kSendBufferSize)) {
            if (sent == 0) return TCP_SEND_FULL;
            // Part of the message is on the wire and the rest has nowhere to go: the stream is
            // cut mid-message, so the connection is done for.
            m_status = STATUS_SEND_ERROR;
            return TCP_SOCKET_ERROR;
        }
        std::memcpy(m_sendBuffer, data + sent, rest);
        m_sendTail = static_cast<int>(rest);
        return TCP_DONE;
    }
    return TCP_DONE;
}

void CTCPSocket::fetch(char* out, unsigned n) {
    const unsigned waiting = static_cast<unsigned>(m_recvTail - m_recvHead);
    const unsigned taken = n < waiting ? n : waiting;
    if (out && taken > 0) std::memcpy(out, m_recvBuffer + m_recvHead, taken);
    const unsigned rest = waiting - taken;
    if (rest > 0) std::memmove(m_recvBuffer, m_recvBuffer + m_recvHead + taken, rest);
    m_recvHead = 0;
    m_recvTail = static_cast<int>(rest);
}
