#pragma once

#include <string>

namespace skr {

struct SavedShare {
    bool ok = false;
    std::string picture;  // where the picture went
    std::string text;     // where the text went
    std::string error;
};

// Keeps a share on the desktop: copies the picture into `folder` (made if missing) as
// "skorrath-share-<stamp>.png" with the text beside it as ".txt"; never overwrites a file (a
// numbered name is taken instead). `stamp` must be a plain name part such as 20240131-120000.
SavedShare save_share(const std::string& text, const std::string& picture_path,
                      const std::string& folder, const std::string& stamp);

// The local time as YYYYmmdd-HHMMSS.
std::string local_time_stamp();

}  // namespace skr
