/*
 * Draws either a plain coloured rectangle or a picture fetched by file name from the shared
 * picture cache. Setting a picture only records the name and the size; the image itself is fetched
 * by the first of draw_self, prepare_picture or hides that needs it, and is then held until the
 * picture changes. A rectangle that reaches past the image is drawn from a separate copy with
 * repeated edges, built once and held in the same way.
 */
#include "engine/core/sprite.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/picture_cache.h"
#include "engine/core/services.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

Size picture_size(const std::string& file) {
    if (PictureCache* pc = services().pictures) return pc->size_of(file);
    return {};
}

// The rectangle cut from the image, with the parts outside the image filled by repeating its
// edge pixels, so an oversized rectangle stretches the edges.
ImageRef cut_with_edges(const Image& src, Rect rect) {
    auto out = std::make_shared<Image>();
    // Fractions are cut off and each side is at least 1, so a rectangle 0.5 wide still gives one
    // column.
    out->width = std::max(1, static_cast<int>(rect.width));
    out->height = std::max(1, static_cast<int>(rect.height));
    out->rgba.resize(static_cast<size_t>(out->width) * out->height * 4);
    const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
    for (int y = 0; y < out->height; ++y) {
        // Rows outside the image read the nearest edge row: with y0 = -2, output rows 0, 1 and 2
        // all copy source row 0.
        const int sy = std::clamp(y0 + y, 0, src.height - 1);
        for (int x = 0; x < out->width; ++x) {
            const int sx = std::clamp(x0 + x, 0, src.width - 1);
            const uint8_t* p = &src.rgba[(static_cast<size_t>(sy) * src.width + sx) * 4];
            std::copy(p, p + 4, &out->rgba[(static_cast<size_t>(y) * out->width + x) * 4]);
        }
    }
    return out;
}

// A rectangle that ends exactly on the image's right or bottom edge still counts as inside, so it
// needs no copy.
bool reaches_outside(const Image& img, Rect r) {
    return r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(img.width) ||
           r.y + r.height > static_cast<float>(img.height);
}

}  // namespace

Sprite::Sprite() { set_anchor({0.5f, 0.5f}); }

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_shared<Sprite>();
    s->set_picture(file);
    return s;
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file, Rect rect) {
    auto s = std::make_shared<Sprite>();
    s->set_picture(file, rect);
    return s;
}

std::shared_ptr<Sprite> Sprite::create_solid(Size size, Color3 color) {
    auto s = std::make_shared<Sprite>();
    // With solid_ set no picture is ever pending or fetched; a later set_picture clears it and
    // turns this into a picture sprite.
    s->solid_ = true;
    s->set_content_size(size);
    s->set_color(color);
    return s;
}

void Sprite::set_picture(const std::string& file) {
    file_ = file;
    solid_ = false;
    // Both belong to the old picture; the cut copy must go too, or draw_self would go on using it.
    image_.reset();
    cut_.reset();
    // An earlier rectangle stays in force and is applied to the new picture.
    if (rect_) return;  // keeps the rectangle's size
    set_content_size(picture_size(file));
}

void Sprite::set_picture(const std::string& file, Rect rect) {
    file_ = file;
    solid_ = false;
    rect_ = rect;
    image_.reset();
    cut_.reset();
    set_content_size({rect.width, rect.height});
}

void Sprite::draw_self(Renderer& r, const Affine& to_world, float opacity) {
    const Size size = content_size();
    if (solid_) {
        r.fill_rect(to_world, size, color(), opacity);
        return;
    }
    PictureCache* pc = services().pictures;
    if (!pc || file_.empty()) return;
    if (!image_) image_ = pc->image(file_);
    ImageRef img = image_;
    if (!img) return;
    Rect src{0, 0, static_cast<float>(img->width), static_cast<float>(img->height)};
    if (rect_) {
        src = *rect_;
        if (reaches_outside(*img, src)) {
            // Building the copy touches every pixel, so it is kept for later frames; both
            // set_picture overloads drop it when the file or rectangle changes.
            if (!cut_) cut_ = cut_with_edges(*img, src);
            img = cut_;
            // The copy already starts at the rectangle's corner, so the source is now the whole
            // copy and no longer an offset into the picture.
            src = {0, 0, static_cast<float>(img->width), static_cast<float>(img->height)};
        }
    }
    r.draw_image(img, src, to_world, size, color(), opacity, flipped_x_);
}

void Sprite::prepare_picture() {
    PictureCache* pc = services().pictures;
    if (pc && picture_pending()) image_ = pc->image(file_);
}

bool Sprite::hides(const Affine& to_world, float opacity, Rect world_rect) {
    constexpr float kSlack = 0.01f;
    if (opacity < 1.0f || content_size().width <= 0 || content_size().height <= 0) return false;
    // The cross terms may be at most 1% of the axis terms. A quarter turn has axis terms of about
    // 0, so it is refused as well.
    if (std::fabs(to_world.b) > kSlack * std::fabs(to_world.a) ||
        std::fabs(to_world.c) > kSlack * std::fabs(to_world.d)) {
        return false;
    }
    const Vec2 p = to_world.apply({0, 0});
    const Vec2 q = to_world.apply({content_size().width, content_size().height});
    // A negative scale swaps the two corners, hence min and max on each axis. An edge may fall
    // short of world_rect by up to 0.01 and still count as covering it.
    if (std::min(p.x, q.x) > world_rect.x + kSlack ||
        std::max(p.x, q.x) < world_rect.x + world_rect.width - kSlack ||
        std::min(p.y, q.y) > world_rect.y + kSlack ||
        std::max(p.y, q.y) < world_rect.y + world_rect.height - kSlack) {
        return false;
    }
    if (solid_) return true;
    // A cut rectangle may reach past the picture; only the whole picture is trusted.
    PictureCache* pc = services().pictures;
    if (rect_ || !pc || file_.empty()) return false;
    if (!image_) image_ = pc->image(file_);
    if (!image_) return false;
    if (checked_opaque_ != image_.get()) {
        checked_opaque_ = image_.get();
        opaque_ = true;
        // Alpha is the fourth byte of each RGBA pixel, so the scan looks at bytes 3, 7, 11 and so
        // on, and stops at the first one below 255.
        for (size_t i = 3; i < image_->rgba.size(); i += 4) {
            if (image_->rgba[i] != 255) {
                opaque_ = false;
                break;
            }
        }
    }
    return opaque_;
}

void Sprite::describe_extra(nlohmann::json& out) const {
    // The "picture" key is present for solid sprites too, as an empty string; the keys below
    // appear only when they apply.
    out["picture"] = solid_ ? "" : file_;
    if (solid_) out["solid"] = true;
    if (rect_) out["rect"] = {rect_->x, rect_->y, rect_->width, rect_->height};
    if (flipped_x_) out["flipped_x"] = true;
}

}  // namespace eng
