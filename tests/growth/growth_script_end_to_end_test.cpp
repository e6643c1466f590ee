// The game binary, driven by a script of taps on the bottom tabs, spends a prepared save's gold
// and stat points and leaves every purchase in the save.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int run_binary(const std::vector<std::string>& args) {
    std::vector<std::string> copies = args;
    std::string program = SKORRATH_BINARY;
    std::vector<char*> argv{program.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool run_sql(const fs::path& db_path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(db_path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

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

TEST(GrowthScriptEndToEndTest, TabsPlusButtonsAndUpgradesSpendThePreparedSave) {
    const fs::path dir = fs::temp_directory_path() /
                         ("skorrath_growth_" + std::to_string(static_cast<long>(getpid())));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path save = dir / "data" / "save.sqlite";
    ASSERT_EQ(run_binary({"--headless", "--data-dir", (dir / "data").string(), "--run-for", "0.1"}),
              0);
    ASSERT_TRUE(run_sql(save,
                        "INSERT OR REPLACE INTO kv VALUES ('player_level', 'int', 10), "
                        "('s_player_cola', 'text', '200'), ('player_extra_stat', 'int', 3), "
                        "('stage_12_boss_clear', 'int', 1), ('tuto_step_3', 'bool', 1), "
                        "('tuto_step_4', 'bool', 1);"));

    // Frame pixels of a 640 x 1136 frame: the tab bar runs along the bottom edge, the panel
    // above it.
    const fs::path script = dir / "taps.txt";
    std::ofstream(script) << "at 4.0 tap 553 849   # STR plus\n"
                             "at 4.3 tap 239 1096  # equipment tab\n"
                             "at 4.6 tap 496 829   # weapon upgrade: 30 gold\n"
                             "at 4.9 tap 496 967   # shield upgrade: 30 gold\n"
                             "at 5.2 tap 395 1096  # spell tab\n"
                             "at 5.5 tap 122 997   # fire upgrade: 5 gold, fire is chosen\n"
                             "at 5.8 tap 320 997   # ice upgrade: 5 gold\n"
                             "at 6.1 tap 320 856   # choose ice\n";
    ASSERT_EQ(run_binary({"--headless", "--data-dir", (dir / "data").string(), "--seed", "4",
                          "--script", script.string(), "--run-for", "7"}),
              0);

    EXPECT_EQ(saved(save, "player_extra_stat"), "2");
    EXPECT_EQ(saved(save, "player_str"), "1");
    EXPECT_EQ(saved(save, "player_level_weapon"), "1");
    EXPECT_EQ(saved(save, "player_level_shield"), "1");
    EXPECT_EQ(saved(save, "player_level_magic_fire"), "1");
    EXPECT_EQ(saved(save, "player_level_magic_ice"), "1");
    EXPECT_EQ(saved(save, "player_magic_type"), "2");
    EXPECT_EQ(saved(save, "s_player_cola"), "130");
    fs::remove_all(dir);
}

}  // namespace
