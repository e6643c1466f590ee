#pragma once

#include "engine/core/geometry.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace skr {

// The bars are cuts of one shaded strip; each gets its rim, cut to its size, laid over its fill.
inline constexpr eng::Rect kExpBarRim{0, 0, 640, 12};
inline constexpr eng::Rect kHeroHpBarRim{0, 12, 324, 18};
inline constexpr eng::Rect kMonsterHpBarRim{0, 30, 200, 10};
inline constexpr eng::Rect kStatGaugeRim{0, 40, 432, 18};

// Missing HP: the pack's red darkened, so the yellow fill stands out against what is lost.
inline constexpr eng::Color3 kMissingHpColour{118, 38, 36};

// Adds the rim over the bar's children. The bar then passes its opacity on, so the rim fades with
// it.
void add_bar_rim(eng::Sprite& bar, eng::Rect rim);

}  // namespace skr
