#pragma once

#include <array>

namespace eng {
class Node;
class Sprite;
class Label;
class PushButton;
}  // namespace eng

namespace skr {

// Scene children of the shop's notices and the amulet screen, and the tags inside them.
inline constexpr int kLackNoticeTag = 400;
inline constexpr int kReceiptTag = 500;
inline constexpr int kNoticeZ = 20;
inline constexpr int kAccessoryScreenTag = 0;  // the dimmer on the scene and its panel
inline constexpr int kAccessoryScreenZ = 10;
inline constexpr int kAccessoryInfoTag = 800;
inline constexpr int kAccessoryInfoZ = 11;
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

// Amulet collection state kept by the scene.
struct AmuletState {
    bool all_amulets_owned = false;  // worked out with the main screen and after each grant
    bool amulet_info_open = false;   // the amulet screen's info popup is up
};

}  // namespace skr
