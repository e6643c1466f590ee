#include <algorithm>
#include <limits>
#include <string>

#include "engine/actions/action.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "game/format/gold_format.h"
#include "game/scene/core/player_action.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/hello_world.h"
#include "game/scene/monsters/reward_notice_nodes.h"
#include "game/scene/monsters/treasure_chest_rules.h"
#include "game/scene/screen/share_menu_rules.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

constexpr int kScrollSoldOutAbove = 90;

int add_capped(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}

}  // namespace

// OK of a reward notice: the reward is granted only now, so a notice left open grants nothing.
void HelloWorld::remove_notice() {
    // The notice may already be gone (two taps in one frame); a reward is paid once.
    if (!child_by_tag(kRewardNoticeTag)) return;

    if (monster.monster_kind == kMonsterKindBoss) {
        if (share_succeed == kShareDone) {
            if (player.stage == kFinalStage) {
                grant_crystals(monster.monster_crystals);
            } else {
                grant_gold(rewards.coin_gold);
            }
        }
        pressed_cancel_button();
        remove_child_by_tag(kRewardNoticeTag);
        return;
    }
    if (monster.monster_kind != kMonsterKindChest) return;

    if (read_bool(keys::kShownT5, false) && rewards.boss_just_beaten) {
        flags.map_button_blink = true;
        schedule_once(kMButtonBlinkEndTimer, &HelloWorld::m_button_blink_end,
                      player.stage_record == 12 ? 7.0f : 6.0f);
    }
    collect_chest_content();

    monster_nodes.monster_sprite->run_action(
        eng::act::seq(eng::act::delay(0.2f), eng::act::call([this] { re_create_monster(); })));
    flags.input_enabled = true;
    schedule(kGameStateTimer, &HelloWorld::game_state, 1.0f);
    modal_gate.restore_main_buttons();
    remove_child_by_tag(kRewardNoticeTag);
    flags.popup_open = false;
    modal_gate.pause_tab_scroll(false);
}

void HelloWorld::collect_chest_content() {
    const PlayerAction action(saves);
    switch (monster.chest_content) {
        case kChestAmulet: {
            const bool had_all = amulet_collection.all_amulets_owned();
            amulet_collection.player_accessory_rewards(rewards.reward_amulet_kind,
                                                       rewards.reward_amulet_slot);
            if (!had_all) {
                amulet_collection.recompute_all_amulets_owned();
                if (amulet_collection.all_amulets_owned())
                    crystal_shop.button_store_set_label(read_bool(keys::kDiscountStore, false));
            }
            if (read_bool(keys::kShownT6, false) && notice.amulet_is_new) {
                flags.amulet_button_blink = true;
                schedule_once(kAButtonBlinkEndTimer, &HelloWorld::a_button_blink_end, 6.0f);
            }
            break;
        }
        case kChestGold:
            grant_gold(rewards.coin_gold);
            break;
        case kChestCrystals:
            grant_crystals(monster.monster_crystals);
            break;
        case kChestScroll:
            player.auto_scroll_count = add_capped(player.auto_scroll_count, 1);
            save_int(keys::kAutoScroll, player.auto_scroll_count);
            if (screen.auto_tap_button) screen.auto_tap_button->set_visible(true);
            refresh_auto_tap_count_label();
            if (player.auto_scroll_count > kScrollSoldOutAbove) {
                crystal_shop.button_store_set_label(read_bool(keys::kDiscountStore, false));
            }
            if (screen.auto_staff_toggle) screen.auto_staff_toggle->set_visible(false);
            if (screen.auto_tap_button) {
                screen.auto_tap_button->set_enabled(player.auto_scroll_count >= 1 &&
                                                    !flags.auto_tap_active);
            }
            break;
        case kChestCoupon:
            // One coupon at a time: finding another while holding one changes nothing.
            save_bool(keys::kDiscountStore, true);
            crystal_shop.button_store_set_label(true);
            break;
        default:
            break;
    }
}

void HelloWorld::grant_gold(uint64_t amount) { wallet.gain_gold(amount); }

void HelloWorld::grant_crystals(int amount) {
    wallet.set_crystals(add_capped(player.crystals, amount));
}

}  // namespace skr
