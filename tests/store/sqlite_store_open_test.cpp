// Opening a save: creating it, keeping files that are not a readable save out of harm's way,
// and failing clearly where nothing can be written.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ports/sdl/sqlite/sqlite_store.h"
#include "store/store_test_files.h"

namespace {

using eng::SqliteStore;
using store_test::file_exists;
using store_test::read_bytes;
using store_test::TempFolder;
using store_test::write_bytes;

// SQLite creates a missing file on open but writes nothing until a statement changes the database,
// so the SQL passed in must change something for a non-empty file to be left at path.
void run_sql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // On failure the message is streamed before it is freed; on success error stays null, which
    // sqlite3_free accepts.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// A real save with enough keys to span several pages, closed the way the game closes it.
void write_real_save(const std::string& path) {
    // There is no flush() here: callers that cut or patch the file rely on the store being
    // destroyed when this function returns, before they read the bytes.
    auto opened = SqliteStore::open(path);
    ASSERT_NE(opened.store, nullptr);
    for (int i = 0; i < 400; ++i) {
        // 400 values of 40 bytes are 16,000 bytes before keys and overhead, above the 3 * 4096 =
        // 12,288 that the damaged-page case asks for.
        opened.store->set_string("accessory_key_" + std::to_string(i), std::string(40, 'g'));
    }
}

// Where `text` sits in a leaf page of an index (SQLite's page type 10), not in the table.
size_t offset_in_index_page(const std::string& bytes, const std::string& text) {
    constexpr size_t kPage = 1024;  // the page size saves are made with
    for (size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) {
        const size_t page_start = at / kPage * kPage;
        const size_t header = page_start == 0 ? 100 : page_start;
        if (bytes[header] == 0x0a) return at;
    }
    return std::string::npos;
}

// make gets a path in an empty folder and must leave its file at exactly that path; name labels
// failures in the trace.
struct UnreadableCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

const std::vector<UnreadableCase> kUnreadable = {
    {"garbage bytes",
     [](const std::string& p) {
         std::string bytes;
         // 37 is odd, so the bytes run through all 256 values before repeating. They start 11, 48,
         // 85, which does not match the "SQLite format 3" text at the start of a database.
         for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
         write_bytes(p, bytes);
     }},
    {"a few text bytes", [](const std::string& p) { write_bytes(p, "gold=100\n"); }},
    {"foreign database",
     [](const std::string& p) {
         run_sql(p,
                 "CREATE TABLE players (name TEXT, score INT); INSERT INTO players "
                 "VALUES ('ann', 5);");
     }},
    {"kv table of another shape",
     [](const std::string& p) {
         run_sql(p,
                 "CREATE TABLE kv (key TEXT PRIMARY KEY, value); INSERT INTO kv VALUES "
                 "('player_level', 9);");
     }},
    {"database without tables",
     [](const std::string& p) { run_sql(p, "PRAGMA user_version = 7;"); }},
    {"real save cut in half",
     [](const std::string& p) {
         write_real_save(p);
         ASSERT_EQ(truncate(p.c_str(), static_cast<off_t>(read_bytes(p).size() / 2)), 0);
     }},
    {"real save cut inside its header",
     [](const std::string& p) {
         write_real_save(p);
         ASSERT_EQ(truncate(p.c_str(), 60), 0);
     }},
    {"real save with an unsupported schema format in its header",
     [](const std::string& p) {
         write_real_save(p);
         std::string bytes = read_bytes(p);
         bytes[47] = '\x07';  // SQLite knows schema formats 1 to 4
         write_bytes(p, bytes);
     }},
    {"real save cut by one byte",
     [](const std::string& p) {
         write_real_save(p);
         ASSERT_EQ(truncate(p.c_str(), static_cast<off_t>(read_bytes(p).size() - 1)), 0);
     }},
    // Reads through the key index would miss the key (its value reads as the default, gold 0),
    // while the table itself looks whole to a quick check.
    {"real save with one key changed in its index",
     [](const std::string& p) {
         write_real_save(p);
         std::string bytes = read_bytes(p);
         const size_t at = offset_in_index_page(bytes, "accessory_key_123");
         ASSERT_NE(at, std::string::npos);
         bytes[at + std::string("accessory_key_12").size()] = '4';
         write_bytes(p, bytes);
     }},
    // Still parses, but names a column that is not there: only compiling a write finds it.
    {"real save with its schema text damaged",
     [](const std::string& p) {
         write_real_save(p);
         std::string bytes = read_bytes(p);
         const size_t at = bytes.find("CHECK (type IN");
         ASSERT_NE(at, std::string::npos);
         bytes[at + 7] = 'x';
         write_bytes(p, bytes);
     }},
    {"real save with a damaged page",
     [](const std::string& p) {
         write_real_save(p);
         std::string bytes = read_bytes(p);
         ASSERT_GT(bytes.size(), 3u * 4096);
         for (size_t i = 2 * 4096 + 8; i < 2 * 4096 + 200; ++i) bytes[i] = '\x7f';
         write_bytes(p, bytes);
     }},
};

TEST(SqliteStoreOpen, UnreadableFilesAreKeptAsTheyWereAndAFreshSaveStarts) {
    for (const UnreadableCase& c : kUnreadable) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("save.sqlite");
        c.make(path);
        // Taken before open(), which moves this file away and puts a new one at the same path.
        const std::string original = read_bytes(path);
        // read_bytes gives "" for a missing file too, so this also stops a case whose make step
        // failed to produce anything.
        ASSERT_FALSE(original.empty());

        auto opened = SqliteStore::open(path);
        ASSERT_NE(opened.store, nullptr) << opened.message;
        // The folder is new for each case, so number 1 is free.
        const std::string kept = path + ".unreadable-1";
        EXPECT_EQ(opened.quarantined_to, kept);
        EXPECT_EQ(opened.message, "Save file " + path + " could not be read; kept it as " + kept +
                                      " and started a new game.");
        EXPECT_EQ(read_bytes(kept), original);
        // Looking at the file must not have made SQLite files beside it.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            EXPECT_FALSE(file_exists(kept + suffix)) << suffix;
        }
        // These two keys stand for the cases that held data: player_level comes from the odd kv
        // table, accessory_key_1 from the real saves. Neither may leak into the new game.
        EXPECT_FALSE(opened.store->has("player_level"));
        EXPECT_FALSE(opened.store->has("accessory_key_1"));

