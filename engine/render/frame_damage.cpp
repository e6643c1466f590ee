/*
 * Finds what changed between two frames and boils it down to a few rectangles. common_draws marks
 * the draws both frames share, the caller turns the unmarked ones into areas, and merge_areas
 * joins those. The rectangle helpers treat an empty box as covering nothing when joining or
 * testing for overlap.
 */
#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cstdint>

namespace eng {

PixelRect bounding(const PixelRect& a, const PixelRect& b) {
    // An empty box must not stretch the result towards its own position.
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const PixelRect& a, const PixelRect& b) { return !intersect(a, b).empty(); }

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// After trimming the ends it searches forward for the fewest edits, then walks back to mark the
// matches. When it gives up, only the trimmed ends are marked, so check found before using the
// marks.
CommonDraws common_draws(size_t before, size_t after,
                         const std::function<bool(size_t, size_t)>& same, size_t most_edits) {
    CommonDraws out;
    out.kept_before.assign(before, false);
    out.kept_after.assign(after, false);
    // The same start and the same end are the usual case: only the middle needs the search.
    size_t head = 0;
    while (head < before && head < after && same(head, head)) {
        out.kept_before[head] = out.kept_after[head] = true;
        ++head;
    }
    size_t tail = 0;
    // Stopping at head keeps a draw from being matched twice: for A A against A, the head takes
    // the only A and the tail gets none.
    while (tail < before - head && tail < after - head &&
           same(before - 1 - tail, after - 1 - tail)) {
        out.kept_before[before - 1 - tail] = out.kept_after[after - 1 - tail] = true;
        ++tail;
    }
    const auto n = static_cast<std::ptrdiff_t>(before - head - tail);
    const auto m = static_cast<std::ptrdiff_t>(after - head - tail);
    // Removing all of one list and adding all of the other is enough in any case, so a larger
    // limit would only waste memory.
    const auto limit = static_cast<std::ptrdiff_t>(std::min(most_edits, before + after));
    // With one side used up, each draw left on the other is one edit.
    if (n == 0 || m == 0) {
        out.found = static_cast<std::ptrdiff_t>(n + m) <= limit;
        return out;
    }
    auto equal = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
        return same(head + static_cast<size_t>(x), head + static_cast<size_t>(y));
    };
    // v[k + offset]: the furthest x reached on diagonal k = x - y; one copy kept per edit count
    // to walk the path back.
    const std::ptrdiff_t offset = limit + 1;
    // Diagonals run from -limit to limit and each step looks one further either way, hence 2 *
    // limit + 3 slots.
    std::vector<std::ptrdiff_t> v(static_cast<size_t>(2 * offset + 1), 0);
    std::vector<std::vector<std::ptrdiff_t>> trace;
    std::ptrdiff_t edits = -1;
    for (std::ptrdiff_t d = 0; d <= limit && edits < 0; ++d) {
        // Saved before the round writes to v, so trace[d] holds the reach after d - 1 edits, which
        // the walk back needs.
        trace.push_back(v);
        // An edit moves the path by one diagonal, so round d only writes diagonals of its own
        // parity and reads the others, left by the round before.
        for (std::ptrdiff_t k = -d; k <= d; k += 2) {
            // Coming from k + 1 keeps x and skips a draw of the new frame; coming from k - 1 skips
            // one of the old. A replaced draw thus costs two edits.
            std::ptrdiff_t x = (k == -d || (k != d && v[k - 1 + offset] < v[k + 1 + offset]))
                                   ? v[k + 1 + offset]
                                   : v[k - 1 + offset] + 1;
            std::ptrdiff_t y = x - k;
            while (x < n && y < m && equal(x, y)) ++x, ++y;
            v[k + offset] = x;
            if (x >= n && y >= m) {
                edits = d;
                break;
            }
        }
    }
    if (edits < 0) return out;
    std::ptrdiff_t x = n, y = m;
    for (std::ptrdiff_t d = edits; d > 0; --d) {
        const std::vector<std::ptrdiff_t>& w = trace[static_cast<size_t>(d)];
        const std::ptrdiff_t k = x - y;
        // Must make the same choice as the forward search, or the walk would leave the path that
        // was found.
        const std::ptrdiff_t prev_k =
            (k == -d || (k != d && w[k - 1 + offset] < w[k + 1 + offset])) ? k + 1 : k - 1;
        const std::ptrdiff_t prev_x = w[prev_k + offset];
        const std::ptrdiff_t prev_y = prev_x - prev_k;
        // The diagonal steps back to the previous point are the matched draws; the jump after them
        // is the edit itself.
        while (x > prev_x && y > prev_y) {
            --x, --y;
            out.kept_before[head + static_cast<size_t>(x)] = true;
            out.kept_after[head + static_cast<size_t>(y)] = true;
        }
        x = prev_x;
        y = prev_y;
    }
    while (x > 0 && y > 0) {
        --x, --y;
        out.kept_before[head + static_cast<size_t>(x)] = true;
        out.kept_after[head + static_cast<size_t>(y)] = true;
    }
    out.found = true;
    return out;
}

namespace {

// Widened before multiplying, so that big boxes do not overflow int.
int64_t area(const PixelRect& r) { return r.empty() ? 0 : int64_t{r.w} * r.h; }

}  // namespace

std::vector<PixelRect> merge_areas(std::vector<PixelRect> areas, size_t most) {
    areas.erase(
        std::remove_if(areas.begin(), areas.end(), [](const PixelRect& r) { return r.empty(); }),
        areas.end());
    // With 0 the last loop would go on at a single box and read areas[1], which does not exist.
    if (most == 0) most = 1;
    // Past a few dozen pieces the frame has changed all over: one box will do.
    if (areas.size() > 64) {
        PixelRect all{};
        for (const PixelRect& r : areas) all = bounding(all, r);
        return {all};
    }
    bool joined = true;
    // A grown box may now touch ones already compared, so each join restarts the scan. It ends
    // because every join removes a box.
    while (joined) {
        joined = false;
        for (size_t i = 0; i < areas.size() && !joined; ++i) {
            for (size_t j = i + 1; j < areas.size(); ++j) {
                const PixelRect both = bounding(areas[i], areas[j]);
                // Two 10 x 10 boxes side by side join, as 200 <= 100 + 100; with a gap of one
                // pixel the joint box is 210 and they stay apart.
                if (overlaps(areas[i], areas[j]) || area(both) <= area(areas[i]) + area(areas[j])) {
                    areas[i] = both;
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    while (areas.size() > most) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < areas.size(); ++i) {
            for (size_t j = i + 1; j < areas.size(); ++j) {
                // The cost is the unchanged area a join would add. Boxes grown here are not
                // scanned again, so the result may overlap.
                const int64_t cost =
                    area(bounding(areas[i], areas[j])) - area(areas[i]) - area(areas[j]);
                if (cost < best) best = cost, bi = i, bj = j;
            }
        }
        areas[bi] = bounding(areas[bi], areas[bj]);
        // bj is greater than bi, so erasing it does not move the joined box.
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    return areas;
}

}  // namespace eng
