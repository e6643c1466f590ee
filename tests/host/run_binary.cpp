/*
 * Runs a program as a child process and hands back its exit status with all it wrote to standard
 * output and error. run_program first builds the environment and arguments, then starts the child
 * with its output sent to two temporary files, waits for it, and only then reads them. The
 * remaining helpers build temporary paths, read whole files and look for a program on PATH.
 */
#include "run_binary.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace skr::testing_support {
namespace {

std::string slurp_fd(int fd) {
    std::string s;
    char buf[4096];
    ssize_t n;
    // The child wrote through a duplicate of this descriptor, which shares its file position, so
    // reading would otherwise start at the end of the output.
    lseek(fd, 0, SEEK_SET);
    while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
    return s;
}

}  // namespace

RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::map<std::string, std::optional<std::string>>& env_changes) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        auto eq = kv.find('=');
        if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    // A value sets or replaces a variable and an empty optional removes it; variables not
    // mentioned pass through as they are.
    for (const auto& [k, v] : env_changes) {
        if (v) {
            env[k] = *v;
        } else {
            env.erase(k);
        }
    }
    std::vector<std::string> env_strings;
    for (const auto& [k, v] : env) env_strings.push_back(k + "=" + v);
    std::vector<char*> envp;
    // Pointers are taken only after env_strings is complete, since growing the vector could move
    // the strings. The arguments below follow the same order.
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::vector<std::string> argv_strings{program};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    // Output goes to unlinked temporary files: no pipe can fill up and stall the child.
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(out), 1);
    posix_spawn_file_actions_adddup2(&actions, fileno(err), 2);
    // Standard input is empty, so a child that reads it gets end of file instead of waiting on the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    RunResult r;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // If the child is killed by a signal or never starts, status keeps the value RunResult
        // began with.
        if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    }
    r.out = slurp_fd(fileno(out));
    r.err = slurp_fd(fileno(err));
    std::fclose(out);
    std::fclose(err);
    return r;
}

std::string temp_path(const std::string& name) {
    // The process id keeps test processes running side by side from sharing a file.
    return (std::filesystem::path(testing::TempDir()) / (name + "_" + std::to_string(getpid())))
        .string();
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool program_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // Empty PATH entries are skipped, although a shell would take them as the current
        // directory.
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace skr::testing_support
