// Ctrl-C while set-up runs, at many moments of it: run.sh, test.sh, bench.sh and scripts/setup end
// on the first SIGINT and never go on to their next stage. Each script runs as a copy in a
// temporary folder, in a session of its own with SIGINT at its default (as a terminal starts it),
// and the signal goes to its whole process group, as Ctrl-C sends it. The stage after set-up is a
// stand-in that notes when it starts and when it ran to its end: `cmake` for the three entry
// scripts, and for set-up itself `apt-get`, reached because one package of its list is made to
// look missing. One more run.sh goes through every stage to the host: a build folder of
// stand-ins (cmake, the packer, the option check) that succeed at once, and a stand-in JVM.
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using vorlap_test::TempFolder;

// A stage that stands for the next one after set-up: long enough to be interrupted, and it says
// when it was not.
const std::string kStageBody = R"(echo "$(basename "$0") started" >> "$VORLAP_TEST_LOG"
sleep 3
echo "$(basename "$0") ran to its end" >> "$VORLAP_TEST_LOG"
exit 1
)";
const std::string kStage = "#!/bin/sh\n" + kStageBody;

struct Script {
    const char* path;       // relative to the source folder
    const char* nextStage;  // the stand-in it reaches once set-up is over
    const char* stages;     // the sandbox's folders of stand-ins, first in PATH
    bool built;             // BUILD_DIR is the sandbox's build folder of stand-ins, not a missing one
};

