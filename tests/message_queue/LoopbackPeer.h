#pragma once

// Peers on 127.0.0.1 for the network tests, written on the plain system calls so that they do not
// lean on the code under test. Every wait is bounded (poll), none is a sleep.

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace loopback {

constexpr int kWaitMs = 5000;

inline unsigned address() {
    return htonl(INADDR_LOOPBACK);
}

inline sockaddr_in socket_address(unsigned short port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

inline unsigned short local_port(int fd) {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    return ntohs(a.sin_port);
}

inline unsigned short peer_port(int fd) {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    getpeername(fd, reinterpret_cast<sockaddr*>(&a), &length);
    return ntohs(a.sin_port);
}

// True when fd becomes readable within the wait.
inline bool wait_readable(int fd, int ms = kWaitMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) == 1;
}

inline bool is_open(int fd) {
    return fcntl(fd, F_GETFD) != -1;
}

inline bool is_nonblocking(int fd) {
    return (fcntl(fd, F_GETFL) & O_NONBLOCK) != 0;
}

// Number of descriptors the process holds open.
inline int open_descriptor_count() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count - 3;  // ".", ".." and the directory's own descriptor
}

// A descriptor closed with its owner.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : m_fd(other.release()) {}
    Fd& operator=(Fd&& other) noexcept {
        reset(other.release());
        return *this;
    }
    int get() const { return m_fd; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (m_fd >= 0) close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// A TCP socket listening on 127.0.0.1 at a port the system chose. `backlog` 0 makes a queue that
// one pending connection fills.
class Listener {
public:
    explicit Listener(int backlog = 16) : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a = socket_address(0);
        bind(m_fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(m_fd.get(), backlog);
        m_port = local_port(m_fd.get());
    }
    unsigned short port() const { return m_port; }
    int fd() const { return m_fd.get(); }
    // The next incoming connection, -1 when none comes within the wait.
    Fd accept_one(int ms = kWaitMs) {
        if (!wait_readable(m_fd.get(), ms)) return Fd();
        return Fd(accept(m_fd.get(), nullptr, nullptr));
    }

private:
    Fd m_fd;
    unsigned short m_port;
};

// A port on 127.0.0.1 that refuses connections: a TCP socket holds it bound without listening,
// so nothing else can take it while the object lives.
class RefusingPort {
public:
    RefusingPort() : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a = socket_address(0);
        bind(m_fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a);
        m_port = local_port(m_fd.get());
    }
    unsigned short port() const { return m_port; }

private:
    Fd m_fd;
    unsigned short m_port;
};

// A blocking client connected to 127.0.0.1:port, -1 when it cannot connect.
inline Fd connect_client(unsigned short port) {
    Fd fd(socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in a = socket_address(port);
    if (connect(fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return Fd();
    return fd;
}

// A UDP port on 127.0.0.1 that was free a moment ago.
inline unsigned short free_udp_port() {
    Fd fd(socket(AF_INET, SOCK_DGRAM, 0));
    sockaddr_in a = socket_address(0);
    bind(fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    return local_port(fd.get());
}

// Writes all of `data` on a blocking descriptor.
inline bool send_all(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Waits until at least `count` bytes can be read from fd at once (the receive low-water mark makes
// poll wait for them), then restores the mark. The receive buffer must hold them.
inline bool wait_for_bytes(int fd, int count, int ms = kWaitMs) {
    setsockopt(fd, SOL_SOCKET, SO_RCVLOWAT, &count, sizeof count);
    const bool ready = wait_readable(fd, ms);
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_RCVLOWAT, &one, sizeof one);
    return ready;
}

// Reads exactly `count` bytes (fewer when the peer closes or nothing comes within the wait).
inline std::string read_bytes(int fd, size_t count, int ms = kWaitMs) {
    std::string out;
    std::vector<char> chunk(65536);
    while (out.size() < count && wait_readable(fd, ms)) {
        const ssize_t n = recv(fd, chunk.data(), std::min(chunk.size(), count - out.size()), 0);
        if (n <= 0) break;
        out.append(chunk.data(), static_cast<size_t>(n));
    }
    return out;
}

// Reads what is available now without waiting.
inline std::string read_available(int fd) {
    std::string out;
    std::vector<char> chunk(65536);
    for (;;) {
        const ssize_t n = recv(fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (n <= 0) break;
        out.append(chunk.data(), static_cast<size_t>(n));
    }
    return out;
}

// `count` bytes of a pattern that shows where a byte sat in the stream.
inline std::string pattern(size_t count, size_t offset = 0) {
    std::string out(count, '\0');
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<char>((offset + i) * 7 % 251);
    return out;
}

} // namespace loopback
