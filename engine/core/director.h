#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scheduler.h"
#include "engine/display/view.h"
#include "engine/input/input_dispatcher.h"

namespace eng {

class Renderer;

// Runs the one scene. One frame = step(dt): timers, then actions, then drawing (only when a
// renderer is given and it draws). Input is delivered between frames through input(), whose root
// is the running scene. While paused (the app is in the background) step() does nothing: no time
// passes for timers or actions.
class Director {
  public:
    explicit Director(View view);
    ~Director();

    void run_scene(NodePtr scene);
    Node* scene() const { return scene_.get(); }
    Scheduler& scheduler() { return scheduler_; }
    InputDispatcher& input() { return input_; }
    const View& view() const { return view_; }
    void set_view(View v) { view_ = v; }

    void step(float dt, Renderer* renderer);
    // Draws the scene once more without advancing time (screenshots).
    void draw(Renderer& renderer);
    double time() const { return time_; }  // simulated seconds stepped so far
    uint64_t frames() const { return frames_; }

    void set_paused(bool p) { paused_ = p; }
    bool paused() const { return paused_; }
    void request_end() { end_requested_ = true; }
    bool end_requested() const { return end_requested_; }

    // Frame statistics (frames, frame time) drawn in the bottom-left corner. The numbers are
    // refreshed a few times a second (the frame time as the mean since the last refresh): a
    // text changing every frame would be laid out and rasterised every frame.
    void set_stats_overlay(bool on) { stats_overlay_ = on; }
    // The overlay's font, one the game already uses (none: the text engine's fallback).
    void set_stats_font(std::string font_file);
    bool stats_overlay() const { return stats_overlay_; }
    // A picture behind the scene, scaled to cover the whole frame and tinted: what the letter-box
    // bars of a frame of another aspect show instead of the clear colour. An empty name: none.
    void set_backdrop(const std::string& picture, Color3 tint);
    const Node* backdrop() const { return backdrop_.get(); }

    // Host-fed measurement of real frame time, shown by the overlay.
    void set_measured_frame_seconds(double s) { measured_frame_ = s; }

  private:
    void draw_stats(Renderer& r);
    void draw_backdrop(Renderer& r);

    View view_;
    NodePtr scene_;
    Scheduler scheduler_;
    InputDispatcher input_;
    double time_ = 0;
    uint64_t frames_ = 0;
    bool paused_ = false;
    bool end_requested_ = false;
    bool stats_overlay_ = false;
    double measured_frame_ = 0;
    float last_dt_ = 0;
    NodePtr backdrop_;
    NodePtr stats_label_;  // made on first use
    std::string stats_font_;
    uint64_t stats_shown_frame_ = 0;
    double stats_ms_sum_ = 0;
    int stats_ms_count_ = 0;
};

}  // namespace eng
