#include "game/scene/combat/auto_tap_rules.h"

namespace skr {

float auto_tab_time_gap(int haste_value) {
    return static_cast<float>((1.0 - 0.02 * haste_value) * 0.1388888888888889);
}

}  // namespace skr
