#pragma once

#include <functional>
#include <string>

namespace engine {

// The engine log: one line per call, to standard output unless a sink is set. Scripts, the
// script host's error reporter and the game host all write here.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go (a test collects them); an empty function restores standard output.
// The sink receives the line without its line feed.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

} // namespace engine
