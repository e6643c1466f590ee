#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Node;
}

namespace skr {

class Wallet;
struct HeroBarNodes;
struct KillRewards;
struct MonsterNodes;
struct ShellState;
struct VideoFlags;

// Coins that fly from the monster to the gold counter and pay as they land.
class GoldCoins {
  public:
    GoldCoins(eng::Node& layer, const ShellState& shell, const HeroBarNodes& hero,
              const MonsterNodes& monster_nodes, const KillRewards& rewards,
              const VideoFlags& video, Wallet& wallet)
        : layer_(layer),
          shell_(shell),
          hero_(hero),
          monster_nodes_(monster_nodes),
          rewards_(rewards),
          video_(video),
          wallet_(wallet) {}

    void throw_coin(const std::string& name, std::function<void(eng::Node*)> on_landing);
    void deleteGoldSprite(eng::Node* coin);     // a kill coin lands and pays coin_gold
    void deleteTabGoldSprite(eng::Node* coin);  // a tap-gold coin lands and pays ad_offer_gold
    void land_coin(eng::Node* coin, uint64_t amount, const std::string& text);

  private:
    eng::Node& layer_;
    const ShellState& shell_;
    const HeroBarNodes& hero_;
    const MonsterNodes& monster_nodes_;
    const KillRewards& rewards_;
    const VideoFlags& video_;
    Wallet& wallet_;
};

}  // namespace skr
