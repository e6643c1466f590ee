// What survives the game process dying, and what the save file looks like to other tools.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "engine/ports/sdl/sqlite/sqlite_store.h"
#include "store/store_test_files.h"

namespace {

using eng::SqliteStore;

std::unique_ptr<SqliteStore> open_clean(const std::string& path) {
    auto opened = SqliteStore::open(path);
    EXPECT_TRUE(opened.quarantined_to.empty()) << opened.message;
    EXPECT_TRUE(opened.message.empty()) << opened.message;
    return std::move(opened.store);
}

// Waits for a child and checks it died by SIGKILL, not by an early exit of its own.
void expect_killed(pid_t child) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(SqliteStoreDurability, FlushedWritesSurviveAKillRightAfterTheFlush) {
    store_test::TempFolder folder;
    const std::string path = folder.file("save.sqlite");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto opened = SqliteStore::open(path);
        if (!opened.store) _exit(3);
        opened.store->set_int("player_level", 42);
        opened.store->set_string("s_player_cola", "9223372036854775807");
        opened.store->set_bool("player_auto_staff", true);
        opened.store->flush();
        raise(SIGKILL);
        _exit(4);
    }
    expect_killed(child);

    auto store = open_clean(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("player_level", 0), 42);
    EXPECT_EQ(store->get_string("s_player_cola", "0"), "9223372036854775807");
    EXPECT_TRUE(store->get_bool("player_auto_staff", false));
}

// The child keeps writing two keys that must agree and reports each flush; it is killed from
// outside at whatever point it has reached. Every reported flush must be there, and the two keys
// must still agree: a kill never leaves half a flush behind, nor a save that fails to open.
TEST(SqliteStoreDurability, AKillAtAnyInstantKeepsEveryReportedFlushWhole) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        store_test::TempFolder folder;
        const std::string path = folder.file("save.sqlite");
        int pipe_fds[2];
        ASSERT_EQ(pipe(pipe_fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipe_fds[0]);
            auto opened = SqliteStore::open(path);
            if (!opened.store) _exit(3);
            for (int64_t i = 1;; ++i) {
                opened.store->set_int("counter", i);
                opened.store->set_string("counter_text", std::to_string(i));
                opened.store->flush();
                if (write(pipe_fds[1], &i, sizeof i) != sizeof i) _exit(5);
                // An unflushed write in between, which may be lost but must not damage anything.
                opened.store->set_int("pending", i);
            }
        }
        close(pipe_fds[1]);
        // Different rounds stop the child after different amounts of work, at no chosen point.
        int64_t last = 0;
        const int64_t stop_after = 50 + round * 400;
        while (last < stop_after && read(pipe_fds[0], &last, sizeof last) == sizeof last) {
        }
        kill(child, SIGKILL);
        int64_t value = 0;
        while (read(pipe_fds[0], &value, sizeof value) == sizeof value) last = value;
        close(pipe_fds[0]);
        expect_killed(child);
        ASSERT_GE(last, stop_after);

        auto store = open_clean(path);
        ASSERT_NE(store, nullptr);
        const int64_t counter = store->get_int("counter", 0);
        EXPECT_GE(counter, last);
        EXPECT_LE(counter, last + 1);
        EXPECT_EQ(store->get_string("counter_text", ""), std::to_string(counter));
    }
}

TEST(SqliteStoreDurability, PendingWritesAreReadableAndCommittedWhenTheStoreCloses) {
    store_test::TempFolder folder;
    const std::string path = folder.file("save.sqlite");
    {
        auto store = open_clean(path);
        ASSERT_NE(store, nullptr);
        store->set_int("flushed", 1);
        store->flush();
        store->set_int("never_flushed", 2);
        store->set_string("flushed", "overwritten");
        EXPECT_EQ(store->get_int("never_flushed", 0), 2);
        EXPECT_EQ(store->get_string("flushed", ""), "overwritten");
    }
    auto store = open_clean(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("never_flushed", 0), 2);
    EXPECT_EQ(store->get_string("flushed", ""), "overwritten");
}

struct Row {
    std::string key, type, storage_class, value;
};

std::vector<Row> rows_seen_by_another_connection(const std::string& path, std::string& schema) {
    sqlite3* db = nullptr;
    std::vector<Row> rows;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'kv'", -1, &stmt,
                                 nullptr),
              SQLITE_OK);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        schema = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), value FROM kv ORDER BY key",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Row r;
        for (int c = 0; c < 4; ++c) {
            const unsigned char* t = sqlite3_column_text(stmt, c);
            (c == 0   ? r.key
             : c == 1 ? r.type
             : c == 2 ? r.storage_class
                      : r.value) = t ? reinterpret_cast<const char*>(t) : "";
        }
        rows.push_back(r);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Anyone with the sqlite3 tool can read a save, even while the game has it open: a flush must
// really commit, and each type must be stored as its plain SQL value.
TEST(SqliteStoreDurability, AFlushedSaveIsPlainSqlForOtherReaders) {
    store_test::TempFolder folder;
    const std::string path = folder.file("save.sqlite");
    auto store = open_clean(path);
    ASSERT_NE(store, nullptr);
    store->set_bool("a_bool_true", true);
    store->set_bool("b_bool_false", false);
    store->set_int("c_int", -17);
    store->set_string("d_text", "0042");
    store->flush();
    store->set_int("e_unflushed", 1);

    std::string schema;
    const std::vector<Row> rows = rows_seen_by_another_connection(path, schema);
    EXPECT_EQ(schema,
              "CREATE TABLE kv (key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
              "('bool','int','text')), value NOT NULL)");
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::vector<std::string>> expected = {
        {"a_bool_true", "bool", "integer", "1"},
        {"b_bool_false", "bool", "integer", "0"},
        {"c_int", "int", "integer", "-17"},
        {"d_text", "text", "text", "0042"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ((std::vector<std::string>{rows[i].key, rows[i].type, rows[i].storage_class,
                                            rows[i].value}),
                  expected[i]);
    }
}

}  // namespace
