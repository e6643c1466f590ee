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
//
// A batch groups the writes of one action into one commit: while a batch is open, flush() only
// notes that a commit is due, and the end of the outermost batch makes it. Either every write of
// the batch survives or none does.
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

    void flush() {
        if (batch_depth_ > 0) {
            commit_due_ = true;
            return;
        }
        commit();
    }
    void begin_batch() { ++batch_depth_; }
    void end_batch() {
        if (batch_depth_ > 0 && --batch_depth_ == 0 && commit_due_) {
            commit_due_ = false;
            commit();
        }
    }
    // False while writes are not reaching the disk; they are kept and retried at every flush.
    virtual bool saving_works() const { return true; }
    // How many written keys no commit has kept (while saving fails); 0 when all is saved.
    virtual size_t unsaved_count() const { return 0; }
    // Hosts call this every frame: it pushes commits that have waited long enough in the
    // kernel's cache onto the disk itself, so a power cut loses only the last moment of play.
    virtual void sync_if_due() {}

  protected:
    virtual void commit() = 0;

  private:
    int batch_depth_ = 0;
    bool commit_due_ = false;
};

// Holds a batch open for its scope.
class StoreBatch {
  public:
    explicit StoreBatch(KeyValueStore& store) : store_(store) { store_.begin_batch(); }
    ~StoreBatch() { store_.end_batch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

  private:
    KeyValueStore& store_;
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
