#pragma once

#include <memory>

#include "engine/core/sprite.h"

namespace skr {

// The picture set-up shows first, over the whole screen until the start sequence.
inline constexpr const char* kLoadingPicture = "skr_loading.png";

// The loading picture as the scene places it: full width, standing on the bottom edge.
std::shared_ptr<eng::Sprite> make_loading_image(float visible_width);

}  // namespace skr
