#pragma once

#include <functional>

#include "engine/input/touch.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/shell_state.h"
#include "game/state/player_state.h"

namespace eng {
class Node;
}

namespace skr {

class ModalGate;
class PlatformServices;
class SaveSink;

// The options screen: the music and sound switches, and the review and "More Games" links.
class OptionsScreen {
  public:
    // The bottom tabs make way for it and come back after it.
    struct Links {
        std::function<void()> put_tab_bar_away;
        std::function<void()> reopen_open_tab;
    };
    OptionsScreen(eng::Node& layer, SaveSink& saves, ModalGate& gate, PlatformServices& platform,
                  const PlayerState& player, SceneFlags& flags, const MainScreenNodes& screen,
                  const ShellState& shell, Links links);

    void open_option_screen();
    void close_option_screen(eng::Node* sender, eng::TouchPhase phase);
    void bgmsound_controll();
    void sfxsound_controll();
    void connect_review();
    void connect_appstroe();

  private:
    void build_option_screen();

    eng::Node& layer_;
    SaveSink& saves_;
    ModalGate& gate_;
    PlatformServices& platform_;
    const PlayerState& player_;
    SceneFlags& flags_;
    const MainScreenNodes& screen_;
    const ShellState& shell_;
    Links links_;
};

}  // namespace skr
