/*
 * Measures styled text and paints it into RGBA pictures with SDL_ttf. Both measure() and
 * rasterise() start from lay_out(), so a measured size is the size of the picture drawn for the
 * same text and style. lay_out() gets its fonts through font(), which settles the path in
 * resolve() and takes the handle from the cache in open(). When no font can be had, the same path
 * goes on with estimated widths, and boxes are painted in place of glyphs.
 */
#include "engine/ports/sdl/ttf_text_engine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/ports/sdl/straight_alpha.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace eng {

namespace {

constexpr float kEstimateGlyphWidth = 0.6f;  // of the font size, when no font can be opened
constexpr float kEstimateLineHeight = 1.2f;

// Gives 0 when SDL_ttf cannot measure the text, so such text takes up no width.
int text_width(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, nullptr) != 0) return 0;
    return w;
}

// The rendered picture in RGBA byte order, or nullptr for text with nothing to draw.
SDL_Surface* render_rgba(TTF_Font* font, const std::string& text, Color3 color) {
    if (text.empty()) return nullptr;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!rendered) return nullptr;
    // SDL_ttf's blended surfaces use another channel order than the RGBA that blend_over() reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return rgba;
}

// Takes ownership of the surface and frees it. Null is accepted, so the result of render_rgba()
// can be passed straight in.
void blend_surface(Image& image, SDL_Surface* surface, int x, int y) {
    if (!surface) return;
    SDL_LockSurface(surface);
    blend_over(image, static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h,
               surface->pitch, x, y);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

}  // namespace

TtfTextEngine::TtfTextEngine(std::string fallback_font) : fallback_(std::move(fallback_font)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) {
        std::cerr << "skorrath: the font library cannot start (" << TTF_GetError()
                  << "); text sizes are estimated\n";
    }
}

TtfTextEngine::~TtfTextEngine() {
    // Fonts have to be closed while the library is still running, so this comes before TTF_Quit().
    // An entry may hold null, left by a failed opening.
    for (auto& [key, open] : fonts_) {
        if (open.font) TTF_CloseFont(open.font);
    }
    if (ready_) TTF_Quit();
}

// Closes the font and forgets it, so a TTF_Font pointer obtained earlier for that entry must not
// be used afterwards.
void TtfTextEngine::close_least_used() {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
        return a.second.last_use < b.second.last_use;
    });
    if (oldest == fonts_.end()) return;
    if (oldest->second.font) TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
}

// Returns a font the cache owns, or null. A failed opening is cached as null too, so a missing
// file is not tried again at each request while its entry lasts.
TTF_Font* TtfTextEngine::open(const std::string& path, int size, int outline) {
    auto key = std::make_tuple(path, size, outline);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        // Making room before the insertion keeps the new entry, whose last_use is still 0, from
        // being picked as the oldest.
        if (fonts_.size() >= kMostFonts) close_least_used();
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        // The outline is a setting of the font object itself, so plain and outlined text need
        // separate objects; that is why the outline is part of the key.
        if (font && outline > 0) TTF_SetFontOutline(font, outline);
        it = fonts_.emplace(key, OpenFont{font, 0}).first;
    }
    it->second.last_use = ++uses_;
    return it->second.font;
}

// Decides once per path, whatever the size: later sizes reuse the first answer, and the warning is
// printed once. An empty result means that neither the path nor the fallback opened.
std::string TtfTextEngine::resolve(const std::string& path, int size) {
    auto it = resolved_.find(path);
    if (it != resolved_.end()) return it->second;
    std::string use = path;
    // No font named (engine overlays) means the fallback, quietly.
    if (path.empty()) {
        use = open(fallback_, size, 0) ? fallback_ : "";
    } else if (!open(path, size, 0)) {
        // Read before the fallback is tried, as a further SDL_ttf call may replace the message.
        const std::string why = TTF_GetError();
        use = path != fallback_ && open(fallback_, size, 0) ? fallback_ : "";
        std::cerr << "skorrath: font \"" << path << "\" cannot be opened (" << why << "); "
                  << (use.empty() ? "no fallback font either, text sizes are estimated"
                                  : "using " + fallback_)
                  << "\n";
    }
    resolved_[path] = use;
    return use;
}

TTF_Font* TtfTextEngine::font(const std::string& path, int size, int outline) {
    if (!ready_) return nullptr;
    const std::string use = resolve(path, size);
    if (use.empty()) return nullptr;
    return open(use, size, outline);
}

TtfTextEngine::Line TtfTextEngine::measure_line(const std::string& text, const Block& block,
                                                float letter_spacing) {
    Line line;
    line.text = text;
    if (!block.font) {
        const size_t count = utf8_decode(text).size();
        if (count > 0) {
            // Spacing goes between glyphs only: 5 glyphs at size 20 with spacing 1 give 5 * 12 + 4
            // * 1 = 64.
            line.width = static_cast<int>(
                std::ceil(count * block.glyph_estimate + (count - 1) * letter_spacing));
        }
        // A strongly negative letter spacing can push the sum below zero.
        line.width = std::max(line.width, 0);
        return line;
    }
    if (!block.glyph_by_glyph) {
        line.width = text_width(block.font, text);
        return line;
    }
    // The pen is where the next glyph starts; right is the furthest edge drawn so far. With two
    // glyphs 10 wide, advance 10, spacing 2 and no kerning, they start at 0 and 12 and the width
    // is 22, without the spacing after the last one. The maximum is kept because negative spacing
    // can leave an earlier glyph reaching further right.
    float pen = 0;
    float right = 0;
    uint32_t previous = 0;
    for (uint32_t cp : utf8_decode(text)) {
        if (previous) pen += TTF_GetFontKerningSizeGlyphs32(block.font, previous, cp);
        int advance = 0;
        TTF_GlyphMetrics32(block.font, cp, nullptr, nullptr, nullptr, nullptr, &advance);
        const int drawn = text_width(block.font, utf8_encode(cp));
        line.glyphs.push_back({cp, pen});
        right = std::max(right, pen + drawn);
        pen += advance + letter_spacing;
        previous = cp;
    }
    line.width = std::max(0, static_cast<int>(std::ceil(right)));
    return line;
}

