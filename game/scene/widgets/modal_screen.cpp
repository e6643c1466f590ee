/*
 * Makes the dark cover and the panel that modal screens open with, and leaves adding them to the
 * scene to the caller. Both covers come from dimmed_cover at the size given by modal_cover_size;
 * make_modal_dimmer returns the cover itself, while make_modal_layer wraps it in a plain node.
 * make_modal_panel then centres a panel on the node it is given.
 */
#include "game/scene/widgets/modal_screen.h"

namespace skr {

namespace {

std::shared_ptr<eng::Sprite> dimmed_cover(const std::string& picture, const std::string& name,
                                          eng::Size size) {
    auto cover = eng::Sprite::create(picture, eng::Rect{0, 0, size.width, size.height});
    cover->set_name(name);
    // The tint blacks out the picture's own colours, so only its shape and transparency matter.
    cover->set_color(eng::kBlack);
    cover->set_opacity(kModalDimOpacity);
    return cover;
}

}  // namespace

eng::Size modal_cover_size(const eng::Node* world_background, eng::Size visible) {
    const float width = world_background ? world_background->content_size().width : visible.width;
    return {width, visible.height};
}

std::shared_ptr<eng::Sprite> make_modal_dimmer(const std::string& picture, const std::string& name,
                                               const eng::Node* world_background,
                                               eng::Size visible) {
    auto cover = dimmed_cover(picture, name, modal_cover_size(world_background, visible));
    cover->set_position(visible.width * 0.5f, visible.height * 0.5f);
    cover->set_focus_role(eng::FocusRole::Layer);
    return cover;
}

eng::NodePtr make_modal_layer(const std::string& picture, const std::string& name,
                              const std::string& cover_name, const eng::Node* world_background,
                              eng::Size visible) {
    auto cover = dimmed_cover(picture, cover_name, modal_cover_size(world_background, visible));
    // The corner anchor makes the cover fill the layer exactly, as the layer takes its size.
    cover->set_anchor({0.0f, 0.0f});
    auto layer = eng::Node::create();
    layer->set_name(name);
    layer->set_content_size(cover->content_size());
    layer->set_anchor({0.5f, 0.5f});
    layer->set_position(visible.width * 0.5f, visible.height * 0.5f);
    layer->add_child(cover);
    layer->set_focus_role(eng::FocusRole::Layer);
    return layer;
}

std::shared_ptr<eng::Sprite> make_modal_panel(const eng::Node& cover, const std::string& picture,
                                              const std::string& name) {
    auto panel = eng::Sprite::create(picture);
    panel->set_name(name);
    // The centre is in the cover's own coordinates, so the panel must become its child: a 640 by
    // 960 cover gives 320, 480.
    const eng::Size size = cover.content_size();
    panel->set_position(size.width * 0.5f, size.height * 0.5f);
    return panel;
}

}  // namespace skr
