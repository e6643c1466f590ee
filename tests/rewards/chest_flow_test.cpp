/*
 * Follows a treasure chest from its arrival in the monster's place, through its breaking and the
 * notice, to the payment on OK. Each test seeds the store before the fight starts, then drives the
 * scene directly and steps the clock past the timed stages. Creating the chest picks its content,
 * so a test that needs a certain content overwrites it afterwards, together with the matching gold
 * or crystals, and before the chest breaks. Results are read from the scene, the player state and
 * the store, since a reward must reach both memory and the save.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "fight/fight_fixture.h"
#include "game/format/gold_format.h"
#include "game/scene/monsters/treasure_chest_rules.h"
#include "game/state/save_keys.h"
#include "game/tables/amulet_catalogue.h"
#include "game/tables/value_return.h"

namespace skr {
namespace {

using testing::FightFixture;
using testing::SceneOptions;

// A hero on stage 12 after its boss, fighting the stage's ordinary monsters.
void prepare_stage_12(FightFixture& f) {
    // Call this before start_fight, which begins the fight from these rows. Without the boss-clear
    // row the stage's boss could stand where the tests expect an ordinary monster.
    f.store.set_int("player_stage", 12);
    f.store.set_int("player_stage_record", 12);
    f.store.set_int("stage_12_boss_clear", 1);
    f.store.set_bool("shown_t6_text", true);
}

TEST(TreasureChest, TakesTheMonstersPlaceWithItsOwnHitPoints) {
    struct Case {
        int width, height;
        const char* picture;
    };
    // The smaller frame uses its own picture, so both sizes are tried.
    for (const Case c : {Case{640, 1136, "_box1.png"}, Case{480, 800, "_box1s.png"}}) {
        FightFixture f(SceneOptions{.frame_width = c.width, .frame_height = c.height});
        prepare_stage_12(f);
        f.store.set_int("player_str", 5);
        f.start_fight();
        HelloWorld& s = f.scene();
        ASSERT_NE(s.monster.monster_kind, kMonsterKindBoss);
        // Noted before the chest is created, because the chest reuses the same sprite and must not
        // move it.
        const eng::Vec2 monster_place = f.monster_sprite().position();

        // The chest is created here without a death, so the flag is cleared by hand. Otherwise the
        // checks below could not show that the chest itself makes attacking possible again.
        s.flags.monster_attack_able = false;  // as the monster's death leaves it
        s.treasure_chest.create_chest_box();
        EXPECT_EQ(s.monster.monster_kind, kMonsterKindChest);
        EXPECT_EQ(s.monster.monster_image, "Chest Box");
        EXPECT_EQ(f.monster_sprite().picture_file(), c.picture);
        EXPECT_EQ(f.monster_sprite().position(), monster_place);
        // The 5 is the strength seeded above; hit points follow the player's weapon and stats, not
        // the stage's monster.
        EXPECT_EQ(s.monster.monster_hp, chest_hit_points(s.player.weapon_damage, 5, 0));
        EXPECT_EQ(s.monster.monster_max_hp, s.monster.monster_hp);
        // A chest gives no experience, deals no damage and never dodges.
        EXPECT_EQ(s.monster.monster_exp, 0);
        EXPECT_EQ(s.monster.monster_damage, 0);
        EXPECT_EQ(s.monster.monster_evasion, 0.0f);
        EXPECT_TRUE(s.monster.monster_sound_prefix.empty());
        EXPECT_FALSE(s.monster_nodes.monster_name_label->visible());
        EXPECT_FALSE(f.monster_sprite().is_action_running(kMonsterIdleActionTag));
        // The content is picked at random, so only its range is checked. This relies on
        // kChestAmulet being the lowest content value and kChestCrystals the highest.
        EXPECT_GE(s.monster.chest_content, kChestAmulet);
        EXPECT_LE(s.monster.chest_content, kChestCrystals);
        EXPECT_FALSE(s.flags.monster_attack_able);
        // The chest cannot be hit while it appears; 0.3 s later it is fully opaque and open to
        // attack.
        f.step(0.3);
        EXPECT_TRUE(s.flags.monster_attack_able);
        EXPECT_EQ(f.monster_sprite().opacity(), 255);
    }
}

// The staff does not alter what the chest is created with. The scroll is exchanged for 5 crystals
// only once the chest has been broken.
TEST(TreasureChest, TheStage15BossChestHoldsAScrollOrCrystalsForAStaffOwner) {
    for (const bool staff : {false, true}) {
        FightFixture f;
        f.store.set_int("player_stage", 15);
        f.store.set_bool("player_auto_staff", staff);
        f.start_fight();
        HelloWorld& s = f.scene();
        ASSERT_EQ(s.monster.monster_kind, kMonsterKindBoss);
        s.treasure_chest.create_chest_box();
        EXPECT_EQ(s.monster.chest_content, kChestScroll);
        // Breaks the chest directly, without taps; the step then lets the notice appear.
        s.monster.monster_hp = 0;
        s.monster_life.monster_death();
        f.step(1.0);
        ASSERT_NE(s.child_by_tag(300), nullptr);
        EXPECT_EQ(s.monster.chest_content, staff ? kChestCrystals : kChestScroll);
        EXPECT_EQ(s.monster.monster_crystals, staff ? 5 : 0);
    }
}

// One content the chest may hold; the test forces it instead of waiting for the random pick.
struct CollectCase {
    const char* what;
    int content;
};

class ChestCollect : public ::testing::TestWithParam<CollectCase> {};

// The chest is tapped open, its notice shows, and only OK pays, saving at once.
TEST_P(ChestCollect, BreaksOpenShowsItsContentAndPaysOnOk) {
    const CollectCase c = GetParam();
    FightFixture f;
    prepare_stage_12(f);
    f.start_fight();
    HelloWorld& s = f.scene();
    s.treasure_chest.create_chest_box();
    // Taps would do nothing before the chest has finished appearing.
    f.step(0.3);
    s.monster.chest_content = c.content;
    // Gold and crystals must agree with the forced content, since creation filled them in for its
    // own pick. Stage 12 sets the gold.
    s.monster.monster_gold = c.content == kChestGold ? ValueReturn::return_chest_box_gold(12) : 0;
    s.monster.monster_crystals = c.content == kChestCrystals ? kChestCrystalAmount : 0;
    // A copy, so later payments do not change it.
    const PlayerState before = s.player;

    // With one hit point left the first hit that lands breaks the chest. The limit of 20 taps
    // makes a chest that cannot be hit fail the test instead of looping forever.
    s.monster.monster_hp = 1;
    for (int i = 0; i < 20 && s.monster.monster_hp > 0; ++i) f.tap_monster();
    ASSERT_EQ(s.monster.monster_hp, 0) << "the chest never broke";
    EXPECT_EQ(f.effects_named("treasure_open.ogg"), 1);
    EXPECT_EQ(f.monster_sprite().picture_file(), "_box2.png");
    EXPECT_EQ(s.child_by_tag(300), nullptr) << "the notice waits for the open chest";

    f.step(0.9);
    ASSERT_NE(s.child_by_tag(300), nullptr);
    auto* title = dynamic_cast<eng::Label*>(f.node("reward_notice_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "You found a treasure!");
    EXPECT_EQ(f.effects_named("got_item.ogg"), 1);
    EXPECT_TRUE(s.flags.popup_open);
    // The game is held while the notice is up: input, the map button and the game_state timer are
    // all off until OK.
    EXPECT_FALSE(s.flags.input_enabled);
    EXPECT_FALSE(s.screen.map_button->enabled());
    EXPECT_FALSE(s.timers.is_scheduled("game_state"));
    // Nothing has been paid yet, although the content is already on show.
    EXPECT_EQ(s.player.gold, before.gold);
    EXPECT_EQ(s.player.crystals, before.crystals);

    // Kept from before the tap, so the amulet checks do not depend on what OK does to these
    // fields.
    const int amulet_kind = s.rewards.reward_amulet_kind;
    const int amulet_slot = s.rewards.reward_amulet_slot;
    f.tap_node(*f.node("reward_notice_ok"));
    EXPECT_EQ(s.child_by_tag(300), nullptr);
    EXPECT_FALSE(f.store.has_unflushed_writes());
    switch (c.content) {
        case kChestGold: {
            // The expected sum goes through add_gold, so it follows the same upper limit as the
            // game.
            const uint64_t gold = add_gold(before.gold, ValueReturn::return_chest_box_gold(12));
            EXPECT_EQ(s.player.gold, gold);
            EXPECT_EQ(f.store.get_string(keys::kGold, ""), gold_save_text(gold));
            break;
        }
        case kChestCrystals:
            EXPECT_EQ(s.player.crystals, before.crystals + 5);
            // The default of -1 cannot pass for a real count, so a missing row fails here.
            EXPECT_EQ(f.store.get_int(keys::kCrystals, -1), before.crystals + 5);
            break;
        case kChestScroll:
            EXPECT_EQ(s.player.auto_scroll_count, before.auto_scroll_count + 1);
            EXPECT_EQ(f.store.get_int(keys::kAutoScroll, -1), before.auto_scroll_count + 1);
            EXPECT_TRUE(s.screen.auto_tap_button->visible());
            EXPECT_TRUE(s.screen.auto_tap_button->enabled());
            break;
        case kChestCoupon:
            EXPECT_TRUE(f.store.get_bool(keys::kDiscountStore, false));
            break;
        case kChestAmulet:
            // Both are used as array indexes below, so a negative value must stop the test first.
            ASSERT_GE(amulet_kind, 0);
            ASSERT_GE(amulet_slot, 0);
            EXPECT_EQ(s.player.amulet_count[amulet_kind][amulet_slot], 1);
            EXPECT_EQ(f.store.get_int(keys::accessory_key(amulet_kind, amulet_slot), 0), 1);
            EXPECT_TRUE(s.flags.amulet_button_blink) << "a new amulet makes its button blink";
            break;
    }

    EXPECT_TRUE(s.flags.input_enabled);
    EXPECT_FALSE(s.flags.popup_open);
    EXPECT_TRUE(s.screen.map_button->enabled());
    EXPECT_TRUE(s.timers.is_scheduled("game_state"));
    // The next monster takes a moment to arrive after the notice closes.
    f.step(0.5);
    EXPECT_NE(s.monster.monster_kind, kMonsterKindChest) << "the next monster follows";
}

INSTANTIATE_TEST_SUITE_P(Contents, ChestCollect,
                         ::testing::Values(CollectCase{"amulet", kChestAmulet},
                                           CollectCase{"gold", kChestGold},
                                           CollectCase{"crystals", kChestCrystals},
                                           CollectCase{"scroll", kChestScroll},
                                           CollectCase{"coupon", kChestCoupon}));

// Only 3 more gold fits, so a chest of 1000 must fill the purse to kGoldMax and drop the rest,
// without wrapping round.
TEST(ChestCollect, GoldNearTheTopStopsAtTheLargestSignedValue) {
    FightFixture f;
    prepare_stage_12(f);
    f.store.set_string(keys::kGold, gold_save_text(kGoldMax - 3));
    f.start_fight();
    HelloWorld& s = f.scene();
    s.treasure_chest.create_chest_box();
    f.step(0.3);
    s.monster.chest_content = kChestGold;
    s.monster.monster_gold = 1000;
    s.monster.monster_hp = 0;
    s.monster_life.monster_death();
    f.step(1.0);
    f.tap_node(*f.node("reward_notice_ok"));
    EXPECT_EQ(s.player.gold, kGoldMax);
    EXPECT_EQ(f.store.get_string(keys::kGold, ""), gold_save_text(kGoldMax));
}

// Calls the OK handler twice with no step between, as two taps in one frame would. The second call
// must find nothing left to pay: 5 crystals, not 10.
TEST(ChestCollect, ASecondOkTapInTheSameMomentPaysOnce) {
    FightFixture f;
    prepare_stage_12(f);
    f.start_fight();
    HelloWorld& s = f.scene();
    s.treasure_chest.create_chest_box();
    f.step(0.3);
    s.monster.chest_content = kChestCrystals;
    s.monster.monster_crystals = 5;
    s.monster.monster_hp = 0;
    s.monster_life.monster_death();
    f.step(1.0);
    // Read after the chest has opened, so the difference covers only what the two calls pay.
    const int crystals = s.player.crystals;
    s.reward_collector.remove_notice();
    s.reward_collector.remove_notice();
    EXPECT_EQ(s.player.crystals, crystals + 5);
}

}  // namespace
}  // namespace skr
