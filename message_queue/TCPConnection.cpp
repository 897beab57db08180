#include "message_queue/TCPConnection.h"

#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

CTCPConnection::CTCPConnection() = default;

CTCPConnection::CTCPConnection(int fd) : CTCPSocket(fd) {
    struct sockaddr_in local;
    std::memset(&local, 0, sizeof local);
    socklen_t length = sizeof local;
    if (fd >= 0 && getsockname(fd, reinterpret_cast<struct sockaddr*>(&local), &length) == 0 && local.sin_family == AF_INET) {
        m_ip = local.sin_addr.s_addr;
        m_port = ntohs(local.sin_port);
    }
}

int CTCPConnection::initialize(unsigned long ip, unsigned short port) {
    if (ip > 0xFFFFFFFFul) return -1;
    m_ip = static_cast<unsigned>(ip);
    m_port = port;
    return 0;
}

int CTCPConnection::connect_to(const char* local_ip, bool nonblocking, int timeout_ms) {
    return connect_to(local_ip, 0, nonblocking, timeout_ms);
}

int CTCPConnection::connect_to(const char* local_ip, unsigned short local_port, bool nonblocking, int timeout_ms) {
    if (open_as_client(local_ip, local_port) != 0) return -1;
    return CTCPSocket::connect_to(static_cast<unsigned long>(m_ip), m_port, nonblocking, timeout_ms);
}

int CTCPConnection::listen_on(unsigned short port, const char* ip) {
    return open_as_server(port, ip);
}
