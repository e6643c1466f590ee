#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Text in a TTF font. The content size is the measured size of the laid-out text (all lines),
// computed by the shared text engine, so it is the same headless and in a window. Lines split at
// '\n'; line_height 0 means the font's own. Anchor defaults to (0.5, 0.5). The text colour is the
// node colour (set_color); the outline is drawn around every glyph when its width is above 0.
class Label : public Node {
  public:
    static std::shared_ptr<Label> create(const std::string& text, const std::string& font_file,
                                         float font_size);
    Label();
    ~Label() override;
    const char* type_name() const override { return "label"; }

    void set_text(const std::string& text);
    const std::string& text() const { return text_; }
    void set_font(const std::string& font_file, float font_size);
    const std::string& font_file() const { return font_file_; }
    float font_size() const { return font_size_; }
    void set_outline(Color3 color, int width);
    int outline_width() const { return outline_width_; }
    Color3 outline_color() const { return outline_color_; }
    void set_alignment(HAlign h, VAlign v = VAlign::Top);
    HAlign h_align() const { return h_align_; }
    VAlign v_align() const { return v_align_; }
    void set_line_height(float h);
    float line_height() const { return line_height_; }
    void set_letter_spacing(float s);
    float letter_spacing() const { return letter_spacing_; }
    // A plate behind the text: a rectangle of `colour` at `opacity` (0..1) reaching `padding`
    // design units past the label's box on every side, so it follows the text's size. Nothing is
    // drawn behind an empty text. Off (opacity 0) by default.
    void set_plate(Color3 colour, float opacity, float padding);
    // A fixed box for the text (0 = follow the text). Alignment places the text in it.
    void set_dimensions(Size box);

    void set_content_size(Size s) override;
    void draw_self(Renderer& r, const Affine& to_world, float opacity) override;
    void describe_extra(nlohmann::json& out) const override;

  private:
    void relayout();

    std::string text_;
    std::string font_file_;
    float font_size_ = 12;
    Color3 outline_color_ = kBlack;
    int outline_width_ = 0;
    HAlign h_align_ = HAlign::Center;
    VAlign v_align_ = VAlign::Top;
    float line_height_ = 0;
    float letter_spacing_ = 0;
    Color3 plate_colour_ = kBlack;
    float plate_opacity_ = 0;
    float plate_padding_ = 0;
    Size box_{};
    Size measured_{};  // the text itself, without the box
    struct Cache;      // rasterised text, owned by the renderer side
    std::unique_ptr<Cache> cache_;
};

}  // namespace eng
