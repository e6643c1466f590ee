/*
 * Opens, runs and closes the options popup with its two sound switches and two outside links.
 * Opening blocks input, puts the tabs away and disables the main buttons before the popup is
 * built; closing undoes each of these and removes it. The popup is not kept in a member: it is
 * found under layer_ by kOptionsScreenTag, which also tells whether it is open. The switch
 * handlers take their state from the save, not from the widgets, then bring audio, caption and
 * picture into line with it.
 */
#include "game/scene/screen/options_screen.h"

#include <string>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game/bridge/platform_services.h"
#include "game/format/captions.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/map/stage_rules.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/scene/widgets/modal_screen.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

constexpr float kLampRoom = 56;  // the switches' lamp ends 51 units in from their left edge
constexpr float kMusicOnVolume = 1.0f;
// The same level as the literal in RewardedVideo::restore_sound_after_video; change both together,
// or effects will differ in loudness after a video.
constexpr float kEffectsOnVolume = 0.3f;

void show_node(eng::Node* node, bool visible) {
    if (node) node->set_visible(visible);
}

// `side_room`: kept clear at either end, for the switches' lamp on the left.
std::shared_ptr<eng::Label> caption(const std::string& text, const char* name, eng::Size on,
                                    float side_room = 12) {
    // The label is placed at the centre of `on`, in the coordinates of the button it will be added
    // to, so `on` must be that button's own size.
    auto label = eng::Label::create(text, kFont, 28);
    label->set_name(name);
    label->set_position(on.width * 0.5f, on.height * 0.5f);
    fit_caption(*label, on.width, side_room);
    outline_caption(*label);
    return label;
}

// Index 0 shows "on", 1 "off".
std::shared_ptr<eng::ToggleButton> switch_toggle(const char* name, bool on,
                                                 eng::ImageButton::Callback cb) {
    auto toggle = eng::ToggleButton::create(
        {eng::Sprite::create("setting_s_on.png"), eng::Sprite::create("setting_s_off.png")},
        std::move(cb));
    toggle->set_name(name);
    toggle->set_anchor({0.5f, 0.5f});
    toggle->set_selected_index(on ? 0 : 1);
    return toggle;
}

std::string music_text(bool on) { return on ? tr("BGM : ON") : tr("BGM : OFF"); }
std::string effects_text(bool on) { return on ? tr("SFX : ON") : tr("SFX : OFF"); }

// The options screen's parts, found under it when its handlers run.
eng::Node* options_part(eng::Node& scene, const char* name) {
    // Gives null when the popup is closed or has no such part. The handlers pass that through
    // dynamic_cast, which keeps it null, and skip the update.
    eng::Node* screen = scene.child_by_tag(kOptionsScreenTag);
    return screen ? screen->find_by_name(name) : nullptr;
}

}  // namespace

// Everything but the links is held by reference, so those objects must outlive this one. The links
// are moved in and owned.
OptionsScreen::OptionsScreen(eng::Node& layer, SaveSink& saves, ModalGate& gate,
                             PlatformServices& platform, const PlayerState& player,
                             SceneFlags& flags, const MainScreenNodes& screen,
                             const ShellState& shell, Links links)
    : layer_(layer),
      saves_(saves),
      gate_(gate),
      platform_(platform),
      player_(player),
      flags_(flags),
      screen_(screen),
      shell_(shell),
      links_(std::move(links)) {}

void OptionsScreen::open_option_screen() {
    // A second popup under the same tag would leave one behind on closing, and a hero who is down
    // has the death screen to deal with.
    if (flags_.player_down || layer_.child_by_tag(kOptionsScreenTag)) return;
    flags_.input_enabled = false;

    links_.put_tab_bar_away();
    // The cover panel fills the place of the tabs that were put away. Level 1 goes without it, as
    // the tutorial has its own cover there.
    if (player_.player_level != 1) show_node(screen_.cover_panel, true);

    gate_.disable_main_buttons();

    build_option_screen();
}

