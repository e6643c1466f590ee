#pragma once

#include <optional>
#include <string>

#include "engine/core/node.h"
#include "engine/render/image.h"

namespace eng {

// A picture from the picture cache, whole or cut to a rectangle (in picture pixels, origin
// top-left, as a picture editor shows it). A rectangle larger than the picture stretches its edge
// pixels. Anchor defaults to (0.5, 0.5). Content size = the picture's size, or the rectangle's
// size. A missing picture draws a placeholder and is reported once by the picture cache.
class Sprite : public Node {
  public:
    static std::shared_ptr<Sprite> create(const std::string& file);
    static std::shared_ptr<Sprite> create(const std::string& file, Rect rect);
    // An empty sprite of a given size that draws a plain rectangle in its colour (used for fills).
    static std::shared_ptr<Sprite> create_solid(Size size, Color3 color);

    Sprite();
    const char* type_name() const override { return "sprite"; }

    // Swaps the picture; the content size follows the new picture (or keeps the rectangle's size).
    void set_picture(const std::string& file);
    void set_picture(const std::string& file, Rect rect);
    const std::string& picture_file() const { return file_; }
    const std::optional<Rect>& picture_rect() const { return rect_; }
    void set_flipped_x(bool f) { flipped_x_ = f; }
    // Whether drawing would have to decode the picture first; decoding it ahead (in spare time
    // between frames) keeps that work out of the frame that first shows it.
    bool picture_pending() const { return !solid_ && !file_.empty() && !image_; }
    void prepare_picture();
    bool flipped_x() const { return flipped_x_; }

    void draw_self(Renderer& r, const Affine& to_world, float opacity) override;
    // Only a whole, fully opaque picture (or a solid fill) at full opacity, not turned, whose
    // rectangle covers world_rect. Decodes the picture to know.
    bool hides(const Affine& to_world, float opacity, Rect world_rect) override;
    void describe_extra(nlohmann::json& out) const override;

  private:
    std::string file_;
    std::optional<Rect> rect_;
    ImageRef image_;  // held once drawn, so the picture cache keeps what is on screen
    ImageRef cut_;    // the rectangle with stretched edges, when it reaches past the picture
    const Image* checked_opaque_ = nullptr;  // the picture last checked for transparency
    bool opaque_ = false;
    bool solid_ = false;
    bool flipped_x_ = false;
};

}  // namespace eng
