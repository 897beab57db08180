/*
 * Wraps the IPv4 datagram socket calls, turning dotted text and host-order ports into socket
 * addresses and back. Arguments are checked before any system call, so a refused one leaves
 * nothing to undo. Once a socket exists, each failing step of its set-up closes it before
 * returning. write_sender serves both outcomes of a receive that report an address.
 */
#include "message_queue/UdpFunctions.h"

#include "message_queue/SocketAddress.h"
#include "message_queue/SocketFunctions.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void write_sender(const struct sockaddr_in& sender, char* ip, int ip_size, unsigned short* port) {
    char text[INET_ADDRSTRLEN];
    if (ip_addr_to_string(sender.sin_addr.s_addr, text, sizeof text) != 0) text[0] = '\0';
    const size_t room = static_cast<size_t>(ip_size) - 1;
    const size_t n = strnlen(text, room);
    std::memcpy(ip, text, n);
    ip[n] = '\0';
    if (port) *port = ntohs(sender.sin_port);
}

} // namespace

int create_udp_socket(unsigned short port, int nonblocking, const char* ip) {
    if (port == 0) return -1;
    unsigned address = htonl(INADDR_ANY);
    if (ip && ip_string_to_addr(ip, &address) != 0) return -1;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return -1;
    if (nonblocking == 1 && set_non_block(fd) != 0) {
        close(fd);
        return -1;
    }
    const struct sockaddr_in local = make_socket_address(address, port);
    if (bind(fd, reinterpret_cast<const struct sockaddr*>(&local), sizeof local) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int recv_data_from(int fd, void* buffer, int size, char* ip, int ip_size, unsigned short* port) {
    if (!buffer || !ip || fd < 0 || size < 1 || ip_size < 1) return -1;
    struct sockaddr_in sender;
    std::memset(&sender, 0, sizeof sender);
    socklen_t sender_length = sizeof sender;
    const ssize_t n = recvfrom(fd, buffer, static_cast<size_t>(size), 0, reinterpret_cast<struct sockaddr*>(&sender), &sender_length);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) write_sender(sender, ip, ip_size, port);
        return -1;
    }
    write_sender(sender, ip, ip_size, port);
    // 0 is a success here: UDP allows an empty datagram, and it does not mean that the peer
    // closed.
    return static_cast<int>(n);
}

int send_data_to(int fd, const void* data, int length, const char* ip, unsigned short port) {
    if (!data || !ip || fd < 0 || length < 1) return -1;
    unsigned address = 0;
    // A text that is not an address is refused rather than sent to the all-ones (broadcast)
    // address that the system's plain conversion gives for it.
    if (ip_string_to_addr(ip, &address) != 0) return -1;
    const struct sockaddr_in target = make_socket_address(address, port);
    const ssize_t n = sendto(fd, data, static_cast<size_t>(length), 0, reinterpret_cast<const struct sockaddr*>(&target), sizeof target);
    return n < 0 ? -1 : static_cast<int>(n);
}