void OptionsScreen::build_option_screen() {
    // The dimmer sits under the panel rather than holding it, as the death screen's does.
    auto layer = make_modal_layer("up_box.png", "option_screen", "option_screen_dim",
                                  screen_.world_background, shell_.visible_size);
    auto panel = make_modal_panel(*layer, "setting_bg.png", "option_panel");
    // The positions below are in the panel's own coordinates. The two switches and two links stand
    // 93 apart, at 358, 265, 172 and 79, so a fifth row would need the spacing reworked.
    const eng::Size p = panel->content_size();

    auto close = eng::PushButton::create("close.png", "close.png");
    close->set_name("option_close_button");
    close->set_position(45, p.height - 45);
    close->add_touch_event_listener([this](eng::PushButton* sender, eng::TouchPhase phase) {
        close_option_screen(sender, phase);
    });
    panel->add_child(close, 1);

    auto menu = eng::Menu::create();
    menu->set_name("option_menu");
    menu->set_position(0, 0);

    const bool music_on = saves_.read_bool(keys::kMusicOn, true);
    const bool effects_on = saves_.read_bool(keys::kEffectsOn, true);
    auto music = switch_toggle("bgm_toggle", music_on, [this](eng::Node*) { bgmsound_controll(); });
    music->set_position(p.width * 0.5f, 358);
    music->add_child(caption(music_text(music_on), "bgm_label", music->content_size(), kLampRoom),
                     1);
    auto effects =
        switch_toggle("sfx_toggle", effects_on, [this](eng::Node*) { sfxsound_controll(); });
    effects->set_position(p.width * 0.5f, 265);
    effects->add_child(
        caption(effects_text(effects_on), "sfx_label", effects->content_size(), kLampRoom), 1);
    music->set_focus_role(eng::FocusRole::Main);
    menu->add_child(music);
    menu->add_child(effects);

    // N_ only marks the text for translation; tr looks it up when the caption is built, in the
    // language then in use.
    const struct {
        const char* name;
        const char* text;
        float y;
        void (OptionsScreen::*handler)();
    } links[] = {{"review_button", N_("Rate & Review"), 172, &OptionsScreen::connect_review},
                 {"more_games_button", N_("More Games"), 79, &OptionsScreen::connect_appstroe}};
    for (const auto& link : links) {
        // Copied out of the table because the callback outlives both the table and the loop's
        // reference; the member pointer is then called on this.
        auto handler = link.handler;
        auto button =
            eng::ImageButton::create("setting_rev.png", "setting_rev.png", "setting_rev.png",
                                     [this, handler](eng::Node*) { (this->*handler)(); });
        button->set_name(link.name);
        button->set_position(p.width * 0.5f, link.y);
        button->add_child(caption(tr(link.text), "caption", button->content_size()), 1);
        menu->add_child(button);
    }
    panel->add_child(menu, 1);

    layer->add_child(panel, 1);
    // Added last, once complete. The tag is what open_option_screen, close_option_screen and
    // options_part look for.
    layer_.add_child(layer, kFullScreenZ, kOptionsScreenTag);
}

void OptionsScreen::close_option_screen(eng::Node* sender, eng::TouchPhase phase) {
    // The button reports every touch phase; only a release on it closes the popup. The next check
    // stops a repeated release from restoring the tabs and buttons twice.
    if (!released_on(sender, phase)) return;
    if (!layer_.child_by_tag(kOptionsScreenTag)) return;

    links_.reopen_open_tab();
    show_node(screen_.cover_panel, false);

    gate_.restore_main_buttons();

    layer_.remove_child_by_tag(kOptionsScreenTag);
    flags_.input_enabled = true;
}

// Flips the saved switch and saves it before touching the audio. With nothing saved the music
// counts as on, so the first tap gives now_on false: volume 0, music stopped, caption "BGM : OFF"
// and picture index 1.
void OptionsScreen::bgmsound_controll() {
    eng::Audio& audio = *eng::services().audio;
    const bool now_on = !saves_.read_bool(keys::kMusicOn, true);
    saves_.save_bool(keys::kMusicOn, now_on);
    if (now_on) {
        audio.set_music_volume(kMusicOnVolume);
        // The music was stopped, not paused, when switched off, so the current stage's track has
        // to be started again.
        audio.play_music(world_music_file(player_.stage), true);
    } else {
        audio.set_music_volume(0.0f);
        audio.stop_music();
    }
    if (auto* label = dynamic_cast<eng::Label*>(options_part(layer_, "bgm_label"))) {
        label->set_text(music_text(now_on));
    }
    // Set from the saved value rather than left to the tap, so the picture cannot drift from the
    // setting.
    if (auto* toggle = dynamic_cast<eng::ToggleButton*>(options_part(layer_, "bgm_toggle"))) {
        toggle->set_selected_index(now_on ? 0 : 1);
    }
}

void OptionsScreen::sfxsound_controll() {
    eng::Audio& audio = *eng::services().audio;
    const bool now_on = !saves_.read_bool(keys::kEffectsOn, true);
    saves_.save_bool(keys::kEffectsOn, now_on);
    if (now_on) {
        audio.set_effects_volume(kEffectsOnVolume);
    } else {
        audio.set_effects_volume(0.0f);
        // Cuts off effects already playing; the volume alone would leave them running unheard.
        audio.stop_all_effects();
    }
    if (auto* label = dynamic_cast<eng::Label*>(options_part(layer_, "sfx_label"))) {
        label->set_text(effects_text(now_on));
    }
    if (auto* toggle = dynamic_cast<eng::ToggleButton*>(options_part(layer_, "sfx_toggle"))) {
        toggle->set_selected_index(now_on ? 0 : 1);
    }
}

void OptionsScreen::connect_review() { platform_.review_show(); }

void OptionsScreen::connect_appstroe() {
    platform_.open_url(platform_.settings().developer_page_url);
}

}  // namespace skr