        // The fresh save is a normal one from now on.
        opened.store->set_int("player_level", 3);
        // Flush and then destroy the store, so that the second open has to get the value from the
        // file and not from a connection still open.
        opened.store->flush();
        opened.store.reset();
        auto reopened = SqliteStore::open(path);
        ASSERT_NE(reopened.store, nullptr);
        // An empty message means the new file was accepted as a good save and not set aside in its
        // turn.
        EXPECT_TRUE(reopened.message.empty()) << reopened.message;
        EXPECT_EQ(reopened.store->get_int("player_level", 0), 3);
        EXPECT_FALSE(file_exists(path + ".unreadable-2"));
    }
}

TEST(SqliteStoreOpen, NumberingSkipsNamesAlreadyTaken) {
    TempFolder folder;
    const std::string path = folder.file("save.sqlite");
    write_bytes(path + ".unreadable-1", "first");
    write_bytes(path + ".unreadable-2", "second");
    // Number 3 is left free on purpose: the first round below must fill the gap, and the second,
    // finding 1 to 4 taken, must go on to 5.
    write_bytes(path + ".unreadable-4", "fourth");

    for (const char* expected_suffix : {".unreadable-3", ".unreadable-5"}) {
        // From the second round on this overwrites the fresh save made by the round before. That
        // store is local to the loop body, so it is already closed by now.
        write_bytes(path, std::string("not a save ") + expected_suffix);
        auto opened = SqliteStore::open(path);
        ASSERT_NE(opened.store, nullptr);
        EXPECT_EQ(opened.quarantined_to, path + expected_suffix);
        EXPECT_EQ(read_bytes(path + expected_suffix), std::string("not a save ") + expected_suffix);
    }
    EXPECT_EQ(read_bytes(path + ".unreadable-1"), "first");
    EXPECT_EQ(read_bytes(path + ".unreadable-2"), "second");
    EXPECT_EQ(read_bytes(path + ".unreadable-4"), "fourth");
}

