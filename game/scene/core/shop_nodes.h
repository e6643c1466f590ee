#pragma once

#include <array>

#include "game/scene/core/scene_tags.h"

namespace eng {
class Node;
class Sprite;
class Label;
class PushButton;
}  // namespace eng

namespace skr {

// Tags inside the amulet screen; its panel has the screen's own tag, kAccessoryScreenTag.
inline constexpr int kAccessoryCounterTag = 51;
inline constexpr int kAccessoryScrollTag = 1;
inline constexpr int kAccessoryButtonTagBase = 6;   // + 10 * kind + slot
inline constexpr int kAccessoryTotalTagBase = 101;  // + kind

// One row of the shop: its button, price text, "BUY" caption and sale mark.
struct ShopOfferNodes {
    eng::PushButton* button = nullptr;
    eng::Label* price = nullptr;
    eng::Label* caption = nullptr;
    eng::Sprite* sale_mark = nullptr;
};

// The shop tab, built once with the main screen. Offers are indexed by their tag - 1.
struct ShopNodes {
    std::array<ShopOfferNodes, 5> offers{};
    eng::Label* shop_crystal_label = nullptr;
    eng::Sprite* shop_badge = nullptr;
    eng::Label* gold_offer_amount = nullptr;
    eng::Sprite* gold_offer_coin = nullptr;
};

}  // namespace skr
