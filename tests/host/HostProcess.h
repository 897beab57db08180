#pragma once

// The desktop host as a process of its own, for the tests that run it on the real JVM: the
// command that starts it as ./run.sh does, a run read to its end, a run read while it goes (to
// send it signals or input), and the pixels of the PNG files it saves.
#include "CommandRun.h"
#include "engine/render/Image.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace vorlap_test {

// A run of the host read to its end: its status and what it printed.
using HostRun = CommandRun;

// The shell command that runs the host with `arguments`, as the platform would load the library:
// the JDK's signal chaining first, since the script engine installs fault handlers of its own.
// `environment` goes to env(1) before the host's own settings ("DISPLAY=:5", "-u DISPLAY").
// Standard error stays where the shell's is.
inline std::string hostCommandApart(const std::string& arguments, const std::string& environment = "") {
    std::string preload = VORLAP_JSIG_LIBRARY;
    std::string settings;
#ifdef VORLAP_ASAN_LIBRARY
    // The instrumented library needs its runtime loaded first; the JVM keeps its own signals.
    preload = std::string(VORLAP_ASAN_LIBRARY) + " " + preload;
    settings = "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1 ";
#endif
    return "env " + (environment.empty() ? "" : environment + " ") + settings + "LD_PRELOAD='" + preload + "' '" +
           VORLAP_JAVA + "' -Djava.library.path='" + VORLAP_LIBRARY_DIR + "' -cp '" + VORLAP_HOST_JAR +
           "' com.vorlap.host.Main " + arguments;
}

// The same with standard error sent into standard output.
inline std::string hostCommand(const std::string& arguments, const std::string& environment = "") {
    return hostCommandApart(arguments, environment) + " 2>&1";
}

inline HostRun runHost(const std::string& arguments, const std::string& environment = "") {
    return runCommand(hostCommand(arguments, environment));
}

// A host started in its own session with SIGINT at its default disposition, whatever the test
// runner's is: the JVM keeps SIGINT ignored when it starts with it ignored, as a non-interactive
// shell's `&` leaves it. Its output is read as it comes. Standard error goes with standard
// output, or to `standardError` when one is given (the caller keeps and closes its descriptor).
class SpawnedHost {
public:
    SpawnedHost(const std::string& arguments, const std::string& workingFolder, const std::string& environment = "",
                int standardError = -1) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string command = "exec " + (standardError < 0 ? hostCommand(arguments, environment)
                                                                   : hostCommandApart(arguments, environment));
        m_pid = fork();
        if (m_pid == 0) {
            setsid();
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            dup2(fds[1], 1);
            if (standardError >= 0) dup2(standardError, 2);
            close(fds[0]);
            close(fds[1]);
            if (chdir(workingFolder.c_str()) != 0) _exit(126);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        m_out = fds[0];
    }
    ~SpawnedHost() {
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) close(m_out);
    }
    SpawnedHost(const SpawnedHost&) = delete;
    SpawnedHost& operator=(const SpawnedHost&) = delete;

    // Reads until the output holds `text`; false at the end of the output or after `seconds`.
    bool waitFor(const std::string& text, double seconds) {
        const double deadline = now() + seconds;
        while (output.find(text) == std::string::npos) {
            if (!readSome(deadline)) return false;
        }
        return true;
    }
    void send(int signal) const { kill(m_pid, signal); }
    // The host's process id (the shell execs the JVM in its place).
    pid_t pid() const { return m_pid; }
    // Reads to the end of the output and reaps the host: its exit status, 128 + the signal that
    // ended it, or -1 when it did not end within `seconds` (it is then killed).
    int finish(double seconds) {
        const double deadline = now() + seconds;
        while (readSome(deadline)) {
        }
        if (now() >= deadline) return -1;
        int status = 0;
        if (waitpid(m_pid, &status, 0) != m_pid) return -1;
        m_reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Reaps the host without reading its output any further: its status as finish() gives it,
    // or -1 when it did not end within `seconds`.
    int reap(double seconds) {
        const double deadline = now() + seconds;
        while (now() < deadline) {
            int status = 0;
            const pid_t ended = waitpid(m_pid, &status, WNOHANG);
            if (ended == m_pid) {
                m_reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (ended < 0) return -1;
            usleep(20 * 1000);
        }
        return -1;
    }
    // The bytes of output written and not read yet.
    int unread() const {
        int bytes = 0;
        return m_out >= 0 && ioctl(m_out, FIONREAD, &bytes) == 0 ? bytes : -1;
    }

    static double now() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }

    std::string output;

private:
    // False at the end of the output or at the deadline.
    bool readSome(double deadline) {
        if (m_out < 0) return false;
        const double left = deadline - now();
        if (left <= 0) return false;
        pollfd p{m_out, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(m_out, buffer, sizeof buffer);
        if (n <= 0) return false;
        output.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    bool m_reaped = false;
};

struct Rgb {
    int r, g, b;
};

// The pixel at a fraction of the image's width and height, from the top left.
inline Rgb pixelOf(const std::string& png, double fx, double fy) {
    engine::Image image;
    if (!image.initWithImageFile(png)) return {-1, -1, -1};
    const auto& px = image.getData();
    const std::size_t x = static_cast<std::size_t>(fx * image.getWidth());
    const std::size_t y = static_cast<std::size_t>(fy * image.getHeight());
    const std::size_t at = (y * static_cast<std::size_t>(image.getWidth()) + x) * 4;
    return {px[at], px[at + 1], px[at + 2]};
}

inline Rgb centreOf(const std::string& png) { return pixelOf(png, 0.5, 0.5); }

} // namespace vorlap_test
