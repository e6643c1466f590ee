/*
 * Checks describe_notice, which turns a notice kind and the amounts at hand into what the notice
 * shows: texts, panel, picture, sound and whether the battle freezes. It needs no scene, so each
 * test fills a NoticeInput and compares the returned content. Kinds 1 to 5 present chest contents,
 * 6 and 7 thank for a share, 8 and 9 reward a video, and 10 asks the player to share.
 */
#include <gtest/gtest.h>

#include "game/scene/monsters/reward_notice_rules.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {
namespace {

// The expected notice for one kind. An empty picture or amount_text means the notice has none, and
// amount tells whether the text counts gold or crystals.
struct NoticeCase {
    int kind;
    const char* title;
    const char* panel;
    bool sound;
    bool freezes;
    const char* picture;
    NoticeAmount amount;
    const char* amount_text;
};

class NoticeTexts : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NoticeTexts, ShowsTheTextsOfItsKind) {
    const NoticeCase& c = GetParam();
    // Each kind gets the same input, with a different value in each amount, so a kind that reads
    // the wrong field shows the wrong text. Kinds 2 and 6 take coin_gold, 1234, shown as 1.2K;
    // kind 8 takes ad_offer_gold, 999.
    NoticeInput in;
    in.kind = c.kind;
    in.coin_gold = 1234;
    in.monster_crystals = 5;
    in.ad_offer_gold = 999;
    // Pictures are numbered from 1 with five slots to a kind, so kind 3, slot 2 gives 3 * 5 + 2 +
    // 1 = 18, the b018.png of the table.
    in.amulet_kind = 3;
    in.amulet_slot = 2;
    const NoticeContent n = describe_notice(in);
    // An assertion that ends the test, because the other fields mean nothing for an invalid
    // notice.
    ASSERT_TRUE(n.valid);
    EXPECT_EQ(n.title, c.title);
    EXPECT_EQ(n.panel, c.panel);
    EXPECT_EQ(n.plays_sound, c.sound);
    EXPECT_EQ(n.freezes_battle, c.freezes);
    EXPECT_EQ(n.picture, c.picture);
    EXPECT_EQ(n.amount, c.amount);
    EXPECT_EQ(n.amount_text, c.amount_text);
}

constexpr const char* kTreasure = "You found a treasure!";
constexpr const char* kThanks = "Thank you for sharing\nSkorrath!";
constexpr const char* kVideo = "Here is your reward!";
constexpr const char* kTall = "pull_popup_bg.png";

// Kind 9 shows 3 although the input holds 5 monster crystals: the video reward has its own amount.
// Only the chest kinds, 1 to 5, freeze the battle, and only kind 10 opens without a sound.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, NoticeTexts,
    ::testing::Values(
        NoticeCase{1, kTreasure, kTall, true, true, "b018.png", NoticeAmount::none, ""},
        NoticeCase{2, kTreasure, kTall, true, true, "", NoticeAmount::gold, "1.2K"},
        NoticeCase{3, kTreasure, kTall, true, true, "", NoticeAmount::crystals, "5"},
        NoticeCase{4, kTreasure, kTall, true, true, "main_btn_spell.png", NoticeAmount::none, ""},
        NoticeCase{5, kTreasure, kTall, true, true, "salecoupon.png", NoticeAmount::none, ""},
        NoticeCase{6, kThanks, kTall, true, false, "", NoticeAmount::gold, "1.2K"},
        NoticeCase{7, kThanks, kTall, true, false, "", NoticeAmount::crystals, "5"},
        NoticeCase{8, kVideo, kTall, true, false, "", NoticeAmount::gold, "999"},
        NoticeCase{9, kVideo, kTall, true, false, "", NoticeAmount::crystals, "3"},
        NoticeCase{10, "Please share via\nTwitter or Facebook!", "half_popup_bg.png", false, false,
                   "", NoticeAmount::none, ""}));

// 0 and 11 lie just outside the valid kinds 1 to 10 on either side, and -1 stands for negative
// values.
TEST(NoticeTexts, KindsOutsideTheTableOpenNothing) {
    for (int kind : {0, 11, -1}) {
        NoticeInput in;
        in.kind = kind;
        EXPECT_FALSE(describe_notice(in).valid) << kind;
    }
}

