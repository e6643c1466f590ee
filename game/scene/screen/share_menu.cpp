/*
 * Offers a reward for sharing a picture after a boss is beaten, and follows the share until it
 * ends. share_select_menu freezes the battle and builds the popup, whose share button leads to
 * pressed_share_button; that renders a picture to a PNG and hands it to the platform. From then on
 * share_result_ carries the state: check_share_succeed polls it every frame, and half a second
 * after it stops being kShareWaiting, share_result_due opens the reward notice or takes the cancel
 * path. Failures before the hand-over are written to the same variable, so they leave by the same
 * route.
 */
#include "game/scene/screen/share_menu.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "game/bridge/platform_services.h"
#include "game/bridge/share_result_and.h"
#include "game/format/captions.h"
#include "game/format/gold_format.h"
#include "game/scene/core/battle_freeze.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/random_numbers.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/growth/tab_buttons_lock.h"
#include "game/scene/map/stage_rules.h"
#include "game/scene/monsters/reward_notice.h"
#include "game/scene/monsters/reward_rules.h"
#include "game/scene/screen/share_menu_rules.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/scene/widgets/modal_screen.h"
#include "game/state/save_keys.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

namespace {

constexpr float kButtonGap = 18;
constexpr float kRewardIconGap = 6;

// Splits the stage number into its tens and its last digit to fill the two %d of the format: stage
// 23 with "share_%d_%d.png" gives "share_2_3.png". snprintf cuts off a name longer than 47
// characters instead of writing past the buffer.
std::string stage_picture(const char* format, int stage) {
    char name[48];
    std::snprintf(name, sizeof name, format, stage / 10, stage % 10);
    return name;
}

// The caption is a child of the button, placed at half the button's size, so it moves with the
// button when the row is laid out. fit_caption gets the button's width because translated captions
// differ in length.
std::shared_ptr<eng::ImageButton> choice_button(const char* picture, const char* caption,
                                                const char* name, eng::ImageButton::Callback cb) {
    auto button = eng::ImageButton::create(picture, picture, "", std::move(cb));
    button->set_name(name);
    auto label = eng::Label::create(caption, kFont, 21);
    label->set_name(std::string(name) + "_caption");
    const eng::Size size = button->content_size();
    label->set_position(size.width * 0.5f, size.height * 0.5f);
    fit_caption(*label, size.width);
    button->add_child(label, 1);
    return button;
}

}  // namespace

ShareMenu::ShareMenu(eng::Node& layer, const SaveSink& saves, SceneTimers& timers, ModalGate& gate,
                     PlatformServices& platform, const PlayerState& player,
                     const MonsterRecord& monster, SceneFlags& flags, KillRewards& rewards,
                     TabButtonsLock& tab_lock, const MainScreenNodes& screen, ShellState& shell,
                     ShareState& share, int& share_result, RewardNotice& notice, Links links)
    : layer_(layer),
      saves_(saves),
      timers_(timers),
      gate_(gate),
      platform_(platform),
      player_(player),
      monster_(monster),
      flags_(flags),
      rewards_(rewards),
      tab_lock_(tab_lock),
      screen_(screen),
      shell_(shell),
      share_(share),
      share_result_(share_result),
      notice_(notice),
      links_(std::move(links)) {}

// Both the amount printed in the menu and the gold paid in player_share_rewards come from here, so
// the offer and the payment agree as long as the monster record and the amulet counts stay the
// same in between.
uint64_t ShareMenu::share_reward_gold() const {
    return gold_with_wealth_bonus(monster_.monster_gold,
                                  amulet_value(player_.amulet_count, AmuletKind::wealth));
}

void ShareMenu::share_select_menu() {
    freeze_battle_for_popup(flags_, timers_, gate_);
    tab_lock_.switch_off_tab_buttons();

    build_share_menu();
    // Cleared for each new menu, since a flag left set by an earlier share would make
    // pressed_share_button ignore the press.
    share_.share_in_progress = false;
}

