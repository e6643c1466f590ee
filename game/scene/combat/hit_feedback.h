#pragma once

#include "engine/core/geometry.h"

namespace eng {
class Node;
}

namespace skr {

struct MonsterNodes;
struct SceneFlags;

// Where the player's blows are shown: looks only. No rule reads it and nothing here draws from
// the game's random numbers, so a seeded game plays the same with or without it.
class HitFeedback {
  public:
    HitFeedback(eng::Node& layer, const MonsterNodes& monster_nodes, const SceneFlags& flags)
        : layer_(layer), monster_nodes_(monster_nodes), flags_(flags) {}

    // The blows between these two came from a finger at `point` (world units), not auto-tap.
    void tap_at(eng::Vec2 point) {
        has_tap_point_ = true;
        tap_point_ = point;
    }
    void tap_done() { has_tap_point_ = false; }

    void show_hit_spark();            // where the tap landed
    void show_kill_burst(bool boss);  // where the monster fell

  private:
    eng::Node& layer_;
    const MonsterNodes& monster_nodes_;
    const SceneFlags& flags_;
    bool has_tap_point_ = false;
    eng::Vec2 tap_point_;
    unsigned sparks_ = 0;  // auto-tap's blows go round a fixed set of spots
};

}  // namespace skr
