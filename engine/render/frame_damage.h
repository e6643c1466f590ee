#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/sdl/frame_mapping.h"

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

// A few rectangles covering every one of `areas`: overlapping ones and ones whose joint box costs
// no more than the two apart are joined, then the cheapest joins until at most `most` are left.
std::vector<PixelRect> merge_areas(std::vector<PixelRect> areas, size_t most);

// The smallest rectangle holding both.
PixelRect bounding(const PixelRect& a, const PixelRect& b);
bool overlaps(const PixelRect& a, const PixelRect& b);
bool contains(const PixelRect& outer, const PixelRect& inner);

}  // namespace eng
