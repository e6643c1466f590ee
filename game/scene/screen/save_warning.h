#pragma once

#include "game/scene/core/shell_state.h"

namespace eng {
class Node;
}

namespace skr {

class PlatformServices;

// A banner over everything while the save cannot be written, gone once it can again.
class SaveWarning {
  public:
    SaveWarning(eng::Node& layer, const PlatformServices& platform, ShellState& shell);

    void show_save_warning_if_failing();

  private:
    eng::Node& layer_;
    const PlatformServices& platform_;
    ShellState& shell_;
};

}  // namespace skr
