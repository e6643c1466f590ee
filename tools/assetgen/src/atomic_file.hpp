#pragma once
// Files appear under their final name only when complete: written to a temporary name first.

#include <functional>
#include <string>

namespace assetgen {

// Calls write(temp_path), then renames temp_path to path. If write throws or the rename fails,
// the temporary file is removed and a std::runtime_error naming path is thrown.
void write_atomically(const std::string& path,
                      const std::function<void(const std::string&)>& write);

}  // namespace assetgen
