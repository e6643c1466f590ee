/*
 * Builds the popup that announces what a chest, a share or a video brought, and ties its OK button
 * to the code that collects it. player_rewards_notice copies amounts out of the shared game
 * records, lets describe_notice turn them into plain content, and then creates the nodes that this
 * content asks for. The finished popup goes into the layer under a fixed tag, which is how a later
 * notice finds and replaces it. The one result kept afterwards is whether a chest's amulet was
 * new.
 */
#include "game/scene/monsters/reward_notice.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "game/format/captions.h"
#include "game/scene/core/battle_freeze.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/monsters/reward_notice_rules.h"
#include "game/scene/shop/reward_collector.h"
#include "game/scene/widgets/modal_screen.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

constexpr eng::Color3 kGoldColour{246, 237, 67};
constexpr eng::Color3 kCrystalColour{177, 233, 160};

// The position is in the coordinates of whichever node the caller adds the label to, and the
// anchor names the point of the text that lands there. The name lets the label be found in the
// scene later.
std::shared_ptr<eng::Label> panel_label(const std::string& text, float size, const char* name,
                                        eng::Vec2 anchor, eng::Vec2 at) {
    auto label = eng::Label::create(text, kFont, size);
    label->set_name(name);
    label->set_anchor(anchor);
    label->set_position(at);
    return label;
}

}  // namespace

RewardNotice::RewardNotice(eng::Node& layer, const SaveSink& saves, SceneTimers& timers,
                           ModalGate& gate, SceneFlags& flags, const KillRewards& rewards,
                           const MonsterRecord& monster, const VideoFlags& video,
                           const MainScreenNodes& screen, const ShellState& shell,
                           const MonsterNodes& monster_nodes, RewardCollector& collector,
                           Links links)
    : layer_(layer),
      saves_(saves),
      timers_(timers),
      gate_(gate),
      flags_(flags),
      rewards_(rewards),
      monster_(monster),
      video_(video),
      screen_(screen),
      shell_(shell),
      monster_nodes_(monster_nodes),
      collector_(collector),
      links_(std::move(links)) {}

