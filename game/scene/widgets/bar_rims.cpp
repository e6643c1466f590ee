/*
 * Lays a rim cut from a shared picture over a bar, corner on corner, above children ordered below
 * 10.
 */
#include "game/scene/widgets/bar_rims.h"

#include "engine/core/sprite.h"

namespace skr {

void add_bar_rim(eng::Sprite& bar, eng::Rect rim) {
    auto frame = eng::Sprite::create("bar_frames.png", rim);
    frame->set_name(bar.name() + "_rim");
    frame->set_anchor({0, 0});
    frame->set_position(0, 0);
    bar.set_cascade_opacity(true);
    bar.add_child(frame, 10);
}

}  // namespace skr
