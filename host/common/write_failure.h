#pragma once

#include <string>

namespace skr {

// One line saying that `path` could not be written and why. The file writers already name the
// file in most of their errors; those are kept as they are, so the name is never said twice.
std::string write_failure(const std::string& path, const std::string& why);

}  // namespace skr
