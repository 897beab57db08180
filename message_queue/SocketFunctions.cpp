#include "message_queue/SocketFunctions.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

long long monotonic_ms() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits until the connecting descriptor is readable or writable (an error or hang-up counts: the
// pending error says what happened). A signal does not cut the wait short: it goes on for the
// time that is left. 1 ready, 0 ran out, -1 failed.
int wait_connect_ready(int fd, int timeout_ms) {
    const long long deadline = monotonic_ms() + timeout_ms;
    for (;;) {
        struct pollfd entry = {fd, POLLIN | POLLOUT, 0};
        const long long left = deadline - monotonic_ms();
        const int n = poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n;
        return (entry.revents & (POLLIN | POLLOUT | POLLERR | POLLHUP)) ? 1 : 0;
    }
}

int pending_error(int fd, int* error) {
    socklen_t length = sizeof *error;
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, error, &length);
}

int close_and_fail(int fd, bool* closed) {
    close(fd);
    if (closed) *closed = true;
    return -1;
}

} // namespace

int set_non_block(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0) return -1;
    return fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0 ? -1 : 0;
}

int set_socket_buffer_size(int fd, int size) {
    if (fd < 0) return -1;
    if (setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) != 0) return -1;
    if (setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0) return -1;
    return 0;
}

int get_nic_addrs() {
    return 0;
}

int connect_nonblock(int fd, const struct sockaddr* address, socklen_t length, int timeout_ms, bool* closed) {
    if (closed) *closed = false;
    if (timeout_ms < 0 || !address) return -1;
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return -1;

    if (connect(fd, address, length) != 0) {
        if (errno != EINPROGRESS) return -1;
        // The wait is poll rather than select: a descriptor above the select set's limit of 1,024
        // would be written past the set.
        if (wait_connect_ready(fd, timeout_ms) != 1) return close_and_fail(fd, closed);
    }
    int error = 0;
    if (pending_error(fd, &error) != 0) return close_and_fail(fd, closed);
    if (fcntl(fd, F_SETFL, flags) < 0) return close_and_fail(fd, closed);
    if (error != 0) return close_and_fail(fd, closed);
    return 0;
}
