/*
 * Builds the hero's top bar downwards from the top edge of the screen and keeps it in step with
 * the player state. create_player adds the sprites and labels to the layer and stores plain
 * pointers to them in the shared hero_ nodes, which the update calls then read, skipping a null
 * one. Both fills stretch sideways by bar_fill_scale, and a new gold text is followed by
 * re-centring its row.
 */
#include "game/scene/combat/hero_bar.h"

#include <cstdio>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "game/format/captions.h"
#include "game/format/gold_format.h"
#include "game/scene/combat/tap_rules.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/hero_bar_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/widgets/bar_rims.h"
#include "game/state/player_state.h"

namespace skr {

namespace {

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
    // With the anchor on the left edge, set_scale_x shortens the fill from the right only.
    fill->set_anchor({0.0f, 0.5f});
    fill->set_position(0.0f, bar.content_size().height * 0.5f);
    return static_cast<eng::Sprite*>(bar.add_child(fill, 1));
}

std::string level_text(int level) { return tr_printf("LV %d", level); }

}  // namespace

void HeroBar::create_player() {
    const float w = shell_.visible_width();
    const float h = shell_.visible_height();

    auto exp_bar = eng::Sprite::create(kBarPicture, kExpBarRect);
    exp_bar->set_name("exp_bar");
    exp_bar->set_color(kExpBarColour);
    exp_bar->set_anchor({0.5f, 1.0f});
    exp_bar->set_position(w * 0.5f, h);
    hero_.exp_bar = static_cast<eng::Sprite*>(layer_.add_child(exp_bar, kHeroBarZ));
    hero_.exp_fill = add_fill(*hero_.exp_bar, kExpBarRect, eng::kWhite, "exp_fill");
    add_bar_rim(*hero_.exp_bar, kExpBarRim);
    update_exp_fill();
    const float exp_height = hero_.exp_bar->content_size().height;

    // Under an experience bar 12 high the HP bar's top lies at h - 24; on tall screens the level
    // label pushes it further down.
    float hp_bar_y = h - exp_height - 12.0f;
    if (shell_.tall_screen()) {
        auto level = eng::Label::create(level_text(player_.player_level), kFont, 28);
        level->set_name("level_label");
        level->set_color(kLevelColour);
        level->set_outline(eng::kBlack, 2);
        level->set_anchor({0.5f, 1.0f});
        level->set_position(w * 0.5f, h - exp_height - 15.0f);
        hero_.level_label = static_cast<eng::Label*>(layer_.add_child(level, kHeroBarZ));
        hp_bar_y = h - exp_height - hero_.level_label->content_size().height - 24.0f;
    } else {
        // Null also replaces a pointer left by an earlier create_player, which update_level_label
        // would otherwise follow.
        hero_.level_label = nullptr;
    }

    auto hp_bar = eng::Sprite::create(kBarPicture, kHpBarRect);
    hp_bar->set_name("player_hp_bar");
    // The bar itself carries the missing-HP colour: whatever the shrinking fill uncovers reads as
    // lost HP.
    hp_bar->set_color(kMissingHpColour);
    hp_bar->set_anchor({0.5f, 1.0f});
    hp_bar->set_position(w * 0.5f, hp_bar_y);
    hero_.player_hp_bar = static_cast<eng::Sprite*>(layer_.add_child(hp_bar, kHeroBarZ));
    hero_.player_hp_fill =
        add_fill(*hero_.player_hp_bar, kHpBarRect, kHpFillColour, "player_hp_fill");
    add_bar_rim(*hero_.player_hp_bar, kHeroHpBarRim);
    update_hp_fill();

    auto gold = eng::Label::create(gold_counter_text(player_.gold), kFont, 42);
    gold->set_name("gold_label");
    gold->set_outline(eng::kBlack, 3);
    gold->set_anchor({0.0f, 0.5f});
    hero_.gold_label = static_cast<eng::Label*>(layer_.add_child(gold, kHeroBarZ));

    auto icon = eng::Sprite::create("gold.png");
    icon->set_name("gold_icon");
    icon->set_anchor({1.0f, 0.5f});
    hero_.gold_icon = static_cast<eng::Sprite*>(layer_.add_child(icon, kHeroBarZ));

    // The HP bar hangs from its top edge, so its lower edge is its position less its height.
    const float bar_bottom =
        hero_.player_hp_bar->position().y - hero_.player_hp_bar->content_size().height;
    const float raise = shell_.tall_screen() ? 0.0f : 12.0f;
    // The zero x is only a start: centre_gold_row sets x from both widths and keeps the heights
    // given here.
    hero_.gold_label->set_position(0.0f, bar_bottom - 51.0f + raise);
    hero_.gold_icon->set_position(0.0f, bar_bottom - 48.0f + raise);
    centre_gold_row();

    // monster_may_strike refuses every blow while player_down is set, so a freshly built bar lifts
    // that block.
    flags_.player_down = false;
}

// The label is placed by its left edge and the icon by its right, so the two ends lie equally far
// from the middle. A label 100 wide and an icon 40 wide give half = 73: the label runs from -73 to
// 27 and the icon from 33 to 73, leaving the gap of 6.
void HeroBar::centre_gold_row() {
    if (!hero_.gold_label || !hero_.gold_icon) return;
    const float half = (hero_.gold_label->content_size().width +
                        hero_.gold_icon->content_size().width + kGoldRowGap) *
                       0.5f;
    const float mid = shell_.visible_width() * 0.5f;
    hero_.gold_label->set_position(mid - half, hero_.gold_label->position().y);
    hero_.gold_icon->set_position(mid + half, hero_.gold_icon->position().y);
}

void HeroBar::refresh_gold_label() {
    if (!hero_.gold_label) return;
    hero_.gold_label->set_text(gold_counter_text(player_.gold));
    centre_gold_row();
}

void HeroBar::update_exp_fill() {
    if (hero_.exp_fill) {
        hero_.exp_fill->set_scale_x(bar_fill_scale(player_.player_exp, player_.next_level_exp));
    }
}

void HeroBar::update_hp_fill() {
    if (hero_.player_hp_fill) {
        hero_.player_hp_fill->set_scale_x(bar_fill_scale(player_.player_hp, player_.player_max_hp));
    }
}

void HeroBar::update_level_label() {
    if (hero_.level_label) hero_.level_label->set_text(level_text(player_.player_level));
}

}  // namespace skr
