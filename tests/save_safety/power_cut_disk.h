#pragma once
// A disk that can lose its power: SQLite's own file system wrapped so that every write,
// truncation and sync of the files in one watched folder also goes into a model of what the disk
// itself holds. From the model, `after_cut` rebuilds what a restart could find had the power gone
// at this instant: everything synced, plus none of what was written since, a prefix of it, or
// any subset of its sectors. The live files are untouched by the model; it only watches.

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/forwarding_vfs.h"

namespace save_safety_test {

class PowerCutDisk {
  public:
    enum class Survivors { SyncedOnly, Prefix, Subset };
    static constexpr int64_t kSector = 512;

    static PowerCutDisk& instance() {
        static PowerCutDisk disk;
        return disk;
    }

    // Registers the wrapper as SQLite's default file system, once per process.
    void install() {
        static const bool done = [this] {
            real_ = sqlite3_vfs_find(nullptr);
            vfs_ = *real_;
            vfs_.zName = "power-cut-test";
            vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
            vfs_.xOpen = &open;
            vfs_.xDelete = &remove;
            return sqlite3_vfs_register(&vfs_, 1) == SQLITE_OK;
        }();
        (void)done;
    }

    // Files opened under `folder` from now on are modelled (their shared-memory index is not:
    // SQLite rebuilds it after a restart).
    void watch(const std::string& folder) {
        folder_ = folder + "/";
        files_.clear();
        ops_ = 0;
    }
    void stop_watching() {
        folder_.clear();
        files_.clear();
        before_op = nullptr;
    }

    // Called before each modelled write, truncation or sync, with its running number and the
    // file's name (no folder).
    std::function<void(long op, const std::string& file)> before_op;
    long ops() const { return ops_; }

    // File name (no folder) -> bytes, for every file the disk would show after a cut now.
    std::map<std::string, std::string> after_cut(Survivors kind, std::mt19937& rng) const {
        std::map<std::string, std::string> out;
        for (const auto& [path, m] : files_) {
            std::string bytes = m.durable;
            if (kind == Survivors::Prefix) {
                const size_t keep = std::uniform_int_distribution<size_t>(0, m.pending.size())(rng);
                for (size_t i = 0; i < keep; ++i) apply(bytes, m.pending[i], 0, -1);
                if (keep < m.pending.size() && !m.pending[keep].truncate) {
                    // The write in flight lands up to some sector boundary.
                    const Op& torn = m.pending[keep];
                    const int64_t sectors = sectors_of(torn);
                    apply(bytes, torn, 0, std::uniform_int_distribution<int64_t>(0, sectors)(rng));
                }
            } else if (kind == Survivors::Subset) {
                std::bernoulli_distribution coin(0.5);
                for (const Op& op : m.pending) {
                    if (op.truncate) {
                        if (coin(rng)) apply(bytes, op, 0, -1);
                        continue;
                    }
                    for (int64_t s = 0; s < sectors_of(op); ++s) {
                        if (coin(rng)) apply(bytes, op, s, s + 1);
                    }
                }
            }
            const bool exists = m.synced_once || (kind != Survivors::SyncedOnly && !bytes.empty());
            if (exists) out[path.substr(folder_.size())] = std::move(bytes);
        }
        return out;
    }

  private:
    struct Op {
        bool truncate = false;
        int64_t offset = 0;  // the new size, for a truncation
        std::string bytes;
    };
    struct Model {
        std::string path;
        std::string current;  // what readers see: the kernel's cache
        std::string durable;  // what is on the disk itself
        bool synced_once = false;
        std::vector<Op> pending;  // since the last sync, in order
    };
    struct File {
        skr::testing_support::ForwardedFile forwarded;
        Model* model;  // null for files outside the watched folder
    };

    // The sectors of the disk a write touches, counted from the one holding its first byte.
    static int64_t sectors_of(const Op& op) {
        const int64_t first = op.offset / kSector;
        const int64_t last = (op.offset + static_cast<int64_t>(op.bytes.size()) - 1) / kSector;
        return op.bytes.empty() ? 0 : last - first + 1;
    }

