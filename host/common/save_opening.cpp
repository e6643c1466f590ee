#include "host/common/save_opening.h"

#include <ostream>
#include <string>

#include "engine/ports/sdl/sqlite/sqlite_store.h"
#include "engine/store/kv_store.h"
#include "host/common/data_paths.h"
#include "host/common/save_lock.h"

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

bool all_changes_saved(const eng::KeyValueStore& store, const std::string& data_dir,
                       std::ostream& err) {
    if (store.saving_works()) return true;
    const size_t lost = store.unsaved_count();
    err << "skorrath: "
        << (lost == 0   ? std::string("the latest changes")
            : lost == 1 ? std::string("1 change")
                        : std::to_string(lost) + " changes")
        << " could not be saved to " << save_path(data_dir)
        << " before the game ended; they are lost.\n";
    return false;
}

}  // namespace skr
