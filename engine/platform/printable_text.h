#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Text that came from a file (a setting, a script line, a damaged save's schema), made safe to
// print in a one-line message: control characters and bytes outside printable ASCII as \xNN
// (\t, \n, \r by name), a backslash doubled, and cut after `max_chars` with "..." so a huge line
// cannot flood the console.
std::string printable_excerpt(std::string_view text, size_t max_chars = 80);

}  // namespace eng
