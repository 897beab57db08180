#pragma once

// A shell command run to its end through popen(3), for the tests that run a program of the build
// or a script of the tree as a user would.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace vorlap_test {

struct CommandRun {
    int status = -1;    // the exit status; -1 when the command did not start or was ended by a signal
    std::string output; // what it printed on standard output (and whatever else it sent there)
};

inline CommandRun runCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace vorlap_test
