/*
 * Puts the monster described by the shared monster record on screen and keeps its nodes for reuse.
 * create_monster builds the sprite, health bar and labels the first time and re-dresses them
 * afterwards; it then places them, sets the boss texts and starts the fade-in, whose end lets the
 * monster attack. re_create_monster brings the next monster: it refills the record first, because
 * the picture, kind and name are read from it. The node pointers live in monster_nodes_, which
 * monster_death uses as well.
 */
#include <algorithm>
#include <string>

#include "engine/actions/action.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "game/format/captions.h"
#include "game/scene/combat/hit_feedback.h"
#include "game/scene/combat/monster_attack.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/hero_bar_nodes.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/monsters/gold_pack_offer.h"
#include "game/scene/monsters/monster_life.h"
#include "game/scene/monsters/player_rewards.h"
#include "game/scene/widgets/bar_rims.h"
#include "game/state/monster_record.h"
#include "game/state/player_state.h"
#include "game/tables/monster_roster.h"

namespace skr {

namespace {

constexpr const char* kBarPicture = "tab_button.png";
constexpr eng::Rect kBarRect{0, 0, 200, 10};
constexpr eng::Color3 kBossLabelColour{255, 104, 104};

// The anchor is at the top centre, so the position given later is the middle of the label's upper
// edge.
std::shared_ptr<eng::Label> boss_label(const char* name, float size) {
    auto label = eng::Label::create("", kFont, size);
    label->set_name(name);
    label->set_anchor({0.5f, 1.0f});
    label->set_color(kBossLabelColour);
    label->set_outline(eng::kBlack, 3);
    return label;
}

constexpr const char* kBossPlateName = "boss_title_plate";
constexpr float kBossPlatePadX = 14, kBossPlatePadY = 2;
constexpr uint8_t kBossPlateOpacity = 200;

// A dark plate behind the boss's name and title, so they read over any world's background. It
// hangs under the name label, which is drawn before the title, so it shows and hides with them.
void back_boss_labels(eng::Label& name, const eng::Label& title) {
    while (eng::Node* old = name.child_by_name(kBossPlateName)) name.remove_child(old);
    // The labels are siblings but the plate is a child of the name, so the title's corners go
    // through world space into the name's own coordinates, where the name spans from 0,0 to its
    // size.
    const eng::Vec2 title_low = name.to_local(title.to_world({0, 0}));
    const eng::Vec2 title_high =
        name.to_local(title.to_world({title.content_size().width, title.content_size().height}));
    // The plate covers both labels plus padding. For a name of 120 by 34 and title corners at
    // -40,36 and 160,62, left is -54, right 174, bottom -2 and top 64, giving a plate of 228 by
    // 66.
    const eng::Size n = name.content_size();
    const float left = std::min(0.0f, title_low.x) - kBossPlatePadX;
    const float right = std::max(n.width, title_high.x) + kBossPlatePadX;
    const float bottom = std::min(0.0f, title_low.y) - kBossPlatePadY;
    const float top = std::max(n.height, title_high.y) + kBossPlatePadY;
    auto plate = eng::Sprite::create_solid({right - left, top - bottom}, eng::kBlack);
    plate->set_name(kBossPlateName);
    plate->set_anchor({0, 0});
    plate->set_position(left, bottom);
    plate->set_opacity(kBossPlateOpacity);
    name.add_child(plate, -1);
}

}  // namespace

MonsterLife::MonsterLife(eng::Node& layer, const ShellState& shell, PlayerState& player,
                         MonsterRecord& monster, SceneFlags& flags, VideoFlags& video,
                         KillRewards& rewards, const HeroBarNodes& hero,
                         MonsterNodes& monster_nodes, SaveSink& saves, SceneTimers& timers,
                         MonsterAttack& attacks, PlayerRewards& kill_rewards,
                         HitFeedback& hit_feedback, GoldPackOffer& gold_pack, Links links)
    : layer_(layer),
      shell_(shell),
      player_(player),
      monster_(monster),
      flags_(flags),
      video_(video),
      rewards_(rewards),
      hero_(hero),
      monster_nodes_(monster_nodes),
      saves_(saves),
      timers_(timers),
      attacks_(attacks),
      kill_rewards_(kill_rewards),
      hit_feedback_(hit_feedback),
      gold_pack_(gold_pack),
      links_(std::move(links)) {}

// Mode 0 builds new nodes and any other value reuses them. Either way the monster record must
// already hold the new monster.
void MonsterLife::create_monster(int mode) {
    flags_.awaiting_first_tap = true;
    rewards_.boss_just_beaten = false;
    const std::string picture = monster_.monster_image + (shell_.tall_screen() ? ".png" : "s.png");

    // A missing sprite forces a build even when reuse was asked for, since the other branch
    // dereferences the stored nodes.
    if (mode == 0 || !monster_nodes_.monster_sprite) {
        auto sprite = eng::Sprite::create(picture);
        sprite->set_name("monster_sprite");
        sprite->set_anchor({0.5f, 0.0f});
        monster_nodes_.monster_sprite =
            static_cast<eng::Sprite*>(layer_.add_child(sprite, kMonsterZ));

        auto bar = eng::Sprite::create(kBarPicture, kBarRect);
        bar->set_name("monster_hp_bar");
        bar->set_anchor({0.0f, 0.0f});
        bar->set_color(kMissingHpColour);
        monster_nodes_.monster_hp_bar =
            static_cast<eng::Sprite*>(layer_.add_child(bar, kMonsterHpBarZ));

        // As a child of the bar the fill moves with it, and its left anchor makes a smaller x
        // scale shrink it towards the left end.
        auto fill = eng::Sprite::create(kBarPicture, kBarRect);
        fill->set_name("monster_hp_fill");
        fill->set_anchor({0.0f, 0.5f});
        fill->set_color({255, 247, 42});
        monster_nodes_.monster_hp_fill =
            static_cast<eng::Sprite*>(monster_nodes_.monster_hp_bar->add_child(fill, 1));
        add_bar_rim(*monster_nodes_.monster_hp_bar, kMonsterHpBarRim);

        monster_nodes_.monster_name_label = static_cast<eng::Label*>(
            layer_.add_child(boss_label("monster_name_label", 28), kMonsterZ));
        monster_nodes_.monster_title_label = static_cast<eng::Label*>(
            layer_.add_child(boss_label("monster_title_label", 21), kMonsterZ));
    } else {
        monster_nodes_.monster_sprite->set_picture(picture);
        monster_nodes_.monster_hp_fill->set_scale_x(1.0f);
    }
    // Must follow the picture change, because the bar's height on screen is taken from the
    // sprite's current size.
    place_monster_nodes();

    if (monster_.monster_kind == kMonsterKindBoss) {
        monster_nodes_.monster_name_label->set_text(tr(monster_.monster_name.c_str()));
        monster_nodes_.monster_name_label->set_visible(true);
        monster_nodes_.monster_title_label->set_text(boss_title(player_.stage));
        monster_nodes_.monster_title_label->set_visible(true);
        // Comes after the placing and both texts, since the plate is measured from the labels'
        // positions and sizes.
        back_boss_labels(*monster_nodes_.monster_name_label, *monster_nodes_.monster_title_label);
    } else {
        monster_nodes_.monster_name_label->set_visible(false);
        monster_nodes_.monster_title_label->set_visible(false);
        // Freshly built labels are already empty; reused ones may still hold the last boss's name
        // and title.
        if (mode != 0) {
            monster_nodes_.monster_name_label->set_text("");
            monster_nodes_.monster_title_label->set_text("");
        }
    }

    fade_in_monster();
    // The idle sway repeats for ever and a reused sprite may still be running it, so the tag check
    // keeps a second copy from starting. One cycle takes 1 s, scaling the height to 1.025 and then
    // to 0.975.
    if (!monster_nodes_.monster_sprite->is_action_running(kMonsterIdleActionTag)) {
        monster_nodes_.monster_sprite->run_action(
            eng::act::repeat_forever(eng::act::seq(eng::act::scale_to(0.5f, 1.0f, 1.025f),
                                                   eng::act::scale_to(0.5f, 1.0f, 0.975f))),
            kMonsterIdleActionTag);
    }
    links_.tutorial_menu_check();
}

void MonsterLife::re_create_monster() {
    setting_monster_stat(player_.stage);
    create_monster(1);
}

void MonsterLife::place_monster_nodes() {
    const float w = shell_.visible_width();
    eng::Sprite& sprite = *monster_nodes_.monster_sprite;
    sprite.set_position(w * 0.5f, links_.bottom_panel_top() + 36.0f);
    eng::Sprite& bar = *monster_nodes_.monster_hp_bar;
    // The bar is anchored at its lower left, so half its width is taken off to centre it: with w
    // 640 and a width of 200 it runs from 220 to 420.
    bar.set_position(w * 0.5f - bar.content_size().width * 0.5f,
                     sprite.position().y + sprite.content_size().height + 24.0f);
    monster_nodes_.monster_hp_fill->set_position(0.0f, bar.content_size().height * 0.5f);

    // The boss labels hang under the gold row; before the hero bar exists they go under the top.
    const float icon_y = hero_.gold_icon ? hero_.gold_icon->position().y : shell_.visible_height();
    const bool tall = shell_.tall_screen();
    // The title sits 28 above the name on both layouts: with icon_y 1000 on a tall screen their
    // upper edges are at 957 and 929.
    monster_nodes_.monster_name_label->set_position(w * 0.5f, icon_y - (tall ? 71.0f : 65.0f));
    monster_nodes_.monster_title_label->set_position(w * 0.5f, icon_y - (tall ? 43.0f : 37.0f));
}

// Invisible for 0.2 s, then a quick fade; the monster fights back only once it is fully there.
void MonsterLife::fade_in_monster() {
    eng::Sprite& sprite = *monster_nodes_.monster_sprite;
    sprite.set_opacity(0);
    sprite.run_action(
        eng::act::seq(eng::act::delay(0.2f), eng::act::fade_in(0.05f),
                      eng::act::call([this] { attacks_.set_monster_attack_able(); })));
    // monster_death fades these same nodes out, so the fade-in also restores them for a reused
    // monster.
    for (eng::Sprite* part : {monster_nodes_.monster_hp_bar, monster_nodes_.monster_hp_fill}) {
        part->set_opacity(0);
        part->run_action(eng::act::seq(eng::act::delay(0.2f), eng::act::fade_in(0.05f)));
    }
}

}  // namespace skr
