#pragma once

#include <functional>

#include "engine/input/touch.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/shell_state.h"

namespace eng {
class Node;
}

namespace skr {

class ModalGate;
class SaveSink;

// The back key's "Quit game?" dialog, over whatever is on screen.
class QuitDialog {
  public:
    // Its OK ends the game.
    struct Links {
        std::function<void()> app_close_callback;
    };
    QuitDialog(eng::Node& layer, const SaveSink& saves, ModalGate& gate, SceneFlags& flags,
               const MainScreenNodes& screen, ShellState& shell, Links links);

    void onKeyReleased(eng::KeyCode key);
    void close_popup(eng::Node* sender, eng::TouchPhase phase);

  private:
    void build_quit_dialog();

    eng::Node& layer_;
    const SaveSink& saves_;
    ModalGate& gate_;
    SceneFlags& flags_;
    const MainScreenNodes& screen_;
    ShellState& shell_;
    Links links_;
};

}  // namespace skr
