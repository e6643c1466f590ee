/*
 * Checks how a source range that reaches past a picture is cut up: one stretched edge pixel before
 * it, the part inside, and one edge pixel after, each with its share of the destination.
 */
#include "engine/display/frame_mapping.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitSource, PiecesPastThePictureStretchItsEdgePixels) {
    struct Case {
        const char* name;
        float start, length;
        int picture;
        std::vector<eng::SourcePiece> pieces;
    };
    // Pieces list source from and to, then destination from and to. For "both sides", 8 pixels
    // from -2 put 2 before the picture, 4 inside and 2 after, hence cuts at 2/8 = 0.25 and 6/8 =
    // 0.75.
    const Case cases[] = {
        {"inside", 2, 4, 10, {{2, 6, 0, 1}}},
        {"the whole picture", 0, 10, 10, {{0, 10, 0, 1}}},
        {"before it", -5, 10, 10, {{0, 1, 0, 0.5f}, {0, 5, 0.5f, 1}}},
        {"after it", 5, 10, 10, {{5, 10, 0, 0.5f}, {9, 10, 0.5f, 1}}},
        {"both sides", -2, 8, 4, {{0, 1, 0, 0.25f}, {0, 4, 0.25f, 0.75f}, {3, 4, 0.75f, 1}}},
        {"wholly before it", -8, 4, 10, {{0, 1, 0, 1}}},
        {"wholly after it", 12, 4, 10, {{9, 10, 0, 1}}},
        {"nothing asked", 0, 0, 10, {}},
        {"no picture", 0, 4, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = eng::split_source(c.start, c.length, c.picture);
        ASSERT_EQ(got.size(), c.pieces.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].src_from, c.pieces[i].src_from) << i;
            EXPECT_EQ(got[i].src_to, c.pieces[i].src_to) << i;
            EXPECT_FLOAT_EQ(got[i].dst_from, c.pieces[i].dst_from) << i;
            EXPECT_FLOAT_EQ(got[i].dst_to, c.pieces[i].dst_to) << i;
        }
    }
}

}  // namespace
