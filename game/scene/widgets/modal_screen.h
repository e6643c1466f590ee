#pragma once
// The opening every modal screen shares: a dark cover over the play area with the screen's panel
// centred on it.

#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"

namespace skr {

inline constexpr int kModalDimOpacity = 155;

// The cover's size: as wide as the world picture (the screen's width before it exists) and as
// tall as the visible area.
eng::Size modal_cover_size(const eng::Node* world_background, eng::Size visible);

// `picture` cut to `modal_cover_size`, tinted black and dimmed, centred on the visible area. The
// screen's panel goes inside it, so the panel draws at the cover's opacity.
std::shared_ptr<eng::Sprite> make_modal_dimmer(const std::string& picture, const std::string& name,
                                               const eng::Node* world_background,
                                               eng::Size visible);

// An invisible holder the cover's size, centred on the visible area, with the dimmed cover as its
// first child anchored at its corner: what is added to the holder draws opaque above the cover.
eng::NodePtr make_modal_layer(const std::string& picture, const std::string& name,
                              const std::string& cover_name, const eng::Node* world_background,
                              eng::Size visible);

// `picture` named `name`, centred on `cover`; the caller adds it.
std::shared_ptr<eng::Sprite> make_modal_panel(const eng::Node& cover, const std::string& picture,
                                              const std::string& name);

}  // namespace skr
