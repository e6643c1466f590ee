/*
 * Checks how owned amulets become a bonus value, and how a kind and slot become names, an index
 * and picture files. The value tests fill rows of a counts table indexed by kind and compare the
 * result for one kind. The catalogue tests go from kind and slot to index to picture name, then
 * step just past the limits, where the lookups answer with an empty string or -1.
 */
#include "game/tables/amulet_catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <utility>

namespace skr {
namespace {

struct ValueCase {
    AmuletKind kind;
    std::array<int32_t, kAmuletSlots> counts;
    int expected;
};

// GoogleTest finds PrintTo through the argument's namespace, so it must stay beside ValueCase;
// without it a failing case prints as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << "kind " << static_cast<int>(c.kind) << " expecting " << c.expected;
}

class AmuletValue : public ::testing::TestWithParam<ValueCase> {};

// A slot counts once however many copies it holds, and a full set adds more on top. Luck gives 15
// a slot, so four slots make 60, while five make 75 plus a set bonus of 25, or 100.
TEST_P(AmuletValue, CountsOwnedSlotsAndLiftsFullSets) {
    const ValueCase& c = GetParam();
    AmuletCounts amulets{};
    amulets[static_cast<int>(c.kind)] = c.counts;
    EXPECT_EQ(amulet_value(amulets, c.kind), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AmuletValue,
    ::testing::Values(
        // Copies beyond the first add nothing: three Keys of Wealth are one step.
        ValueCase{AmuletKind::wealth, {0, 0, 3, 0, 0}, 1},
        ValueCase{AmuletKind::wealth, {1, 1, 1, 1, 1}, 6},
        ValueCase{AmuletKind::haste, {1, 1, 1, 1, 0}, 4},
        ValueCase{AmuletKind::haste, {1, 1, 1, 1, 2}, 6},
        ValueCase{AmuletKind::luck, {0, 0, 0, 0, 0}, 0},
        ValueCase{AmuletKind::luck, {1, 1, 0, 1, 1}, 60},
        ValueCase{AmuletKind::luck, {1, 1, 1, 1, 1}, 100},
        ValueCase{AmuletKind::energy, {0, 4, 0, 1, 0}, 4},
        ValueCase{AmuletKind::energy, {1, 1, 1, 1, 1}, 12},
        ValueCase{AmuletKind::strength, {1, 1, 1, 1, 1}, 6},
        ValueCase{AmuletKind::revival, {1, 1, 1, 1, 1}, 7},
        ValueCase{AmuletKind::will, {1, 0, 0, 0, 0}, 1},
        ValueCase{AmuletKind::will, {1, 1, 1, 1, 1}, 6},
        ValueCase{AmuletKind::health, {1, 1, 1, 1, 1}, 7},
        ValueCase{AmuletKind::mana, {1, 1, 1, 1, 1}, 7},
        ValueCase{AmuletKind::focus, {2, 2, 2, 2, 2}, 7},
        // A damaged save with negative counts owns nothing.
        ValueCase{AmuletKind::focus, {-1, 0, -5, 0, 0}, 0}));

TEST(AmuletValue, OtherKindsDoNotCount) {
    AmuletCounts amulets{};
    // Nine full rows surround one empty row, so a sum that strayed into another kind would make
    // will non-zero.
    for (auto& kind : amulets) kind = {1, 1, 1, 1, 1};
    amulets[static_cast<int>(AmuletKind::will)] = {0, 0, 0, 0, 0};
    EXPECT_EQ(amulet_value(amulets, AmuletKind::will), 0);
    EXPECT_EQ(amulet_value(amulets, AmuletKind::revival), 7);
}

TEST(AmuletCatalogue, NamesAndPictures) {
    EXPECT_EQ(amulet_full_name(0, 2), "Key of Wealth");
    EXPECT_EQ(amulet_full_name(9, 4), "Ruler of Focus");
    EXPECT_EQ(amulet_full_name(6, 2), "Grail of Will");
    EXPECT_EQ(amulet_noun(3, 4), "Necklace");
    EXPECT_EQ(amulet_suffix(5), "of Revival");

    // The index is kind * 5 + slot, so (9, 4) is 49. Picture numbers start at 1: (2, 1) has index
    // 11 and picture b012.
    EXPECT_EQ(amulet_index(0, 0), 0);
    EXPECT_EQ(amulet_index(9, 4), 49);
    EXPECT_EQ(amulet_small_picture(0), "a001.png");
    EXPECT_EQ(amulet_small_picture(amulet_index(9, 4)), "a050.png");
    EXPECT_EQ(amulet_large_picture(amulet_index(2, 1)), "b012.png");
}

TEST(AmuletCatalogue, OutsideTheCatalogueIsEmpty) {
    // Each pair breaks one limit. Without a check, slot 5 of kind 0 would give index 5, which
    // belongs to kind 1, slot 0.
    const std::array<std::pair<int, int>, 4> outside = {{{10, 0}, {0, 5}, {-1, 0}, {0, -1}}};
    for (auto [kind, slot] : outside) {
        EXPECT_EQ(amulet_noun(kind, slot), "") << kind << "," << slot;
        EXPECT_EQ(amulet_full_name(kind, slot), "") << kind << "," << slot;
        EXPECT_EQ(amulet_index(kind, slot), -1) << kind << "," << slot;
    }
    EXPECT_EQ(amulet_suffix(10), "");
    EXPECT_EQ(amulet_small_picture(50), "");
    EXPECT_EQ(amulet_large_picture(-1), "");
}

}  // namespace
}  // namespace skr
