/*
 * Runs one scene at a time and advances it frame by frame. A step moves the clock, then the audio
 * time, the timers and the scene's actions, and draws last, so a frame shows the results of its
 * own step. Drawing goes from the backdrop through the scene to the optional statistics box. Scene
 * changes keep the input's raw root pointer in line with the scene owned here.
 */
#include "engine/core/director.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/core/frame_guard.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/render/renderer.h"

namespace eng {

Director::Director(View view) : view_(view) {}

Director::~Director() {
    // The scene goes first, while the scheduler and the input it may still touch exist.
    input_.set_root(nullptr);
    // The tree is told it stops running while its nodes are still alive.
    if (scene_) scene_->set_running_tree(false);
    scene_.reset();
}

void Director::run_scene(NodePtr scene) {
    FrameGuard guard;
    if (scene_) {
        scene_->set_running_tree(false);
        // The old scene is handed to the guard instead of being reset here, because a timer can
        // call this in the middle of step().
        FrameGuard::park(std::move(scene_));
    }
    scene_ = std::move(scene);
    if (scene_) {
        // A scene without a size gets the visible one before it starts running, so anything that
        // happens on start can already rely on it.
        if (scene_->content_size() == Size{}) scene_->set_content_size(view_.visible_size);
        scene_->set_running_tree(true);
    }
    // Input holds a plain pointer, so it must be updated on each change; a null scene clears it.
    input_.set_root(scene_.get());
}

void Director::step(float dt, Renderer* renderer) {
    // A paused director neither advances time nor draws.
    if (paused_) return;
    if (dt < 0) dt = 0;
    FrameGuard guard;
    time_ += dt;
    ++frames_;
    last_dt_ = dt;
    // Set before the timers run, so a sound started by one is stamped with this frame's time.
    if (Audio* a = services().audio) a->set_time(time_);
    scheduler_.update(dt);
    // A timer may have replaced the scene; hold the one being stepped.
    if (NodePtr scene = scene_) scene->update_actions(dt);
    if (renderer && renderer->draws()) draw(*renderer);
}

void Director::draw(Renderer& renderer) {
    FrameGuard guard;
    renderer.begin_frame(view_, kBlack);
    draw_backdrop(renderer);
    if (NodePtr scene = scene_) {
        // A cover need only hide the design area: a frame of another aspect shows a strip past
        // it (under two pixels at 540 x 960), which keeps the clear colour while one is up.
        Rect view{view_.visible_origin.x, view_.visible_origin.y, view_.visible_size.width,
                  view_.visible_size.height};
        // Clips the visible area to the design area. With a design height of 960 and a visible
        // area from -0.75 to 960.75, the result is 0 to 960. The maxima below keep the size from
        // going negative if the two don't overlap.
        const float top = std::min(view.y + view.height, view_.design.height);
        const float right = std::min(view.x + view.width, view_.design.width);
        view.x = std::max(view.x, 0.0f);
        view.y = std::max(view.y, 0.0f);
        view.width = std::max(0.0f, right - view.x);
        view.height = std::max(0.0f, top - view.y);
        scene->visit_unhidden(renderer, view);
    }
    if (stats_overlay_) draw_stats(renderer);
    renderer.end_frame();
}

void Director::set_backdrop(const std::string& picture, Color3 tint) {
    if (picture.empty()) {
        backdrop_.reset();
        return;
    }
    auto sprite = Sprite::create(picture);
    sprite->set_color(tint);
    sprite->set_anchor({0.5f, 0.5f});
    backdrop_ = sprite;
}

void Director::draw_backdrop(Renderer& r) {
    // The backdrop shows only where bars of at least a pixel surround the view; otherwise the
    // scene's area fills the frame.
    const bool bars = view_.viewport_offset.x >= 1 || view_.viewport_offset.y >= 1;
    const Size picture = backdrop_ ? backdrop_->content_size() : Size{};
    if (!bars || picture.width <= 0 || picture.height <= 0 || view_.scale <= 0) return;
    // the frame in design units, bars included
    const float width = view_.frame_width / view_.scale;
    const float height = view_.frame_height / view_.scale;
    // With scale 1, a 1000 wide frame and a 540 wide view offset by 230, left is -230 and the
    // centre lands at 270, the middle of the view.
    const float left = view_.visible_origin.x - view_.viewport_offset.x / view_.scale;
    const float bottom = view_.visible_origin.y - view_.viewport_offset.y / view_.scale;
    // The larger ratio covers the frame both ways without distorting the picture: 500 x 960 in a
    // 1000 x 960 frame is doubled, and the extra height falls outside.
    backdrop_->set_scale(std::max(width / picture.width, height / picture.height));
    backdrop_->set_position(left + width / 2, bottom + height / 2);
    r.push_frame_clip();
    backdrop_->visit(r, Affine{}, 1.0f);
    r.pop_clip();
}

void Director::set_stats_font(std::string font_file) {
    stats_font_ = std::move(font_file);
    // The font is given to the label only at creation, so the next draw has to build a new one.
    stats_label_.reset();
}

void Director::draw_stats(Renderer& r) {
    constexpr float kFontSize = 14;
    constexpr float kPad = 4;
    constexpr uint64_t kRefreshFrames = 15;
    // A measured frame time is preferred; until there is one, the simulated step stands in.
    const double ms = (measured_frame_ > 0 ? measured_frame_ : last_dt_) * 1000.0;
    stats_ms_sum_ += ms;
    ++stats_ms_count_;
    const bool fresh = !stats_label_;
    if (fresh) {
        stats_label_ = Label::create("", stats_font_, kFontSize);
        stats_label_->set_anchor({0, 0});
    }
    auto* label = static_cast<Label*>(stats_label_.get());
    // The text shows the mean since the last refresh and changes every 15 frames, or at once for a
    // new label. The count was raised above, so the division never meets zero.
    if (fresh || frames_ >= stats_shown_frame_ + kRefreshFrames) {
        char text[64];
        std::snprintf(text, sizeof text, "%llu / %.1f ms", static_cast<unsigned long long>(frames_),
                      stats_ms_sum_ / stats_ms_count_);
        label->set_text(text);
        stats_shown_frame_ = frames_;
        stats_ms_sum_ = 0;
        stats_ms_count_ = 0;
    }
    const Size ts = label->content_size();
    const Vec2 origin = view_.visible_origin;
    Affine box;
    box.tx = origin.x;
    box.ty = origin.y;
    r.fill_rect(box, {ts.width + 2 * kPad, ts.height + 2 * kPad}, {0, 0, 0}, 0.6f);
    // A bar whose length follows the frame time, full at 1/30 s, readable without any font.
    const float bar = static_cast<float>(std::min(ms / 33.3, 1.0)) * (ts.width + 2 * kPad);
    // A 20 ms frame fills about 0.6 of the width in red; at 16.7 ms, one frame at 60 Hz, the bar
    // is about half as long as the box and green.
    r.fill_rect(box, {bar, 2}, ms > 17.0 ? Color3{255, 80, 80} : Color3{80, 255, 80}, 1.0f);
    // The label belongs to no scene, so it is placed and visited by hand, after the box so that it
    // lies on top.
    label->set_position(origin.x + kPad, origin.y + kPad);
    label->visit(r, Affine{}, 1.0f);
}

}  // namespace eng
