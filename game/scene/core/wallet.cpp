/*
 * Each balance change runs in the same order: the player field first, then the save, then the
 * listeners. The save reseals the counter guard over the player state, so the field must already
 * hold its new value, and listeners that read the balance find it changed and saved.
 */
#include "game/scene/core/wallet.h"

#include "game/format/gold_format.h"
#include "game/scene/core/save_sink.h"
#include "game/state/counter_math.h"
#include "game/state/save_keys.h"

namespace skr {

void Wallet::gain_gold(uint64_t amount) {
    player_.gold = add_gold(player_.gold, amount);
    saves_.save_gold(player_.gold);
    tell(WalletChange::gold_gained);
}

void Wallet::spend_gold(uint64_t cost) {
    // The subtraction is unsigned: spending 5 out of 3 would wrap to a number near 2^64 instead of
    // going negative.
    player_.gold -= cost;
    saves_.save_gold(player_.gold);
    tell(WalletChange::gold_spent);
}

void Wallet::set_crystals(int32_t crystals) {
    player_.crystals = crystals;
    saves_.save_int(keys::kCrystals, player_.crystals);
    tell(WalletChange::crystals);
}

void Wallet::gain_scrolls(int32_t amount) {
    player_.auto_scroll_count = add_counter(player_.auto_scroll_count, amount);
    saves_.save_int(keys::kAutoScroll, player_.auto_scroll_count);
    tell(WalletChange::scrolls);
}

void Wallet::use_scroll() {
    --player_.auto_scroll_count;
    saves_.save_int(keys::kAutoScroll, player_.auto_scroll_count);
    tell(WalletChange::scrolls);
}

void Wallet::trade_in_scrolls() {
    player_.auto_scroll_count = 0;
    saves_.save_int(keys::kAutoScroll, 0);
    tell(WalletChange::scrolls_traded_in);
}

// A listener must not call listen() from here, since growing the vector can invalidate this loop's
// iterator.
void Wallet::tell(WalletChange change) {
    for (const Listener& listener : listeners_) listener(change);
}

}  // namespace skr