void ShareMenu::build_share_menu() {
    // A menu still on the layer is dropped first, so building twice leaves one menu under the tag,
    // which is how player_share_rewards finds it.
    layer_.remove_child_by_tag(kShareMenuTag);
    const int stage = player_.stage;

    auto dimmer = make_modal_dimmer("up_box.png", "share_menu", screen_.world_background,
                                    shell_.visible_size);
    auto panel = make_modal_panel(*dimmer, "acce_bg2.png", "share_menu_panel");
    const float pw = panel->content_size().width;
    const float ph = panel->content_size().height;
    const float cx = pw * 0.5f;

    auto title =
        eng::Label::create(tr_printf("%d-%d Boss Defeated!", stage / 10, stage % 10), kFont, 28);
    title->set_name("share_menu_title");
    title->set_position(cx, ph - 47);
    panel->add_child(title, 1);

    auto picture = eng::Sprite::create(stage_picture("share_popup_%d_%d.png", stage));
    picture->set_name("share_menu_picture");
    picture->set_position(cx, 276);
    panel->add_child(picture, 1);

    auto offer = eng::Label::create(tr("Share and receive"), kFont, 28);
    offer->set_name("share_menu_offer");
    offer->set_position(cx, 212);
    panel->add_child(offer, 1);

    // The reward and its icon centred as a pair under the offer. The final boss's crystals are
    // the ones its record carries, which the share notice then pays.
    const bool final_stage = stage == kFinalStage;
    auto amount = eng::Label::create(final_stage ? std::to_string(monster_.monster_crystals)
                                                 : gold_amount_text(share_reward_gold()),
                                     kFont, 42);
    amount->set_name("share_menu_reward");
    auto icon = eng::Sprite::create(final_stage ? "diamond.png" : "gold.png");
    icon->set_name("share_menu_reward_icon");
    // Half the width of amount, gap and icon together. With an amount 100 wide and an icon 40 wide
    // this is 73: the amount runs from cx - 73 to cx + 27, the icon from cx + 33 to cx + 73, and
    // the gap of 6 lies between them.
    const float half =
        (amount->content_size().width + icon->content_size().width + kRewardIconGap) * 0.5f;
    // Measured from the real label heights, so a taller font does not run into the offer line:
    // with heights of 30 and 50 the centre is 212 - 15 - 25 - 4 = 168.
    const float reward_y =
        212 - offer->content_size().height * 0.5f - amount->content_size().height * 0.5f - 4;
    // The amount is anchored at its left edge and the icon at its right edge, so the outer ends of
    // the pair stay fixed at cx - half and cx + half.
    amount->set_anchor({0.0f, 0.5f});
    amount->set_position(cx - half, reward_y);
    icon->set_anchor({1.0f, 0.5f});
    icon->set_position(cx + half, reward_y);
    panel->add_child(amount, 1);
    panel->add_child(icon, 1);

    auto yes = choice_button("ws_yes.png", tr("Share"), "share_button",
                             [this](eng::Node*) { pressed_share_button(); });
    auto no = choice_button("ws_no.png", tr("No thanks"), "share_cancel_button",
                            [this](eng::Node*) { links_.pressed_cancel_button(); });
    const float yes_w = yes->content_size().width;
    const float no_w = no->content_size().width;
    // The row is centred on the menu's own origin, which sits at cx. With two buttons 200 wide the
    // row is 418, the centres fall at -109 and 109, and the inner edges at -9 and 9 leave the gap
    // of 18.
    const float row = yes_w + kButtonGap + no_w;
    // Anchoring at the bottom edge puts both buttons on one base line even if their pictures
    // differ in height.
    yes->set_anchor({0.5f, 0.0f});
    no->set_anchor({0.5f, 0.0f});
    yes->set_position(-row * 0.5f + yes_w * 0.5f, 0);
    no->set_position(row * 0.5f - no_w * 0.5f, 0);
    auto menu = eng::Menu::create();
    menu->set_name("share_menu_buttons");
    menu->set_position(cx, 24);
    menu->add_child(yes);
    menu->add_child(no);
    panel->add_child(menu, 1);

    dimmer->add_child(panel);
    layer_.add_child(dimmer, kShareMenuZ, kShareMenuTag);
}

