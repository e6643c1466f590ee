#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/text/text_engine.h"

namespace eng {

// TextEngine over the browser's 2D canvas, with the pack's TTF registered by the page through
// FontFace. It lays a block out the way the desktop's SDL2_ttf engine does (widest line, one font
// height plus one line height per further line, an outline adding its width on every side), from
// the font's own metrics and per-glyph advances rounded to whole pixels as hinted glyphs are, so
// a label measures within a pixel or two of the desktop.
class CanvasTextEngine : public TextEngine {
  public:
    Size measure(const std::string& text, const TextStyle& style) override;
    ImageRef rasterise(const std::string& text, const TextStyle& style, Color3 color,
                       Color3 outline_color) override;

  private:
    struct Line {
        std::string text;
        int width = 0;
        int x = 0;
        int y = 0;
        std::vector<std::pair<std::string, float>> glyphs;  // placed one by one (letter spacing)
    };
    struct Block {
        std::string font;  // the registered font's file, or "" for the browser's fallback
        int size = 0;
        int outline = 0;
        int ascent = 0;
        int font_height = 0;
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
    };
    Block lay_out(const std::string& text, const TextStyle& style);
    Line measure_line(const std::string& text, const Block& block, float letter_spacing);
    std::string usable_font(const std::string& file);

    std::set<std::string> reported_;
};

}  // namespace eng
