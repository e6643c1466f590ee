/*
 * Checks the amulet rules on plain count tables, without a scene or a save. A table holds the
 * number of copies by kind and slot, and the box pick flattens a position to one index, 5 * kind +
 * slot. Scripted draws fix the outcome and record the range asked for, so both the request and the
 * answer are checked.
 */
#include "game/scene/shop/amulet_rules.h"

#include <gtest/gtest.h>

#include "game/state/derived_stats.h"
#include "rules/scripted_random.h"

namespace skr {
namespace {

AmuletCounts all_owned() {
    AmuletCounts counts{};
    for (auto& kind : counts) kind.fill(1);
    return counts;
}

// The draw is a position in the list of missing amulets, not an amulet index: with 2, 19 and 45
// missing, draw 1 gives 19 (5 * 3 + 4). The range includes both ends.
TEST(AmuletBox, DealsOnlyNotOwnedAmuletsByTheDraw) {
    AmuletCounts counts = all_owned();
    counts[0][2] = 0;  // index 2
    counts[3][4] = 0;  // index 19
    counts[9][0] = 0;  // index 45
    struct Case {
        int draw;
        int index;
    };
    for (const Case c : {Case{0, 2}, Case{1, 19}, Case{2, 45}}) {
        testing::ScriptedRandom random({c.draw});
        EXPECT_EQ(pick_amulet_box(counts, random.fn()), c.index) << c.draw;
        ASSERT_EQ(random.ranges().size(), 1u);
        EXPECT_EQ(random.ranges()[0], std::make_pair(0, 2));
    }
}

// Three copies still count as owned, so only kind 7 slot 1 is left, 5 * 7 + 1 = 36. A full
// collection gives -1.
TEST(AmuletBox, DuplicatesCountAsOwnedAndTheLastOneNeedsNoDraw) {
    AmuletCounts counts = all_owned();
    counts[0][2] = 3;
    counts[7][1] = 0;
    testing::ScriptedRandom random;  // any draw would fail the test
    EXPECT_EQ(pick_amulet_box(counts, random.fn()), 36);
    EXPECT_EQ(pick_amulet_box(all_owned(), random.fn()), -1);
    EXPECT_TRUE(random.ranges().empty());
}

TEST(AmuletBox, AFreshCollectionDrawsAmongAllFifty) {
    testing::ScriptedRandom random({49});
    EXPECT_EQ(pick_amulet_box(AmuletCounts{}, random.fn()), 49);
    EXPECT_EQ(random.ranges().at(0), std::make_pair(0, 49));
}

TEST(AmuletCollection, CountsOwnedAmuletsAndSlots) {
    AmuletCounts counts{};
    EXPECT_EQ(owned_amulet_count(counts), 0);
    counts[0][0] = 5;
    counts[0][4] = 1;
    counts[9][3] = 2;
    // Eight copies in three entries count as three amulets. Kind 10 is past the last kind and has
    // to give 0.
    EXPECT_EQ(owned_amulet_count(counts), 3);
    EXPECT_EQ(owned_slot_count(counts, 0), 2);
    EXPECT_EQ(owned_slot_count(counts, 9), 1);
    EXPECT_EQ(owned_slot_count(counts, 10), 0);
    EXPECT_EQ(owned_amulet_count(all_owned()), 50);
    EXPECT_EQ(not_owned_amulets(counts).size(), 47u);
}

TEST(AmuletTexts, TotalsByKindAndSet) {
    struct Case {
        int kind;
        int owned;
        const char* text;
    };
    // A full set pays more than the plain sum: four amulets of 2% make 8%, but five make 12%, not
    // 10%. An unknown kind gives an empty text.
    const Case cases[] = {
        {0, 0, "Gold income +0%"},
        {0, 4, "Gold income +8%"},
        {0, 5, "Gold income +12%"},
        {1, 4, "Treasure chest chance +60%"},
        {1, 5, "Treasure chest chance +100%"},
        {2, 5, "Spell double cast chance +12%"},
        {3, 1, "Critical attack damage +2%"},
        {4, 3, "Auto attack speed +6%"},
        {5, 2, "Revive 2 seconds faster"},
        {5, 5, "Revive 7 seconds faster"},
        {6, 3, "Chance to defend final blow +21%"},
        {6, 5, "Chance to defend final blow +40%"},
        {7, 4, "STR bonus +4"},
        {8, 5, "INT bonus +7"},
        {9, 1, "DEX bonus +1"},
        {10, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(amulet_total_text(c.kind, c.owned), c.text) << c.kind << " " << c.owned;
    }
}

TEST(AmuletTexts, EffectTextsAndTheirLook) {
    struct Case {
        int kind;
        const char* text;
        float size;
        float spacing;
    };
    // The two texts at size 21 keep normal letter spacing; the wider ones are set smaller and
    // tighter.
    const Case cases[] = {
        {0, "Gold income +2%", 21, 0},
        {1, "Treasure chest chance +15%", 20, -1.5f},
        {2, "Spell double cast chance +2%", 20, -1.5f},
        {5, "Revive 1 second faster", 19, -1.5f},
        {6, "Chance to defend final blow +7%", 19, -1.5f},
        {9, "DEX bonus +1", 21, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(amulet_effect_text(c.kind), c.text);
        EXPECT_FLOAT_EQ(amulet_effect_text_look(c.kind).size, c.size) << c.kind;
        EXPECT_FLOAT_EQ(amulet_effect_text_look(c.kind).letter_spacing, c.spacing) << c.kind;
    }
    EXPECT_EQ(amulet_effect_text(-1), "");
}

}  // namespace
}  // namespace skr
