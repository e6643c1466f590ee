/*
 * Exercises the decisions behind the death screen: how long the countdown runs, what is shown
 * below it, which bonus a video offers, which service plays it, and which tip appears. The amulet
 * table feeds the countdown through the revival value. Tips are tested along their whole path,
 * from a stored number that may be damaged, through the rotation and the coloured text pieces, to
 * the left edge of each piece on the screen. The rules are called with plain values, so no scene
 * is needed.
 */
#include "game/scene/revive/revive_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/tables/amulet_catalogue.h"

namespace skr {
namespace {

TEST(ReviveCountdown, RevivalAmuletsShortenIt) {
    struct Case {
        std::array<int32_t, kAmuletSlots> revival;
        int seconds;
    };
    // The countdown is 15 seconds less the revival value. Four different slots give 15 - 4 = 11;
    // the full set is worth 7, not 5, and gives 8. Extra copies change nothing: four in one slot
    // still give 14, and {3, 2, 1, 1, 9} still gives 8.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 15}, {{1, 0, 0, 0, 0}, 14}, {{0, 0, 4, 0, 0}, 14},
        {{1, 1, 0, 1, 1}, 11}, {{1, 1, 1, 1, 1}, 8},  {{3, 2, 1, 1, 9}, 8},
    };
    for (const Case& c : cases) {
        AmuletCounts amulets{};
        // Other kinds' sets must not shorten the countdown.
        amulets[static_cast<int>(AmuletKind::will)] = {1, 1, 1, 1, 1};
        amulets[static_cast<int>(AmuletKind::revival)] = c.revival;
        EXPECT_EQ(revive_countdown_seconds(amulets), c.seconds);
    }
}

// Bundles all the inputs of one death with the content expected for it. The input is filled by
// position, so reordering the fields of DeathScreenInput would silently change what the cases
// mean, since several neighbours share a type.
struct ScreenCase {
    const char* what;
    DeathScreenInput in;
    DeathScreenContent expected;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.what; }

class DeathScreen : public ::testing::TestWithParam<ScreenCase> {};

// The checks have an order. A boss death before the hint was shown gives the hint, even when no
// offer is allowed. Stage 11 then never reaches an offer in these cases: record 14 leaves the bare
// countdown, record 15 gives refuse_ad. A repeated boss death on stage 12 with record 12 is also
// countdown only. After that, no ready service means refuse_ad, and so does a disallowed offer,
// but the latter only for a boss; an ordinary monster still gets its video.
TEST_P(DeathScreen, ChoosesWhatGoesBelowTheCountdown) {
    EXPECT_EQ(death_screen_content(GetParam().in), GetParam().expected) << GetParam().what;
}

// Inputs: hint shown, monster kind, stage, record, AdColony ready, Unity ready, offer allowed.
INSTANTIATE_TEST_SUITE_P(Branches, DeathScreen,
                         ::testing::Values(ScreenCase{"first boss death, videos ready",
                                                      {false, 0, 12, 11, true, true, true},
                                                      DeathScreenContent::first_boss_hint},
                                           ScreenCase{"first boss death far away",
                                                      {false, 0, 43, 42, true, true, false},
                                                      DeathScreenContent::first_boss_hint},
                                           ScreenCase{"hint not yet shown, ordinary monster",
                                                      {false, 2, 13, 13, true, true, true},
                                                      DeathScreenContent::video_offer},
                                           ScreenCase{"stage 11, nothing beaten past 14",
                                                      {true, 3, 11, 11, true, true, true},
                                                      DeathScreenContent::countdown_only},
                                           ScreenCase{"stage 11 after stage 15",
                                                      {true, 3, 11, 15, true, true, true},
                                                      DeathScreenContent::refuse_ad},
                                           ScreenCase{"stage 11 with record 14",
                                                      {true, 3, 11, 14, true, true, true},
                                                      DeathScreenContent::countdown_only},
                                           ScreenCase{"stage 12 boss again",
                                                      {true, 0, 12, 12, true, true, true},
                                                      DeathScreenContent::countdown_only},
                                           ScreenCase{"stage 12 ordinary monster",
                                                      {true, 4, 12, 12, true, false, false},
                                                      DeathScreenContent::video_offer},
                                           ScreenCase{"no service ready",
                                                      {true, 4, 23, 23, false, false, true},
                                                      DeathScreenContent::refuse_ad},
                                           ScreenCase{"only Unity ready",
                                                      {true, 4, 23, 23, false, true, true},
                                                      DeathScreenContent::video_offer},
                                           ScreenCase{"boss with an offer allowed",
                                                      {true, 0, 23, 22, true, false, true},
                                                      DeathScreenContent::video_offer},
                                           ScreenCase{"boss right after a video reward",
                                                      {true, 0, 23, 22, true, true, false},
                                                      DeathScreenContent::refuse_ad},
                                           ScreenCase{
                                               "ordinary monster ignores the boss alternation",
                                               {true, 4, 23, 23, true, true, false},
                                               DeathScreenContent::video_offer}));

// Values on both sides of the limit are tested, so changing the comparison to include 14 would
// fail here.
TEST(RefuseAd, TipsOnlyPastStage14) {
    EXPECT_FALSE(refuse_shows_tip(11));
    EXPECT_FALSE(refuse_shows_tip(14));
    EXPECT_TRUE(refuse_shows_tip(15));
}

// The roll picks the kind of bonus: 0 crystals, 1 chest gold, 2 tap gold. Crystals leave the gold
// field at 0. The gold rows put the smaller number first in one case and second in the other, so
// using either the stage or the record alone would fail.
TEST(VideoOffer, BonusFromTheRoll) {
    struct Case {
        int roll;
        int stage;
        int record;
        VideoBonus bonus;
        uint64_t gold;
    };
    const Case cases[] = {
        {0, 23, 25, VideoBonus::crystals, 0},
        {1, 23, 25, VideoBonus::chest_gold, 284900},  // the lower of stage and record
        {2, 25, 23, VideoBonus::tap_gold, 4000},
        {1, 11, 11, VideoBonus::chest_gold, 100},
        // Stage 75 has no gold of its own; the offer must not promise nothing.
        {1, 75, 75, VideoBonus::chest_gold, 94300000000000000ULL},
        {2, 75, 75, VideoBonus::tap_gold, 1300000000000000ULL},
    };
    for (const Case& c : cases) {
        const VideoOffer offer = video_offer_bonus(c.roll, c.stage, c.record);
        EXPECT_EQ(offer.bonus, c.bonus) << c.roll << " at " << c.stage << "/" << c.record;
        EXPECT_EQ(offer.gold, c.gold) << c.roll << " at " << c.stage << "/" << c.record;
    }
}

TEST(WatchVideo, ServicesTakeTurnsWhenBothAreReady) {
    struct Case {
        bool adcolony;
        bool unity;
        bool unity_turn;
        VideoService expected;
    };
    // The turn flag decides only when both services are ready. The last two rows point the flag at
    // the service that is not ready, and the ready one must win regardless.
    const Case cases[] = {
        {true, true, false, VideoService::adcolony},
        {true, true, true, VideoService::unity},
        {true, false, true, VideoService::adcolony},
        {false, true, false, VideoService::unity},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(watch_video_service(c.adcolony, c.unity, c.unity_turn), c.expected)
            << c.adcolony << c.unity << c.unity_turn;
    }
}

// Tips run 1, 2, 3, 4 and back to 1. A stored number outside that range is treated as 1 both when
// showing and when advancing, so after the damaged value shows tip 1 the next one is 2 and the
// rotation carries on normally.
TEST(Tips, RotateThroughFourAndRecoverFromADamagedValue) {
    EXPECT_EQ(next_hint_type(1), 2);
    EXPECT_EQ(next_hint_type(2), 3);
    EXPECT_EQ(next_hint_type(3), 4);
    EXPECT_EQ(next_hint_type(4), 1);
    for (int damaged : {0, 5, -3, 100}) {
        EXPECT_EQ(tip_to_show(damaged), 1) << damaged;
        EXPECT_EQ(next_hint_type(damaged), 2) << damaged;
    }
}

// Joins the pieces as a reader would see them, so the tests can compare whole sentences.
std::string line_text(std::span<const TipPiece> pieces) {
    std::string text;
    for (const TipPiece& piece : pieces) {
        // A space goes between pieces except at the start, before punctuation, or where the text
        // already ends in one. This turns "sparky" and "." into "sparky." rather than "sparky .".
        if (!text.empty() && !piece.punctuation && text.back() != ' ') text += ' ';
        text += piece.text;
    }
    return text;
}

TEST(Tips, ReadAsWholeSentences) {
    // Rows are tips in order and columns are the two lines. Tip numbers start at 1, hence the tip
    // - 1 when indexing.
    const char* expected[4][2] = {
        {"Collect a set of amulets", "to receive extra set bonus."},
        {"Did you know there is a", "hidden ultimate spell?"},
        {"If the monster resists FIRE,", "try something cold or sparky."},
        {"Auto Tap Scroll comes in handy", "when on a long journey."},
    };
    for (int tip = 1; tip <= 4; ++tip) {
        const ReviveTip t = revive_tip(tip);
        EXPECT_EQ(line_text(t.line1), expected[tip - 1][0]) << tip;
        EXPECT_EQ(line_text(t.line2), expected[tip - 1][1]) << tip;
    }
}

// Colours are checked by piece index, so splitting or merging pieces in a tip breaks this test
// even if the sentence reads the same. The white neighbours are checked as well, to show that a
// highlight does not spread beyond its word.
TEST(Tips, HighlightedPieces) {
    const eng::Color3 green{0, 255, 0};
    EXPECT_EQ(revive_tip(1).line1[1].colour, green);
    EXPECT_EQ(revive_tip(1).line1[0].colour, eng::kWhite);
    EXPECT_EQ(revive_tip(2).line2[0].colour, green);
    EXPECT_EQ(revive_tip(2).line2[1].colour, eng::kWhite);
    const ReviveTip tip3 = revive_tip(3);
    // In tip 3 each element has its own colour: FIRE on the first line, then the cold and sparky
    // words at indexes 1 and 3 of the second, with the joining word between them left white.
    EXPECT_EQ(tip3.line1[1].colour, (eng::Color3{255, 50, 50}));
    EXPECT_EQ(tip3.line2[1].colour, (eng::Color3{13, 155, 246}));
    EXPECT_EQ(tip3.line2[3].colour, (eng::Color3{107, 120, 243}));
    EXPECT_EQ(tip3.line2[2].colour, eng::kWhite);
    EXPECT_EQ(revive_tip(4).line1[0].colour, green);
}

// Widths are passed in, so the layout is tested without a font. Pieces are separated by 10 except
// before punctuation, and the whole line, not each piece, is centred on the given x.
TEST(Tips, PiecesAreLaidAsOneCentredBlock) {
    const ReviveTip tip1 = revive_tip(1);
    const float w1[] = {100, 50};
    // Block 100 + 10 + 50 wide, centred on 320.
    EXPECT_EQ(tip_piece_lefts(tip1.line1, w1, 320), (std::vector<float>{240, 350}));

    const ReviveTip tip2 = revive_tip(2);
    const float w2[] = {100, 10};  // no gap before "?"
    // The block is 100 + 10 = 110 wide, so it starts at 320 - 55 = 265, and the question mark
    // touches the word at 365.
    EXPECT_EQ(tip_piece_lefts(tip2.line2, w2, 320), (std::vector<float>{265, 365}));
    const float single[] = {200};
    // A lone piece has no gap to add: 320 - 200 / 2 = 220.
    EXPECT_EQ(tip_piece_lefts(tip2.line1, single, 320), (std::vector<float>{220}));

    const ReviveTip tip3 = revive_tip(3);
    const float w3[] = {60, 40, 60, 40, 10};
    // 60 +10+ 40 +10+ 60 +10+ 40 + 10 = 240 wide, starting at 200.
    EXPECT_EQ(tip_piece_lefts(tip3.line2, w3, 320), (std::vector<float>{200, 270, 320, 390, 430}));
}

}  // namespace
}  // namespace skr
