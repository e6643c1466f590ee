#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/director.h"
#include "engine/display/view.h"

namespace skr {

class HelloWorld;
class PlatformServices;

// The application object: what the host calls at launch and around backgrounding. The host makes
// the View (with choose_policy), the Director and the engine services, then calls launch().
class AppDelegate {
  public:
    explicit AppDelegate(PlatformServices& platform);
    ~AppDelegate();

    // Frame height 1136 or more: show-all; otherwise width 640 or less: fixed-width; else show-all.
    static eng::ResolutionPolicy choose_policy(int frame_width, int frame_height);

    // What a window can show before launch() builds the scene (which reads the save and lays
    // out the whole main screen first): the loading picture, placed as the scene places it, which
    // covers everything else of the scene's first frame. Needs only the engine's picture cache.
    static eng::NodePtr loading_screen(const eng::View& view);

    // Switches on the frame-statistics overlay, builds the scene and runs it. Returns true.
    bool launch(eng::Director& director);
    void did_enter_background();
    void will_enter_foreground();

    HelloWorld* scene() const { return scene_; }
    // The scene's flags and other state worth seeing in a scene dump, by their game names.
    void describe_state(nlohmann::json& out) const;

  private:
    PlatformServices& platform_;
    eng::Director* director_ = nullptr;
    HelloWorld* scene_ = nullptr;
};

}  // namespace skr
