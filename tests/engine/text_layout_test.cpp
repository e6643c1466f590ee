/*
 * Checks how text is split into lines and how the lines are stacked into a block. stack_lines
 * measures each line through a callback and then sets its x and y, so a fake measure of 10 units a
 * character lets the expected numbers be worked out by hand.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

struct TestLine {
    std::string text;
    int width = 0;
    int x = 0;
    int y = 0;
};

// Each character is 10 units wide, so a line's width is plain from its text.
LineStack<TestLine> stack_of(const std::string& text, const BlockMetrics& metrics) {
    return stack_lines<TestLine>(text, metrics, [](const std::string& line) {
        return TestLine{line, static_cast<int>(line.size()) * 10};
    });
}

TEST(TextLayout, SplitsAtNewlinesOnlyAndKeepsEmptyLines) {
    EXPECT_EQ(split_lines("one"), std::vector<std::string>{"one"});
    // A newline at the end opens one more, empty line, and spaces do not split.
    EXPECT_EQ(split_lines("a b\n\ncd\n"), (std::vector<std::string>{"a b", "", "cd", ""}));
}

TEST(TextLayout, AlignsEachLineWithinTheWidestAndStacksByTheLineAdvance) {
    struct Case {
        int h_align;
        std::vector<int> xs;
    };
    // The lines are 30, 50 and 20 wide. Centred, the first starts at (50 - 30) / 2 = 10; aligned
    // right, at 50 - 30 = 20.
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{1, {10, 0, 15}}, Case{2, {20, 0, 30}}}) {
        SCOPED_TRACE(c.h_align);
        const LineStack<TestLine> stack = stack_of("abc\nabcde\nab", {18, 20.6f, 0, c.h_align});
        ASSERT_EQ(stack.lines.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(stack.lines[i].x, c.xs[i]) << i;
        EXPECT_EQ(stack.lines[1].y, 21);  // rounded, not truncated
        // Rounded from 2 x 20.6 = 41.2, not summed from rounded advances, which would give 42.
        EXPECT_EQ(stack.lines[2].y, 41);
        EXPECT_EQ(stack.width, 50);
        EXPECT_EQ(stack.height, 41 + 18);
    }
}

TEST(TextLayout, AnOutlineWidensTheBlockOnEverySideButMovesNoLine) {
    const LineStack<TestLine> stack = stack_of("ab\nabcd", {18, 20, 3, 1});
    // The outline of 3 counts on both sides, hence 6 more in each direction.
    EXPECT_EQ(stack.width, 40 + 6);
    EXPECT_EQ(stack.height, 20 + 18 + 6);
    EXPECT_EQ(stack.lines[0].x, 10);
    EXPECT_EQ(stack.lines[0].y, 0);
}

}  // namespace
}  // namespace eng
