#pragma once

#include <cstddef>
#include <string>

namespace skr {

// Limits on the text files a person hands the game (scripts, settings files): far beyond any
// real one, and they keep a wrong path such as /dev/zero or a runaway line from eating the
// memory or flooding the console.
inline constexpr size_t kMaxTextFileBytes = 64u << 20;
inline constexpr size_t kMaxTextLineBytes = 4096;

// Reads the whole file into *text, in pieces, stopping one byte past the size limit. Returns an
// empty string, or the reason it could not: "cannot read" or "larger than 64 MB".
std::string read_limited_text_file(const std::string& path, std::string* text);

}  // namespace skr
