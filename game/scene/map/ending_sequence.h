#pragma once

namespace eng {
class Node;
}

namespace skr {

class SceneTimers;
class StageProgression;
struct ShellState;

// The ending after the final boss: pictures over a black backdrop and the ending music, then the
// first stage again.
class EndingSequence {
  public:
    EndingSequence(eng::Node& layer, const ShellState& shell, SceneTimers& timers,
                   StageProgression& stage_progression)
        : layer_(layer), shell_(shell), timers_(timers), stage_progression_(stage_progression) {}

    // 0 after the final boss's popup, 1 replayed from the map.
    void ending_show(int replay);
    void play_ending_bgm(float dt);
    void delete_endingsprite(eng::Node* node);

  private:
    eng::Node& layer_;
    const ShellState& shell_;
    SceneTimers& timers_;
    StageProgression& stage_progression_;
};

}  // namespace skr
