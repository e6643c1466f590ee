/*
 * Kills the hero in a started game and checks the countdown screen that follows, what is shown
 * beneath the count, and the revive that clears it. Store values go in before start_game, while
 * scene state such as stage, monster kind or amulets is set after it and before the death, which
 * acts on what it finds then. Small lookups fetch nodes afresh on each call, since a revive
 * removes the screen and a declined offer swaps its contents. Stepping the fixture drives the
 * countdown; setting revive_seconds to zero makes the next one-second step act as the tick after
 * zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "defeat/defeat_fixture.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "game/format/gold_format.h"
#include "game/tables/amulet_catalogue.h"
#include "game/tables/value_return.h"

namespace skr {
namespace {

using testing::kill_hero;
using testing::QueuedEntropy;
using testing::SceneFixture;
using testing::seed_for;

constexpr int kDeathScreenTag = 2;
constexpr int kPanelTag = 600;
constexpr int kCaptionTag = 700;

// Null while no screen is up, before a death and after a revive alike, so tests use it both to
// reach the screen and to prove that it is gone.
eng::Node* death_screen(SceneFixture& f) { return f.scene().child_by_tag(kDeathScreenTag); }

// The two bracketed texts can never equal a number, so a failed comparison tells a missing screen
// from a missing count. A caller that passes the result to std::stoi needs the label to exist,
// because stoi throws on such text.
std::string count_text(SceneFixture& f) {
    eng::Node* screen = death_screen(f);
    if (!screen) return "<no death screen>";
    auto* label = dynamic_cast<eng::Label*>(screen->child_by_name("revive_count_label"));
    return label ? label->text() : "<no count>";
}

// Gives the same fallback for a missing screen, a missing panel and a panel node that is not a
// sprite. A test that must tell these apart has to look at death_screen as well.
std::string panel_picture(SceneFixture& f) {
    eng::Node* screen = death_screen(f);
    auto* panel = screen ? dynamic_cast<eng::Sprite*>(screen->child_by_tag(kPanelTag)) : nullptr;
    return panel ? panel->picture_file() : "";
}

// The tip's pieces, in the order they were laid out.
std::vector<eng::Label*> tip_pieces(SceneFixture& f) {
    // These are borrowed pointers: the screen owns the labels, so the list has to be fetched again
    // after anything that rebuilds or removes the tip. The static_cast below holds only as long as
    // each child named revive_tip is a Label.
    std::vector<eng::Label*> pieces;
    if (eng::Node* screen = death_screen(f)) {
        for (const auto& child : screen->children()) {
            if (child->name() == "revive_tip")
                pieces.push_back(static_cast<eng::Label*>(child.get()));
        }
    }
    return pieces;
}

// Brackets keep the piece boundaries visible: pieces ab and c give [ab][c], which differs from
// [a][bc].
std::string tip_text(SceneFixture& f) {
    std::string text;
    for (eng::Label* piece : tip_pieces(f)) text += "[" + piece->text() + "]";
    return text;
}

// Writes each slot, not just the listed ones: {1} puts 1 in the first slot and 0 in the rest,
// replacing whatever the started game had there. Counts beyond kAmuletSlots are ignored.
void own_revival_amulets(HelloWorld& scene, std::vector<int> counts) {
    for (int slot = 0; slot < kAmuletSlots; ++slot) {
        scene.player.amulet_count[static_cast<int>(AmuletKind::revival)][slot] =
            slot < static_cast<int>(counts.size()) ? counts[slot] : 0;
    }
}

TEST(DeathScreen, CountdownStartsShorterWithRevivalAmulets) {
    // What matters is how many slots are filled, not how many copies lie in them: {3} gives 14
    // just as {1} does. One filled slot takes a second off 15 and four take four off, but five
    // give 8 instead of 10, so completing the set is worth two extra seconds.
    const struct {
        std::vector<int> counts;
        int seconds;
    } cases[] = {
        {{}, 15},
        {{1}, 14},
        {{3}, 14},
        {{1, 1, 1, 1}, 11},
        {{1, 1, 1, 1, 1}, 8},
        {{2, 1, 4, 1, 1}, 8},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        f.start_game();
        own_revival_amulets(f.scene(), c.counts);
        kill_hero(f);
        const std::string at = std::to_string(c.seconds);
        ASSERT_NE(death_screen(f), nullptr) << at;
        EXPECT_EQ(count_text(f), std::to_string(c.seconds)) << at;
        // The stored seconds and the label are checked separately, because the countdown runs on
        // the first and the player reads the second.
        EXPECT_EQ(f.scene().death_screen.revive.revive_seconds, c.seconds) << at;
    }
}

TEST(DeathScreen, DeathStopsCombatAndLocksTheMainScreen) {
    SceneFixture f;
    // With two scrolls held the auto tap button would be enabled, so finding it disabled below
    // shows the lock and not a lack of scrolls.
    f.store.set_int("player_level", 5);
    f.store.set_int("player_auto_scroll", 2);
    f.start_game();
    HelloWorld& scene = f.scene();
    // Scheduled by hand so that its absence after the death shows it was cancelled. In the same
    // way engage, called by kill_hero, sets monster_attack_able to true and awaiting_first_tap to
    // false, the opposites of what is expected afterwards.
    scene.timers.schedule(
        "monster_attack", [&scene](float dt) { scene.monster_attacks.monster_attack(dt); }, 3.0f);
    scene.flags.final_blow_defended = true;
    kill_hero(f);

    EXPECT_TRUE(scene.flags.player_down);
    EXPECT_FALSE(scene.flags.input_enabled);
    EXPECT_FALSE(scene.flags.final_blow_defended);  // the will rescue is back for the next life
    EXPECT_TRUE(scene.flags.awaiting_first_tap);
    EXPECT_FALSE(scene.flags.monster_attack_able);
    EXPECT_TRUE(scene.flags.popup_open);
    EXPECT_FALSE(scene.timers.is_scheduled("monster_attack"));
    EXPECT_FALSE(scene.timers.is_scheduled("game_state"));
    EXPECT_TRUE(scene.timers.is_scheduled("display_player_revive_time"));
    EXPECT_FALSE(scene.screen.map_button->enabled());
    EXPECT_FALSE(scene.screen.amulet_button->enabled());
    EXPECT_FALSE(scene.screen.option_button->enabled());
    EXPECT_FALSE(scene.screen.auto_tap_button->enabled());
    // The last effect played must be the death sound, so it has to come after the sound of the
    // strike that killed.
    EXPECT_EQ(f.audio.effects_played().back(), "death.ogg");

    eng::Node* screen = death_screen(f);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->z_order(), 12);
    EXPECT_EQ(screen->content_size().height, f.visible_size().height);
    auto* dim = dynamic_cast<eng::Sprite*>(screen->child_by_name("death_screen_dim"));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->picture_file(), "up_box.png");
    EXPECT_EQ(dim->opacity(), 155);
    EXPECT_EQ(dim->color(), eng::kBlack);
    EXPECT_EQ(dim->content_size(), screen->content_size());
    EXPECT_EQ(screen->opacity(), 255);  // what sits on the dimmer is drawn opaque
    auto* caption = dynamic_cast<eng::Label*>(screen->child_by_tag(kCaptionTag));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "WAIT TO REVIVE");

    // The count alone lies over the monster: a plate backs it and the caption.
    EXPECT_NE(screen->child_by_name("revive_plate"), nullptr);

    // A second build while the screen is up changes nothing: the dimmer, the caption, the count
    // and its plate.
    scene.death_screen.display_player_revive_bg();
    // The same pointer shows that the old node was kept, and the child count shows that nothing
    // was added to it twice. Either check alone would miss the other case.
    EXPECT_EQ(death_screen(f), screen);
    EXPECT_EQ(screen->children().size(), 4u);
}

TEST(DeathScreen, CountdownTicksDownRefillsTheBarsAndRevivesOnTheTickAfterZero) {
    SceneFixture f;
    f.store.set_int("player_level", 5);
    f.store.set_int("player_auto_scroll", 2);
    f.start_game();
    HelloWorld& scene = f.scene();
    own_revival_amulets(scene, {1, 1, 1, 1, 1});  // 8 seconds
    // Set before the kill because engage derives monster_hp from it. That leaves the monster at
    // 499, so the wounded state, 120 of 500 or 0.24 of the bar, has to be written after the kill.
    scene.monster.monster_max_hp = 500;
    kill_hero(f);
    scene.monster.monster_hp = 120;
    scene.monster_nodes.monster_hp_fill->set_scale_x(0.24f);

    float last_fill = scene.hero.player_hp_fill->scale_x();
    EXPECT_FLOAT_EQ(last_fill, 0.0f);
    // Eight one-second ticks show 7 down to 0. The hero's bar must grow with each tick and stay
    // short of full until the count reads 0; that last tick is left out of the strict checks and
    // tested for exactly 1 after the loop.
    for (int shown = 7; shown >= 0; --shown) {
        f.step(1.0);
        EXPECT_EQ(count_text(f), std::to_string(shown));
        EXPECT_TRUE(scene.flags.player_down) << shown;
        const float fill = scene.hero.player_hp_fill->scale_x();
        if (shown > 0) {
            EXPECT_GT(fill, last_fill) << shown;
            EXPECT_LT(fill, 1.0f) << shown;
        }
        last_fill = fill;
    }
    EXPECT_FLOAT_EQ(scene.hero.player_hp_fill->scale_x(), 1.0f);
    EXPECT_FLOAT_EQ(scene.monster_nodes.monster_hp_fill->scale_x(), 1.0f);

    f.step(1.0);  // nine seconds after death
    EXPECT_FALSE(scene.flags.player_down);
    EXPECT_EQ(death_screen(f), nullptr);
    EXPECT_EQ(scene.player.player_hp, scene.player.player_max_hp);
    // Back at 500 and not 120: the damage dealt to the monster before the death is lost.
    EXPECT_EQ(scene.monster.monster_hp, 500);
    EXPECT_TRUE(scene.flags.input_enabled);
    EXPECT_FALSE(scene.flags.popup_open);
    EXPECT_TRUE(scene.flags.awaiting_first_tap);  // the monster waits for the next tap
    EXPECT_TRUE(scene.timers.is_scheduled("game_state"));
    EXPECT_FALSE(scene.timers.is_scheduled("display_player_revive_time"));
    EXPECT_TRUE(scene.screen.map_button->enabled());
    EXPECT_TRUE(scene.screen.amulet_button->enabled());
    EXPECT_TRUE(scene.screen.option_button->enabled());
    EXPECT_TRUE(scene.screen.auto_tap_button->enabled());  // two scrolls held
}

TEST(DeathScreen, ReviveBringsBackTheAutoTapControlItsStateAllows) {
    // Owning the staff is enough even with no scrolls. Without it, a running scroll, active with
    // 120 seconds left, keeps the button off although 3 more are held, while active with 0 seconds
    // left counts as ended. When nothing is active the 200 seconds are ignored and the number of
    // scrolls decides: 1 enables the button, 0 does not.
    const struct {
        const char* what;
        bool staff;
        bool active;
        float seconds_left;
        int scrolls;
        bool enabled;
    } cases[] = {
        {"staff owned", true, true, 200, 0, true},
        {"scroll running", false, true, 120, 3, false},
        {"scroll just ended", false, true, 0, 3, true},
        {"scrolls held", false, false, 200, 1, true},
        {"no scrolls", false, false, 200, 0, false},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        f.store.set_int("player_level", 5);
        f.store.set_int("player_auto_scroll", c.scrolls);
        f.store.set_bool("player_auto_staff", c.staff);
        f.start_game();
        HelloWorld& scene = f.scene();
        scene.flags.auto_tap_active = c.active;
        scene.flags.auto_scroll_seconds = c.seconds_left;
        kill_hero(f);
        scene.death_screen.revive.revive_seconds = 0;
        f.step(1.0);
        ASSERT_FALSE(scene.flags.player_down) << c.what;
        // The staff and the scrolls have separate controls, so the row decides which one is read.
        // The cast gives both branches one pointer type.
        eng::ImageButton* control =
            c.staff ? static_cast<eng::ImageButton*>(scene.screen.auto_staff_toggle)
                    : scene.screen.auto_tap_button;
        EXPECT_EQ(control->enabled(), c.enabled) << c.what;
    }
}

TEST(DeathScreen, WhatShowsBelowTheCountdown) {
    enum Shows { nothing, tip, hint, offer };
    // The rows fix the order of choice. An unseen hint wins on a boss death at stage 12 or 13,
    // even when a video could be offered. An offer needs one ready service and a stage past 11; a
    // boss also needs ad_offer_allowed and gets no offer on stage 12, while an ordinary monster
    // gets one with that flag off. What remains is a tip if the record is far enough: 15 gives
    // one, 11 and 13 give nothing.
    const struct {
        const char* what;
        int stage;
        int record;
        int kind;
        bool hint_seen;
        bool adcolony;
        bool unity;
        bool offer_allowed;
        Shows shows;
    } cases[] = {
        {"first stage, nothing beaten", 11, 11, 1, false, true, true, true, nothing},
        {"first stage, past 14", 11, 15, 1, false, true, true, true, tip},
        {"first boss death", 13, 13, 0, false, true, true, true, hint},
        {"first boss death on 12", 12, 12, 0, false, true, true, true, hint},
        {"boss of 12 later", 12, 15, 0, true, true, true, true, tip},
        {"monster of 12", 12, 15, 1, true, true, false, false, offer},
        {"boss, offer allowed", 13, 15, 0, true, true, false, true, offer},
        {"boss, offer used", 13, 15, 0, true, true, true, false, tip},
        {"monster, unity only", 13, 15, 1, true, false, true, false, offer},
        {"no service", 13, 15, 1, true, false, false, true, tip},
        {"no service, early record", 13, 13, 1, true, false, false, true, nothing},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        f.store.set_int("player_level", 5);
        f.store.set_bool("ad_offer_to_player", c.hint_seen);
        f.store.set_int("hint_type", 2);
        // The first argument picks the service: true for the adcolony column, false for unity.
        // Both are set in each row so that neither is left at a fixture default.
        f.platform.set_video_ready(true, c.adcolony);
        f.platform.set_video_ready(false, c.unity);
        f.start_game();
        HelloWorld& scene = f.scene();
        scene.player.stage = c.stage;
        scene.player.stage_record = c.record;
        scene.monster.monster_kind = c.kind;
        scene.video.ad_offer_allowed = c.offer_allowed;
        kill_hero(f);

        const std::string picture = panel_picture(f);
        // The picture tells the hint from the offer. A tip has no panel, so it shares the last
        // branch with nothing and is recognised by its pieces in the next check.
        EXPECT_EQ(picture, c.shows == hint    ? "acce_bg3.png"
                           : c.shows == offer ? "acce_bg.png"
                                              : "")
            << c.what;
        EXPECT_EQ(tip_pieces(f).empty(), c.shows != tip) << c.what;
        // The tip rotation moves on only when a tip is shown; the hint is shown once ever.
        EXPECT_EQ(f.store.get_int("hint_type", 0), c.shows == tip ? 3 : 2) << c.what;
        // True afterwards either because it was stored as seen at the start or because this death
        // showed the hint; a tip or an offer must leave it alone.
        EXPECT_EQ(f.store.get_bool("ad_offer_to_player", false), c.hint_seen || c.shows == hint)
            << c.what;
    }
}

TEST(DeathScreen, TheFirstBossHintIsShownOnlyOnce) {
    SceneFixture f;
    f.store.set_int("player_level", 5);
    // With neither service ready an offer is impossible, so the second death falls through to a
    // tip, which the record of 20 permits.
    f.platform.set_video_ready(true, false);
    f.platform.set_video_ready(false, false);
    f.start_game();
    HelloWorld& scene = f.scene();
    scene.player.stage = 13;
    scene.player.stage_record = 20;
    scene.monster.monster_kind = kMonsterKindBoss;
    kill_hero(f);
    EXPECT_EQ(panel_picture(f), "acce_bg3.png");
    scene.death_screen.revive.revive_seconds = 0;
    f.step(1.0);
    ASSERT_FALSE(scene.flags.player_down);

    // Set again so that the second death meets the hint's conditions whatever monster the revive
    // left. The stored flag is then what holds the hint back.
    scene.monster.monster_kind = kMonsterKindBoss;
    kill_hero(f);
    EXPECT_EQ(panel_picture(f), "");
    EXPECT_FALSE(tip_pieces(f).empty());
}

TEST(DeathScreen, NoThanksShowsTheNextTipAndTheCountdownGoesOn) {
    SceneFixture f;
    f.store.set_int("player_level", 5);
    f.store.set_bool("ad_offer_to_player", true);
    f.store.set_int("hint_type", 4);
    f.platform.set_video_ready(true, true);
    f.platform.set_video_ready(false, false);
    f.start_game();
    HelloWorld& scene = f.scene();
    scene.player.stage = 13;
    scene.player.stage_record = 20;
    scene.monster.monster_kind = 1;
    kill_hero(f);
    ASSERT_EQ(panel_picture(f), "acce_bg.png");

    eng::Node* no_thanks = f.node("revive_no_thanks_button");
    ASSERT_NE(no_thanks, nullptr);
    f.tap_node(*no_thanks);
    EXPECT_EQ(panel_picture(f), "");
    EXPECT_EQ(tip_text(f), "[Auto Tap Scroll][comes in handy][when on a long journey.]");
    // The rotation wraps: a stored 4 is followed by 1, not 5.
    EXPECT_EQ(f.store.get_int("hint_type", 0), 1);
    // Declining leaves later offers allowed but withdraws the promised bonus, so no bonus flag and
    // no gold amount stays set.
    EXPECT_TRUE(scene.video.ad_offer_allowed);
    EXPECT_FALSE(scene.video.ad_offer_crystal || scene.video.ad_offer_chest_gold ||
                 scene.video.tap_gold_active);
    EXPECT_EQ(scene.video.ad_offer_gold, 0u);

    // Line 1 is one block centred on the screen, 10 between its pieces; line 2 is centred alone.
    const std::vector<eng::Label*> pieces = tip_pieces(f);
    ASSERT_EQ(pieces.size(), 3u);
    // Piece edges are taken in world space, which does not depend on anchor points, and brought
    // back to the screen's own space because mid is measured there. A first line running from 200
    // to 440 would have its centre at 320, the middle of a screen 640 wide.
    const float mid = death_screen(f)->content_size().width * 0.5f;
    const float left = pieces[0]->to_world({0, 0}).x;
    const float first_right = pieces[0]->to_world({pieces[0]->content_size().width, 0}).x;
    const float second_left = pieces[1]->to_world({0, 0}).x;
    const float right = pieces[1]->to_world({pieces[1]->content_size().width, 0}).x;
    const eng::Node& screen = *death_screen(f);
    EXPECT_NEAR(second_left - first_right, 10, 1e-3);
    EXPECT_NEAR((screen.to_local({left, 0}).x + screen.to_local({right, 0}).x) * 0.5f, mid, 1e-3);
    EXPECT_EQ(pieces[0]->color(), (eng::Color3{0, 255, 0}));
    EXPECT_EQ(pieces[1]->color(), eng::kWhite);
    // Comparing the position with mid directly relies on this label being anchored at its
    // horizontal centre.
    EXPECT_FLOAT_EQ(pieces[2]->position().x, mid);
    EXPECT_EQ(pieces[0]->outline_width(), 2);

    // Read before the step, so the check holds at whatever second the countdown stands.
    const std::string before = count_text(f);
    f.step(1.0);
    EXPECT_EQ(count_text(f), std::to_string(std::stoi(before) - 1));
}

TEST(DeathScreen, VideoOfferPromisesTheRolledBonus) {
    // Each roll from 0 to 2 sets exactly one of the three flags. Both gold bonuses share an icon,
    // so the per-tap label checked at the end is what tells them apart on the panel.
    const struct {
        int roll;
        const char* icon;
        bool crystal, chest_gold, tap_gold;
    } cases[] = {
        {0, "diamond_112x80.png", true, false, false},
        {1, "gold_80.png", false, true, false},
        {2, "gold_80.png", false, false, true},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        f.store.set_int("player_level", 5);
        f.store.set_bool("ad_offer_to_player", true);
        f.platform.set_video_ready(true, true);
        f.platform.set_video_ready(false, true);
        f.start_game();
        HelloWorld& scene = f.scene();
        scene.player.stage = 23;
        scene.player.stage_record = 25;
        scene.monster.monster_kind = 1;
        scene.video.ad_invincible = true;
        // player_death is called directly here and not through kill_hero, because a fatal blow
        // draws its own roll for the will rescue and would use up the queued seed. These two flags
        // are the ones such a blow leaves behind.
        scene.flags.player_down = true;
        scene.flags.input_enabled = false;
        QueuedEntropy entropy;
        // seed_for searches for a device seed that makes getRandom(0, 2) return the wanted roll,
        // and puts the services back afterwards, so it can run before the queue is installed. It
        // searches until it finds one, so the value has to lie within the range.
        entropy.push(seed_for(0, 2, c.roll));
        testing::use_entropy(entropy);
        scene.death_screen.player_death(nullptr);
        // An emptied queue shows that the seed was drawn; a matching bonus could otherwise be
        // luck.
        EXPECT_TRUE(entropy.all_used()) << c.roll;

        const std::string at = "roll " + std::to_string(c.roll);
        ASSERT_EQ(panel_picture(f), "acce_bg.png") << at;
        EXPECT_EQ(scene.video.ad_offer_crystal, c.crystal) << at;
        EXPECT_EQ(scene.video.ad_offer_chest_gold, c.chest_gold) << at;
        EXPECT_EQ(scene.video.tap_gold_active, c.tap_gold) << at;
        // It was set to true above, so the death must have cleared it.
        EXPECT_FALSE(scene.video.ad_invincible) << at;
        // The amount follows the current stage, 23, and not the record of 25. The crystal bonus
        // leaves the gold at 0 and shows its own 3 as the text.
        const uint64_t gold = c.chest_gold ? ValueReturn::return_chest_box_gold(23)
                              : c.tap_gold ? ValueReturn::return_tab_gold(23)
                                           : 0;
        EXPECT_EQ(scene.video.ad_offer_gold, gold) << at;

        auto* icon = dynamic_cast<eng::Sprite*>(f.node("revive_offer_icon"));
        auto* amount = dynamic_cast<eng::Label*>(f.node("revive_offer_amount"));
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(icon->picture_file(), c.icon) << at;
        EXPECT_EQ(amount->text(), c.crystal ? "3" : gold_amount_text(gold)) << at;
        // The amount and its icon are one row centred on the panel, 10 apart.
        const float pw = icon->parent()->content_size().width;
        // The label is placed by its left edge and the icon by its right edge, so the two
        // positions span the whole row. A label 60 wide and an icon 80 wide would give 60 + 10 +
        // 80 = 150.
        const float row_left = amount->position().x;
        const float row_right = icon->position().x;
        EXPECT_NEAR(row_right - row_left,
                    amount->content_size().width + icon->content_size().width + 10, 1e-3)
            << at;
        EXPECT_NEAR((row_left + row_right) * 0.5f, pw * 0.5f, 1e-3) << at;
        EXPECT_EQ(f.node("revive_offer_per_tap") != nullptr, c.tap_gold) << at;
        EXPECT_NE(f.node("revive_watch_video_button"), nullptr) << at;
    }
}

TEST(DeathScreen, ReviveWaitsWhileAVideoPlays) {
    SceneFixture f;
    f.start_game();
    HelloWorld& scene = f.scene();
    kill_hero(f);
    scene.video.ad_playing = true;
    // Refused while ad_playing is set: hero, screen and input stay as the death left them.
    scene.death_screen.player_revive();
    EXPECT_TRUE(scene.flags.player_down);
    EXPECT_NE(death_screen(f), nullptr);
    EXPECT_FALSE(scene.flags.input_enabled);

    // The countdown's end fills the bars but leaves the revive to the video's outcome.
    scene.death_screen.revive.revive_seconds = 0;
    f.step(1.0);
    EXPECT_TRUE(scene.flags.player_down);
    EXPECT_NE(death_screen(f), nullptr);
    EXPECT_EQ(scene.player.player_hp, scene.player.player_max_hp);
    // The timer is gone although the hero is still down, so its ticks can no longer revive him.
    // player_revive has to be called again once ad_playing is cleared, as the next lines do.
    EXPECT_FALSE(scene.timers.is_scheduled("display_player_revive_time"));

    scene.video.ad_playing = false;
    scene.death_screen.player_revive();
    EXPECT_FALSE(scene.flags.player_down);
    EXPECT_EQ(death_screen(f), nullptr);
}

TEST(DeathScreen, ReviveAfterAMutedVideoBringsTheSoundBack) {
    // Both rows have ad_invincible set and both volumes at 0. Only tap_gold_active differs, and
    // while it is set the revive leaves the sound muted. Restoring means music at 1.0 but effects
    // at 0.3, not full volume for both.
    const struct {
        bool tap_gold;
        bool restored;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SceneFixture f;
        f.start_game();
        HelloWorld& scene = f.scene();
        kill_hero(f);
        f.audio.set_music_volume(0);
        f.audio.set_effects_volume(0);
        scene.video.ad_invincible = true;
        scene.video.tap_gold_active = c.tap_gold;
        scene.death_screen.player_revive();
        EXPECT_FLOAT_EQ(f.audio.music_volume(), c.restored ? 1.0f : 0.0f) << c.tap_gold;
        EXPECT_FLOAT_EQ(f.audio.effects_volume(), c.restored ? 0.3f : 0.0f) << c.tap_gold;
    }
}

}  // namespace
}  // namespace skr