TEST(NoticeTexts, TitlePlacesDifferBetweenOneLineAndTwoLineTitles) {
    for (int kind = 1; kind <= 10; ++kind) {
        NoticeInput in;
        in.kind = kind;
        const NoticeContent n = describe_notice(in);
        // These are the kinds whose titles contain a line break. They start 53 below the top
        // instead of 74, so changing a title between one and two lines means changing its place as
        // well.
        const bool two_lines = kind == 6 || kind == 7 || kind == 10;
        EXPECT_EQ(n.title_hangs, two_lines) << kind;
        EXPECT_EQ(n.title_below_top, two_lines ? 53 : 74) << kind;
    }
}

// Only amulet_is_new differs between the two halves. It moves the picture up by 25, from 216 to
// 191 below the top, and turns on the new mark.
TEST(NoticeTexts, AFirstRingOfWealthIsShownHigherUpAndMarkedNew) {
    NoticeInput in;
    in.kind = 1;
    in.amulet_kind = 0;
    in.amulet_slot = 0;
    in.amulet_is_new = true;
    NoticeContent n = describe_notice(in);
    EXPECT_EQ(n.picture, "b001.png");
    EXPECT_EQ(n.picture_below_top, 191);
    EXPECT_TRUE(n.shows_new);
    EXPECT_EQ(n.item_name, amulet_full_name(0, 0));
    EXPECT_EQ(n.item_line.text, "Gold income +2%");

    in.amulet_is_new = false;
    n = describe_notice(in);
    EXPECT_EQ(n.picture_below_top, 216);
    EXPECT_FALSE(n.shows_new);
}

// Neither kind needs amulet fields: name and effect line are fixed by the kind alone.
TEST(NoticeTexts, ScrollAndCouponItemLines) {
    NoticeInput in;
    in.kind = 4;
    NoticeContent n = describe_notice(in);
    EXPECT_EQ(n.item_name, "Auto Tap Scroll");
    EXPECT_EQ(n.item_line.text, "Auto-attack for 200 sec");
    EXPECT_EQ(n.picture_scale, 2);
    in.kind = 5;
    n = describe_notice(in);
    EXPECT_EQ(n.item_name, "20% OFF");
    EXPECT_EQ(n.item_line.text, "any one item in shop.");
}

// 999 is the last amount printed in full and 1000 the first with a suffix. 1250000 is 1.25 million
// and prints as 1.2M, so it is not rounded up to 1.3M.
TEST(NoticeTexts, GoldAmountsPrintZeroAndSmallAmountsPlainly) {
    struct Case {
        uint64_t gold;
        const char* text;
    };
    for (const Case c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1.0K"}, Case{1250000, "1.2M"}}) {
        NoticeInput in;
        in.kind = 2;
        in.coin_gold = c.gold;
        EXPECT_EQ(describe_notice(in).amount_text, c.text) << c.gold;
    }
}

// The longer lines come with a smaller size and a spacing of -1.5, the short ones with size 21 and
// no change in spacing. A reworded effect may need its size and spacing adjusted too.
TEST(NoticeTexts, AmuletEffectLinesWithTheirLooks) {
    struct Case {
        int kind;
        const char* text;
        float size;
        float spacing;
    };
    for (const Case c :
         {Case{0, "Gold income +2%", 21, 0}, Case{1, "Treasure chest chance +15%", 20, -1.5f},
          Case{5, "Revive 1 second faster", 19, -1.5f},
          Case{6, "Chance to defend final blow +7%", 19, -1.5f}, Case{9, "DEX bonus +1", 21, 0}}) {
        const AmuletEffectText line = notice_effect_line(c.kind);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.size, c.size) << c.kind;
        EXPECT_EQ(line.spacing, c.spacing) << c.kind;
    }
    // Kind 10 is one past the last amulet kind and must give an empty line instead of reading
    // beyond the table.
    EXPECT_EQ(notice_effect_line(10).text, "");
}

}  // namespace
}  // namespace skr
