#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/record/run_tools.h"

namespace skr {

// Balance figures of a headless run, sampled once a simulated second from the flags the dump
// shows and the sounds played. Per stage reached: arrival time, gold, crystals and level on
// arrival, time spent, taps, kills (death sounds of monsters), deaths of the hero and boss
// attempts (deaths during a boss fight, plus the fight that won, as the save records it), for each
// arrival and added up per stage. Taps are the blows that reached the monster (as heard), not
// taps on buttons. Per minute: level, gold, damage per tap (weapon damage raised by STR, before
// amulets and criticals) and per second (that times the taps of the minute).
class BalanceReport : public RunObserver {
  public:
    BalanceReport();
    void applied(HeadlessGame& game, const ScriptAction& action) override;
    void after_frame(HeadlessGame& game) override;
    // Takes the last sample; call once the run has ended.
    void finish(HeadlessGame& game);

    nlohmann::json to_json() const;
    std::string to_html() const;
    bool write_json(const std::string& path, std::string* error) const;
    bool write_html(const std::string& path, std::string* error) const;

  private:
    struct Stage {
        int id = 0;
        double arrived = 0;
        double seconds = 0;
        uint64_t gold_on_arrival = 0;
        int crystals_on_arrival = 0;
        int level_on_arrival = 0;
        int taps = 0;
        int kills = 0;
        int deaths = 0;
        int boss_attempts = 0;
        bool boss_beaten = false;
    };
    struct Minute {
        int minute = 0;
        int level = 0;
        uint64_t gold = 0;
        int stage = 0;
        double damage_per_tap = 0;
        double damage_per_second = 0;
    };
    void sample(HeadlessGame& game);
    Stage& current();
    static bool is_attack_sound(const std::string& file);

    uint64_t frames_ = 0;
    size_t audio_seen_ = 0;
    std::vector<Stage> stages_;
    std::vector<Minute> minutes_;
    std::map<int, bool> boss_cleared_;
    int taps_this_minute_ = 0;
    bool was_down_ = true;  // the hero does not exist before the start sequence: no death
    bool boss_fight_ = false;
    double time_ = 0;
    int final_stage_ = 0;     // where the hero stands when the run ends: 11 after the ending
    int furthest_stage_ = 0;  // how far the run got: 75 once the ending is reached
    int final_level_ = 0;
    uint64_t final_gold_ = 0;
    int final_crystals_ = 0;
    bool ending_seen_ = false;
    nlohmann::json tables_;  // the balance tables the run played with
};

}  // namespace skr
