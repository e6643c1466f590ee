/*
 * Turns a view's mapping into an Affine and works out where rectangles land in the frame.
 * place_axis_aligned relies on a transform without rotation or skew, which is_axis_aligned tests;
 * pixel_bounds takes any transform. split_source needs no transform and handles one axis at a
 * time.
 */
#include "engine/display/frame_mapping.h"

#include <algorithm>
#include <cmath>

namespace eng {

Affine design_to_frame_affine(const View& view) {
    // The view's mapping is affine; three points give it whole.
    Vec2 o = view.design_to_frame({0, 0});
    Vec2 ex = view.design_to_frame({1, 0});
    Vec2 ey = view.design_to_frame({0, 1});
    Affine m;
    // Subtracting the mapped origin leaves only the scale part, so the offset is not counted
    // twice.
    m.a = ex.x - o.x;
    m.b = ex.y - o.y;
    m.c = ey.x - o.x;
    m.d = ey.y - o.y;
    m.tx = o.x;
    m.ty = o.y;
    return m;
}

bool is_axis_aligned(const Affine& m) {
    // The tolerance grows with the scale, and the + 1 keeps it above zero when a and d vanish. A
    // quarter turn (a = d = 0, b = 1) still fails.
    constexpr float kTiny = 1e-6f;
    return std::fabs(m.b) <= kTiny * (std::fabs(m.a) + std::fabs(m.d) + 1) &&
           std::fabs(m.c) <= kTiny * (std::fabs(m.a) + std::fabs(m.d) + 1);
}

FramePlacement place_axis_aligned(const Affine& to_frame, Vec2 from, Vec2 to) {
    Vec2 p0 = to_frame.apply(from);
    Vec2 p1 = to_frame.apply(to);
    FramePlacement out;
    // Either corner may come out smaller after a flip, so min and fabs keep the size non-negative
    // and the mirror flags carry the direction.
    out.rect.x = std::min(p0.x, p1.x);
    out.rect.y = std::min(p0.y, p1.y);
    out.rect.w = std::fabs(p1.x - p0.x);
    out.rect.h = std::fabs(p1.y - p0.y);
    out.mirror_x = to_frame.a < 0;
    out.mirror_y = to_frame.d > 0;
    return out;
}

PixelRect pixel_bounds(const Affine& to_frame, Vec2 from, Vec2 to) {
    const Vec2 corners[4] = {to_frame.apply(from), to_frame.apply({to.x, from.y}),
                             to_frame.apply({from.x, to.y}), to_frame.apply(to)};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    PixelRect r;
    // Rounds the edges, not the size, so rectangles sharing an edge meet without gap or overlap:
    // 0.4..1.6 gives 0..2, width 2.
    r.x = static_cast<int>(std::lround(x0));
    r.y = static_cast<int>(std::lround(y0));
    r.w = static_cast<int>(std::lround(x1)) - r.x;
    r.h = static_cast<int>(std::lround(y1)) - r.y;
    return r;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x);
    int y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w);
    int y1 = std::min(a.y + a.h, b.y + b.h);
    // Disjoint inputs clamp to zero size, which empty() reports.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::vector<SourcePiece> split_source(float start, float length, int picture_length) {
    std::vector<SourcePiece> pieces;
    if (length <= 0 || picture_length <= 0) return pieces;
    const float end = start + length;
    const float n = static_cast<float>(picture_length);
    auto share = [&](float u) { return (u - start) / length; };
    if (start < 0) {
        float until = std::min(0.0f, end);
        pieces.push_back({0, 1, 0, share(until)});
    }
    float inner_from = std::max(start, 0.0f);
    float inner_to = std::min(end, n);
    if (inner_to > inner_from) {
        int from = static_cast<int>(std::lround(inner_from));
        int to = static_cast<int>(std::lround(inner_to));
        // A sliver that rounds to nothing still gets one source pixel; at the far edge, the next
        // line steps back to the last one.
        if (to <= from) to = std::min(from + 1, picture_length);
        if (from >= picture_length) from = picture_length - 1;
        pieces.push_back({from, to, share(inner_from), share(inner_to)});
    }
    if (end > n) {
        float after = std::max(n, start);
        pieces.push_back({picture_length - 1, picture_length, share(after), 1});
    }
    return pieces;
}

}  // namespace eng
