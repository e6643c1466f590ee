#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/render/image.h"

namespace eng {

enum class HAlign;

struct TextStyle {
    std::string font_file;  // resolved path; empty = the fallback font
    float size = 12;
    int outline_width = 0;
    float line_height = 0;     // 0 = the font's own line skip
    float letter_spacing = 0;  // extra design units between glyphs
    int h_align = 1;           // 0 left, 1 centre, 2 right (lines within the text block)
    // Pixels per design unit: the font size, outline, line height and spacing are multiplied by
    // it, so a picture made for a frame shown at 0.6 is drawn 1:1 instead of being shrunk.
    float scale = 1;
};

// The one path that measures and rasterises text, shared by every renderer, so a label measures the
// same in a test as in the window. Backed by SDL2_ttf; a missing font is named once on stderr and
// falls back to the DejaVu Sans Bold system font, or to an estimate (0.6 x size per glyph) and
// placeholder boxes if that is missing too.
class TextEngine {
  public:
    virtual ~TextEngine() = default;
    virtual Size measure(const std::string& text, const TextStyle& style) = 0;
    virtual ImageRef rasterise(const std::string& text, const TextStyle& style, Color3 color,
                               Color3 outline_color) = 0;
};

}  // namespace eng
