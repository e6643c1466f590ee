#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/display/frame_mapping.h"

namespace eng {

// Which draws two frames have in common, in the same order: a longest common subsequence of the
// two draw lists (Myers' method, quick when few draws differ). A pixel that no unmatched draw of
// either frame touches is painted by the same draws in the same order in both, so it has not
// changed. `same(i, j)` compares draw i before with draw j after. More than `most_edits`
// differences give up (found false): the frame is then best painted whole.
struct CommonDraws {
    bool found = false;
    std::vector<bool> kept_before;
    std::vector<bool> kept_after;
};
CommonDraws common_draws(size_t before, size_t after,
                         const std::function<bool(size_t, size_t)>& same, size_t most_edits);

// Where two frames' recorded draws differ: the areas the draws not common to both cover (from
// bounds_of(draw); empty ones count for nothing), or nothing when too much differs. Draws compare
// with ==, and one whose picture (`picture`, watched by `watched`) is gone since is no match: its
// address may be a new picture's.
template <class Draw, class BoundsOf>
std::optional<std::vector<PixelRect>> changed_areas(const std::vector<Draw>& before,
                                                    const std::vector<Draw>& after,
                                                    BoundsOf bounds_of) {
    constexpr size_t kMostEdits = 256;  // past this many a frame has changed nearly everywhere
    const CommonDraws common = common_draws(
        before.size(), after.size(),
        [&](size_t i, size_t j) {
            return before[i] == after[j] && (!before[i].picture || !before[i].watched.expired());
        },
        kMostEdits);
    if (!common.found) return std::nullopt;
    std::vector<PixelRect> areas;
    for (size_t i = 0; i < before.size(); ++i)
        if (!common.kept_before[i]) areas.push_back(bounds_of(before[i]));
    for (size_t j = 0; j < after.size(); ++j)
        if (!common.kept_after[j]) areas.push_back(bounds_of(after[j]));
    return areas;
}

// A few rectangles covering every one of `areas`: overlapping ones and ones whose joint box costs
// no more than the two apart are joined, then the cheapest joins until at most `most` are left.
std::vector<PixelRect> merge_areas(std::vector<PixelRect> areas, size_t most);

// The smallest rectangle holding both.
PixelRect bounding(const PixelRect& a, const PixelRect& b);
bool overlaps(const PixelRect& a, const PixelRect& b);
bool contains(const PixelRect& outer, const PixelRect& inner);

}  // namespace eng