// The amounts are copied for every kind, because describe_notice reads just those that belong to
// the kind it is given.
void RewardNotice::player_rewards_notice(int kind) {
    NoticeInput in;
    in.kind = kind;
    in.coin_gold = rewards_.coin_gold;
    in.monster_crystals = monster_.monster_crystals;
    in.ad_offer_gold = video_.ad_offer_gold;
    in.amulet_kind = rewards_.reward_amulet_kind;
    in.amulet_slot = rewards_.reward_amulet_slot;
    // Ownership has to be read before the OK button collects the amulet, since collecting may
    // change the count. A missing save key reads as 0 and so counts as new. Other kinds leave the
    // flag from the last amulet notice untouched.
    if (kind == kNoticeChestAmulet) {
        state_.amulet_is_new =
            saves_.read_int(keys::accessory_key(in.amulet_kind, in.amulet_slot), 0) == 0;
        in.amulet_is_new = state_.amulet_is_new;
    }
    const NoticeContent content = describe_notice(in);
    // An unknown kind leaves here before anything is removed, so a notice already open stays open.
    if (!content.valid) return;
    // One notice at a time: a second would leave the first's OK button unreachable underneath.
    layer_.remove_child_by_tag(kRewardNoticeTag);

    auto dimmer = make_modal_dimmer("down_box.png", "reward_notice", screen_.world_background,
                                    shell_.visible_size);
    auto panel = make_modal_panel(*dimmer, content.panel, "reward_notice_panel");
    const float pw = panel->content_size().width;
    const float ph = panel->content_size().height;
    const float cx = pw * 0.5f;

    // The handler captures the kind by value, so the button still collects the right reward after
    // this call has returned. It also captures this, so the object has to outlive the button.
    // Kinds other than the two video ones go to the collector.
    auto ok = eng::ImageButton::create("ok_bg.png", "ok_bg.png", "", [this, kind](eng::Node*) {
        if (kind == kNoticeVideoGold) {
            links_.player_rewards_ad_gold();
        } else if (kind == kNoticeVideoCrystals) {
            links_.player_rewards_ad_crystal();
        } else {
            collector_.remove_notice();
        }
    });
    ok->set_name("reward_notice_ok");
    ok->add_child(panel_label(tr("OK"), 35, "reward_notice_ok_caption", {0.5f, 0.5f},
                              {ok->content_size().width * 0.5f, ok->content_size().height * 0.5f}));
    auto menu = eng::Menu::create();
    menu->set_name("reward_notice_menu");
    menu->set_anchor({0.5f, 0.5f});
    menu->set_position(cx, 81);
    menu->add_child(ok);
    panel->add_child(menu, 1);

    // Positions count up from the panel's bottom, hence the subtraction from its height. A hanging
    // title is anchored by its top edge, so its second line grows downwards; the others rest with
    // their bottom edge at the given height.
    auto title =
        panel_label(content.title, 21, "reward_notice_title",
                    {0.5f, content.title_hangs ? 1.0f : 0.0f}, {cx, ph - content.title_below_top});
    title->set_alignment(eng::HAlign::Center);
    if (content.title_hangs) title->set_line_height(40);
    panel->add_child(title, 1);

    if (!content.picture.empty()) {
        auto picture = eng::Sprite::create(content.picture);
        picture->set_name("reward_notice_picture");
        picture->set_scale(content.picture_scale);
        picture->set_position(cx, ph - content.picture_below_top);
        panel->add_child(picture, 1);
    }
    // The badge hangs below the picture, which the rules raise a little when the amulet is new.
    if (content.shows_new) {
        auto badge = panel_label(tr("NEW"), 21, "reward_notice_new", {0.5f, 1.0f}, {cx, ph - 293});
        badge->set_color(kGoldColour);
        panel->add_child(badge, 1);
    }
    if (!content.item_name.empty()) {
        panel->add_child(
            panel_label(content.item_name, 21, "reward_notice_name", {0.5f, 0.0f}, {cx, ph - 358}),
            1);
        auto line = panel_label(content.item_line.text, content.item_line.size,
                                "reward_notice_line", {0.5f, 0.0f}, {cx, ph - 410});
        line->set_alignment(eng::HAlign::Center);
        line->set_letter_spacing(content.item_line.spacing);
        panel->add_child(line, 1);
    }
    if (content.amount != NoticeAmount::none) {
        const bool gold = content.amount == NoticeAmount::gold;
        auto icon = eng::Sprite::create(gold ? "gold_80.png" : "diamond_112x80.png");
        icon->set_name("reward_notice_icon");
        auto amount = eng::Label::create(content.amount_text, kFont, 63);
        amount->set_name("reward_notice_amount");
        amount->set_color(gold ? kGoldColour : kCrystalColour);
        // The number and the icon are centred as one pair with a gap of 10. With a number 100 wide
        // and an icon 112 wide, half is 111: the number runs from cx - 111 to cx - 11, and the
        // icon from cx - 1 to cx + 111.
        const float half = (amount->content_size().width + icon->content_size().width + 10) * 0.5f;
        icon->set_anchor({1.0f, 0.5f});
        icon->set_position(cx + half, ph - 258);
        amount->set_anchor({0.0f, 0.5f});
        amount->set_position(cx - half, ph - 258 - 4.5f);
        panel->add_child(icon, 1);
        panel->add_child(amount, 1);
    }

    dimmer->add_child(panel);
    layer_.add_child(dimmer, kPopupZ, kRewardNoticeTag);

    if (content.plays_sound) eng::services().audio->play_effect("got_item.ogg");
    // Every valid kind hides the monster behind the popup, even the notice of a failed share. The
    // slot may hold no sprite, hence the check.
    if (monster_nodes_.monster_sprite)
        monster_nodes_.monster_sprite->run_action(eng::act::fade_out(0.1f));
    if (content.freezes_battle) freeze_battle_for_notice();
}

// The chest notices come straight from a fight, so they stop it themselves; the share and video
// notices follow screens that have stopped it already.
void RewardNotice::freeze_battle_for_notice() {
    freeze_battle_for_popup(flags_, timers_, gate_);
    // The tab's scrolling is paused separately, after the battle itself has been frozen.
    gate_.pause_tab_scroll(true);
}

}  // namespace skr
