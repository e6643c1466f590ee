/*
 * Draws a rectangular frame as three nested bands, every band built from four filled bars. Each
 * band is laid around the box grown by the bands before it, so they touch without overlapping and
 * the content rectangle stays uncovered.
 */
#include "engine/ui/focus_ring.h"

#include "engine/render/renderer.h"

namespace eng {
namespace {

// Four bars framing (x, y)..(x + w, y + h) from outside, `band` thick.
void frame(Renderer& r, const Affine& to_world, Rect box, float band, Color3 color, float opacity) {
    // The bottom and top bars take the corners and the side bars only the box height, so no area
    // is filled twice and a half-transparent ring keeps even corners.
    const Rect bars[] = {
        {box.x - band, box.y - band, box.width + 2 * band, band},        // bottom
        {box.x - band, box.y + box.height, box.width + 2 * band, band},  // top
        {box.x - band, box.y, band, box.height},                         // left
        {box.x + box.width, box.y, band, box.height},                    // right
    };
    for (const Rect& bar : bars) {
        const Affine at = Affine{1, 0, 0, 1, bar.x, bar.y}.then(to_world);
        r.fill_rect(at, {bar.width, bar.height}, color, opacity);
    }
}

Rect grown(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

}  // namespace

std::shared_ptr<FocusRing> FocusRing::create() {
    auto ring = std::make_shared<FocusRing>();
    ring->set_name("focus_ring");
    return ring;
}

void FocusRing::draw_self(Renderer& r, const Affine& to_world, float opacity) {
    const Rect inner{0, 0, content_size().width, content_size().height};
    frame(r, to_world, inner, kDarkBand, kBlack, opacity);
    // Measured outwards from the content, dark covers 0 to 3, bright 3 to 8 and dark 8 to 11,
    // which is kReach.
    frame(r, to_world, grown(inner, kDarkBand), kBrightBand, kBright, opacity);
    frame(r, to_world, grown(inner, kDarkBand + kBrightBand), kDarkBand, kBlack, opacity);
}

}  // namespace eng
