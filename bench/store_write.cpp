// One save write as the game does it (set_string + flush on the SQLite save), beside the floor
// any durable-against-a-kill write has to pay: a plain write(2) of the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/ports/sdl/sqlite/sqlite_store.h"

namespace {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skr-bench-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

const std::string kKey = "s_player_cola";

// Gold texts of a realistic length that change every write, as they do in play.
std::string gold_text(int64_t i) { return std::to_string(1234567890123 + i); }

void BM_StoreSetStringAndFlush(benchmark::State& state) {
    TempFolder folder;
    auto opened = eng::SqliteStore::open(folder.file("save.sqlite"));
    if (!opened.store) {
        state.SkipWithError(opened.message.c_str());
        return;
    }
    int64_t i = 0;
    for (auto _ : state) {
        opened.store->set_string(kKey, gold_text(++i));
        opened.store->flush();
    }
}

void BM_PlainWriteOfTheSameBytes(benchmark::State& state) {
    TempFolder folder;
    const int fd = ::open(folder.file("plain.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot create the file");
        return;
    }
    int64_t i = 0;
    off_t offset = 0;
    for (auto _ : state) {
        const std::string bytes = kKey + gold_text(++i);
        if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            state.SkipWithError("write failed");
            break;
        }
        // Start over now and then so the file stays small, as the save does.
        offset += static_cast<off_t>(bytes.size());
        if (offset > (1 << 20)) offset = lseek(fd, 0, SEEK_SET);
    }
    close(fd);
}

BENCHMARK(BM_StoreSetStringAndFlush)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainWriteOfTheSameBytes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
