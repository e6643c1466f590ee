#pragma once
// Runs the game binary headless on a private data folder with a script, and reads back what it
// left: the save file and the scene dumps.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace playthrough {

namespace fs = std::filesystem;

class SaveFile {
  public:
    explicit SaveFile(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~SaveFile() { sqlite3_close(db_); }
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    void exec(const std::string& sql) { sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // The stored value as text; "" when the key is absent.
    std::string value(const std::string& key) {
        std::string out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
        }
        sqlite3_finalize(stmt);
        return out;
    }

  private:
    sqlite3* db_ = nullptr;
};

class PlaythroughTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("skorrath_playthrough_" + std::to_string(static_cast<long>(getpid())) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A save made of the given rows, e.g. "('player_level','int',2),('s_player_cola','text','3')".
    void prepare_save(const std::string& rows) {
        SaveFile save(dir_ / "save.sqlite");
        save.exec(
            "CREATE TABLE kv (key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
            "('bool','int','text')), value NOT NULL);"
            "INSERT INTO kv VALUES " +
            rows + ";");
    }

    // Script lines; taps every 0.1 s on the monster between two times.
    void line(double at, const std::string& event) {
        script_ << "at " << at << " " << event << "\n";
    }
    void tap(double at, int x, int y) {
        line(at, "tap " + std::to_string(x) + " " + std::to_string(y));
    }
    void tap_monster(double from, double to) {
        for (double t = from; t < to; t += 0.1) tap(t, 320, 530);
    }
    void dump_at(double at, const std::string& name) { line(at, "dump " + path(name)); }

    void run(double seconds) {
        {
            std::ofstream out(dir_ / "script.txt");
            out << script_.str();
        }
        std::vector<std::string> args{SKORRATH_BINARY,    "--headless", "--data-dir",
                                      dir_.string(),      "--assets",   SKORRATH_ASSET_DIR,
                                      "--seed",           "3",          "--script",
                                      path("script.txt"), "--run-for",  std::to_string(seconds)};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
    }

    nlohmann::json dump(const std::string& name) {
        std::ifstream in(dir_ / name);
        nlohmann::json j;
        if (in) in >> j;
        return j;
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    SaveFile save() { return SaveFile(dir_ / "save.sqlite"); }

    // A node named `name` anywhere in the dump, visible together with all its parents.
    static bool shows(const nlohmann::json& node, const std::string& name) {
        if (!node.value("visible", true)) return false;
        if (node.value("name", "") == name) return true;
        if (!node.contains("children")) return false;
        for (const auto& child : node["children"]) {
            if (shows(child, name)) return true;
        }
        return false;
    }
    static bool scene_shows(const nlohmann::json& dump, const std::string& name) {
        return dump.contains("scene") && shows(dump["scene"], name);
    }

    fs::path dir_;
    std::ostringstream script_;
};

}  // namespace playthrough
