#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "game/format/gold_format.h"
#include "game/scene/hello_world.h"
#include "game/scene/shop/shop_rules.h"
#include "game/state/save_keys.h"
#include "game/tables/value_return.h"

namespace skr {

// The gold pack is sized to the furthest stage reached, so a new record changes its amount and
// gives it three fresh purchases.
void HelloWorld::refresh_gold_pack_offer() {
    const int s = gold_pack_stage(player.stage_record);
    if (eng::Label* amount = shop.gold_offer_amount) {
        amount->set_text(gold_amount_text(ValueReturn::return_store_gold(s)));
        if (eng::Sprite* coin = shop.gold_offer_coin) {
            coin->set_position(amount->content_size().width + 102.0f, coin->position().y);
        }
    }
    refresh_shop_offer(kGoldOffer, read_bool(keys::kDiscountStore, false));
}

}  // namespace skr
