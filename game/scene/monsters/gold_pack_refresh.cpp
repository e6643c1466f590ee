#include <string>

#include "engine/core/label.h"
#include "engine/core/node.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "game/format/gold_format.h"
#include "game/scene/hello_world.h"
#include "game/state/save_keys.h"
#include "game/tables/value_return.h"

namespace skr {

namespace {

constexpr int kGoldPacksPerStage = 3;
constexpr int kBuyCaptionTag = 203;

void set_button_enabled(eng::Node* button, bool enabled) {
    if (auto* image = dynamic_cast<eng::ImageButton*>(button)) image->set_enabled(enabled);
    if (auto* push = dynamic_cast<eng::PushButton*>(button)) push->set_enabled(enabled);
}

}  // namespace

// The shop's rows are built with the shop; until they exist there is nothing to refresh, and each
// missing part is skipped on its own.
void HelloWorld::refresh_gold_pack_offer() {
    // The last stage has no gold pack of its own; it offers the one before it.
    const int s = player.stage_record == 75 ? 74 : player.stage_record;

    if (auto* amount = dynamic_cast<eng::Label*>(find_by_name("gold_offer_amount"))) {
        amount->set_text(gold_amount_text(ValueReturn::return_store_gold(s)));
        if (eng::Node* coin = find_by_name("gold_offer_coin")) {
            coin->set_position(amount->content_size().width + 102.0f, coin->position().y);
        }
    }

    eng::Node* button = find_by_name("gold_offer");
    if (!button) return;
    const bool discount = read_bool(keys::kDiscountStore, false);
    const bool sold_out =
        read_int(keys::store_gold_purchase_key(s / 10, s % 10), 0) >= kGoldPacksPerStage;
    eng::Node* sale_mark = find_by_name("gold_offer_sale_mark");
    eng::Node* caption = button->child_by_tag(kBuyCaptionTag);
    auto* price = dynamic_cast<eng::Label*>(button->find_by_name("gold_offer_price"));
    const eng::Size b = button->content_size();

    set_button_enabled(button, !sold_out);
    if (sale_mark) sale_mark->set_visible(!sold_out && discount);
    if (caption) caption->set_visible(!sold_out);
    if (!price) return;
    if (sold_out) {
        price->set_text("SOLD OUT");
        price->set_anchor({0.5f, 0.5f});
        price->set_position(b.width * 0.5f, b.height * 0.5f);
    } else {
        price->set_text(discount ? "80" : "100");
        price->set_anchor({1.0f, 0.0f});
        price->set_position(b.width - 66.0f, b.height - 33.0f);
    }
}

}  // namespace skr
