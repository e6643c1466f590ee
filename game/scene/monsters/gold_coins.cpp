/*
 * Throws a gold coin from the monster to the gold counter and pays when it lands, not when it is
 * thrown. throw_coin builds the coin and runs the caller's callback at the end of the flight; the
 * two delete methods serve as such callbacks, each picking an amount and a text. Both end in
 * land_coin, which removes the coin, adds the gold and floats the amount up from the counter.
 */
#include "game/scene/monsters/gold_coins.h"

#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "game/format/gold_format.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/hero_bar_nodes.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/random_numbers.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/core/wallet.h"

namespace skr {

// A coin rises from a random point over the monster and arcs down to the gold counter.
void GoldCoins::throw_coin(const std::string& name, std::function<void(eng::Node*)> on_landing) {
    // With either node missing no coin is made and on_landing is not called, so nothing is paid.
    if (!monster_nodes_.monster_sprite || !hero_.gold_icon) return;
    const float w = shell_.visible_width();
    const eng::Sprite& sprite = *monster_nodes_.monster_sprite;
    const eng::Size ms = sprite.content_size();
    const float my = sprite.position().y;
    auto coin = eng::Sprite::create("gold.png");
    coin->set_name(name);
    coin->set_anchor({0.5f, 0.0f});
    coin->set_scale(0.8f);
    // The start lies within an eighth of the monster's width of the screen centre: with w 640 and
    // a monster 160 wide, x falls between 300 and 340.
    const float x = rangeRandom(w / 2 - ms.width / 8, w / 2 + ms.width / 8);
    const float y = rangeRandom(my + ms.height * 5 / 8, my + ms.height * 6 / 8);
    coin->set_position(x, y);
    const eng::Sprite& icon = *hero_.gold_icon;
    const eng::Vec2 target{icon.position().x - 20.0f,
                           icon.position().y - icon.content_size().height * 0.5f};
    eng::Node* node = layer_.add_child(coin, kCoinZ);
    node->run_action(
        eng::act::seq(eng::act::jump_to(0.8f, target, x > w / 2 ? -100.0f : -50.0f, 1),
                      eng::act::call([node, landing = std::move(on_landing)] { landing(node); })));
}

void GoldCoins::deleteGoldSprite(eng::Node* coin) {
    // The amount is read at landing, 0.8 s after the throw, so coin_gold and coin_text must still
    // hold this kill's values then.
    land_coin(coin, rewards_.coin_gold, rewards_.coin_text);
    if (hero_.gold_icon) {
        hero_.gold_icon->run_action(
            eng::act::seq(eng::act::scale_by(0.1f, 1.2f), eng::act::scale_to(0.1f, 1.0f)));
    }
}

void GoldCoins::deleteTabGoldSprite(eng::Node* coin) {
    land_coin(coin, video_.ad_offer_gold, gold_amount_text(video_.ad_offer_gold));
}

void GoldCoins::land_coin(eng::Node* coin, uint64_t amount, const std::string& text) {
    if (coin) coin->remove_from_parent();
    eng::services().audio->play_effect("coin.ogg");

    // Payment does not depend on the nodes: a null coin or a missing gold_icon skips its own part,
    // and the gold is still added.
    wallet_.gain_gold(amount);

    if (hero_.gold_icon) {
        const eng::Sprite& icon = *hero_.gold_icon;
        auto rising = eng::Label::create(text, kFont, 28);
        rising->set_name("coin_amount_label");
        rising->set_color({255, 255, 0});
        rising->set_outline(eng::kBlack, 2);
        rising->set_anchor({0.0f, 0.0f});
        rising->set_position(icon.position().x + 5.0f,
                             icon.position().y - icon.content_size().height * 0.5f);
        eng::Node* node = layer_.add_child(rising, kCoinAmountZ);
        node->run_action(eng::act::seq(
            eng::act::par(eng::act::move_by(0.6f, {0.0f, 25.0f}), eng::act::fade_out(0.6f)),
            eng::act::remove_self()));
    }
}

}  // namespace skr
