#pragma once

#include <cstdint>
#include <functional>

#include "engine/input/touch.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/core/shop_nodes.h"
#include "game/scene/shop/shop_rules.h"
#include "game/state/player_state.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace skr {

class AmuletCollection;
class ModalGate;
class SaveSink;
class SceneTimers;
class Wallet;

// The shop tab's crystal offers, and the receipts and not-enough notices every crystal purchase
// goes through: a purchase is carried out by its receipt's OK button, not by the shop's.
class CrystalShop {
  public:
    // What it asks of the other screens.
    struct Links {
        std::function<void()> refresh_gold_pack_offer;
        std::function<void()> show_auto_tap_hint;
        std::function<void()> refresh_stats_panel;
    };
    CrystalShop(eng::Node& layer, SaveSink& saves, Wallet& wallet, SceneTimers& timers,
                ModalGate& gate, PlayerState& player, SceneFlags& flags, KillRewards& rewards,
                const MainScreenNodes& screen, const ShellState& shell, ShopNodes& shop,
                AmuletCollection& amulets, Links links);

    // --- the shop tab (shop_panel.cpp, shop_purchase.cpp) ---
    void build_shop_panel();  // contents of shop_panel and tab_scroll_view
    // Every offer's button, price, caption and sale mark, and shop_badge, for coupon `discount`.
    void button_store_set_label(bool discount);
    void refresh_shop_offer(int offer, bool discount);  // one offer (1..5) by its sold-out rule
    void refresh_shop_crystals();                       // shop_crystal_label shows crystals
    void tab_screen_4_p_item(eng::Node* sender, eng::TouchPhase phase);
    void tab_screen_4_p_amulet_box();

    // --- receipts and notices (purchase_notice.cpp, purchase_effects.cpp) ---
    void lack_player_garbage_notice(int shortfall, int kind, uint64_t gold);
    void remove_lack_notice(eng::Node* sender, eng::TouchPhase phase);
    void remove_item_notice();  // OK of a receipt: carries out pending_purchase

  private:
    ShopStanding shop_standing() const;
    int shop_price(int offer) const;  // with the coupon when it is held
    bool crystals_cover(int offer);   // else opens the not-enough notice
    void close_purchase_notice(int tag);
    eng::Sprite* notice_dimmer(int tag);
    void build_lack_notice();
    void build_receipt(int kind, uint64_t gold);
    void pay_for_offer(int offer, int64_t refund);
    void buy_scroll_bundle();
    void buy_auto_staff();
    void buy_gold_pack();
    void buy_amulet_box();
    void buy_stat_reset();

    eng::Node& layer_;
    SaveSink& saves_;
    Wallet& wallet_;
    SceneTimers& timers_;
    ModalGate& gate_;
    PlayerState& player_;
    SceneFlags& flags_;
    KillRewards& rewards_;
    const MainScreenNodes& screen_;
    const ShellState& shell_;
    ShopNodes& shop_;
    AmuletCollection& amulets_;
    Links links_;
};

}  // namespace skr
