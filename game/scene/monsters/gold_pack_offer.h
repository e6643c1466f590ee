#pragma once

#include <functional>

namespace skr {

class SaveSink;
struct PlayerState;
struct ShopNodes;

// The shop's gold pack, sized to the furthest stage reached.
class GoldPackOffer {
  public:
    struct Links {
        std::function<void(int offer, bool discount)> refresh_shop_offer;
    };
    GoldPackOffer(const PlayerState& player, const ShopNodes& shop, const SaveSink& saves,
                  Links links);

    void refresh_gold_pack_offer();

  private:
    const PlayerState& player_;
    const ShopNodes& shop_;
    const SaveSink& saves_;
    Links links_;
};

}  // namespace skr
