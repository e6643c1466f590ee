/*
 * Breaks text into lines, places them, and has the browser measure and draw them into an RGBA
 * image. Measuring and rasterising share lay_out, so for the same text, style and fonts the
 * measured size is the size of the image. A line without letter spacing is drawn whole; otherwise
 * it is split into glyphs with a position each.
 */
#include "engine/web/canvas_text_engine.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include "engine/sdl/utf8.h"
#include "engine/web/js_bindings.h"

namespace eng {
namespace {

std::vector<std::string> split_lines(const std::string& text) {
    // Starts with one line, so back() is valid from the first character; "a\n" gives "a" and an
    // empty line.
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

}  // namespace

std::string CanvasTextEngine::usable_font(const std::string& file) {
    // An empty name passes through as the browser's own font. Readiness is asked on each call, so
    // a font that loads later is picked up, while the set keeps the message to one per file.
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
    // Leaves glyphs empty, which tells rasterise to draw the line in one piece.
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
        // Spacing after the last glyph does not count: advances 10 and 10 with spacing 2 give pens
        // 0 and 12 and a width of 22. The maximum matters for negative spacing, where a later
        // glyph can end further left.
        right = std::max(right, pen + advance);
        pen += advance + letter_spacing;
    }
    line.width = std::max(0, static_cast<int>(std::ceil(right)));
    return line;
}

CanvasTextEngine::Block CanvasTextEngine::lay_out(const std::string& text, const TextStyle& style) {
    Block block;
    if (text.empty()) return block;
    block.size = std::max(1, static_cast<int>(std::lround(style.size)));
    block.outline = std::max(0, style.outline_width);
    block.font = usable_font(style.font_file);
    int line_skip = 0;
    skr_text_metrics(block.font.c_str(), block.size, &block.ascent, &block.font_height, &line_skip);
    const float advance = style.line_height > 0 ? style.line_height : static_cast<float>(line_skip);

    int widest = 0;
    const std::vector<std::string> texts = split_lines(text);
    for (size_t i = 0; i < texts.size(); ++i) {
        Line line = measure_line(texts[i], block, style.letter_spacing);
        // Rounds the product and not a running sum, so errors do not build up: an advance of 10.4
        // puts lines at 0, 10 and 21.
        line.y = static_cast<int>(std::lround(i * advance));
        widest = std::max(widest, line.width);
        block.lines.push_back(std::move(line));
    }
    // Needs a second pass, as the widest line is known only now. For a widest of 100, a line of 60
    // starts at 0, 40 or 20 for left, right or centre.
    for (Line& line : block.lines) {
        const int room = widest - line.width;
        line.x = style.h_align == 0 ? 0 : style.h_align == 2 ? room : room / 2;
    }
    block.width = widest + 2 * block.outline;
    block.height = block.lines.back().y + block.font_height + 2 * block.outline;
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
    // The cast comes first so that the whole product is computed as size_t.
    image->rgba.assign(static_cast<size_t>(block.width) * block.height * 4, 0);
    if (block.width <= 0 || block.height <= 0) return image;
    skr_text_begin(block.width, block.height);
    auto draw = [&](const std::string& s, float x, float y) {
        // Layout positions are line tops; adding the ascent turns them into baselines.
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
            // Pens stay fractional until here, so rounding to whole pixels does not add up along
            // the line.
            for (const auto& [glyph, at] : line.glyphs) draw(glyph, x + std::round(at), y);
        }
    }
    skr_text_end(image->rgba.data(), block.width, block.height);
    return image;
}

}  // namespace eng