void ShareMenu::pressed_share_button() {
    if (share_.share_in_progress) return;
    // Set before any other work, so a second press while the share is out returns at once and
    // cannot start another render or poll.
    share_.share_in_progress = true;
    eng::services().audio->set_music_volume(0.0f);
    // Must come before the poll is scheduled: a result left from an earlier share, such as
    // kShareDone, would otherwise end this one on the first poll.
    share_result_ = kShareWaiting;
    // Scheduled before the picture is made, so that the early return below is also noticed by the
    // poll and the player gets out of the menu.
    timers_.schedule_every_frame(kCheckShareSucceedTimer,
                                 [this](float dt) { check_share_succeed(dt); });

    auto picture = eng::Sprite::create(stage_picture("share_%d_%d.png", player_.stage));
    const eng::Size size = picture->content_size();
    // Half its own size centres the picture on a canvas of exactly that size, so it fills the
    // render target.
    picture->set_position(size.width * 0.5f, size.height * 0.5f);
    // Kept in the shell state rather than in a local, so the target is still held after this
    // method returns, when the save callback may yet have to run.
    shell_.share_texture =
        eng::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
    const std::string path = share_picture_path(platform_.settings().data_folder);
    if (!shell_.share_texture || path.empty()) {
        // Nothing to hand over: the share cannot happen, which the poll treats as "No thanks".
        share_result_ = 0;
        return;
    }

    // A background of a random colour shows through the picture's transparent parts.
    auto canvas = eng::Node::create();
    canvas->set_content_size(size);
    const float red = rangeRandom(0.0f, 1.0f);
    const float green = rangeRandom(0.0f, 1.0f);
    const float blue = rangeRandom(0.0f, 1.0f);
    const float alpha = rangeRandom(0.0f, 1.0f);
    // Maps 0..1 to 0..255 and drops the fraction: 0.5 becomes 127 and 1.0 becomes 255.
    const auto channel = [](float v) { return static_cast<uint8_t>(v * 255.0f); };
    auto background =
        eng::Sprite::create_solid(size, {channel(red), channel(green), channel(blue)});
    // Anchored at its corner, the background covers the canvas from the origin without needing a
    // position.
    background->set_anchor({0.0f, 0.0f});
    background->set_opacity(channel(alpha));
    // The background goes in before the picture, so that it is drawn behind it.
    canvas->add_child(background);
    canvas->add_child(picture);
    shell_.share_texture->render(*canvas);
    // The share dialog opens from this callback, not after the call, because the file has to exist
    // before its path is handed over. A failed save sets 0, which the next poll reads as a
    // decline.
    shell_.share_texture->save_png(path, [this](bool ok, const std::string& saved) {
        if (!ok) {
            share_result_ = 0;
            return;
        }
        ShareResultAnd::openTweetDialog(platform_, share_text(platform_.settings().store_page_url),
                                        saved);
    });
}

// Runs every frame until the result settles, then does its closing work once. The platform is
// asked again on each frame that still finds kShareWaiting.
void ShareMenu::check_share_succeed(float) {
    // A share that could not start has already failed; the host knows nothing of it.
    if (share_result_ == kShareWaiting) ShareResultAnd::getResultCode(platform_);
    if (share_outcome(share_result_) == ShareOutcome::waiting) return;
    // The poll is stopped before the follow-up is scheduled; left running, it would schedule
    // another one and restart the music on every frame.
    timers_.unschedule(kCheckShareSucceedTimer);
    timers_.schedule_once(
        kShareResultDueTimer, [this](float dt) { share_result_due(dt); }, 0.5f);
    // The music was silenced when the share began. It is started again for the current stage if
    // the player's setting allows it, and a save without that setting counts as on.
    if (saves_.read_bool(keys::kMusicOn, true)) {
        eng::Audio& audio = *eng::services().audio;
        audio.set_music_volume(1.0f);
        audio.play_music(world_music_file(player_.stage), true);
    }
}

// Judges the result afresh instead of remembering what the poll saw. Whatever does not lead to a
// notice is handled exactly like a press on "No thanks".
void ShareMenu::share_result_due(float) {
    if (share_outcome(share_result_) == ShareOutcome::notice) {
        player_share_rewards();
    } else {
        links_.pressed_cancel_button();
    }
}

void ShareMenu::player_share_rewards() {
    // The menu goes before the notice opens, so the two are not stacked, and the press guard is
    // released together with it.
    if (layer_.child_by_tag(kShareMenuTag)) {
        layer_.remove_child_by_tag(kShareMenuTag);
        share_.share_in_progress = false;
    }
    // The final boss's crystals are in its record already; other bosses pay their gold.
    if (share_result_ == kShareDone && player_.stage != kFinalStage) {
        // Written before the notice is opened, and for a completed share only: with
        // kShareOtherOutcome the notice still appears but coin_gold stays as it was.
        rewards_.coin_gold = share_reward_gold();
    }
    notice_.player_rewards_notice(share_notice_kind(share_result_, player_.stage));
}

}  // namespace skr
