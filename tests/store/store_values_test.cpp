// The typed values every store must hold, and how each type reads as the others, checked on the
// memory store, on the SQLite store, and on the SQLite store after closing and reopening the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/ports/null/memory_store.h"
#include "engine/ports/sdl/sqlite/sqlite_store.h"
#include "engine/store/kv_store.h"
#include "store/store_test_files.h"

namespace {

using eng::KeyValueStore;
using Type = KeyValueStore::Type;
using namespace std::string_literals;

// Runs one set of typed write-and-read checks against three setups, so that the stores can be held
// to the same answers. A fixture builds the store for the current setup; a test writes through it,
// then calls after_writes() and reads only from the reference that returns. The two SQLite setups
// start alike and part ways in after_writes(), where one closes its file and opens it again, so
// its reads come from what reached the disk. A last test, outside the fixture, checks the flush
// bookkeeping of the memory store.
enum class Backend { Memory, Sqlite, SqliteReopened };

// GoogleTest appends this to each test's name, so the results must be unique and hold only
// letters, digits or underscores.
std::string backend_name(const testing::TestParamInfo<Backend>& info) {
    switch (info.param) {
        case Backend::Memory:
            return "Memory";
        case Backend::Sqlite:
            return "Sqlite";
        case Backend::SqliteReopened:
            return "SqliteReopened";
    }
    return "Unknown";
}

class StoreValues : public testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::Memory) {
            store_ = std::make_unique<eng::MemoryStore>();
        } else {
            open();
        }
    }

    // The store to read from once the writes are done: the same one, or the file reopened.
    KeyValueStore& after_writes() {
        // The reset must come before open(): it closes the first connection, so the reopened store
        // cannot share the file with it. It also destroys the old store, so a reference taken
        // before this call dangles in the reopened setup.
        store_->flush();
        if (GetParam() == Backend::SqliteReopened) {
            store_.reset();
            open();
        }
        return *store_;
    }

    // Returns void because the ASSERT macros need it. A file moved aside would leave an empty new
    // store behind, so that is checked here rather than showing up later as missing keys.
    void open() {
        auto opened = eng::SqliteStore::open(folder_.file("save.sqlite"));
        ASSERT_NE(opened.store, nullptr) << opened.message;
        ASSERT_TRUE(opened.quarantined_to.empty()) << opened.message;
        store_ = std::move(opened.store);
    }

    // Declared before store_, so it is destroyed after it: the store closes while its folder
    // object still exists.
    store_test::TempFolder folder_;
    std::unique_ptr<KeyValueStore> store_;
};

// Bool and Int rows use number and leave text empty; Text rows use text, and their number is
// ignored.
struct Written {
    Type type;
    int64_t number;
    std::string text;
};

void write(KeyValueStore& store, const std::string& key, const Written& w) {
    switch (w.type) {
        case Type::Bool:
            store.set_bool(key, w.number != 0);
            break;
        case Type::Int:
            store.set_int(key, w.number);
            break;
        case Type::Text:
            store.set_string(key, w.text);
            break;
    }
}

struct ReadCase {
    Written written;
    bool as_bool;
    int64_t as_int;
    std::string as_text;
};

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Text reads as the integer it starts with, after any spaces: "-12abc" gives -12, "1e3" stops at
// the e and gives 1, "abc" gives 0. In every row the bool is true exactly when the integer is not
// 0. The s suffix keeps the zero byte in "a\0b", which a plain literal would cut to "a".
const std::vector<ReadCase> kReadCases = {
    {{Type::Bool, 1, ""}, true, 1, "1"},
    {{Type::Bool, 0, ""}, false, 0, "0"},
    {{Type::Int, 0, ""}, false, 0, "0"},
    {{Type::Int, 7, ""}, true, 7, "7"},
    {{Type::Int, -3, ""}, true, -3, "-3"},
    {{Type::Int, kMax, ""}, true, kMax, "9223372036854775807"},
    {{Type::Int, kMin, ""}, true, kMin, "-9223372036854775808"},
    {{Type::Text, 0, ""}, false, 0, ""},
    {{Type::Text, 0, "0"}, false, 0, "0"},
    {{Type::Text, 0, "1234"}, true, 1234, "1234"},
    {{Type::Text, 0, "9223372036854775807"}, true, kMax, "9223372036854775807"},
    // Past the signed range (an unsigned gold text): saturates instead of wrapping.
    {{Type::Text, 0, "18446744073709551615"}, true, kMax, "18446744073709551615"},
    {{Type::Text, 0, "-12abc"}, true, -12, "-12abc"},
    {{Type::Text, 0, "  42"}, true, 42, "  42"},
    {{Type::Text, 0, "abc"}, false, 0, "abc"},
    {{Type::Text, 0, "1e3"}, true, 1, "1e3"},
    {{Type::Text, 0, "a\0b"s}, false, 0, "a\0b"s},
    {{Type::Text, 0, "h\xC3\xA9llo \xE2\x98\x83"}, false, 0, "h\xC3\xA9llo \xE2\x98\x83"},
    {{Type::Text, 0, std::string(20000, 'x')}, false, 0, std::string(20000, 'x')},
};

