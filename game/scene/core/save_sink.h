#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/state/counter_guard.h"
#include "game/state/player_state.h"

namespace eng {
class KeyValueStore;
}

namespace skr {

// The scene's one way into the save. Every write is committed at once (or with the rest of its
// player action), reseals the counter guard over the player state it follows, and gives the save
// warning its chance to show or go. Call a write after changing the player field it saves.
class SaveSink {
  public:
    // `check_warning` shows the warning while the store cannot write and takes it away after.
    SaveSink(const PlayerState& player, std::function<void()> check_warning);

    void save_int(const std::string& key, int64_t value);
    void save_bool(const std::string& key, bool value);
    void save_text(const std::string& key, const std::string& value);
    void save_gold(uint64_t gold);  // as its decimal text
    bool read_bool(const std::string& key, bool def) const;
    int64_t read_int(const std::string& key, int64_t def) const;

    void seal_counters() { guard_.seal(player_); }
    bool counters_intact() const { return guard_.intact(player_); }

    // A player action's writes go to the disk together (PlayerAction).
    void begin_action();
    void end_action();

  private:
    eng::KeyValueStore& store() const;
    void after_write();

    const PlayerState& player_;
    CounterGuard guard_;
    std::function<void()> check_warning_;
};

}  // namespace skr
