#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/text/text_engine.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

inline constexpr const char* kFallbackFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// TextEngine over SDL2_ttf. Text is laid out at the font size times the style's scale: measured
// at scale 1 it is the label's size in design units, and rasterised at the frame's scale it is
// drawn pixel for pixel.
// The block is as wide as its widest line and as tall as one font height plus one line height per
// further line; an outline of width w adds w on every side. Needs no display.
class TtfTextEngine : public TextEngine {
  public:
    explicit TtfTextEngine(std::string fallback_font = kFallbackFontPath);
    ~TtfTextEngine() override;
    TtfTextEngine(const TtfTextEngine&) = delete;
    TtfTextEngine& operator=(const TtfTextEngine&) = delete;

    Size measure(const std::string& text, const TextStyle& style) override;
    ImageRef rasterise(const std::string& text, const TextStyle& style, Color3 color,
                       Color3 outline_color) override;

    // Fonts open at most at once (a size and outline each, with its glyph cache): the least
    // recently used one is closed when another is needed, and opened again when asked for.
    static constexpr size_t kMostFonts = 12;
    size_t open_font_count() const { return fonts_.size(); }

  private:
    struct Glyph {
        uint32_t codepoint = 0;
        float x = 0;  // from the line's left edge
    };
    struct Line {
        std::string text;
        int width = 0;
        int x = 0;                  // from the block's left edge, before the outline margin
        int y = 0;                  // from the block's top, before the outline margin
        std::vector<Glyph> glyphs;  // filled when glyphs are placed one by one
    };
    struct Block {
        TTF_Font* font = nullptr;  // nullptr: no font at all, sizes are estimated
        TTF_Font* outline_font = nullptr;
        int outline = 0;
        int font_height = 0;
        float glyph_estimate = 0;
        bool glyph_by_glyph = false;
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
    };

    Block lay_out(const std::string& text, const TextStyle& style);
    Line measure_line(const std::string& text, const Block& block, float letter_spacing);
    void draw_line(Image& image, const Block& block, const Line& line, TTF_Font* font, Color3 color,
                   int dx, int dy);
    void draw_estimate(Image& image, const Block& block, const Line& line, Color3 color);
    // The font at that size and outline, opening it (or the fallback) on first use.
    TTF_Font* font(const std::string& path, int size, int outline);
    TTF_Font* open(const std::string& path, int size, int outline);
    std::string resolve(const std::string& path, int size);

    void close_least_used();

    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t last_use = 0;
    };

    bool ready_ = false;
    std::string fallback_;
    std::map<std::tuple<std::string, int, int>, OpenFont> fonts_;
    uint64_t uses_ = 0;
    std::map<std::string, std::string> resolved_;  // requested path -> path in use ("" = none)
};

}  // namespace eng
