#pragma once

namespace skr {

// Stage ids are world * 10 + area: worlds 1..7, areas 1..5 (11..15, 21..25, ..., 71..75). The
// first stage has no boss fight; the final one holds the final boss.
inline constexpr int kFirstStage = 11;
inline constexpr int kFinalStage = 75;
inline constexpr int kAreasPerWorld = 5;

constexpr bool is_stage_id(int id) {
    const int world = id / 10;
    const int area = id % 10;
    return world >= 1 && world <= kFinalStage / 10 && area >= 1 && area <= kAreasPerWorld;
}

}  // namespace skr
