/*
 * Lays out text and draws it as cached pictures. Setters that can change the measured size go
 * through relayout(), which measures the text at its design size and stores the node's content
 * size. Pixels are made only in draw_self(), once the transform and the frame's scale give a pixel
 * size, so layout needs no renderer. Drawing places the picture from what the last relayout()
 * left: the content size and the unboxed text size. The text engine and the picture cache come
 * from services(), and both may be absent.
 */
#include "engine/core/label.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/picture_cache.h"
#include "engine/core/services.h"
#include "engine/render/renderer.h"
#include "engine/text/text_engine.h"

namespace eng {
namespace {

// Counts UTF-8 code points in bytes [from, to) by skipping bytes of the form 10xxxxxx, so a
// two-byte letter counts once.
size_t glyph_count(const std::string& s, size_t from, size_t to) {
    size_t n = 0;
    for (size_t i = from; i < to; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;  // not a continuation byte
    return n;
}

// Without a text engine: 0.6 x size per glyph of the longest line, one line height per line.
Size estimate(const std::string& text, const TextStyle& style) {
    // "AB\nCDE" at size 20 with no spacing or line height gives 3 glyphs by 2 lines: 36 x 40. A
    // trailing '\n' adds an empty line to the height.
    if (text.empty()) return {};
    size_t longest = 0, lines = 0, start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const size_t stop = end == std::string::npos ? text.size() : end;
        const size_t n = glyph_count(text, start, stop);
        longest = std::max(longest, n);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const float per_glyph = 0.6f * style.size + style.letter_spacing;
    const float line = style.line_height > 0 ? style.line_height : style.size;
    return {per_glyph * static_cast<float>(longest), line * static_cast<float>(lines)};
}

}  // namespace

// Rasterised text: one picture per pixel size the label was drawn at (a label that pulses or
// grows is drawn at a few), all made for the same look.
struct Label::Cache {
    // The fields from here to font are the key that draw_self() compares. It also fills them by
    // position, so their order must match the initialiser there.
    std::string text;
    Color3 color, outline;
    int outline_width = 0;
    float size = 0, line_height = 0, letter_spacing = 0;
    HAlign align = HAlign::Center;
    std::string font;
    struct Made {
        int pixel_size = 0;
        ImageRef image;
    };
    std::vector<Made> made;  // the most recently drawn first
};

namespace {

// A label cycling through more sizes than this rasterises again on each change, since the oldest
// picture is dropped first.
constexpr size_t kMostPixelSizes = 4;

// How many frame pixels one design unit of the node's own space covers.
float drawn_scale(const Affine& to_world, float frame_scale) {
    // The lengths of the transformed x and y unit vectors, so rotation does not change the result.
    // With unequal scales the larger wins: 2 by 1 on a frame scale of 1.5 gives 3.
    const float sx = std::hypot(to_world.a, to_world.b), sy = std::hypot(to_world.c, to_world.d);
    return std::max(sx, sy) * frame_scale;
}

}  // namespace

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& font_file,
                                     float font_size) {
    auto l = std::make_shared<Label>();
    l->text_ = text;
    l->font_file_ = font_file;
    l->font_size_ = font_size;
    l->relayout();
    return l;
}

Label::Label() { set_anchor({0.5f, 0.5f}); }
// Defined here because the header only declares Cache, and unique_ptr needs the complete type to
// delete it.
Label::~Label() = default;

void Label::set_text(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::set_font(const std::string& font_file, float font_size) {
    font_file_ = font_file;
    font_size_ = font_size;
    relayout();
}

void Label::set_outline(Color3 color, int width) {
    outline_color_ = color;
    outline_width_ = std::max(0, width);
    relayout();
}

// The new alignment shows at the next draw: h_align_ is part of the cache key, and v_align_ only
// affects placement.
void Label::set_alignment(HAlign h, VAlign v) {
    h_align_ = h;
    v_align_ = v;
}

void Label::set_line_height(float h) {
    line_height_ = h;
    relayout();
}

void Label::set_letter_spacing(float s) {
    letter_spacing_ = s;
    relayout();
}

void Label::set_dimensions(Size box) {
    box_ = box;
    relayout();
}

// A size set from outside becomes the box, so a later relayout() keeps it instead of overwriting
// it with the text's size.
void Label::set_content_size(Size s) { set_dimensions(s); }

void Label::set_plate(Color3 colour, float opacity, float padding) {
    plate_colour_ = colour;
    plate_opacity_ = opacity;
    plate_padding_ = padding;
}

static TextStyle style_of(const std::string& font, float size, int outline, float line_height,
                          float spacing, HAlign align) {
    TextStyle st;
    PictureCache* pc = services().pictures;
    // An empty font name is passed on unresolved.
    st.font_file = pc && !font.empty() ? pc->path_of(font) : font;
    st.size = size;
    st.outline_width = outline;
    st.line_height = line_height;
    st.letter_spacing = spacing;
    st.h_align = align == HAlign::Left ? 0 : align == HAlign::Right ? 2 : 1;
    return st;
}

void Label::relayout() {
    const TextStyle st =
        style_of(font_file_, font_size_, outline_width_, line_height_, letter_spacing_, h_align_);
    Size measured{};
    if (!text_.empty())
        measured = services().text ? services().text->measure(text_, st) : estimate(text_, st);
    measured_ = measured;
    const bool boxed = box_.width > 0 || box_.height > 0;
    // Each axis is boxed on its own: a 200 x 0 box around 120 x 30 text gives 200 x 30. The call
    // names Node:: because the override would lead back into relayout() without end.
    Node::set_content_size(boxed ? Size{box_.width > 0 ? box_.width : measured.width,
                                        box_.height > 0 ? box_.height : measured.height}
                                 : measured);
}

void Label::draw_self(Renderer& r, const Affine& to_world, float opacity) {
    TextEngine* te = services().text;
    // Returning here skips the plate too. The font size check also protects the division by
    // font_size_ below.
    if (!te || text_.empty() || font_size_ <= 0) return;
    if (plate_opacity_ > 0) {
        // The offset is applied in the node's own space, so padding scales and turns with the
        // label. A 100 x 20 label with padding 5 gets a 110 x 30 plate starting at (-5, -5).
        Affine out;
        out.tx = out.ty = -plate_padding_;
        const Size s = content_size();
        r.fill_rect(out.then(to_world),
                    {s.width + 2 * plate_padding_, s.height + 2 * plate_padding_}, plate_colour_,
                    opacity * plate_opacity_);
    }
    const Color3 c = color();
    if (!cache_) cache_ = std::make_unique<Cache>();
    Cache& k = *cache_;
    // A change of look drops the pictures of every pixel size. Opacity is not compared, as it is
    // applied when the picture is drawn.
    if (k.text != text_ || !(k.color == c) || !(k.outline == outline_color_) ||
        k.outline_width != outline_width_ || k.size != font_size_ ||
        k.line_height != line_height_ || k.letter_spacing != letter_spacing_ ||
        k.align != h_align_ || k.font != font_file_) {
        k = Cache{text_,           c,
                  outline_color_,  outline_width_,
                  font_size_,      line_height_,
                  letter_spacing_, h_align_,
                  font_file_,      {}};
    }
    // The text is made at the whole pixel size it covers on the frame, so it is copied 1:1
    // rather than shrunk or blown up from its design size.
    const float scale = drawn_scale(to_world, r.pixel_scale());
    if (scale <= 0) return;
    // Size 24 at scale 1.5 gives 36 pixels; tiny labels stop at 1.
    const int pixel_size = std::max(1, static_cast<int>(std::lround(font_size_ * scale)));
    auto found = std::find_if(k.made.begin(), k.made.end(),
                              [&](const Cache::Made& m) { return m.pixel_size == pixel_size; });
    if (found == k.made.end()) {
        TextStyle st = style_of(font_file_, font_size_, outline_width_, line_height_,
                                letter_spacing_, h_align_);
        // Taken from the rounded size, not from `scale`, so that all draws sharing a pixel size
        // share one picture.
        st.scale = static_cast<float>(pixel_size) / font_size_;
        if (k.made.size() >= kMostPixelSizes) k.made.pop_back();
        k.made.insert(k.made.begin(), {pixel_size, te->rasterise(text_, st, c, outline_color_)});
    } else if (found != k.made.begin()) {
        // Moves the hit to the front and keeps the others in order: A, B, C with C found becomes
        // C, A, B. The last entry is thus the least recently drawn.
        std::rotate(k.made.begin(), found, found + 1);
    }
    const ImageRef& image = k.made.front().image;
    // An empty result stays cached, so it is not rasterised again on every frame.
    if (!image || image->width <= 0 || image->height <= 0) return;
    // The picture's size in node units. Off scale 1, a hundredth of a pixel keeps float error
    // from truncating the copy a pixel short.
    const float slack = scale == 1 ? 0 : 0.01f;
    const Size drawn{(image->width + slack) / scale, (image->height + slack) / scale};
    const Size box = content_size();
    Affine place;
    place.tx = h_align_ == HAlign::Left    ? 0
               : h_align_ == HAlign::Right ? box.width - drawn.width
                                           : (box.width - drawn.width) / 2;
    // The text's own top (or bottom, or middle) sits where the measured text's does.
    const Size text = measured_;
    // y grows upwards, so Top means the box height less the text height. With a box 100 high, text
    // 30 and a picture 32, Top gives 70 here and 68 for place.ty, putting the picture's top edge
    // at 100.
    const float text_bottom = v_align_ == VAlign::Bottom ? 0
                              : v_align_ == VAlign::Top  ? box.height - text.height
                                                         : (box.height - text.height) / 2;
    place.ty = v_align_ == VAlign::Bottom ? 0
               : v_align_ == VAlign::Top  ? text_bottom + text.height - drawn.height
                                          : text_bottom + (text.height - drawn.height) / 2;
    const Rect src{0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
    // Tinted white because the text and outline colours are already in the picture.
    r.draw_image(image, src, place.then(to_world), drawn, kWhite, opacity);
}

void Label::describe_extra(nlohmann::json& out) const {
    out["text"] = text_;
    out["font"] = font_file_;
    out["font_size"] = font_size_;
    if (outline_width_ > 0) out["outline"] = outline_width_;
    if (plate_opacity_ > 0)
        out["plate"] = {{"color", {plate_colour_.r, plate_colour_.g, plate_colour_.b}},
                        {"opacity", plate_opacity_},
                        {"padding", plate_padding_}};
}

}  // namespace eng
