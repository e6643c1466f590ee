#pragma once

namespace skr {

// The share menu that follows a beaten boss: a scene child under this tag.
inline constexpr int kShareMenuTag = 4;
inline constexpr int kShareMenuZ = 12;

struct ShareState {
    bool share_in_progress = false;  // "Share" was pressed; more presses wait for the menu to go
};

}  // namespace skr
