#pragma once

#include <string>

#include "engine/store/kv_store.h"

namespace eng {

// The save kept by the browser (localStorage, one entry per key holding its type and value), with
// the same keys, types and read-back rules as the desktop's SQLite save. Everything is read once
// when the store is made; every write goes to the browser at once, so flush() has nothing left to
// do. The page's export turns the same entries into a desktop save.sqlite and back.
class BrowserStore : public MemoryStore {
  public:
    BrowserStore();

    void set_bool(const std::string& key, bool v) override;
    void set_int(const std::string& key, int64_t v) override;
    void set_string(const std::string& key, const std::string& v) override;

    // Entries the browser held that were not of a known type (and so were left out).
    int skipped_entries() const { return skipped_; }

  private:
    void keep(const std::string& key, const char* type, const std::string& value);

    int skipped_ = 0;
    bool reported_refusal_ = false;
};

}  // namespace eng
