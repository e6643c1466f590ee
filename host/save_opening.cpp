#include "host/save_opening.h"

#include <ostream>

#include "engine/store/sqlite_store.h"
#include "host/data_paths.h"

namespace skr {

std::unique_ptr<eng::KeyValueStore> open_save(const std::string& data_dir, std::ostream& err) {
    eng::SqliteStore::OpenResult opened = eng::SqliteStore::open(save_path(data_dir));
    if (!opened.message.empty()) err << "skorrath: " << opened.message << '\n';
    return std::move(opened.store);
}

}  // namespace skr
