#pragma once

namespace skr {

inline constexpr float kAutoScrollSeconds = 200.0f;  // one scroll's counted seconds
inline constexpr float kAutoScrollTick = 1.0f;       // the countdown's step

// Interval of the repeating `auto_tab` timer: 7.2 attacks a second, 2 % quicker per haste step.
float auto_tab_time_gap(int haste_value);

// Whether the scroll button may be pressed when a screen hands the main buttons back: a running
// scroll keeps it off until its time is up, otherwise it needs a scroll to spend.
bool auto_tap_button_usable(bool auto_tap_active, float scroll_seconds_left, int scrolls_owned);

}  // namespace skr
