// The game binary with a prepared save: the first tap starts the spells, the scroll button starts
// auto-tap under a held finger, and the spent scroll is in the save afterwards.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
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

bool exec_sql(const fs::path& db_path, const std::string& sql) {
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

void collect_named(const nlohmann::json& node, const std::string& name,
                   std::vector<nlohmann::json>& out) {
    if (node.value("name", "") == name) out.push_back(node);
    if (node.contains("children"))
        for (const auto& child : node["children"]) collect_named(child, name, out);
}

std::vector<nlohmann::json> named(const nlohmann::json& dump, const std::string& name) {
    std::vector<nlohmann::json> out;
    collect_named(dump["scene"], name, out);
    return out;
}

bool timer_running(const nlohmann::json& dump, const std::string& name) {
    for (const auto& timer : dump["timers"])
        if (timer.value("name", "") == name) return true;
    return false;
}

TEST(CastingScriptEndToEndTest, SpellsLandOnTheirTimerAndAScrollAutoTapsAHeldFinger) {
    const fs::path dir = fs::temp_directory_path() /
                         ("skorrath_casting_" + std::to_string(static_cast<long>(getpid())));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path save = dir / "data" / "save.sqlite";
    ASSERT_TRUE(exec_sql(save,
                         "CREATE TABLE kv (key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                         "('bool','int','text')), value NOT NULL);"
                         "INSERT INTO kv VALUES ('player_level','int',5),"
                         "('player_level_magic_fire','int',10), ('player_magic_type','int',1),"
                         "('player_int','int',5), ('player_auto_scroll','int',3);"));
    const fs::path script = dir / "script.txt";
    {
        // Frame pixels of the default 640 x 1136 frame: the monster's middle, the scroll button.
        std::ofstream out(script);
        out << "at 3.5 tap 320 530\n"
            << "at 4.45 dump " << (dir / "before.json").string() << "\n"
            << "at 4.55 dump " << (dir / "cast.json").string() << "\n"
            << "at 6.0 tap 596 682\n"
            << "at 6.5 down 320 530\n"
            << "at 7.5 dump " << (dir / "held.json").string() << "\n"
            << "at 8.5 up\n"
            << "at 9.0 dump " << (dir / "lifted.json").string() << "\n";
    }
    ASSERT_EQ(run_binary({"--headless", "--data-dir", (dir / "data").string(), "--seed", "3",
                          "--script", script.string(), "--run-for", "9.5"}),
              0);
    const auto load = [&](const char* file) {
        std::ifstream in(dir / file);
        return nlohmann::json::parse(in);
    };

    const nlohmann::json before = load("before.json");
    EXPECT_TRUE(timer_running(before, "player_first_magicattack"));
    EXPECT_TRUE(named(before, "spell_damage_label").empty()) << "no cast before 1 s";

    const nlohmann::json cast = load("cast.json");
    const auto numbers = named(cast, "spell_damage_label");
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].value("text", ""), "115");  // fire 10, INT 5: 110 * 105 / 100
    const auto pictures = named(cast, "spell_effect");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].value("picture", ""), "f002.png");

    const nlohmann::json held = load("held.json");
    EXPECT_TRUE(held["flags"].value("auto_tap_active", false));
    EXPECT_TRUE(timer_running(held, "auto_tab"));
    EXPECT_TRUE(timer_running(held, "reduce_auto_scroll_time"));
    const auto count = named(held, "auto_tap_count_label");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].value("text", ""), "02");

    EXPECT_FALSE(timer_running(load("lifted.json"), "auto_tab")) << "lifting the finger stops it";
    EXPECT_EQ(saved(save, "player_auto_scroll"), "2");
    EXPECT_EQ(saved(save, "shown_t8_text"), "1");
    fs::remove_all(dir);
}

}  // namespace
