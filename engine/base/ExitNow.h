#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Output that must never wait, for the paths that end a process: a write to a pipe nobody reads
// blocks for good, and so does a flush of a stream whose lock another thread holds in such a write.

// Writes `text` to `fd` when that cannot block, and drops it otherwise (the descriptor not ready,
// or a text longer than PIPE_BUF, which a pipe with room could still only take in part). True
// when it was written whole.
bool writeWithoutWaiting(int fd, const char* text, std::size_t length);

// Ends the process at once with `status`, running no exit handler and no static destructor. The
// line (a line feed is added) goes to standard error, and what standard output and standard
// error hold buffered is flushed, each only where writeWithoutWaiting's rule allows; the rest is
// dropped.
[[noreturn]] void exitNow(int status, std::string_view line);

} // namespace engine
