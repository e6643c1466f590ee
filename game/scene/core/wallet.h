#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game/state/player_state.h"

namespace skr {

class SaveSink;

// `scrolls_traded_in`: all scrolls went for the staff, whose toggle replaces the scroll button.
enum class WalletChange { gold_gained, gold_spent, crystals, scrolls, scrolls_traded_in };

// The player's gold, crystals and auto-tap scrolls. A change is saved at once, then every listener
// hears of it in the order it was added, synchronously, so what shows a balance never has to be
// refreshed by hand at each place the balance moves.
class Wallet {
  public:
    using Listener = std::function<void(WalletChange)>;
    Wallet(PlayerState& player, SaveSink& saves) : player_(player), saves_(saves) {}

    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }

    void gain_gold(uint64_t amount);  // saturates at the largest gold
    void spend_gold(uint64_t cost);   // the caller has checked that the gold covers it
    // Crystal rules differ by source (capped, saturating, a price with a refund): the caller
    // works out the new count.
    void set_crystals(int32_t crystals);
    void gain_scrolls(int32_t amount);  // saturates at the largest count
    void use_scroll();                  // the caller has checked that one is left
    void trade_in_scrolls();            // the staff's refund is the caller's

  private:
    void tell(WalletChange change);

    PlayerState& player_;
    SaveSink& saves_;
    std::vector<Listener> listeners_;
};

}  // namespace skr
