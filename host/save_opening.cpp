#include "host/save_opening.h"

#include <ostream>

#include "engine/store/sqlite_store.h"
#include "host/data_paths.h"
#include "host/save_lock.h"

namespace skr {

std::unique_ptr<eng::KeyValueStore> open_save(const std::string& data_dir, std::ostream& err) {
    // Locked before anything looks at the file: two games on one save would overwrite each
    // other's progress, and opening may move or tidy files no one else may be using.
    if (std::string refused = lock_save_for_life(save_path(data_dir)); !refused.empty()) {
        err << "skorrath: " << refused << '\n';
        return nullptr;
    }
    eng::SqliteStore::OpenResult opened = eng::SqliteStore::open(save_path(data_dir));
    if (!opened.message.empty()) err << "skorrath: " << opened.message << '\n';
    return std::move(opened.store);
}

}  // namespace skr
