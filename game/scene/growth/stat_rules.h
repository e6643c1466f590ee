#pragma once

#include <string>

namespace skr {

enum class StatKind { str, intel, dex };

// "%02d" of a count: the point count and the stat values.
std::string two_digit_text(int value);
// The bonus line under a stat: "(+12% WEAPON DMG)", "(+3% SPELL DMG)", "(+1.5 HIT% , +3 CRIT%)".
std::string stat_bonus_text(StatKind kind, int value);
// Horizontal scale of a stat's gauge: full at 99, the most one point per level can reach.
float stat_gauge_scale(int value);

}  // namespace skr
