#pragma once
// Running the game binary from a test and reading back what it left: a private temporary folder,
// a prepared save, the saved values and the scene dumps.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace skr::testing_support {

struct RunResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

namespace detail {

inline std::string slurp_fd(int fd) {
    std::string s;
    char buf[4096];
    ssize_t n;
    lseek(fd, 0, SEEK_SET);
    while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
    return s;
}

}  // namespace detail

// Runs a program with arguments (no shell) and waits for it. `env_changes` sets variables, or
// removes them when the value is empty-optional.
inline RunResult run_program(
    const std::string& program, const std::vector<std::string>& args,
    const std::map<std::string, std::optional<std::string>>& env_changes = {}) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        auto eq = kv.find('=');
        if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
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
    RunResult r;
    if (!out || !err) {
        if (out) std::fclose(out);
        if (err) std::fclose(err);
        r.err = "no temporary file for the program's output";
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(out), 1);
    posix_spawn_file_actions_adddup2(&actions, fileno(err), 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    }
    r.out = detail::slurp_fd(fileno(out));
    r.err = detail::slurp_fd(fileno(err));
    std::fclose(out);
    std::fclose(err);
    return r;
}

// Runs the game binary and gives its exit status (-1 when it did not exit normally). What it
// wrote to stderr is passed on when it fails, so the test log shows why.
inline int run_binary(const std::vector<std::string>& args) {
    const RunResult r = run_program(SKORRATH_BINARY, args);
    if (r.status != 0) std::cerr << r.err;
    return r.status;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A path in the test temporary folder unique to this process, so tests run side by side (ctest
// runs each test in its own process, and several build folders may test at once) never share it.
inline std::string temp_path(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(getpid())))
        .string();
}

inline bool program_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// The running test's name as one file name: a parameterised test's "Name/3" would otherwise make
// a folder inside a folder, and only the inner one would be removed.
inline std::string test_file_name() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? info->name() : "outside_a_test";
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

// An empty folder for the running test, unique to it and to this process; emptied when it is
// already there.
inline std::filesystem::path fresh_test_dir(const std::string& prefix) {
    const std::filesystem::path dir = temp_path(prefix + "_" + test_file_name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A fresh test folder removed again however the test ends.
class TestDir {
  public:
    explicit TestDir(const std::string& prefix) : path_(fresh_test_dir(prefix)) {}
    ~TestDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The save's key-value table. Read-write opens create the file when it is missing.
class SaveFile {
  public:
    enum class Mode { read_write, read_only };

    explicit SaveFile(const std::filesystem::path& path, Mode mode = Mode::read_write) {
        const int flags = mode == Mode::read_only ? SQLITE_OPEN_READONLY
                                                  : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~SaveFile() { sqlite3_close(db_); }
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool exec(const std::string& sql) {
        return db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The stored value as text; "" when the key or the save is absent.
    std::string value(const std::string& key) {
        std::string out;
        if (!db_) return out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                if (text) out = reinterpret_cast<const char*>(text);
            }
        }
        sqlite3_finalize(stmt);
        return out;
    }

  private:
    sqlite3* db_ = nullptr;
};

inline bool exec_sql(const std::filesystem::path& save, const std::string& sql) {
    return SaveFile(save).exec(sql);
}

// One saved value as text, or "" when it is not there; never creates the save.
inline std::string saved(const std::filesystem::path& save, const std::string& key) {
    return SaveFile(save, SaveFile::Mode::read_only).value(key);
}

// A new save made of the given rows, e.g. "('player_level','int',2),('s_player_cola','text','3')".
inline bool prepare_save(const std::filesystem::path& save, const std::string& rows) {
    return exec_sql(save,
                    "CREATE TABLE kv (key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                    "('bool','int','text')), value NOT NULL);"
                    "INSERT INTO kv VALUES " +
                        rows + ";");
}

// Script lines tapping the monster's middle on the default 640 x 1136 frame every 0.1 s from
// `from` until before `to`.
inline void write_monster_taps(std::ostream& script, double from, double to) {
    for (double t = from; t < to; t += 0.1) script << "at " << t << " tap 320 530\n";
}

// A scene dump the binary wrote. Throws when it is missing or unreadable, which fails the test
// plainly instead of letting checks run on nothing.
inline nlohmann::json load_dump(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no scene dump at " + path.string());
    return nlohmann::json::parse(in);
}

}  // namespace skr::testing_support
