#pragma once

namespace skr {

// Every host steps the game on ticks of this length (the window as real time owes them), so a
// recording meets every event at the same tick when replayed headless.
inline constexpr float kTickSeconds = 1.0f / 60;

}  // namespace skr
