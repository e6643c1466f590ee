/*
 * Draws a node tree into an off-screen renderer chosen at creation and saves the result on
 * request; where no such renderer can be made, a NullRenderer stands in, render does nothing and
 * save_png reports failure.
 */
#include "engine/render/render_target.h"

#include "engine/core/services.h"
#include "engine/render/renderer.h"

namespace eng {

std::unique_ptr<RenderTarget> RenderTarget::create(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<Renderer> r;
    if (services().make_offscreen) r = services().make_offscreen(width, height);
    if (!r) r = std::make_unique<NullRenderer>();
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<RenderTarget>(new RenderTarget(width, height, std::move(r)));
}

RenderTarget::RenderTarget(int w, int h, std::unique_ptr<Renderer> r)
    : width_(w), height_(h), renderer_(std::move(r)) {}

// Defined here because the header only forward-declares Renderer, and unique_ptr needs the
// complete type to delete it.
RenderTarget::~RenderTarget() = default;

void RenderTarget::render(Node& node) {
    if (!renderer_->draws()) return;
    const Size area{static_cast<float>(width_), static_cast<float>(height_)};
    renderer_->begin_frame(make_view(width_, height_, ResolutionPolicy::ShowAll, area), kBlack);
    node.visit(*renderer_, Affine{}, 1.0f);
    renderer_->end_frame();
}

// done may be empty; otherwise it is called before this function returns, on success and failure
// alike.
void RenderTarget::save_png(const std::string& path,
                            std::function<void(bool ok, const std::string& path)> done) {
    std::string error;
    const bool ok = renderer_->save_png(path, &error);
    if (done) done(ok, path);
}

}  // namespace eng
