#pragma once

#include <cstddef>
#include <cstdint>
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

}  // namespace eng
