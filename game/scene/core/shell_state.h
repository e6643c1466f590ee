#pragma once

#include <memory>

#include "engine/core/geometry.h"
#include "engine/render/render_target.h"

namespace eng {
class Sprite;
}

namespace skr {

// What start-up and the quit dialog keep.
struct ShellState {
    eng::Size visible_size{};  // W, H, captured once at set-up
    float visible_width() const { return visible_size.width; }
    float visible_height() const { return visible_size.height; }
    // The full-height pictures and the level label are for screens as tall as the design.
    bool tall_screen() const { return visible_size.height >= 1136; }
    eng::Vec2 visible_origin{};
    eng::Sprite* loading_image = nullptr;  // until the start sequence removes it
    bool game_started = false;             // the start sequence never runs twice
    bool quit_dialog_open = false;
    bool popup_open_before_quit = false;
    std::unique_ptr<eng::RenderTarget> share_texture;  // the share picture, once made
    bool tamper_detected = false;                      // the counter check failed at least once
    bool save_warning_shown = false;  // the banner saying progress is not being saved is up
};

// Tutorial kill counters, read at set-up and advanced by monster deaths.
struct TutorialCounters {
    int t1_kills = 0;
    int t3_kills = 0;
    int t4_kills = 0;
};

}  // namespace skr
