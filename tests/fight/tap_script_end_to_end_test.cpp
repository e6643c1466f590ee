// The game binary fights on its own from a script of taps and leaves its progress in the save.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int run_binary(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = SKORRATH_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The saved value of one key as text, or "" when it is not there.
std::string saved(const fs::path& db_path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

TEST(TapScriptEndToEndTest, TenMinutesOfTappingTheMonsterLevelsUpAndEarnsGold) {
    const fs::path dir = fs::temp_directory_path() /
                         ("skorrath_fight_" + std::to_string(static_cast<long>(getpid())));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "taps.txt";
    {
        // The monster's middle on the default 640 x 1136 frame, eight times a second from 3 s.
        std::ofstream out(script);
        for (int i = 0; 3.0 + i * 0.125 < 600.0; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "at %.3f tap 320 530\n", 3.0 + i * 0.125);
            out << line;
        }
    }
    const int status = run_binary({"--headless", "--data-dir", (dir / "data").string(), "--seed",
                                   "1", "--script", script.string(), "--run-for", "600"});
    ASSERT_EQ(status, 0);

    const fs::path save = dir / "data" / "save.sqlite";
    const std::string level = saved(save, "player_level");
    const std::string gold = saved(save, "s_player_cola");
    ASSERT_FALSE(level.empty());
    ASSERT_FALSE(gold.empty());
    EXPECT_GE(std::stoi(level), 2);
    EXPECT_GT(std::stoull(gold), 0u);
    EXPECT_FALSE(saved(save, "player_exp").empty());
    fs::remove_all(dir);
}

}  // namespace