// Companion files belong to the database beside them; left in place they would be replayed into
// the fresh save.
TEST(SqliteStoreOpen, CompanionFilesMoveWithTheUnreadableFile) {
    TempFolder folder;
    const std::string path = folder.file("save.sqlite");
    write_bytes(path, "garbage that is not a database");
    write_bytes(path + "-wal", "wal bytes");
    write_bytes(path + "-shm", "shm bytes");

    auto opened = SqliteStore::open(path);
    ASSERT_NE(opened.store, nullptr) << opened.message;
    const std::string kept = opened.quarantined_to;
    ASSERT_EQ(kept, path + ".unreadable-1");
    EXPECT_EQ(read_bytes(kept + "-wal"), "wal bytes");
    EXPECT_EQ(read_bytes(kept + "-shm"), "shm bytes");
    // Compares content and not existence, because the fresh store may have a -wal file of its own
    // at this path. A missing file reads as "" and passes too.
    EXPECT_NE(read_bytes(path + "-wal"), "wal bytes");
    opened.store->set_int("x", 1);
    opened.store->flush();
    EXPECT_EQ(opened.store->get_int("x", 0), 1);
}

// A real save whose main file was lost but whose WAL survived: the WAL is kept, not replayed
// into a new file it does not belong to.
TEST(SqliteStoreOpen, AWalWithoutItsSaveIsKeptAside) {
    TempFolder folder;
    const std::string path = folder.file("save.sqlite");
    // The main file is never created; the leftover companion alone has to trigger the move.
    write_bytes(path + "-wal", "left over");
    auto opened = SqliteStore::open(path);
    ASSERT_NE(opened.store, nullptr) << opened.message;
    // quarantined_to gives the base name even though no file of that name exists; just the -wal
    // companion is found under it.
    EXPECT_EQ(opened.quarantined_to, path + ".unreadable-1");
    EXPECT_EQ(read_bytes(path + ".unreadable-1-wal"), "left over");
    EXPECT_FALSE(file_exists(path + ".unreadable-1"));
}

// Both cases count as "no save yet", so open() must succeed with an empty message and nothing set
// aside.
TEST(SqliteStoreOpen, MissingFoldersAndZeroLengthFilesStartQuietly) {
    struct Case {
        const char* name;
        std::string relative_path;
        bool make_empty_file;
    };
    // None of a, b and c exists, so open() has to create the whole chain of parent folders.
    for (const Case& c : {Case{"nested missing folders", "a/b/c/save.sqlite", false},
                          Case{"zero-length file", "save.sqlite", true}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file(c.relative_path);
        if (c.make_empty_file) write_bytes(path, "");

        auto opened = SqliteStore::open(path);
        ASSERT_NE(opened.store, nullptr) << opened.message;
        EXPECT_TRUE(opened.message.empty()) << opened.message;
        EXPECT_TRUE(opened.quarantined_to.empty());
        EXPECT_FALSE(file_exists(path + ".unreadable-1"));
        opened.store->set_bool("stage_11_boss_clear", true);
        opened.store->flush();
        opened.store.reset();
        auto reopened = SqliteStore::open(path);
        ASSERT_NE(reopened.store, nullptr);
        EXPECT_TRUE(reopened.message.empty()) << reopened.message;
        // Written as a bool and read as an int, so true must come back from the file as 1.
        EXPECT_EQ(reopened.store->get_int("stage_11_boss_clear", 0), 1);
    }
}

// Runs open() in a child that cannot write to folder (root ignores permissions, so a root test
// run drops to "nobody" first) and returns "<null|store> <message>".
std::string open_without_write_permission(const TempFolder& root, const std::string& folder,
                                          const std::string& path) {
    // mkdtemp creates the root folder for its owner alone; without this "nobody" could not reach
    // the inner folder at all, and the test would see a different failure.
    chmod(root.path().c_str(), 0755);
    chmod(folder.c_str(), 0555);
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    // Giving up root cannot be undone, so it happens in a child process and the remaining tests
    // keep their rights.
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            // The group has to change first: once the user is no longer root, setgid would be
            // refused.
            if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(3);
        }
        auto opened = SqliteStore::open(path);
        const std::string out = (opened.store ? "store " : "null ") + opened.message;
        if (write(fds[1], out.data(), out.size()) < 0) _exit(4);
        // _exit skips exit handlers and stream flushing, so the child does not repeat test output
        // buffered by the parent before the fork.
        _exit(0);
    }
    // The parent must drop its own write end, or read() below would never report end of file.
    close(fds[1]);
    std::string out;
    char buf[512];
    // Drains the pipe before waiting, so a child with a long message cannot block on a full pipe
    // while the parent waits for it.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Write permission comes back so that TempFolder can delete what is inside.
    chmod(folder.c_str(), 0755);
    // This text starts with neither "null" nor "store", so a failed child cannot pass for a result
    // of open().
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
    return out;
}

