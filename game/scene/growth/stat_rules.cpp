/*
 * Turns stat values into display texts and gauge scales, without keeping any state.
 */
#include "game/scene/growth/stat_rules.h"

#include <cstdio>

#include "game/format/captions.h"

namespace skr {

std::string two_digit_text(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string stat_bonus_text(StatKind kind, int value) {
    switch (kind) {
        case StatKind::str:
            return tr_printf("(+%d%% WEAPON DMG)", value);
        case StatKind::intel:
            return tr_printf("(+%d%% SPELL DMG)", value);
        case StatKind::dex:
            return tr_printf("(+%0.1f HIT%% , +%d CRIT%%)", value * 0.5, value);
    }
    return "";
}

// 99 gives 0.99 / 0.99 = 1 and 50 gives about 0.505. Nothing is clamped, so a higher value
// stretches the gauge past full.
float stat_gauge_scale(int value) { return static_cast<float>(value * 0.01 / 0.99); }

}  // namespace skr
