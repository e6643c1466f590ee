/*
 * Lays text out in lines and draws them through the browser's text functions. measure() and
 * rasterise() both go through lay_out(), so a label's measured size equals its image's size.
 * lay_out() settles the font and pixel size, then stack_lines() has measure_line() size each line.
 */
#include "engine/ports/web/canvas_text_engine.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include "engine/ports/web/js_bindings.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace eng {

std::string CanvasTextEngine::usable_font(const std::string& file) {
    // Readiness is asked on each call, so a font that becomes ready later is used from then on.
    // The set limits the warning to one per file.
    if (file.empty() || skr_text_font_ready(file.c_str())) return file;
    if (reported_.insert(file).second) {
        std::cerr << "skorrath: font \"" << file
                  << "\" is not loaded; using the browser's bold sans-serif\n";
    }
    return "";
}

CanvasTextEngine::Line CanvasTextEngine::measure_line(const std::string& text, const Block& block,
                                                      float letter_spacing) {
    Line line;
    line.text = text;
    // The line is measured in one piece and its glyph list stays empty, which tells rasterise() to
    // draw it in one piece too.
    if (letter_spacing == 0) {
        line.width =
            static_cast<int>(skr_text_advance(block.font.c_str(), block.size, text.c_str()));
        return line;
    }
    float pen = 0;
    float right = 0;
    for (uint32_t cp : utf8_decode(text)) {
        const std::string glyph = utf8_encode(cp);
        const float advance = skr_text_advance(block.font.c_str(), block.size, glyph.c_str());
        line.glyphs.push_back({glyph, pen});
        // Spacing after the last glyph does not count. Advances of 10 and 12 with spacing 2 put
        // the glyphs at 0 and 12, for a width of 24, not 26. The maximum also keeps negative
        // spacing from losing an earlier glyph's right edge.
        right = std::max(right, pen + advance);
        pen += advance + letter_spacing;
    }
    line.width = std::max(0, static_cast<int>(std::ceil(right)));
    return line;
}

CanvasTextEngine::Block CanvasTextEngine::lay_out(const std::string& text, const TextStyle& given) {
    const TextStyle style = in_pixels(given);
    Block block;
    if (text.empty()) return block;
    block.size = std::max(1, static_cast<int>(std::lround(style.size)));
    block.outline = std::max(0, style.outline_width);
    block.font = usable_font(style.font_file);
    int line_skip = 0;
    // Needs the font and size set above, as does measure_line(), which reads them from the block.
    skr_text_metrics(block.font.c_str(), block.size, &block.ascent, &block.font_height, &line_skip);
    const float advance = style.line_height > 0 ? style.line_height : static_cast<float>(line_skip);

    LineStack<Line> stack = stack_lines<Line>(
        text, {block.font_height, advance, block.outline, style.h_align},
        [&](const std::string& line) { return measure_line(line, block, style.letter_spacing); });
    block.lines = std::move(stack.lines);
    block.width = stack.width;
    block.height = stack.height;
    return block;
}

Size CanvasTextEngine::measure(const std::string& text, const TextStyle& style) {
    Block block = lay_out(text, style);
    return {static_cast<float>(block.width), static_cast<float>(block.height)};
}

ImageRef CanvasTextEngine::rasterise(const std::string& text, const TextStyle& style, Color3 color,
                                     Color3 outline_color) {
    Block block = lay_out(text, style);
    auto image = std::make_shared<Image>();
    image->width = block.width;
    image->height = block.height;
    image->rgba.assign(static_cast<size_t>(block.width) * block.height * 4, 0);
    // Empty text ends here with a valid image of no size, not a null one.
    if (block.width <= 0 || block.height <= 0) return image;
    skr_text_begin(block.width, block.height);
    auto draw = [&](const std::string& s, float x, float y) {
        // Adding the ascent turns the top of the line into its baseline.
        skr_text_draw(block.font.c_str(), block.size, s.c_str(), x, y + block.ascent, color.r,
                      color.g, color.b, block.outline, outline_color.r, outline_color.g,
                      outline_color.b);
    };
    for (const Line& line : block.lines) {
        const float x = static_cast<float>(block.outline + line.x);
        const float y = static_cast<float>(block.outline + line.y);
        if (line.glyphs.empty()) {
            draw(line.text, x, y);
        } else {
            for (const auto& [glyph, at] : line.glyphs) draw(glyph, x + std::round(at), y);
        }
    }
    skr_text_end(image->rgba.data(), block.width, block.height);
    return image;
}

}  // namespace eng