TEST(SqliteStoreOpen, AFolderThatCannotBeWrittenGivesNoStoreAndAClearLine) {
    TempFolder root;
    const std::string folder = root.file("readonly");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/save.sqlite";

    const std::string out = open_without_write_permission(root, folder, path);
    // rfind with position 0 tries the very start alone, which makes it a "starts with" test.
    EXPECT_EQ(out.rfind("null Save file " + path, 0), 0u) << out;
    EXPECT_NE(out.find("could not be created"), std::string::npos) << out;
    EXPECT_EQ(out.find('\n'), std::string::npos) << out;
    // A failed attempt must not leave a partial save or companion file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// An existing good save in a folder that turned read-only must not be mistaken for a damaged
// one: nothing may be renamed.
TEST(SqliteStoreOpen, AGoodSaveInAReadOnlyFolderIsLeftAlone) {
    TempFolder root;
    const std::string folder = root.file("readonly");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/save.sqlite";
    // Must be written while the folder still allows it; the helper takes the permission away
    // afterwards.
    write_real_save(path);
    const std::string original = read_bytes(path);

    const std::string out = open_without_write_permission(root, folder, path);
    // The expected answer is no store at all, not a store that can read but not save.
    EXPECT_EQ(out.rfind("null Save file " + path, 0), 0u) << out;
    EXPECT_EQ(read_bytes(path), original);
    EXPECT_FALSE(file_exists(path + ".unreadable-1"));
}

// The two cases fail at different points: in the first the parent folder cannot be made, in the
// second something that is not a file already sits at the path. The expected words tell them
// apart.
TEST(SqliteStoreOpen, PathsThatCannotHoldASaveGiveNoStore) {
    struct Case {
        const char* name;
        std::function<std::string(const TempFolder&)> make;  // returns the save path
        const char* expected_words;
    };
    const std::vector<Case> cases = {
        {"folder path runs through a file",
         [](const TempFolder& f) {
             write_bytes(f.file("plain_file"), "x");
             return f.file("plain_file/sub/save.sqlite");
         },
         "could not be created"},
        {"save path is a folder",
         [](const TempFolder& f) {
             std::filesystem::create_directory(f.file("save.sqlite"));
             return f.file("save.sqlite");
         },
         "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = c.make(folder);
        auto opened = SqliteStore::open(path);
        EXPECT_EQ(opened.store, nullptr);
        EXPECT_NE(opened.message.find(c.expected_words), std::string::npos) << opened.message;
        // A folder at the save path must not be renamed as if it were a damaged save.
        EXPECT_TRUE(opened.quarantined_to.empty());
    }
}

}  // namespace

// A save killed with its latest commits still in the WAL, as a crash of the game leaves it.
void write_killed_save(const std::string& path) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto opened = SqliteStore::open(path);
        if (!opened.store) _exit(3);
        opened.store->set_int("player_level", 42);
        opened.store->set_string("s_player_cola", "123456");
        opened.store->flush();
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(read_bytes(path + "-wal").size(), 0u);
}

