#pragma once

#include <memory>

#include "engine/core/node.h"

namespace eng {

// The frame drawn around the keyboard focus: a bright band between two dark ones, so it reads over
// light and dark backgrounds alike. Its content size is the framed rectangle; the bands lie
// outside it. Anchor (0, 0).
class FocusRing : public Node {
  public:
    static constexpr float kDarkBand = 3;
    static constexpr float kBrightBand = 5;
    static constexpr Color3 kBright{255, 214, 0};
    // How far the ring reaches out of the rectangle it frames.
    static constexpr float kReach = 2 * kDarkBand + kBrightBand;
    static std::shared_ptr<FocusRing> create();
    const char* type_name() const override { return "focus_ring"; }
    void draw_self(Renderer& r, const Affine& to_world, float opacity) override;
};

}  // namespace eng
