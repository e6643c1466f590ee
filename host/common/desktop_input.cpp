/*
 * Offers each key to keyboard play first and handles F3 and F11 only if it declines them, and
 * turns wheel notches into scrolling at a point in design units. While the director is paused,
 * presses and scrolls are dropped.
 */
#include "host/common/desktop_input.h"

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "host/common/wheel_scroll.h"

namespace skr {

void DesktopInput::key_down(eng::DesktopKey key) {
    if (director_.paused()) return;
    if (keyboard_.key_down(key)) return;
    if (key == eng::DesktopKey::F3) {
        director_.set_stats_overlay(!director_.stats_overlay());
    } else if (key == eng::DesktopKey::F11 && toggle_fullscreen_) {
        toggle_fullscreen_();
    }
}

// Passed on even while paused, so a key let go then does not stay held.
void DesktopInput::key_up(eng::DesktopKey key) { keyboard_.key_up(key); }

void DesktopInput::wheel(float notches) {
    eng::Node* scene = director_.scene();
    if (!scene || director_.paused()) return;
    scroll_under(*scene, director_.view().frame_to_design(pointer_.x, pointer_.y), notches);
}

std::optional<eng::Vec2> DesktopInput::scroll_any(float notches) {
    eng::Node* scene = director_.scene();
    if (!scene || director_.paused()) return std::nullopt;
    const std::optional<eng::Vec2> middle = topmost_list_middle(*scene);
    if (middle) scroll_under(*scene, *middle, notches);
    return middle;
}

}  // namespace skr