const Script kScripts[] = {
    {"run.sh", "cmake", "stages", false},
    {"test.sh", "cmake", "stages", false},
    {"bench.sh", "cmake", "stages", false},
    // Set-up finds one package missing and goes on to install it.
    {"scripts/setup", "apt-get", "missing:stages", false},
    {"run.sh", "java", "built", true},
};

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void sleepFor(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::vector<std::string> split(const std::string& folders) {
    std::vector<std::string> parts;
    std::stringstream in(folders);
    for (std::string part; std::getline(in, part, ':');) parts.push_back(part);
    return parts;
}

void writeExecutable(const TempFolder& folder, const std::string& relative, const std::string& text) {
    fs::permissions(folder.write(relative, text), fs::perms(0755));
}

// The copies of the scripts, the stand-ins and one folder per run for its log and output.
class Sandbox {
public:
    Sandbox() {
        for (const char* path : {"run.sh", "test.sh", "bench.sh", "scripts/setup", "scripts/stage.sh"}) {
            std::ifstream in(std::string(std::getenv("VORLAP_SOURCE_DIR")) + "/" + path, std::ios::binary);
            writeExecutable(m_folder, path, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        writeExecutable(m_folder, "stages/cmake", kStage);
        writeExecutable(m_folder, "stages/apt-get", kStage);
        writeExecutable(m_folder, "stages/sudo", "#!/bin/sh\nexec \"$@\"\n");
        // run.sh's stages up to the host succeed at once; the host is the stand-in.
        writeExecutable(m_folder, "built/cmake", "#!/bin/sh\nexit 0\n");
        writeExecutable(m_folder, "build/tools/vorlap-pack", "#!/bin/sh\nexit 0\n");
        writeExecutable(m_folder, "build/java",
                        std::string("#!/bin/sh\n[ \"$3\" = com.vorlap.host.OptionCheck ] && exit 0\n") + kStageBody);
        m_folder.write("build/host/vorlap-host.jar", "");
        m_folder.write("build/host/jvm.txt", m_folder.at("build/java") + "\n\n");
        // dpkg's own answer, less clang's line.
        writeExecutable(m_folder, "missing/dpkg-query",
                        std::string("#!/bin/sh\n'") + VORLAP_DPKG_QUERY + "' \"$@\" | grep -v ' clang$'\n");
    }
    std::string at(const std::string& relative) const { return m_folder.at(relative); }
    std::string read(const std::string& relative) const { return m_folder.read(relative); }

private:
    TempFolder m_folder;
};

struct Outcome {
    int waitStatus = -1;  // -1: it did not end within the limit and was killed
    std::string log;      // what the stand-in stage noted
    std::string output;
    std::string processes;  // of a run that did not end: what its processes were doing
};

std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Each process of the group: its state, where it waits in the kernel, its command line, and
// which signals it has pending, blocked, ignored and caught.
std::string describeGroup(pid_t group) {
    std::ostringstream s;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = firstLine(entry.path().string() + "/stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 2));
        std::string state;
        long parent = 0, processGroup = 0;
        fields >> state >> parent >> processGroup;
        if (processGroup != group) continue;
        std::ifstream cmdline(entry.path().string() + "/cmdline", std::ios::binary);
        std::string command(std::istreambuf_iterator<char>(cmdline), {});
        for (char& c : command) if (c == '\0') c = ' ';
        s << name << " (parent " << parent << ") " << state << " in " << firstLine(entry.path().string() + "/wchan")
          << ": " << command << "\n ";
        std::ifstream status(entry.path().string() + "/status");
        for (std::string line; std::getline(status, line);) {
            for (const char* key : {"SigPnd:", "ShdPnd:", "SigBlk:", "SigIgn:", "SigCgt:"})
                if (line.rfind(key, 0) == 0) s << " " << line;
        }
        s << "\n";
    }
    return s.str();
}

bool interrupted(int waitStatus) {
    if (waitStatus < 0) return false;
    return (WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == SIGINT) ||
           (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 130);
}

std::string describe(int waitStatus) {
    if (waitStatus < 0) return "still running after 30 s";
    if (WIFSIGNALED(waitStatus)) return std::string("killed by ") + strsignal(WTERMSIG(waitStatus));
    return "exit status " + std::to_string(WEXITSTATUS(waitStatus));
}

// One run: starts the script, sends SIGINT to its group `delay` seconds later (or, with a
// negative delay, once its next stage has started) and waits for its end.
class ScriptRun {
public:
    ScriptRun(const Sandbox& sandbox, const Script& script, const std::string& name)
        : m_sandbox(sandbox), m_name(name), m_program(sandbox.at(script.path)) {
        const std::string path = std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "PATH=", 5) != 0 && std::strncmp(*e, "BUILD_DIR=", 10) != 0) m_environment.push_back(*e);
        }
        std::string first;
        for (const std::string& folder : split(script.stages)) first += sandbox.at(folder) + ":";
        m_environment.push_back("PATH=" + first + path);
        m_environment.push_back("VORLAP_TEST_LOG=" + sandbox.at(name + ".log"));
        // Never a real build folder, so that nothing of a real build is found or touched.
        m_environment.push_back("BUILD_DIR=" + sandbox.at(script.built ? "build" : name + "-build"));
        m_outputPath = sandbox.at(name + ".out");
    }

    Outcome interruptAfter(double delay) {
        std::vector<char*> envp;
        for (std::string& e : m_environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        char* argv[] = {m_program.data(), nullptr};
        const std::string folder = m_sandbox.at("");
        // The child's end of this pipe closes when it execs the script: the delay counts from then,
        // once the script's process group exists.
        int started[2];
        if (pipe2(started, O_CLOEXEC) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            close(started[0]);
            // Only async-signal-safe calls between fork and exec: other test threads run on.
            setsid();
            struct sigaction dfl {};
            dfl.sa_handler = SIG_DFL;
            sigaction(SIGINT, &dfl, nullptr);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            const int out = open(m_outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int in = open("/dev/null", O_RDONLY);
            if (out < 0 || in < 0 || chdir(folder.c_str()) != 0) _exit(126);
            dup2(in, 0);
            dup2(out, 1);
            dup2(out, 2);
            execve(argv[0], argv, envp.data());
            _exit(127);
        }
        close(started[1]);
        Outcome outcome;
        if (pid < 0) {
            close(started[0]);
            return outcome;
        }
        char ignored;
        while (read(started[0], &ignored, 1) < 0 && errno == EINTR) {
        }
        close(started[0]);
        const double start = now();
        if (delay >= 0) {
            sleepFor(start + delay - now());
        } else {
            while (m_sandbox.read(m_name + ".log").find("started") == std::string::npos && now() < start + 60)
                sleepFor(0.002);
            m_reachedAfter = now() - start;
        }
        if (killpg(pid, SIGINT) != 0) outcome.output = std::string("killpg: ") + std::strerror(errno) + "\n";
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (now() > start + 30) {
                outcome.processes = describeGroup(pid);
                killpg(pid, SIGKILL);
                waitpid(pid, &status, 0);
                status = -1;
                break;
            }
            sleepFor(0.002);
        }
        // Whatever is left of the group (a stand-in's sleep) goes too.
        killpg(pid, SIGKILL);
        outcome.waitStatus = status;
        outcome.log = m_sandbox.read(m_name + ".log");
        outcome.output += m_sandbox.read(m_name + ".out");
        return outcome;
    }
    // How long the script took to reach its next stage, in the run interrupted there.
    double reachedAfter() const { return m_reachedAfter; }

private:
    const Sandbox& m_sandbox;
    std::string m_name;
    std::string m_program;
    std::vector<std::string> m_environment;
    std::string m_outputPath;
    double m_reachedAfter = 0;
};

std::string failure(const std::string& what, double delay, const Outcome& o) {
    std::ostringstream s;
    s << what << ", SIGINT after " << static_cast<int>(delay * 1000) << " ms: " << describe(o.waitStatus)
      << "; its next stage noted: [" << o.log << "]; output:\n"
      << o.output.substr(o.output.size() > 2000 ? o.output.size() - 2000 : 0);
    if (!o.processes.empty()) s << "its processes then:\n" << o.processes;
    return s.str();
}

TEST(EntryScriptInterrupt, TheFirstCtrlCDuringSetUpEndsEachScriptAndItsNextStageNeverRuns) {
    Sandbox sandbox;
    // First, each script is interrupted in its next stage: this shows that the stand-in is
    // reached, that it is interrupted too, and how long set-up takes here.
    std::vector<double> setUpSeconds;
    for (const Script& script : kScripts) {
        ScriptRun run(sandbox, script, std::string(script.nextStage) + "-reached-by-" + fs::path(script.path).filename().string());
        const Outcome o = run.interruptAfter(-1);
        ASSERT_NE(o.log.find(std::string(script.nextStage) + " started"), std::string::npos)
            << script.path << " never reached its stand-in " << script.nextStage << ":\n" << o.output;
        EXPECT_TRUE(interrupted(o.waitStatus)) << failure(script.path, run.reachedAfter(), o);
        EXPECT_EQ(o.log.find("ran to its end"), std::string::npos) << failure(script.path, run.reachedAfter(), o);
        setUpSeconds.push_back(run.reachedAfter());
    }

    // Then Ctrl-C at evenly spread moments from the start to the end of set-up, many runs at once.
    constexpr int kRunsPerScript = 48;
    constexpr int kWorkers = 8;
    struct Job {
        std::size_t script;
        int index;
        double delay;
    };
    std::vector<Job> jobs;
    for (int i = 0; i < kRunsPerScript; ++i) {
        for (std::size_t s = 0; s < std::size(kScripts); ++s)
            jobs.push_back({s, i, setUpSeconds[s] * (i + 0.5) / kRunsPerScript});
    }
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::vector<std::string> faults;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] {
            for (std::size_t j; (j = next.fetch_add(1)) < jobs.size();) {
                const Job& job = jobs[j];
                const Script& script = kScripts[job.script];
                ScriptRun run(sandbox, script, "run-" + std::to_string(j));
                const Outcome o = run.interruptAfter(job.delay);
                if (!interrupted(o.waitStatus) || o.log.find("ran to its end") != std::string::npos) {
                    std::lock_guard<std::mutex> guard(lock);
                    faults.push_back(failure(script.path, job.delay, o));
                }
            }
        });
    }
    for (std::thread& t : workers) t.join();
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << jobs.size() << " runs went on after Ctrl-C; the first:\n"
                                << faults.front();
    for (const std::string& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
}

} // namespace
