/*
 * Turns stat values into the texts and gauge widths of the stats panel, without reading or
 * changing the player.
 */
#include "game/scene/growth/stat_rules.h"

#include <cstdio>

namespace skr {

std::string two_digit_text(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string stat_bonus_text(StatKind kind, int value) {
    char text[64];
    switch (kind) {
        case StatKind::str:
            std::snprintf(text, sizeof text, "(+%d%s WEAPON DMG)", value, "%");
            break;
        case StatKind::intel:
            std::snprintf(text, sizeof text, "(+%d%s SPELL DMG)", value, "%");
            break;
        case StatKind::dex:
            std::snprintf(text, sizeof text, "(+%0.1f HIT%s , +%d CRIT%s)", value * 0.5, "%", value,
                          "%");
            break;
    }
    return text;
}

// Divides by 0.99 so that 99 gives 1 and 50 about 0.505; nothing clamps, so larger values stretch
// past full.
float stat_gauge_scale(int value) { return static_cast<float>(value * 0.01 / 0.99); }

}  // namespace skr
