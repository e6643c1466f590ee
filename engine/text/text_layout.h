#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/text/text_engine.h"

namespace eng {

// How a block of text lays out, whatever draws its glyphs: lines break only at '\n', line i sits
// at round(i * line_advance) from the top and is aligned within the widest line; the block is the
// widest line wide and reaches one font height below its last line's top, and an outline adds its
// width on every side. Every text engine lays out through here so a label has the same shape on
// every backend.
struct BlockMetrics {
    int font_height = 0;
    float line_advance = 0;
    int outline = 0;
    int h_align = 1;  // 0 left, 1 centre, 2 right
};

template <class Line>
struct LineStack {
    std::vector<Line> lines;
    int width = 0;
    int height = 0;
};

std::vector<std::string> split_lines(const std::string& text);
// The style in pixels: its sizes multiplied by its scale (an outline stays at least 1 pixel wide),
// and the scale itself 1.
TextStyle in_pixels(const TextStyle& style);
// The left edge of a line that is `room` narrower than the widest one.
int aligned_x(int room, int h_align);

// Line is the engine's own line (text, width, x, y and whatever it keeps for drawing);
// measure_line(text) returns one with its width measured.
template <class Line, class MeasureLine>
LineStack<Line> stack_lines(const std::string& text, const BlockMetrics& metrics,
                            MeasureLine measure_line) {
    LineStack<Line> stack;
    int widest = 0;
    const std::vector<std::string> texts = split_lines(text);
    for (size_t i = 0; i < texts.size(); ++i) {
        Line line = measure_line(texts[i]);
        line.y = static_cast<int>(std::lround(i * metrics.line_advance));
        widest = std::max(widest, line.width);
        stack.lines.push_back(std::move(line));
    }
    for (Line& line : stack.lines) line.x = aligned_x(widest - line.width, metrics.h_align);
    stack.width = widest + 2 * metrics.outline;
    stack.height = stack.lines.back().y + metrics.font_height + 2 * metrics.outline;
    return stack;
}

}  // namespace eng
