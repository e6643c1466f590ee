#pragma once

#include <functional>

#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/state/monster_record.h"
#include "game/state/player_state.h"

namespace skr {

// The chest that may follow a kill, in the monster's place.
class TreasureChest {
  public:
    // What it asks of the monster's display and of the scene's screen size.
    struct Links {
        std::function<void()> place_monster_nodes;
        std::function<void()> fade_in_monster;
        std::function<bool()> tall_screen;
    };
    TreasureChest(MonsterRecord& monster, const MonsterNodes& monster_nodes,
                  const PlayerState& player, SceneFlags& flags, Links links);

    void create_chest_box();

  private:
    MonsterRecord& monster_;
    const MonsterNodes& monster_nodes_;
    const PlayerState& player_;
    SceneFlags& flags_;
    Links links_;
};

}  // namespace skr
