/*
 * Builds the start-up picture as a sprite centred on the given width and returns it for the caller
 * to add.
 */
#include "game/scene/loading_image.h"

namespace skr {

std::shared_ptr<eng::Sprite> make_loading_image(float visible_width) {
    auto loading = eng::Sprite::create(kLoadingPicture);
    loading->set_name("loading_image");
    loading->set_anchor({0.5f, 0.0f});
    loading->set_position(visible_width * 0.5f, 0.0f);
    return loading;
}

}  // namespace skr
