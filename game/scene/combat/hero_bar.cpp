#include <cstdio>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "game/format/captions.h"
#include "game/format/gold_format.h"
#include "game/scene/combat/tap_rules.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/hello_world.h"
#include "game/scene/screen/bar_rims.h"

namespace skr {

namespace {

constexpr const char* kFont = "fonts/brisak_bold.ttf";
constexpr const char* kBarPicture = "tab_button.png";
constexpr eng::Rect kExpBarRect{0, 0, 640, 12};
constexpr eng::Rect kHpBarRect{0, 0, 324, 18};
constexpr eng::Color3 kExpBarColour{48, 96, 174};
constexpr eng::Color3 kHpFillColour{255, 247, 42};
constexpr eng::Color3 kLevelColour{255, 215, 0};
constexpr float kGoldRowGap = 6.0f;

// A fill lying inside its bar, growing rightwards from the bar's left edge.
eng::Sprite* add_fill(eng::Sprite& bar, eng::Rect rect, eng::Color3 colour, const char* name) {
    auto fill = eng::Sprite::create(kBarPicture, rect);
    fill->set_name(name);
    fill->set_color(colour);
    fill->set_anchor({0.0f, 0.5f});
    fill->set_position(0.0f, bar.content_size().height * 0.5f);
    return static_cast<eng::Sprite*>(bar.add_child(fill, 1));
}

std::string level_text(int level) { return tr_printf("LV %d", level); }

}  // namespace

void HelloWorld::create_player() {
    const float w = visible_width();
    const float h = visible_height();

    auto exp_bar = eng::Sprite::create(kBarPicture, kExpBarRect);
    exp_bar->set_name("exp_bar");
    exp_bar->set_color(kExpBarColour);
    exp_bar->set_anchor({0.5f, 1.0f});
    exp_bar->set_position(w * 0.5f, h);
    hero.exp_bar = static_cast<eng::Sprite*>(add_child(exp_bar, kHeroBarZ));
    hero.exp_fill = add_fill(*hero.exp_bar, kExpBarRect, eng::kWhite, "exp_fill");
    add_bar_rim(*hero.exp_bar, kExpBarRim);
    update_exp_fill();
    const float exp_height = hero.exp_bar->content_size().height;

    float hp_bar_y = h - exp_height - 12.0f;
    if (tall_screen()) {
        auto level = eng::Label::create(level_text(player.player_level), kFont, 28);
        level->set_name("level_label");
        level->set_color(kLevelColour);
        level->set_outline(eng::kBlack, 2);
        level->set_anchor({0.5f, 1.0f});
        level->set_position(w * 0.5f, h - exp_height - 15.0f);
        hero.level_label = static_cast<eng::Label*>(add_child(level, kHeroBarZ));
        hp_bar_y = h - exp_height - hero.level_label->content_size().height - 24.0f;
    } else {
        hero.level_label = nullptr;
    }

    auto hp_bar = eng::Sprite::create(kBarPicture, kHpBarRect);
    hp_bar->set_name("player_hp_bar");
    hp_bar->set_color(kMissingHpColour);
    hp_bar->set_anchor({0.5f, 1.0f});
    hp_bar->set_position(w * 0.5f, hp_bar_y);
    hero.player_hp_bar = static_cast<eng::Sprite*>(add_child(hp_bar, kHeroBarZ));
    hero.player_hp_fill =
        add_fill(*hero.player_hp_bar, kHpBarRect, kHpFillColour, "player_hp_fill");
    add_bar_rim(*hero.player_hp_bar, kHeroHpBarRim);
    update_hp_fill();

    auto gold = eng::Label::create(gold_counter_text(player.gold), kFont, 42);
    gold->set_name("gold_label");
    gold->set_outline(eng::kBlack, 3);
    gold->set_anchor({0.0f, 0.5f});
    hero.gold_label = static_cast<eng::Label*>(add_child(gold, kHeroBarZ));

    auto icon = eng::Sprite::create("gold.png");
    icon->set_name("gold_icon");
    icon->set_anchor({1.0f, 0.5f});
    hero.gold_icon = static_cast<eng::Sprite*>(add_child(icon, kHeroBarZ));

    const float bar_bottom =
        hero.player_hp_bar->position().y - hero.player_hp_bar->content_size().height;
    const float raise = tall_screen() ? 0.0f : 12.0f;
    hero.gold_label->set_position(0.0f, bar_bottom - 51.0f + raise);
    hero.gold_icon->set_position(0.0f, bar_bottom - 48.0f + raise);
    centre_gold_row();

    flags.player_down = false;
}

void HelloWorld::centre_gold_row() {
    if (!hero.gold_label || !hero.gold_icon) return;
    const float half = (hero.gold_label->content_size().width +
                        hero.gold_icon->content_size().width + kGoldRowGap) *
                       0.5f;
    const float mid = visible_width() * 0.5f;
    hero.gold_label->set_position(mid - half, hero.gold_label->position().y);
    hero.gold_icon->set_position(mid + half, hero.gold_icon->position().y);
}

void HelloWorld::refresh_gold_label() {
    if (!hero.gold_label) return;
    hero.gold_label->set_text(gold_counter_text(player.gold));
    centre_gold_row();
}

void HelloWorld::update_exp_fill() {
    if (hero.exp_fill) {
        hero.exp_fill->set_scale_x(bar_fill_scale(player.player_exp, player.next_level_exp));
    }
}

void HelloWorld::update_hp_fill() {
    if (hero.player_hp_fill) {
        hero.player_hp_fill->set_scale_x(bar_fill_scale(player.player_hp, player.player_max_hp));
    }
}

void HelloWorld::update_level_label() {
    if (hero.level_label) hero.level_label->set_text(level_text(player.player_level));
}

}  // namespace skr
