/*
 * Helpers for the layout in stack_lines(): cutting text into lines, placing a line within the
 * block and turning a style into pixels.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::vector<std::string> split_lines(const std::string& text) {
    // Starts with one line, so even empty text gives one and stack_lines() can take lines.back();
    // "a\n" gives "a" and "".
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += ch;
        }
    }
    return lines;
}

int aligned_x(int room, int h_align) { return h_align == 0 ? 0 : h_align == 2 ? room : room / 2; }

TextStyle in_pixels(const TextStyle& style) {
    TextStyle out = style;
    const float s = style.scale > 0 ? style.scale : 1;
    out.size = style.size * s;
    if (style.outline_width > 0) {
        // An outline of 1 at scale 0.4 would round to 0 and vanish.
        out.outline_width = std::max(1, static_cast<int>(std::lround(style.outline_width * s)));
    }
    out.line_height = style.line_height * s;
    out.letter_spacing = style.letter_spacing * s;
    out.scale = 1;
    return out;
}

}  // namespace eng