    // Applies the part of `op` in its sectors [from, to) (to < 0: all of it) to `bytes`.
    static void apply(std::string& bytes, const Op& op, int64_t from, int64_t to) {
        if (op.truncate) {
            bytes.resize(static_cast<size_t>(op.offset));
            return;
        }
        const int64_t base = (op.offset / kSector) * kSector;
        int64_t begin = std::max(op.offset, base + from * kSector);
        int64_t end = op.offset + static_cast<int64_t>(op.bytes.size());
        if (to >= 0) end = std::min(end, base + to * kSector);
        if (end <= begin) return;
        if (static_cast<int64_t>(bytes.size()) < end) bytes.resize(static_cast<size_t>(end), '\0');
        std::memcpy(&bytes[static_cast<size_t>(begin)], op.bytes.data() + (begin - op.offset),
                    static_cast<size_t>(end - begin));
    }

    Model* model_for(const char* name) {
        if (folder_.empty() || !name) return nullptr;
        const std::string path(name);
        if (path.compare(0, folder_.size(), folder_) != 0) return nullptr;
        if (path.size() > 4 && path.compare(path.size() - 4, 4, "-shm") == 0) return nullptr;
        auto [it, fresh] = files_.try_emplace(path);
        if (fresh) {
            it->second.path = path;
            std::ifstream in(path, std::ios::binary);
            if (in) {
                // Present before the watch began: taken as already on the disk.
                it->second.current.assign(std::istreambuf_iterator<char>(in), {});
                it->second.durable = it->second.current;
                it->second.synced_once = true;
            }
        }
        return &it->second;
    }

    void count_op(sqlite3_file* f) {
        const long n = ops_++;
        if (before_op) before_op(n, name(f).substr(folder_.size()));
    }

    static PowerCutDisk& self() { return instance(); }
    static sqlite3_file* real(sqlite3_file* f) { return skr::testing_support::real_file(f); }
    static Model* model(sqlite3_file* f) { return reinterpret_cast<File*>(f)->model; }
    static const std::string& name(sqlite3_file* f) { return model(f)->path; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
        PowerCutDisk& d = self();
        File* f = reinterpret_cast<File*>(file);
        sqlite3_file*& under = f->forwarded.real;
        under = reinterpret_cast<sqlite3_file*>(f + 1);
        const int rc = d.real_->xOpen(d.real_, name, under, flags, out_flags);
        if (rc != SQLITE_OK || !under->pMethods) {
            f->forwarded.base.pMethods = nullptr;
            return rc;
        }
        if (d.methods_.iVersion == 0) d.build_methods(*under->pMethods);
        f->model = d.model_for(name);
        f->forwarded.base.pMethods = &d.methods_;
        return SQLITE_OK;
    }

    static int remove(sqlite3_vfs*, const char* name, int sync_dir) {
        PowerCutDisk& d = self();
        if (name) d.files_.erase(name);
        return d.real_->xDelete(d.real_, name, sync_dir);
    }

    void build_methods(const sqlite3_io_methods& r) {
        sqlite3_io_methods& m = methods_;
        m = skr::testing_support::forwarding_methods(r);
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            if (Model* mo = model(f)) {
                self().count_op(f);
                Op op;
                op.offset = o;
                op.bytes.assign(static_cast<const char*>(p), static_cast<size_t>(n));
                apply(mo->current, op, 0, -1);
                mo->pending.push_back(std::move(op));
            }
            return real(f)->pMethods->xWrite(real(f), p, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            if (Model* mo = model(f)) {
                self().count_op(f);
                Op op;
                op.truncate = true;
                op.offset = n;
                apply(mo->current, op, 0, -1);
                mo->pending.push_back(std::move(op));
            }
            return real(f)->pMethods->xTruncate(real(f), n);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            Model* mo = model(f);
            // The model is the disk while one is watched; the real one need not wait for the
            // platters, not even for the saves opened after a cut.
            if (!mo && self().folder_.empty()) return real(f)->pMethods->xSync(real(f), flags);
            if (!mo) return SQLITE_OK;
            self().count_op(f);
            mo->durable = mo->current;
            mo->synced_once = true;
            mo->pending.clear();
            return SQLITE_OK;
        };
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::string folder_;
    std::map<std::string, Model> files_;
    long ops_ = 0;
};

}  // namespace save_safety_test
