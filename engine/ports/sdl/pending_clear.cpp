/*
 * Keeps a list of rectangles that still need clearing and cuts areas out of it. Both covered and
 * take_under rebuild the list through subtract, whose pieces never overlap, so a pixel is handed
 * out for clearing at most once.
 */
#include "engine/ports/sdl/pending_clear.h"

#include <algorithm>

namespace eng {
namespace {

// r minus cut, as up to four rectangles (bands above and below, then left and right).
void subtract(const PixelRect& r, const PixelRect& cut, std::vector<PixelRect>& out) {
    const PixelRect in = intersect(r, cut);
    if (in.empty()) {
        out.push_back(r);
        return;
    }
    // Cutting {2, 3, 4, 5} out of {0, 0, 10, 10} leaves {0, 0, 10, 3} above, {0, 8, 10, 2} below,
    // {0, 3, 2, 5} left and {6, 3, 4, 5} right.
    if (in.y > r.y) out.push_back({r.x, r.y, r.w, in.y - r.y});
    if (in.y + in.h < r.y + r.h) out.push_back({r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h});
    if (in.x > r.x) out.push_back({r.x, in.y, in.x - r.x, in.h});
    if (in.x + in.w < r.x + r.w) out.push_back({in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h});
}

}  // namespace

void PendingClear::covered(const PixelRect& area) {
    if (area.empty() || left_.empty()) return;
    std::vector<PixelRect> rest;
    for (const PixelRect& r : left_) subtract(r, area, rest);
    left_.swap(rest);
}

std::vector<PixelRect> PendingClear::take_under(const PixelRect& area) {
    std::vector<PixelRect> now;
    if (area.empty() || left_.empty()) return now;
    std::vector<PixelRect> rest;
    for (const PixelRect& r : left_) {
        const PixelRect in = intersect(r, area);
        if (in.empty()) {
            rest.push_back(r);
            continue;
        }
        // The overlap goes to the caller and the remainder stays pending.
        now.push_back(in);
        subtract(r, in, rest);
    }
    left_.swap(rest);
    return now;
}

std::vector<PixelRect> PendingClear::take_all() {
    std::vector<PixelRect> all;
    all.swap(left_);
    return all;
}

}  // namespace eng
