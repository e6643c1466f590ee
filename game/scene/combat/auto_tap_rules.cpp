/*
 * Computes the tap repeat's interval and the scroll button's state from arguments alone.
 */
#include "game/scene/combat/auto_tap_rules.h"

namespace skr {

float auto_tab_time_gap(int haste_value) {
    // Haste 10 gives 0.8 * 0.1389, about 0.111 seconds.
    return static_cast<float>((1.0 - 0.02 * haste_value) * 0.1388888888888889);
}

bool auto_tap_button_usable(bool auto_tap_active, float scroll_seconds_left, int scrolls_owned) {
    if (auto_tap_active) return scroll_seconds_left == 0.0f;
    return scrolls_owned >= 1;
}

}  // namespace skr
