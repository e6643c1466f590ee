#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/ports/null/memory_store.h"

namespace eng {

// The save kept by the browser (localStorage, one entry per key holding its type and value), with
// the same keys, types and read-back rules as the desktop's SQLite save. Everything is read once
// when the store is made; a commit hands every write since the last one to the browser in one
// go, and puts the old entries back if the browser refuses any (storage full), so a batch lands
// whole or not at all; refused writes are kept and tried again at the next commit. The page's
// export turns the same entries into a desktop save.sqlite and back.
class BrowserStore : public MemoryStore {
  public:
    BrowserStore();

    void set_bool(const std::string& key, bool v) override;
    void set_int(const std::string& key, int64_t v) override;
    void set_string(const std::string& key, const std::string& v) override;

    // Entries the browser held that were not of a known type (and so were left out).
    int skipped_entries() const { return skipped_; }

  protected:
    void commit() override;

  private:
    void note(const std::string& key, const char* type, const std::string& value);

    std::map<std::string, std::pair<std::string, std::string>> pending_;  // key -> type, value
    int skipped_ = 0;
    bool reported_refusal_ = false;
};

}  // namespace eng
