#pragma once

#include <functional>

namespace eng {
class Node;
}

namespace skr {

class GoldCoins;
class HeroBar;
class SaveSink;
class Wallet;
struct ExperienceGain;
struct HeroBarNodes;
struct KillRewards;
struct MonsterRecord;
struct PlayerState;
struct ShellState;

// What a kill pays: experience and perhaps a level, the gold coin, a chest's content or a
// boss's share menu.
class PlayerRewards {
  public:
    struct Links {
        std::function<void(int)> player_rewards_notice;
        std::function<void()> share_select_menu;
        std::function<void()> refresh_stats_after_level_up;
    };
    PlayerRewards(eng::Node& layer, const ShellState& shell, PlayerState& player,
                  MonsterRecord& monster, KillRewards& rewards, const HeroBarNodes& hero,
                  SaveSink& saves, Wallet& wallet, HeroBar& hero_bar, GoldCoins& coins,
                  Links links);

    void player_rewards();
    void apply_experience_gain(const ExperienceGain& gain);  // the experience step of a kill
    void show_level_up();

  private:
    eng::Node& layer_;
    const ShellState& shell_;
    PlayerState& player_;
    MonsterRecord& monster_;
    KillRewards& rewards_;
    const HeroBarNodes& hero_;
    SaveSink& saves_;
    Wallet& wallet_;
    HeroBar& hero_bar_;
    GoldCoins& coins_;
    Links links_;
};

}  // namespace skr
