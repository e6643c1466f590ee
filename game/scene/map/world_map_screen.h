#pragma once

namespace eng {
class Node;
}

namespace skr {

class ModalGate;
class SaveSink;
class StageProgression;
class TabBar;
struct MainScreenNodes;
struct PlayerState;
struct SceneFlags;
struct ShellState;

// The stage-selection screen: a full screen over the scene with one strip per world and a button
// per stage; a choice goes to the stage progression.
class WorldMapScreen {
  public:
    WorldMapScreen(eng::Node& layer, const PlayerState& player, SceneFlags& flags,
                   const ShellState& shell, MainScreenNodes& screen, SaveSink& saves,
                   ModalGate& gate, TabBar& tab_bar, StageProgression& stage_progression)
        : layer_(layer),
          player_(player),
          flags_(flags),
          shell_(shell),
          screen_(screen),
          saves_(saves),
          gate_(gate),
          tab_bar_(tab_bar),
          stage_progression_(stage_progression) {}

    void open_map_screen();

  private:
    void build_map_screen();

    eng::Node& layer_;
    const PlayerState& player_;
    SceneFlags& flags_;
    const ShellState& shell_;
    MainScreenNodes& screen_;
    SaveSink& saves_;
    ModalGate& gate_;
    TabBar& tab_bar_;
    StageProgression& stage_progression_;
};

}  // namespace skr
