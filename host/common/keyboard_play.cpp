/*
 * Turns desktop keys into touches on the app's current scene, by two routes. Buttons go through
 * press_at, which sends a touch down to the input dispatcher and remembers the key and the point;
 * the monster is touched by calling the scene's own touch listener, with the key, the touch and a
 * weak reference to the scene remembered. Whatever key_down starts stays pending until key_up or
 * release ends it. The scene is fetched from the app again on each call, because there may be
 * none.
 */
#include "host/common/keyboard_play.h"

#include "engine/core/director.h"
#include "engine/core/frame_guard.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/input/input_dispatcher.h"
#include "engine/ui/image_button.h"
#include "game/app/app_delegate.h"
#include "game/scene/hello_world.h"

namespace skr {
namespace {

// The finger a key presses buttons with, apart from the mouse's and a script's.
constexpr int kKeyFinger = 10;
// The focus box of the play area while no monster shows.
constexpr float kEmptyAreaSide = 160;

eng::Vec2 centre_of(const eng::Node& node) {
    const eng::Size s = node.content_size();
    return node.to_world({s.width * 0.5f, s.height * 0.5f});
}

eng::Sprite* shown_monster(HelloWorld& scene) {
    eng::Sprite* monster = scene.monster_nodes.monster_sprite;
    return monster && monster->visible_in_tree() ? monster : nullptr;
}

// Where a finger touches "the monster": its picture's middle, or with no monster on screen the
// middle of the play area above the bottom panel.
eng::Vec2 monster_middle(HelloWorld& scene) {
    if (eng::Sprite* monster = shown_monster(scene)) return centre_of(*monster);
    const eng::Size visible = scene.shell.visible_size;
    // Without a bottom panel the play area starts at 0. With a panel top of 200 and a visible
    // height of 1000, the touch lands at y 600.
    const float bottom = scene.screen.bottom_panel ? scene.main_screen.bottom_panel_top() : 0;
    return {visible.width * 0.5f, (bottom + visible.height) * 0.5f};
}

// Gives the focus navigator the monster's box in world coordinates. The corners are sorted because
// a mirrored node swaps them: x values 300 and 100 give a box at 100 that is 200 wide. With no
// monster shown, the box is a square around the point monster_middle would touch.
std::optional<eng::Rect> monster_area(AppDelegate& app) {
    HelloWorld* scene = app.scene();
    if (!scene) return std::nullopt;
    if (eng::Sprite* monster = shown_monster(*scene)) {
        const eng::Size s = monster->content_size();
        const eng::Vec2 a = monster->to_world({0, 0});
        const eng::Vec2 b = monster->to_world({s.width, s.height});
        return eng::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                         std::abs(b.y - a.y)};
    }
    const eng::Vec2 m = monster_middle(*scene);
    return eng::Rect{m.x - kEmptyAreaSide * 0.5f, m.y - kEmptyAreaSide * 0.5f, kEmptyAreaSide,
                     kEmptyAreaSide};
}

// An empty result means the key does not move the focus, and key_down goes on to its button keys.
std::optional<eng::FocusStep> focus_step(eng::DesktopKey key) {
    using K = eng::DesktopKey;
    switch (key) {
        case K::Left:
            return eng::FocusStep::Left;
        case K::Right:
            return eng::FocusStep::Right;
        case K::Up:
            return eng::FocusStep::Up;
        case K::Down:
            return eng::FocusStep::Down;
        case K::Tab:
            return eng::FocusStep::Next;
        case K::ShiftTab:
            return eng::FocusStep::Previous;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The lambda and app_ both refer to the app, so it must outlive this object; the destructor's
// release may still ask it for the scene.
KeyboardPlay::KeyboardPlay(AppDelegate& app)
    : app_(app), focus_([&app] { return monster_area(app); }) {}

void KeyboardPlay::follow_screen() {
    if (HelloWorld* scene = app_.scene()) focus_.sync(*scene);
}

bool KeyboardPlay::key_down(eng::DesktopKey key) {
    using K = eng::DesktopKey;
    HelloWorld* scene = app_.scene();
    // Tested before the scene, so the host gets these two keys even while no scene exists; the
    // other keys then count as handled and do nothing.
    if (key == K::F3 || key == K::F11) return false;
    if (!scene) return true;
    if (std::optional<eng::FocusStep> step = focus_step(key)) {
        // A true result from show_ring uses up the key, so the focus moves on the following press.
        // This runs before the pressing_ test, so the focus can move while a button is held.
        if (!focus_.show_ring(*scene)) focus_.step(*scene, *step);
        return true;
    }
    // One key presses a button at a time; the monster's held key is a finger of its own.
    if (pressing_) return true;
    MainScreenNodes& s = scene->screen;
    switch (key) {
        case K::Space:
        case K::Enter:
            // The screen may have changed since the last follow_screen, so the focus is brought up
            // to date before it decides what gets pressed.
            focus_.sync(*scene);
            if (focus_.ring_shown() && focus_.focused()) {
                press_focus(key);
            } else if (!held_key_) {
                // Reached with no monster touch held, so Enter pressed while Space holds the
                // monster cannot overwrite the touch that Space must end.
                touch_monster(key);
            }
            return true;
        case K::Digit1:
            press_button(key, s.stats_tab_button);
            return true;
        case K::Digit2:
            press_button(key, s.equipment_tab_button);
            return true;
        case K::Digit3:
            press_button(key, s.spell_tab_button);
            return true;
        case K::Digit4:
            press_button(key, s.shop_tab_button);
            return true;
        case K::M:
            press_button(key, s.map_button);
            return true;
        case K::A:
            press_button(key, s.amulet_button);
            return true;
        case K::O:
            press_button(key, s.option_button);
            return true;
        default:
            return false;
    }
}

// Only the sign of `step` counts. From the first tab, -1 gives ((0 - 1) % 4 + 4) % 4 = 3, the
// fourth; the added 4 is needed because % keeps the minus sign.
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
    if (at < 0) return kTabs[step > 0 ? 0 : 3];
    return kTabs[((at + (step > 0 ? 1 : -1)) % 4 + 4) % 4];
}

void KeyboardPlay::key_up(eng::DesktopKey key) {
    if (held_key_ == key) release();
    if (pressing_ != key) return;
    // Forgotten before the touch goes up, so code run by that touch finds no press pending. The
    // finger lifts at the point where it came down, even if the button has moved since.
    pressing_.reset();
    if (HelloWorld* scene = app_.scene()) {
        eng::FrameGuard guard;
        scene->director().input().touch_up(pressed_at_, kKeyFinger);
    }
}

// A finger where one would press the button, lifted when the key is: whatever covers that point
// takes it, as it would take the finger.
void KeyboardPlay::press_at(eng::DesktopKey key, eng::Vec2 at) {
    HelloWorld* scene = app_.scene();
    // Returning before anything is recorded leaves key_up with nothing to lift.
    if (!scene || !scene->visible_in_tree()) return;
    pressing_ = key;
    pressed_at_ = at;
    eng::FrameGuard guard;
    scene->director().input().touch_down(at, kKeyFinger);
}

void KeyboardPlay::press_focus(eng::DesktopKey key) {
    if (const std::optional<eng::Vec2> at = focus_.press_point()) press_at(key, *at);
}

void KeyboardPlay::press_button(eng::DesktopKey key, eng::Node* button) {
    if (button && button->visible_in_tree()) press_at(key, centre_of(*button));
}

// The caller must have checked that a scene exists. The key counts as held only if on_began
// returns true; otherwise no end of touch will follow.
void KeyboardPlay::touch_monster(eng::DesktopKey key) {
    HelloWorld* scene = app_.scene();
    const eng::TouchListener* l = scene->touch_listener();
    if (!l || !l->on_began || !scene->visible_in_tree()) return;
    eng::FrameGuard guard;
    held_touch_ = {monster_middle(*scene), monster_middle(*scene)};
    // A copy, so the function being run survives if the call replaces or removes the listener.
    auto began = l->on_began;
    if (began(held_touch_)) {
        held_key_ = key;
        // A weak reference, so a held key does not keep a closed scene alive.
        held_by_ = scene->weak_from_this();
    }
}

// Can be called repeatedly: the second call finds both keys empty. The button's touch is
// cancelled, while the monster's gets its normal end.
void KeyboardPlay::release() {
    if (pressing_) {
        pressing_.reset();
        if (HelloWorld* scene = app_.scene()) scene->director().input().touch_cancel(kKeyFinger);
    }
    if (!held_key_) return;
    held_key_.reset();
    std::shared_ptr<eng::Node> owner = held_by_.lock();
    held_by_.reset();
    // The end goes to the node that took the touch, not to the app's current scene. If that node
    // or its listener is gone, the hold is simply forgotten.
    if (!owner || !owner->touch_listener() || !owner->touch_listener()->on_ended) return;
    eng::FrameGuard guard;
    auto ended = owner->touch_listener()->on_ended;
    ended(held_touch_);
}

}  // namespace skr
