/*
 * Turns desktop keys into touches handed straight to the scene's own touch listeners, so a key
 * runs the same handlers as a finger. Space or Enter presses the monster and holds until that key
 * goes up or release() is called; the other play keys tap a button, with press and release in one
 * go. Only one press can be held at a time, and the scene it belongs to is kept as a weak
 * reference, so it may vanish meanwhile.
 */
#include "host/keyboard_play.h"

#include "engine/core/frame_guard.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "game/app/app_delegate.h"
#include "game/scene/hello_world.h"

namespace skr {
namespace {

eng::Vec2 centre_of(const eng::Node& node) {
    const eng::Size s = node.content_size();
    return node.to_world({s.width * 0.5f, s.height * 0.5f});
}

// Where a finger touches "the monster": its picture's middle, or with no monster on screen the
// middle of the play area above the bottom panel.
eng::Vec2 monster_middle(HelloWorld& scene) {
    if (eng::Sprite* monster = scene.monster_nodes.monster_sprite;
        monster && monster->visible_in_tree()) {
        return centre_of(*monster);
    }
    const eng::Size visible = scene.shell.visible_size;
    // With no panel the play area starts at 0. With a visible height of 1136 and a panel top at
    // 400, the touch lands at y = (400 + 1136) / 2 = 768.
    const float bottom = scene.screen.bottom_panel ? scene.bottom_panel_top() : 0;
    return {visible.width * 0.5f, (bottom + visible.height) * 0.5f};
}

}  // namespace

// True means the key is taken, even if it had no effect. F3 and F11 are refused in every state;
// without a scene, all other keys are swallowed.
bool KeyboardPlay::key_down(eng::DesktopKey key) {
    using K = eng::DesktopKey;
    HelloWorld* scene = app_.scene();
    if (key == K::F3 || key == K::F11) return false;
    if (!scene) return true;
    MainScreenNodes& s = scene->screen;
    switch (key) {
        case K::Space:
        case K::Enter: {
            // Covers key repeat and the second of the two keys: neither starts another press.
            if (held_key_) return true;
            const eng::TouchListener* l = scene->touch_listener();
            if (!l || !l->on_began || !scene->visible_in_tree()) return true;
            eng::FrameGuard guard;
            held_touch_ = {monster_middle(*scene), monster_middle(*scene)};
            // A copy, so the function outlives its own call even if the handler replaces or
            // removes the listener.
            auto began = l->on_began;
            // Only an accepted touch is held; a refused one leaves nothing to release.
            if (began(held_touch_)) {
                held_key_ = key;
                held_by_ = scene->weak_from_this();
            }
            return true;
        }
        case K::Digit1:
            tap_button(s.stats_tab_button);
            return true;
        case K::Digit2:
            tap_button(s.equipment_tab_button);
            return true;
        case K::Digit3:
            tap_button(s.spell_tab_button);
            return true;
        case K::Digit4:
            tap_button(s.shop_tab_button);
            return true;
        case K::M:
            tap_button(s.map_button);
            return true;
        case K::A:
            tap_button(s.amulet_button);
            return true;
        case K::O:
            tap_button(s.option_button);
            return true;
        default:
            return false;
    }
}

std::optional<eng::DesktopKey> KeyboardPlay::tab_key(int step) const {
    using K = eng::DesktopKey;
    constexpr K kTabs[] = {K::Digit1, K::Digit2, K::Digit3, K::Digit4};
    HelloWorld* scene = app_.scene();
    if (!scene || step == 0) return std::nullopt;
    const SceneFlags& f = scene->flags;
    const bool open[] = {f.stats_tab_open, f.equipment_tab_open, f.spell_tab_open, f.shop_tab_open};
    int at = -1;
    for (int i = 0; i < 4; ++i) {
        if (open[i]) at = i;
    }
    // With no tab open, a step forward starts at the first tab and a step back at the last.
    if (at < 0) return kTabs[step > 0 ? 0 : 3];
    // Only the sign of step counts, and the ends wrap: from the fourth tab forward, (3 + 1) % 4
    // gives 0; from the first back, -1 % 4 is -1, and adding 4 gives 3.
    return kTabs[((at + (step > 0 ? 1 : -1)) % 4 + 4) % 4];
}

void KeyboardPlay::key_up(eng::DesktopKey key) {
    if (held_key_ == key) release();
}

void KeyboardPlay::release() {
    if (!held_key_) return;
    // Cleared before the handler runs, so a call back into release() from there finds nothing
    // held. The locked pointer keeps the scene alive through the call.
    held_key_.reset();
    std::shared_ptr<eng::Node> owner = held_by_.lock();
    held_by_.reset();
    if (!owner || !owner->touch_listener() || !owner->touch_listener()->on_ended) return;
    eng::FrameGuard guard;
    auto ended = owner->touch_listener()->on_ended;
    // Ends where the press began, even if the monster has moved since.
    ended(held_touch_);
}

void KeyboardPlay::tap_button(eng::Node* button) {
    if (!button || !button->visible_in_tree()) return;
    // The listener belongs to the button's parent, so the touch position is what tells it which
    // button is meant.
    eng::Node* menu = button->parent();
    const eng::TouchListener* l = menu ? menu->touch_listener() : nullptr;
    if (!l || !l->on_began || !l->on_ended) return;
    eng::FrameGuard guard;
    const eng::Vec2 at = centre_of(*button);
    const eng::Touch touch{at, at};
    // Both handlers are copied before either runs, since the first may change the scene and its
    // listener.
    auto began = l->on_began;
    auto ended = l->on_ended;
    if (began(touch)) ended(touch);
}

}  // namespace skr