TEST_P(StoreValues, EachTypeReadsBackAsEveryType) {
    // All rows are written before the first read, so one flush and one reopening serve the whole
    // table.
    for (size_t i = 0; i < kReadCases.size(); ++i) {
        write(*store_, "key_" + std::to_string(i), kReadCases[i].written);
    }
    KeyValueStore& store = after_writes();
    for (size_t i = 0; i < kReadCases.size(); ++i) {
        const ReadCase& c = kReadCases[i];
        const std::string key = "key_" + std::to_string(i);
        // Cut to 30 characters so that the row of 20000 does not flood a failure message.
        SCOPED_TRACE("case " + std::to_string(i) + ", text '" + c.written.text.substr(0, 30) + "'");
        EXPECT_TRUE(store.has(key));
        // Defaults unlike the expected value, so a lookup that fell back to them shows.
        EXPECT_EQ(store.get_bool(key, !c.as_bool), c.as_bool);
        EXPECT_EQ(store.get_int(key, c.as_int == 99 ? 98 : 99), c.as_int);
        EXPECT_EQ(store.get_string(key, "<default>"), c.as_text);
    }
}

TEST_P(StoreValues, MissingKeysGiveTheDefaultGiven) {
    store_->set_int("present", 5);
    KeyValueStore& store = after_writes();
    // "Present" and "present " differ from the stored key by case or a trailing space, so a lookup
    // that folds or trims would find 5. Each getter for bool and int is asked with two defaults,
    // which a fixed answer could not match.
    for (const std::string key : {"absent", "", "Present", "present "}) {
        SCOPED_TRACE("key '" + key + "'");
        EXPECT_FALSE(store.has(key));
        EXPECT_TRUE(store.get_bool(key, true));
        EXPECT_FALSE(store.get_bool(key, false));
        EXPECT_EQ(store.get_int(key, 11), 11);
        EXPECT_EQ(store.get_int(key, -1), -1);
        EXPECT_EQ(store.get_string(key, "0"), "0");
    }
    EXPECT_EQ(store.get_int("present", 0), 5);
}

// Each key changes type between its writes. For "a", a leftover 5 would show against the 12 read
// from "12 apples"; for "c", the default of true differs from the stored 0, so false can only come
// from the store.
TEST_P(StoreValues, LastWriteDecidesValueAndType) {
    store_->set_int("a", 5);
    store_->set_string("a", "12 apples");
    store_->set_string("b", "text");
    store_->set_bool("b", true);
    store_->set_bool("c", true);
    store_->set_int("c", 0);
    KeyValueStore& store = after_writes();
    EXPECT_EQ(store.get_int("a", 0), 12);
    EXPECT_EQ(store.get_string("a", ""), "12 apples");
    EXPECT_EQ(store.get_string("b", ""), "1");
    EXPECT_EQ(store.get_int("b", 0), 1);
    EXPECT_FALSE(store.get_bool("c", true));
    EXPECT_EQ(store.get_string("c", ""), "0");
}

// Keys are data: quotes, SQL fragments and control bytes must neither break a statement nor
// collide with one another.
TEST_P(StoreValues, KeysWithQuotesAndOddCharactersStayDistinct) {
    // If keys were cut at a zero byte, "key\0tail" (109) would be overwritten by "key" (110); if
    // case were ignored, "KEY" (111) would overwrite both spellings. The empty key is valid once
    // written, and reads 103.
    const std::vector<std::string> keys = {
        "it's",       "\"quoted\"", "'); DROP TABLE kv; --",
        "",           " ",          "a b\tc\nd",
        "%s_%d",      "?1",         "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
        "key\0tail"s, "key",        "KEY"};
    for (size_t i = 0; i < keys.size(); ++i)
        store_->set_int(keys[i], static_cast<int64_t>(i) + 100);
    KeyValueStore& store = after_writes();
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_EQ(store.get_int(keys[i], -1), static_cast<int64_t>(i) + 100);
    }
}

INSTANTIATE_TEST_SUITE_P(AllStores, StoreValues,
                         testing::Values(Backend::Memory, Backend::Sqlite, Backend::SqliteReopened),
                         backend_name);

TEST(MemoryStoreFlushes, TracksWritesSinceTheLastFlush) {
    eng::MemoryStore store;
    EXPECT_EQ(store.flush_count(), 0);
    EXPECT_FALSE(store.has_unflushed_writes());

    store.set_int("a", 1);
    store.set_string("b", "x");
    EXPECT_TRUE(store.has_unflushed_writes());
    store.flush();
    EXPECT_FALSE(store.has_unflushed_writes());
    EXPECT_EQ(store.flush_count(), 1);

    // Reads are not writes.
    store.get_int("a", 0);
    store.has("b");
    EXPECT_FALSE(store.has_unflushed_writes());

    store.set_bool("c", true);
    EXPECT_TRUE(store.has_unflushed_writes());
    // The second flush has nothing new to write but still counts, taking the total from 1 to 3.
    store.flush();
    store.flush();
    EXPECT_EQ(store.flush_count(), 3);
    EXPECT_FALSE(store.has_unflushed_writes());

    ASSERT_EQ(store.values().size(), 3u);
    EXPECT_EQ(store.values().at("c").type, Type::Bool);
    EXPECT_EQ(store.values().at("b").type, Type::Text);
}

}  // namespace
