#pragma once

// A started game with a prepared save, and the presses a player makes in the shop, on its
// notices and on the amulet screen.

#include <algorithm>
#include <string>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game/format/gold_format.h"
#include "game/state/save_keys.h"
#include "game_shell/scene_fixture.h"

namespace skr::testing {

class ShopFixture : public SceneFixture {
  public:
    using SceneFixture::SceneFixture;

    // A hero past the tutorial who may use the shop and the amulets.
    void prepare_hero(int crystals, int level = 10) {
        store.set_int(keys::kPlayerLevel, level);
        store.set_int(keys::kCrystals, crystals);
        store.set_bool(keys::kShownT5, true);
        store.set_bool(keys::kShownT6, true);
        store.set_int("stage_12_boss_clear", 1);
        store.set_int(keys::kStageRecord, 13);
        store.set_int(keys::kStage, 13);
    }

    void start() {
        start_game();
        step(0.5);
    }

    ShopOfferNodes& offer(int i) { return scene().shop.offers[i - 1]; }
    std::string price_text(int i) { return offer(i).price->text(); }

    // Shows the shop tab and brings the offer's row into view before tapping it.
    void press_offer(int i) {
        scene().tab_bar.tab_screen_4_open();
        eng::ScrollView& view = *scene().screen.tab_scroll_view;
        scene().screen.shop_panel->set_visible(true);
        view.set_visible(true);
        view.set_paused(false);
        const float row_from_top = view.inner_size().height - offer(i).button->position().y;
        view.set_scroll_offset(std::max(0.0f, row_from_top - view.content_size().height * 0.5f));
        tap_node(*offer(i).button);
        step(0.1);
    }

    eng::Node* receipt() { return scene().child_by_tag(500); }
    eng::Node* lack_notice() { return scene().child_by_tag(400); }

    void press_receipt_ok() {
        ASSERT_NE(receipt(), nullptr);
        tap_node(*receipt()->find_by_name("receipt_ok_button"));
        step(0.1);
    }
    void close_lack_notice() {
        ASSERT_NE(lack_notice(), nullptr);
        tap_node(*lack_notice()->find_by_name("lack_notice_close"));
        step(0.1);
    }
    // Buys an offer through its receipt.
    void buy(int i) {
        press_offer(i);
        press_receipt_ok();
    }

    std::string receipt_text(const std::string& name) {
        auto* label =
            receipt() ? dynamic_cast<eng::Label*>(receipt()->find_by_name(name)) : nullptr;
        return label ? label->text() : "<none>";
    }
    int saved_crystals() { return static_cast<int>(store.get_int(keys::kCrystals, -1)); }
};

}  // namespace skr::testing
