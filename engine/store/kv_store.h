#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace eng {

// The persistent key-value store. Each key holds one typed value: bool, int or text. Reads of a
// missing key return the default given. Reading across types: a bool read as int gives 0/1, an int
// read as bool gives value != 0, text read as int parses a leading decimal number (0 if none), a
// number read as text gives its decimal form. Writes replace value and type. flush() makes every
// write so far durable.
class KeyValueStore {
  public:
    enum class Type { Bool, Int, Text };
    virtual ~KeyValueStore() = default;
    virtual bool get_bool(const std::string& key, bool def) = 0;
    virtual int64_t get_int(const std::string& key, int64_t def) = 0;
    virtual std::string get_string(const std::string& key, const std::string& def) = 0;
    virtual void set_bool(const std::string& key, bool v) = 0;
    virtual void set_int(const std::string& key, int64_t v) = 0;
    virtual void set_string(const std::string& key, const std::string& v) = 0;
    virtual bool has(const std::string& key) = 0;
    virtual void flush() = 0;
};

// In memory only, for tests. Counts flushes and remembers which keys were written since the last
// flush, so a test can check that every write was flushed at once.
class MemoryStore : public KeyValueStore {
  public:
    bool get_bool(const std::string& key, bool def) override;
    int64_t get_int(const std::string& key, int64_t def) override;
    std::string get_string(const std::string& key, const std::string& def) override;
    void set_bool(const std::string& key, bool v) override;
    void set_int(const std::string& key, int64_t v) override;
    void set_string(const std::string& key, const std::string& v) override;
    bool has(const std::string& key) override;
    void flush() override;

    int flush_count() const { return flushes_; }
    bool has_unflushed_writes() const { return unflushed_ > 0; }
    struct Value {
        Type type;
        int64_t i;
        std::string s;
    };
    const std::map<std::string, Value>& values() const { return values_; }

  private:
    std::map<std::string, Value> values_;
    int flushes_ = 0;
    int unflushed_ = 0;
};

}  // namespace eng