// A journal SQLite would not play back (a stray or stale file left by some other program) is
// not damage: the save opens as it was and keeps every value.
TEST(SqliteStoreOpen, AStrayJournalBesideAGoodSaveIsNotDamage) {
    struct Case {
        const char* name;
        bool killed;  // latest commits in the WAL rather than the file
        std::string journal;
    };
    std::string fourteen;
    for (int i = 1; i <= 14; ++i) fourteen += static_cast<char>(i * 17);
    const std::vector<Case> cases = {
        {"14 stray bytes beside a closed save", false, fourteen},
        {"14 stray bytes beside a killed save", true, fourteen},
        {"a zeroed journal beside a killed save", true, std::string(512, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("save.sqlite");
        if (c.killed) {
            write_killed_save(path);
        } else {
            auto opened = SqliteStore::open(path);
            ASSERT_NE(opened.store, nullptr);
            opened.store->set_int("player_level", 42);
            opened.store->set_string("s_player_cola", "123456");
            opened.store->flush();
        }
        write_bytes(path + "-journal", c.journal);

        auto opened = SqliteStore::open(path);
        ASSERT_NE(opened.store, nullptr) << opened.message;
        EXPECT_TRUE(opened.message.empty()) << opened.message;
        EXPECT_TRUE(opened.quarantined_to.empty());
        EXPECT_FALSE(file_exists(path + ".unreadable-1"));
        EXPECT_EQ(opened.store->get_int("player_level", 0), 42);
        EXPECT_EQ(opened.store->get_string("s_player_cola", "0"), "123456");
    }
}

// Damage of any single byte of a save either has it moved aside, or leaves every saved key
// readable: a value may change (nothing in SQLite's format could tell), but a key must never
// read as missing, which the game would take as 0 and then write a second row for.
TEST(SqliteStoreOpen, NoSingleDamagedByteMakesASavedKeyReadAsMissing) {
    TempFolder folder;
    const std::string good = folder.file("good.sqlite");
    std::vector<std::string> keys;
    {
        auto opened = SqliteStore::open(good);
        ASSERT_NE(opened.store, nullptr);
        for (int i = 0; i < 40; ++i) {
            keys.push_back("accessory_" + std::to_string(i % 10) + "_" + std::to_string(i / 10));
            opened.store->set_int(keys.back(), i);
        }
        opened.store->set_string("s_player_cola", "9223372036854775807");
        keys.push_back("s_player_cola");
    }
    const std::string original = read_bytes(good);
    ASSERT_GE(original.size(), 3u * 1024);
    const std::string path = folder.file("save.sqlite");
    int moved_aside = 0;
    // Every third byte keeps the run short; each kind of byte (page headers, cell pointers,
    // record headers, keys, index entries) still comes hundreds of times.
    int tried = 0;
    for (size_t at = 0; at < original.size(); at += 3, ++tried) {
        std::string bytes = original;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
        for (const char* suffix : {"", "-wal", "-shm", ".unreadable-1"}) {
            unlink((path + suffix).c_str());
        }
        write_bytes(path, bytes);
        auto opened = SqliteStore::open(path);
        ASSERT_NE(opened.store, nullptr) << "byte " << at << ": " << opened.message;
        if (!opened.quarantined_to.empty()) {
            ++moved_aside;
            continue;
        }
        for (const std::string& key : keys) {
            if (!opened.store->has(key)) {
                ADD_FAILURE() << "byte " << at << " damaged: " << key << " reads as missing";
                break;
            }
        }
    }
    // Most of the file is structure or keys; if little was caught, the check looked at nothing.
    EXPECT_GT(moved_aside, tried / 4);
}
