/*
 * Follows a boss's reward from the kill to the payment, through the real scene with a scripted
 * host. Killing the boss opens the share menu, which is the child with tag 4; its button writes a
 * screenshot and asks the platform to share it. The scene then polls for the host's answer, which
 * the tests supply with set_share_result after the tap, and acts on it half a second later. A code
 * that has a notice replaces the menu with the child tagged 300, and gold or crystals reach the
 * player only when its OK is tapped.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/core/sprite.h"
#include "engine/ports/null/memory_store.h"
#include "engine/ui/image_button.h"
#include "game/format/gold_format.h"
#include "game/scene/monsters/reward_rules.h"
#include "game/scene/screen/share_menu_rules.h"
#include "rewards/share_fixture.h"

namespace skr {
namespace {

using testing::ShareGame;

TEST(ShareMenu, ABeatenBossOffersItsGoldAndStopsTheFight) {
    ShareGame g;
    // Read while the boss is still the current monster, so the expectation does not depend on what
    // the kill does to the record.
    const uint64_t boss_gold = g.scene().monster.monster_gold;
    g.kill_boss();
    HelloWorld& s = g.scene();
    EXPECT_EQ(s.child_by_tag(4)->z_order(), 12);
    EXPECT_EQ(g.text_of("share_menu_title"), "1-2 Boss Defeated!");
    auto* picture = dynamic_cast<eng::Sprite*>(g.node("share_menu_picture"));
    ASSERT_NE(picture, nullptr);
    // Stage 12 is split into its digits for both the title, 1-2, and the picture name, 1_2.
    EXPECT_EQ(picture->picture_file(), "share_popup_1_2.png");
    EXPECT_EQ(g.text_of("share_menu_reward"), gold_amount_text(boss_gold));
    EXPECT_FALSE(s.flags.input_enabled);
    EXPECT_TRUE(s.flags.popup_open);
    // With this timer gone the fight stands still behind the menu; the disabled input and map
    // button keep the player from leaving it.
    EXPECT_FALSE(s.timers.is_scheduled("game_state"));
    EXPECT_FALSE(s.screen.map_button->enabled());
    // An open menu is not yet a share: the flag is set only once the button has been pressed.
    EXPECT_FALSE(s.share.share_in_progress);
}

TEST(ShareMenu, AllFiveWealthAmuletsRaiseThePaidShareByTwelvePercent) {
    ShareGame g(true, [](eng::MemoryStore& store) {
        for (const char* slot : {"ring", "medal", "bracelet", "earring", "necklace"}) {
            store.set_int(std::string("accessory_wealth_") + slot, 1);
        }
    });
    const uint64_t boss_gold = g.scene().monster.monster_gold;
    const uint64_t gold_before = g.scene().player.gold;
    g.kill_boss();
    // The complete set counts as 6, not 5, and each point is worth two percent, so 100 gold would
    // become 112.
    const uint64_t expected = gold_with_wealth_bonus(boss_gold, 6);
    EXPECT_GT(expected, boss_gold);
    EXPECT_EQ(g.text_of("share_menu_reward"), gold_amount_text(expected));
    g.tap_node("share_button");
    g.game().platform().set_share_result(1);
    // One second covers both the poll that finds the answer and the half second before the notice,
    // whose OK button the next tap needs.
    g.game().step(1.0);
    g.tap_node("reward_notice_ok");
    EXPECT_EQ(g.scene().player.gold, gold_before + expected);
}

// The final boss offers crystals instead of gold: the menu promises what its record carries,
// and a share pays exactly that, whatever the roster sets it to.
TEST(ShareMenu, TheFinalBossPromisesTheCrystalsItsShareThenPays) {
    ShareGame g(true, [](eng::MemoryStore& store) {
        // Overrides the stage 12 the fixture has already written.
        store.set_int("player_stage", 75);
        store.set_int("player_stage_record", 74);
    });
    // Set on the live record before the kill, so the menu and the payment must both read the
    // record to agree on 37.
    g.scene().monster.monster_crystals = 37;
    const int crystals_before = g.scene().player.crystals;
    g.kill_boss();
    EXPECT_EQ(g.text_of("share_menu_reward"), "37");
    auto* icon = dynamic_cast<eng::Sprite*>(g.node("share_menu_reward_icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->picture_file(), "diamond.png");

    g.tap_node("share_button");
    g.game().platform().set_share_result(1);
    g.game().step(0.7);
    g.tap_node("reward_notice_ok");
    EXPECT_EQ(g.scene().player.crystals, crystals_before + 37);
}

// One answer of the host and what must follow it. When notice is false, the title and pays are not
// looked at, because the test returns before using them.
struct ResultCase {
    int code;
    bool notice;        // a reward notice follows
    const char* title;  // its title
    bool pays;          // OK pays the boss's gold
};

class ShareResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ShareResult, LeadsToItsNoticeAndPaysOnlyForAShare) {
    const ResultCase c = GetParam();
    ShareGame g;
    const uint64_t boss_gold = g.scene().monster.monster_gold;
    const uint64_t gold_before = g.scene().player.gold;
    // The default stands for a key never written, so an unpaid share can be shown to leave the
    // save as it was, even if that means absent.
    const std::string saved_before = g.store().get_string("s_player_cola", "none");
    g.kill_boss();
    g.tap_node("share_button");

    // The picture is written into the data folder and handed over with the share text.
    ASSERT_EQ(g.share_calls(), 1);
    const auto& call = g.game().platform().calls().back();
    EXPECT_EQ(call.arg, share_text(g.game().platform().settings().store_page_url));
    EXPECT_EQ(call.arg2, (g.folder() / "screenShot.png").string());
    EXPECT_TRUE(std::filesystem::exists(g.folder() / "screenShot.png"));
    // 2 is the waiting state: the fixture started at 0, and the host's answer has yet to replace
    // it.
    EXPECT_EQ(HelloWorld::share_succeed, 2);

    g.game().step(1.0);  // the host has not answered: still waiting, menu up
    EXPECT_NE(g.scene().child_by_tag(4), nullptr);
    EXPECT_EQ(g.scene().child_by_tag(300), nullptr);

    g.game().platform().set_share_result(c.code);
    // The poll has seen the answer and stopped its timer, but 0.3 seconds is short of the half
    // second delay. The 0.4 that follow bring the total to 0.7, past it.
    g.game().step(0.3);  // answered, but the outcome waits half a second
    EXPECT_FALSE(g.scene().timers.is_scheduled("check_share_succeed"));
    EXPECT_EQ(g.scene().child_by_tag(300), nullptr);
    g.game().step(0.4);

    // Codes without a notice end here: no payment and nothing to tap.
    if (!c.notice) {
        EXPECT_EQ(g.scene().child_by_tag(300), nullptr);
        EXPECT_EQ(g.scene().player.gold, gold_before);
        return;
    }
    ASSERT_NE(g.scene().child_by_tag(300), nullptr);
    EXPECT_EQ(g.scene().child_by_tag(4), nullptr) << "the share menu gives way to the notice";
    EXPECT_EQ(g.text_of("reward_notice_title"), c.title);
    EXPECT_EQ(g.scene().player.gold, gold_before) << "nothing is paid before OK";

    g.tap_node("reward_notice_ok");
    EXPECT_EQ(g.scene().child_by_tag(300), nullptr);
    const uint64_t paid = c.pays ? boss_gold : 0;
    EXPECT_EQ(g.scene().player.gold, gold_before + paid);
    // The save holds gold as text, so the paid amount is compared in the form gold_save_text gives
    // it.
    EXPECT_EQ(g.store().get_string("s_player_cola", "none"),
              c.pays ? gold_save_text(gold_before + paid) : saved_before);
    // The payment must be flushed by the OK itself, so that closing the game right afterwards
    // cannot lose it.
    EXPECT_FALSE(g.store().has_unflushed_writes());
}

// Only code 1 pays. Code 3 gets a notice that asks for another way of sharing, and its OK pays
// nothing; 0 and 5 end without a notice, 5 standing for a code with no meaning of its own here.
INSTANTIATE_TEST_SUITE_P(
    Codes, ShareResult,
    ::testing::Values(ResultCase{1, true, "Thank you for sharing\nSkorrath!", true},
                      ResultCase{3, true, "Please share via\nTwitter or Facebook!", false},
                      ResultCase{0, false, "", false}, ResultCase{5, false, "", false}));

TEST(ShareMenu, ASecondPressWhileWaitingAsksTheHostOnce) {
    ShareGame g;
    g.kill_boss();
    g.tap_node("share_button");
    // No answer has been set, so the second tap lands while the first share is still pending.
    g.game().step(0.2);
    g.tap_node("share_button");
    EXPECT_EQ(g.share_calls(), 1);
    EXPECT_TRUE(g.scene().share.share_in_progress);
}

TEST(ShareMenu, MusicIsSilentWhileWaitingAndReturnsOnlyWhenSwitchedOn) {
    // Each pass starts a fresh game, because the music setting is put into the save before the
    // start.
    for (const bool music_on : {true, false}) {
        ShareGame g(true, [music_on](eng::MemoryStore& store) {
            store.set_bool("bgmsound_controll", music_on);
        });
        g.kill_boss();
        g.tap_node("share_button");
        EXPECT_EQ(g.game().audio().music_volume(), 0.0f);
        // Drops the events recorded so far, so a bgm1.ogg from the start of the game is not taken
        // for a restart.
        g.game().audio().clear();
        g.game().platform().set_share_result(1);
        // Shorter than the half second before the outcome: the music comes back with the answer,
        // not with the notice.
        g.game().step(0.2);
        bool restarted = false;
        for (const auto& e : g.game().audio().events()) {
            restarted = restarted || (e.what == "music" && e.file == "bgm1.ogg");
        }
        EXPECT_EQ(restarted, music_on);
        EXPECT_EQ(g.game().audio().music_volume(), music_on ? 1.0f : 0.0f);
    }
}

TEST(ShareMenu, WithoutADataFolderNothingIsWrittenAndTheShareCountsAsDeclined) {
    // The temporary folder still exists, but the game is not told of it and so has nowhere to
    // write the picture.
    ShareGame g(false);
    const uint64_t gold_before = g.scene().player.gold;
    g.kill_boss();
    g.tap_node("share_button");
    g.game().step(1.0);
    EXPECT_EQ(g.share_calls(), 0);
    EXPECT_FALSE(std::filesystem::exists(g.folder() / "screenShot.png"));
    // No poll was left running, and the full second above would have been enough for a notice to
    // appear.
    EXPECT_FALSE(g.scene().timers.is_scheduled("check_share_succeed"));
    EXPECT_EQ(g.scene().child_by_tag(300), nullptr);
    EXPECT_EQ(g.scene().player.gold, gold_before);
}

}  // namespace
}  // namespace skr
