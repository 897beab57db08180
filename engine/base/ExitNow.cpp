#include "engine/base/ExitNow.h"

#include <limits.h>
#include <poll.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Ready for a write of up to PIPE_BUF bytes that will not wait. For a pipe, readiness means at
// least one free page, and such a write goes whole into one page; a regular file is always
// ready. Only another writer that fills the room between the two calls, with a reader that
// stops in that instant, could still hold the write back.
bool readyForAShortWrite(int fd) {
    pollfd p{fd, POLLOUT, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLHUP | POLLNVAL));
}

// Flushes `stream` when that cannot wait: its lock is free, and what it holds fits one short
// write. Otherwise its buffered bytes stay unwritten: _exit flushes no stream.
void flushWithoutWaiting(FILE* stream) {
    if (ftrylockfile(stream) != 0) return;
    const std::size_t pending = __fpending(stream);
    if (pending > 0 && pending <= PIPE_BUF && readyForAShortWrite(fileno_unlocked(stream))) fflush_unlocked(stream);
    funlockfile(stream);
}

} // namespace

bool writeWithoutWaiting(int fd, const char* text, std::size_t length) {
    if (length == 0) return true;
    if (length > PIPE_BUF || !readyForAShortWrite(fd)) return false;
    return write(fd, text, length) == static_cast<ssize_t>(length);
}

void exitNow(int status, std::string_view line) {
    flushWithoutWaiting(stdout);
    flushWithoutWaiting(stderr);
    if (!line.empty()) {
        char text[PIPE_BUF];
        const std::size_t length = line.size() < sizeof text - 1 ? line.size() : sizeof text - 1;
        std::memcpy(text, line.data(), length);
        text[length] = '\n';
        writeWithoutWaiting(STDERR_FILENO, text, length + 1);
    }
    _exit(status);
}

} // namespace engine
