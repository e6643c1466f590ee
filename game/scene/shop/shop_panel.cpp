/*
 * Builds the shop tab's rows once and afterwards restyles them in place. build_shop_panel creates
 * the nodes, hands them to the scene tree and keeps raw pointers in shop_; it ends with
 * button_store_set_label, which runs refresh_shop_offer for each row. There shop_standing gathers
 * what the player, the save and the amulets say, and the shop rules turn that into sold out or a
 * price. A tap on a row goes to tab_screen_4_p_item, which finds the offer by the button's tag.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/assets/picture_cache.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game/format/captions.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/shop/amulet_collection.h"
#include "game/scene/shop/amulet_rules.h"
#include "game/scene/shop/crystal_shop.h"
#include "game/scene/shop/shop_rules.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

constexpr int kCaptionTagBase = 200;
constexpr eng::Color3 kGoldYellow{255, 247, 42};

// Indexed by offer number minus one, so the order must follow ShopOffer; each name is also the
// stem of its row's node names, such as gold_offer_price.
constexpr const char* kOfferNames[kShopOfferCount] = {"scroll_offer", "staff_offer", "gold_offer",
                                                      "amulet_box_offer", "stat_reset_offer"};

// Centre height of a row, counted down from the top of the scrolled area: offer 1 lies 60 below it
// and offer 3 lies 60 + 204 = 264 below.
float offer_row_y(float inner_height, int offer) {
    return inner_height - 60.0f - 102.0f * static_cast<float>(offer - 1);
}

std::shared_ptr<eng::Label> shop_text(const std::string& s, float size, const std::string& name) {
    auto label = eng::Label::create(s, kFont, size);
    label->set_name(name);
    return label;
}

}  // namespace

// Must run after the main screen has its shop panel, scroll view and shop tab button, since all
// three are dereferenced here.
void CrystalShop::build_shop_panel() {
    eng::Sprite* panel = screen_.shop_panel;
    eng::ScrollView* scroll = screen_.tab_scroll_view;
    const eng::Size ps = panel->content_size();

    auto title = shop_text(tr("SHOP"), 28, "shop_title");
    title->set_anchor({0, 0});
    title->set_position(ps.width * 0.5f - 288, ps.height - 59);
    panel->add_child(title);

    auto diamond = eng::Sprite::create("diamond.png");
    diamond->set_name("shop_crystal_icon");
    diamond->set_anchor({1, 0});
    diamond->set_position(ps.width * 0.5f + 282, ps.height - 54);
    panel->add_child(diamond);

    auto crystals = shop_text(std::to_string(player_.crystals), 21, "shop_crystal_label");
    crystals->set_anchor({1, 0});
    crystals->set_position(ps.width * 0.5f + 234, ps.height - 51);
    shop_.shop_crystal_label = crystals.get();
    panel->add_child(crystals);

    eng::Node* inner = scroll->container();
    const float inner_height = scroll->inner_size().height;
    auto content = eng::Sprite::create("tab4_store.png");
    content->set_name("shop_content");
    // With its bottom edge on the container's, the content picture shares the container's heights,
    // so offer_row_y serves children of either one.
    content->set_anchor({0.5f, 0});
    content->set_position(ps.width * 0.5f, 0);
    eng::Sprite* content_raw = content.get();
    inner->add_child(content);

    for (int offer = 1; offer <= kShopOfferCount; ++offer) {
        const std::string name = kOfferNames[offer - 1];
        ShopOfferNodes& nodes = shop_.offers[offer - 1];

        auto button =
            eng::PushButton::create("shop_a_on.png", "shop_a_to.png", "shop_soldout_on.png");
        button->set_name(name);
        button->set_anchor({1, 0.5f});
        button->set_position(ps.width * 0.5f + 276, offer_row_y(inner_height, offer));
        // The handler captures this, so the CrystalShop has to outlive the button.
        button->add_touch_event_listener([this](eng::PushButton* sender, eng::TouchPhase phase) {
            tab_screen_4_p_item(sender, phase);
        });
        const eng::Size bs = button->content_size();

        // A first text only: the coupon is taken as absent here, and button_store_set_label
        // rewrites the price at the end.
        auto price = shop_text(std::to_string(shop_offer_price(offer, false, player_.player_level)),
                               21, name + "_price");
        price->set_anchor({1, 0});
        price->set_position(bs.width - 66, bs.height - 33);
        outline_caption(*price);
        nodes.price = price.get();
        button->add_child(price, 1);

        auto caption = shop_text(tr("BUY"), 21, name + "_caption");
        caption->set_anchor({0.5f, 0});
        caption->set_position(bs.width * 0.5f, 9);
        nodes.caption = caption.get();
        button->add_child(caption, 1, kCaptionTagBase + offer);

        auto mark = eng::Sprite::create(offer == kStaffOffer ? "sale_hot.png" : "sale_20p.png");
        mark->set_name(name + "_sale_mark");
        mark->set_anchor({0, 0});
        // The mark is placed by its lower left corner, 48 below the row's centre: for offer 2 that
        // is 210 under the top against 162.
        mark->set_position(0, inner_height - 108.0f - 102.0f * static_cast<float>(offer - 1));
        nodes.sale_mark = mark.get();
        content_raw->add_child(mark, 1);

        // Stored after the row's other nodes; refresh_shop_offer tests this pointer alone to know
        // that the row is complete.
        nodes.button = button.get();
        // The tag is how a tap finds its offer again, so it must stay equal to the ShopOffer
        // number.
        inner->add_child(button, 1, offer);
    }

    const float gold_row = offer_row_y(inner_height, kGoldOffer);
    auto amount = shop_text("0", 28, "gold_offer_amount");
    amount->set_color(kGoldYellow);
    amount->set_anchor({0, 0.5f});
    amount->set_position(96, gold_row);
    shop_.gold_offer_amount = amount.get();
    content_raw->add_child(amount, 1);

    auto coin = eng::Sprite::create("mini_coin.png");
    coin->set_name("gold_offer_coin");
    coin->set_anchor({0, 0.5f});
    coin->set_position(102, gold_row + 2);
    shop_.gold_offer_coin = coin.get();
    content_raw->add_child(coin, 1);

    auto badge = eng::Sprite::create("badge.png");
    badge->set_name("shop_badge");
    badge->set_anchor({1, 0});
    badge->set_position(screen_.shop_tab_button->content_size().width - 5, 33);
    shop_.shop_badge = badge.get();
    screen_.shop_tab_button->add_child(badge, 1);

    // The ownership flag has to be fresh before the last call, because shop_standing reads it to
    // decide whether the amulet box is sold out.
    amulets_.recompute_all_amulets_owned();
    links_.refresh_gold_pack_offer();
    button_store_set_label(saves_.read_bool(keys::kDiscountStore, false));
}

CrystalShop::CrystalShop(eng::Node& layer, SaveSink& saves, Wallet& wallet, SceneTimers& timers,
                         ModalGate& gate, PlayerState& player, SceneFlags& flags,
                         KillRewards& rewards, const MainScreenNodes& screen,
                         const ShellState& shell, ShopNodes& shop, AmuletCollection& amulets,
                         Links links)
    : layer_(layer),
      saves_(saves),
      wallet_(wallet),
      timers_(timers),
      gate_(gate),
      player_(player),
      flags_(flags),
      rewards_(rewards),
      screen_(screen),
      shell_(shell),
      shop_(shop),
      amulets_(amulets),
      links_(std::move(links)) {}

ShopStanding CrystalShop::shop_standing() const {
    ShopStanding s;
    s.auto_staff = player_.auto_staff;
    s.auto_scroll_count = player_.auto_scroll_count;
    // The key takes the stage's two digits apart, so packs are counted per stage: 23 reads the
    // count for 2 and 3.
    const int r = gold_pack_stage(player_.stage_record);
    // A count beyond int (a saturated or edited save) stays "bought", not a wrapped negative.
    s.gold_packs_bought = static_cast<int>(
        std::clamp<int64_t>(saves_.read_int(keys::store_gold_purchase_key(r / 10, r % 10), 0),
                            std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    s.all_amulets_owned = amulets_.all_amulets_owned();
    s.stats_spent = player_.player_str + player_.player_int + player_.player_dex;
    return s;
}

// The discount passed in has to match the saved coupon flag, since shop_price reads that flag when
// the row is tapped.
void CrystalShop::button_store_set_label(bool discount) {
    if (shop_.shop_badge) shop_.shop_badge->set_visible(discount);
    for (int offer = 1; offer <= kShopOfferCount; ++offer) refresh_shop_offer(offer, discount);
}

void CrystalShop::refresh_shop_offer(int offer, bool discount) {
    if (offer < 1 || offer > kShopOfferCount) return;
    ShopOfferNodes& nodes = shop_.offers[offer - 1];
    if (!nodes.button) return;
    const eng::Size bs = nodes.button->content_size();
    const bool sold_out = shop_offer_sold_out(offer, shop_standing());

    nodes.button->set_enabled(!sold_out);
    nodes.caption->set_visible(!sold_out);
    if (sold_out) {
        // The price label doubles as the sold-out text and moves to the middle; the code after
        // this branch restores its anchor and position, so a row can go back on sale.
        nodes.price->set_text(tr("SOLD OUT"));
        nodes.price->set_anchor({0.5f, 0.5f});
        nodes.price->set_position(bs.width * 0.5f, bs.height * 0.5f);
        if (offer == kStaffOffer) nodes.sale_mark->set_picture("sale_hot.png");
        nodes.sale_mark->set_visible(false);
        return;
    }
    nodes.price->set_text(std::to_string(shop_offer_price(offer, discount, player_.player_level)));
    nodes.price->set_anchor({1, 0});
    nodes.price->set_position(bs.width - 66, bs.height - 33);
    if (offer == kStaffOffer) {
        // The staff is always advertised: hot without the coupon, 20% off with it.
        nodes.sale_mark->set_picture(discount ? "sale_20p.png" : "sale_hot.png");
        nodes.sale_mark->set_visible(true);
    } else {
        nodes.sale_mark->set_visible(discount);
    }
}

// Does nothing before the panel is built. Afterwards it has to be called when the crystals change,
// as the label holds only a text copy.
void CrystalShop::refresh_shop_crystals() {
    if (shop_.shop_crystal_label)
        shop_.shop_crystal_label->set_text(std::to_string(player_.crystals));
}

}  // namespace skr
