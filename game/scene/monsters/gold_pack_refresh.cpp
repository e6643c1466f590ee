#include <utility>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "game/format/gold_format.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/shop_nodes.h"
#include "game/scene/monsters/gold_pack_offer.h"
#include "game/scene/shop/shop_rules.h"
#include "game/state/player_state.h"
#include "game/state/save_keys.h"
#include "game/tables/value_return.h"

namespace skr {

GoldPackOffer::GoldPackOffer(const PlayerState& player, const ShopNodes& shop,
                             const SaveSink& saves, Links links)
    : player_(player), shop_(shop), saves_(saves), links_(std::move(links)) {}

// The gold pack is sized to the furthest stage reached, so a new record changes its amount and
// gives it three fresh purchases.
void GoldPackOffer::refresh_gold_pack_offer() {
    const int s = gold_pack_stage(player_.stage_record);
    if (eng::Label* amount = shop_.gold_offer_amount) {
        amount->set_text(gold_amount_text(ValueReturn::return_store_gold(s)));
        if (eng::Sprite* coin = shop_.gold_offer_coin) {
            coin->set_position(amount->content_size().width + 102.0f, coin->position().y);
        }
    }
    links_.refresh_shop_offer(kGoldOffer, saves_.read_bool(keys::kDiscountStore, false));
}

}  // namespace skr
