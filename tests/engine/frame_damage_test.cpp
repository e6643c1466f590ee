// The common draws of two frames and the areas their differences are painted in.
#include "engine/render/frame_damage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::PixelRect;

// Draws as letters: equal letters are equal draws.
std::string kept(const std::string& list, const std::vector<bool>& flags) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i)
        if (flags[i]) out += list[i];
    return out;
}

// The letters flagged on both sides must spell the same string, and its length must be the longest
// possible. Equal strings alone would also pass with nothing kept, so the length pins the result
// down. With abc moved behind defgh, the five letters defgh are kept, not the three of abc.
TEST(CommonDraws, KeepALongestCommonSubsequenceOfBothLists) {
    struct Case {
        const char* what;
        std::string before, after;
        size_t common_length;
    };
    const Case cases[] = {
        {"nothing changed", "abcdef", "abcdef", 6},
        {"one draw changed in the middle", "abcdef", "abXdef", 5},
        {"a draw added", "abcdef", "abcXdef", 6},
        {"a draw removed", "abcdef", "abdef", 5},
        {"two draws swapped", "abcdef", "abdcef", 5},
        {"the first and last changed", "abcdef", "XbcdeY", 4},
        {"everything changed", "abc", "XYZ", 0},
        {"from nothing", "", "abc", 0},
        {"to nothing", "abc", "", 0},
        {"a run moved to the end", "abcdefgh", "defghabc", 5},
        {"repeated draws", "aaabaaa", "aaaaaaa", 6},
    };
    for (const Case& c : cases) {
        // The limit of 100 edits is out of reach here: even the longest pair, 8 and 8 letters,
        // needs at most 16 removals and additions.
        const eng::CommonDraws common = eng::common_draws(
            c.before.size(), c.after.size(),
            [&](size_t i, size_t j) { return c.before[i] == c.after[j]; }, 100);
        ASSERT_TRUE(common.found) << c.what;
        const std::string a = kept(c.before, common.kept_before);
        const std::string b = kept(c.after, common.kept_after);
        EXPECT_EQ(a, b) << c.what;  // the same draws, in the same order
        EXPECT_EQ(a.size(), c.common_length) << c.what;
    }
}

// Upper and lower case differ, so no draw matches and the way between the lists is 10 removals and
// 10 additions. A limit of 5 gives up, and a limit of exactly 20 must still succeed.
TEST(CommonDraws, GiveUpPastTheMostEdits) {
    const std::string before = "abcdefghij", after = "ABCDEFGHIJ";
    auto same = [&](size_t i, size_t j) { return before[i] == after[j]; };
    EXPECT_FALSE(eng::common_draws(10, 10, same, 5).found);
    EXPECT_TRUE(eng::common_draws(10, 10, same, 20).found);
}

long covered_area(const std::vector<PixelRect>& rs, int w, int h) {
    long n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (const PixelRect& r : rs)
                if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) {
                    // Together with the break this counts a pixel once, however many rectangles
                    // overlap there.
                    ++n;
                    break;
                }
    return n;
}

TEST(MergeAreas, CoversEveryAreaWithAFewRectangles) {
    struct Case {
        const char* what;
        std::vector<PixelRect> areas;
        size_t most;
        size_t count;    // rectangles left
        long max_cover;  // pixels they cover at most (what is painted)
    };
    // Joined areas become their bounding box: 0 to 10 and 5 to 15 on both axes give 15 x 15 = 225.
    // In the last case a limit of 2 forces joins: pairing near neighbours covers 14 x 4 + 14 x 14
    // = 252 pixels, while joining the first with the third would already cover 54 x 54.
    const Case cases[] = {
        {"apart, kept apart", {{0, 0, 10, 10}, {50, 50, 10, 10}}, 8, 2, 200},
        {"overlapping, joined", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 8, 1, 225},
        {"side by side, joined", {{0, 0, 10, 10}, {10, 0, 10, 10}}, 8, 1, 200},
        {"empty ones dropped", {{0, 0, 0, 10}, {3, 3, 4, 4}}, 8, 1, 16},
        {"too many: the cheapest joins",
         {{0, 0, 4, 4}, {10, 0, 4, 4}, {50, 50, 4, 4}, {60, 60, 4, 4}},
         2,
         2,
         14 * 4 + 14 * 14},
    };
    for (const Case& c : cases) {
        const std::vector<PixelRect> merged = eng::merge_areas(c.areas, c.most);
        EXPECT_EQ(merged.size(), c.count) << c.what;
        // The two checks pull against each other: containment forbids covering too little, and the
        // bound on covered pixels forbids one big rectangle around everything.
        for (const PixelRect& a : c.areas) {
            if (a.empty()) continue;
            bool inside = false;
            for (const PixelRect& m : merged) inside = inside || eng::contains(m, a);
            EXPECT_TRUE(inside) << c.what;
        }
        EXPECT_LE(covered_area(merged, 100, 100), c.max_cover) << c.what;
    }
}

}  // namespace
