#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/store/kv_store.h"

namespace eng {

// In memory only: for tests, and under the browser's store. Counts flushes and remembers which
// keys were written since the last flush, so a test can check that every write was flushed at once.
class MemoryStore : public KeyValueStore {
  public:
    bool get_bool(const std::string& key, bool def) override;
    int64_t get_int(const std::string& key, int64_t def) override;
    std::string get_string(const std::string& key, const std::string& def) override;
    void set_bool(const std::string& key, bool v) override;
    void set_int(const std::string& key, int64_t v) override;
    void set_string(const std::string& key, const std::string& v) override;
    bool has(const std::string& key) override;

    // Commits, not flush() calls: flushes inside a batch count once.
    int flush_count() const { return flushes_; }
    bool has_unflushed_writes() const { return unflushed_ > 0; }
    struct Value {
        Type type;
        int64_t i;
        std::string s;
    };
    const std::map<std::string, Value>& values() const { return values_; }

    // Simulates the process being killed at a write, `n` writes from now (1 = the next): that
    // write and everything after it, commits included, never happen. committed() then holds what
    // a restart would find.
    void die_at_write(int n) {
        writes_until_death_ = n;
        committed_ = values_;
    }
    bool dead() const { return writes_until_death_ == 0; }
    // Makes saving_works() report a disk that refuses writes (the values are kept all the same).
    void set_saving_works(bool works) { saving_works_ = works; }
    bool saving_works() const override { return saving_works_; }
    const std::map<std::string, Value>& committed() const { return committed_; }

  protected:
    void commit() override;

  private:
    bool write_allowed();

    std::map<std::string, Value> values_;
    int flushes_ = 0;
    int unflushed_ = 0;
    int writes_until_death_ = -1;  // -1: never
    bool saving_works_ = true;
    std::map<std::string, Value> committed_;
};

}  // namespace eng
