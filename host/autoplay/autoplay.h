#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "host/autoplay/scene_reader.h"
#include "host/record/run_tools.h"

namespace skr {

// A sensible player, from a new game to the ending. It reads the screen as the scene dump shows
// it (named nodes, their places, texts and enabled states, and the flags the dump lists) and acts
// only through touches and the answers a phone's share sheet gives: it taps the monster, closes
// notices, spends stat points, buys upgrades by a simple value rule, picks the spell the boss does
// not resist, travels on once a boss falls and answers the share menu and the death screen. Every
// choice follows from the screen and the frame count, so with a seed a run repeats exactly.
class Autoplay : public Player {
  public:
    // Gives up after this many simulated seconds, so that a game it cannot finish still ends.
    explicit Autoplay(double give_up_after = 3.6e6);

    void before_frame(HeadlessGame& game, uint64_t frame,
                      std::vector<ScriptAction>* actions) override;
    bool finished() const override { return finished_; }
    bool reached_ending() const { return reached_ending_; }

  private:
    using Seen = std::map<std::string, SeenNode>;
    void decide(HeadlessGame& game, uint64_t frame, std::vector<ScriptAction>* actions);
    bool close_popups(const Seen& seen, std::vector<ScriptAction>* actions);
    bool follow_tutorial_arrow(const Seen& seen, std::vector<ScriptAction>* actions);
    bool use_map(const Seen& seen, const nlohmann::json& player,
                 std::vector<ScriptAction>* actions);
    bool spend_stat_points(const Seen& seen, const nlohmann::json& flags,
                           std::vector<ScriptAction>* actions);
    bool shop_for_upgrades(const Seen& seen, const nlohmann::json& flags,
                           std::vector<ScriptAction>* actions);
    bool use_crystals(const Seen& seen, const nlohmann::json& player,
                      std::vector<ScriptAction>* actions);
    bool tap_named(const Seen& seen, const std::string& name, std::vector<ScriptAction>* actions);
    void tap_at(eng::Vec2 design, std::vector<ScriptAction>* actions);
    void drag(eng::Vec2 from, eng::Vec2 to);

    double give_up_after_;
    HeadlessGame* game_ = nullptr;
    std::deque<ScriptAction> queued_;  // the rest of a drag, one step a frame
    eng::Vec2 monster_{};
    bool have_monster_ = false;
    bool fighting_ = false;
    int resist_stage_ = 0;
    bool resisted_[3] = {false, false,
                         false};  // fire, ice, thunder, on this stage  // the last look found
                                  // nothing better to do than tap the monster
    int shopping_round_ = 0;
    uint64_t next_shopping_ = 0;
    int last_stage_ = 11;
    bool went_to_final_ = false;
    bool reached_ending_ = false;
    bool finished_ = false;
    bool was_down_ = false;
    int deaths_here_ = 0;
    int deaths_stage_ = 11;
    bool farming_ = false;
    uint64_t farm_until_ = 0;
};

}  // namespace skr
