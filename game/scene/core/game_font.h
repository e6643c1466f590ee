#pragma once

namespace skr {

// The one typeface of every caption, number and notice the game draws.
inline constexpr const char* kFont = "fonts/brisak_bold.ttf";

}  // namespace skr
