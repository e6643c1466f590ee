#pragma once

// Runs a program as a user starts it (exec, its own environment) and watches it from outside: when
// it says a line on stderr, how much CPU all its threads have used so far, and its peak memory once
// it has ended. Both the game and the bare window are measured this way, so each figure of the one
// has the same kind of figure of the other beside it.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

using Clock = std::chrono::steady_clock;

inline double process_cpu_seconds(pid_t pid);
inline std::vector<pid_t> descendants_of(pid_t root);

class ChildProcess {
  public:
    // argv[0] is the program's path; `env` entries ("NAME=value") are added to this process's.
    // A `quiet` program's stderr goes nowhere (one that talks a lot and is never waited on).
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 bool quiet = false) {
        std::vector<std::string> environment = env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& s) {
                return s.compare(0, name.size() + 1, name + "=") == 0;
            });
            if (!replaced) environment.push_back(entry);
        }
        std::vector<char*> args, envp;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (quiet) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        } else {
            posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        }
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        started_ = Clock::now();
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        err_ = fds[0];
    }
    ~ChildProcess() {
        stop();
        if (err_ >= 0) close(err_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return pid_ > 0; }
    Clock::time_point started() const { return started_; }

    // Reads stderr until a line containing `text` arrives; the time it arrived, or nothing when
    // the program ended first.
    bool wait_for_line(const std::string& text, Clock::time_point* at) {
        char buffer[4096];
        for (;;) {
            const auto found = said_.find(text, searched_);
            if (found != std::string::npos) {
                searched_ = found + text.size();
                *at = Clock::now();
                return true;
            }
            searched_ = said_.size() > text.size() ? said_.size() - text.size() : 0;
            const ssize_t n = read(err_, buffer, sizeof buffer);
            if (n <= 0) return false;
            said_.append(buffer, static_cast<size_t>(n));
        }
    }
    const std::string& said() const { return said_; }

    // CPU seconds used by the program's threads alive now (user and system, in nanoseconds as
    // the scheduler counts them); with `descendants`, those of the processes it started too.
    double cpu_seconds(bool descendants = false) const {
        double total = process_cpu_seconds(pid_);
        if (descendants) {
            for (pid_t p : descendants_of(pid_)) total += process_cpu_seconds(p);
        }
        return total;
    }
    pid_t pid() const { return pid_; }

    // Waits for the end; the peak resident memory in megabytes (0 when it could not be read).
    double wait() {
        if (pid_ <= 0) return 0;
        // Drain stderr so a talkative program never blocks on a full pipe.
        char buffer[4096];
        while (read(err_, buffer, sizeof buffer) > 0) {
        }
        int status = 0;
        rusage usage{};
        const pid_t done = wait4(pid_, &status, 0, &usage);
        pid_ = -1;
        exit_ok_ = done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return done > 0 ? static_cast<double>(usage.ru_maxrss) / 1024.0 : 0;
    }
    bool exit_ok() const { return exit_ok_; }
    // Ends it and everything it started, and waits for it.
    void stop() {
        if (pid_ <= 0) return;
        const std::vector<pid_t> helpers = descendants_of(pid_);
        kill(pid_, SIGKILL);
        for (pid_t p : helpers) kill(p, SIGKILL);
        wait();
    }

  private:
    pid_t pid_ = -1;
    int err_ = -1;
    Clock::time_point started_{};
    std::string said_;
    size_t searched_ = 0;
    bool exit_ok_ = false;
};

inline double process_cpu_seconds(pid_t pid) {
    double total = 0;
    std::error_code ec;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0;
        if (in >> ns) total += ns * 1e-9;
    }
    return total;
}

// Every process below `root` in the process tree, now.
inline std::vector<pid_t> descendants_of(pid_t root) {
    std::vector<std::pair<pid_t, pid_t>> parent_of;  // (pid, ppid)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        // pid (comm) state ppid ...: the name may hold spaces and parentheses.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        parent_of.push_back({static_cast<pid_t>(std::stol(name)), ppid});
    }
    std::vector<pid_t> out{root};
    for (size_t i = 0; i < out.size(); ++i) {
        for (const auto& [p, pp] : parent_of)
            if (pp == out[i]) out.push_back(p);
    }
    out.erase(out.begin());
    return out;
}

inline double seconds_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// min, median and max of a set of figures.
struct Spread {
    double min = 0, median = 0, max = 0;
};
inline Spread spread_of(std::vector<double> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.min = v.front();
    s.max = v.back();
    s.median = v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
    return s;
}

}  // namespace bench_support