TtfTextEngine::Block TtfTextEngine::lay_out(const std::string& text, const TextStyle& given) {
    const TextStyle style = in_pixels(given);
    Block block;
    if (text.empty()) return block;
    // Rounded to whole pixels and at least 1: 13.5 becomes 14, 0.2 becomes 1.
    const int size = std::max(1, static_cast<int>(std::lround(style.size)));
    block.outline = std::max(0, style.outline_width);
    block.font = font(style.font_file, size, 0);
    if (block.font && block.outline > 0) {
        block.outline_font = font(style.font_file, size, block.outline);
    }
    // Without extra spacing a line is measured and drawn as one string, which leaves the kerning
    // to SDL_ttf.
    block.glyph_by_glyph = style.letter_spacing != 0;
    block.glyph_estimate = kEstimateGlyphWidth * size;
    float advance;
    if (block.font) {
        block.font_height = TTF_FontHeight(block.font);
        advance = TTF_FontLineSkip(block.font);
    } else {
        block.font_height = static_cast<int>(std::ceil(kEstimateLineHeight * size));
        advance = static_cast<float>(block.font_height);
    }
    // Zero or a negative line height keeps the advance chosen above.
    if (style.line_height > 0) advance = style.line_height;

    // measure_line() reads the block's font, glyph_by_glyph and glyph_estimate, so these must be
    // set by now.
    LineStack<Line> stack = stack_lines<Line>(
        text, {block.font_height, advance, block.outline, style.h_align},
        [&](const std::string& line) { return measure_line(line, block, style.letter_spacing); });
    block.lines = std::move(stack.lines);
    block.width = stack.width;
    block.height = stack.height;
    return block;
}

Size TtfTextEngine::measure(const std::string& text, const TextStyle& style) {
    Block block = lay_out(text, style);
    return {static_cast<float>(block.width), static_cast<float>(block.height)};
}

// Glyph positions come from the plain font's measurement for the outline pass as well, so both
// passes line up.
void TtfTextEngine::draw_line(Image& image, const Block& block, const Line& line, TTF_Font* font,
                              Color3 color, int dx, int dy) {
    const int x = line.x + dx, y = line.y + dy;
    if (!block.glyph_by_glyph) {
        blend_surface(image, render_rgba(font, line.text, color), x, y);
        return;
    }
    for (const Glyph& glyph : line.glyphs) {
        blend_surface(image, render_rgba(font, utf8_encode(glyph.codepoint), color),
                      x + static_cast<int>(std::lround(glyph.x)), y);
    }
}

void TtfTextEngine::draw_estimate(Image& image, const Block& block, const Line& line,
                                  Color3 color) {
    // Placeholder boxes, one per visible glyph, so missing text still shows on screen.
    const std::vector<uint32_t> cps = utf8_decode(line.text);
    // Spreads the boxes over the measured width: 5 glyphs in 64 pixels with an estimate of 12 step
    // by (64 - 12) / 4 = 13. A single glyph would divide by zero, so it takes the estimate.
    const float step = cps.size() > 1 && line.width > 0
                           ? (line.width - block.glyph_estimate) / (cps.size() - 1)
                           : block.glyph_estimate;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == ' ') continue;
        const int gx =
            block.outline + line.x + static_cast<int>(i * step + block.glyph_estimate * 0.1f);
        const int gy = block.outline + line.y + block.font_height / 5;
        fill_opaque(image, gx, gy, static_cast<int>(block.glyph_estimate * 0.8f),
                    block.font_height * 3 / 5, color.r, color.g, color.b);
    }
}

ImageRef TtfTextEngine::rasterise(const std::string& text, const TextStyle& style, Color3 color,
                                  Color3 outline_color) {
    Block block = lay_out(text, style);
    auto image = std::make_shared<Image>();
    image->width = block.width;
    image->height = block.height;
    // All zero is fully transparent, so only the text itself shows when the picture is laid over
    // something.
    image->rgba.assign(static_cast<size_t>(block.width) * block.height * 4, 0);
    for (const Line& line : block.lines) {
        if (!block.font) {
            draw_estimate(*image, block, line, color);
            continue;
        }
        // The outlined glyphs are larger by the outline on every side: they go first, at the
        // block's corner, and the plain glyphs on top, inset by the outline.
        if (block.outline_font)
            draw_line(*image, block, line, block.outline_font, outline_color, 0, 0);
        // The inset applies even if the outlined font failed to open, so the text keeps its place.
        draw_line(*image, block, line, block.font, color, block.outline, block.outline);
    }
    return image;
}

}  // namespace eng
