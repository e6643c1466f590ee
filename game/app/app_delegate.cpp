/*
 * Connects the host to the game's main scene: it chooses how the frame is scaled, starts the
 * scene, quiets the game in the background and copies its state into JSON. launch() fills in the
 * director and scene pointers, and the other methods check them because they may be called
 * earlier. Some flags are static members of HelloWorld, so they can be read and set without a
 * scene. Both background calls look at hide_succeed before touching the sound, which a rewarded
 * video may own.
 */
#include "game/app/app_delegate.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/services.h"
#include "engine/store/kv_store.h"
#include "game/scene/hello_world.h"
#include "game/scene/loading_image.h"
#include "game/state/save_keys.h"

namespace skr {

AppDelegate::AppDelegate(PlatformServices& platform) : platform_(platform) {}
AppDelegate::~AppDelegate() = default;

eng::ResolutionPolicy AppDelegate::choose_policy(int frame_width, int frame_height) {
    // Height is tested first, so a narrow but tall frame such as 480 x 1200 gets ShowAll. 640 x
    // 960 falls through to FixedWidth, and 768 x 1024 fails both tests and ends at ShowAll.
    if (frame_height >= 1136) return eng::ResolutionPolicy::ShowAll;
    if (frame_width <= 640) return eng::ResolutionPolicy::FixedWidth;
    return eng::ResolutionPolicy::ShowAll;
}

eng::NodePtr AppDelegate::loading_screen(const eng::View& view) {
    auto screen = eng::Node::create();
    screen->set_content_size(view.visible_size);
    // The picture is laid out from the visible width alone, while the node around it covers the
    // whole visible area.
    screen->add_child(make_loading_image(view.visible_size.width));
    return screen;
}

bool AppDelegate::launch(eng::Director& director) {
    director_ = &director;
    director.set_stats_overlay(true);
    // The pack's font is open already for the scene's texts.
    director.set_stats_font("fonts/brisak_bold.ttf");
    eng::NodePtr scene = HelloWorld::createScene(platform_);
    // The plain pointer has to be taken before the scene is moved into the director on the next
    // line. It does not own the scene, so it must not be used once the scene has been destroyed.
    scene_ = HelloWorld::in_scene(scene.get());
    director.run_scene(std::move(scene));
    return true;
}

void AppDelegate::did_enter_background() {
    // The director is null until launch(), and the host may send the app to the background before
    // that.
    if (director_) director_->set_paused(true);
    HelloWorld::on_background = true;
    // Touches held down when the app leaves are forgotten, so counting starts from zero on return.
    HelloWorld::touchcount = 0;
    // A rewarded video on screen owns the sound.
    if (HelloWorld::hide_succeed != 1) {
        eng::Audio& audio = *eng::services().audio;
        // Music is only turned down to silence, while effects are paused. The return path
        // therefore raises the volume for one and resumes the other.
        audio.set_music_volume(0.0f);
        audio.pause_all_effects();
    }
}

void AppDelegate::will_enter_foreground() {
    if (director_) director_->set_paused(false);
    HelloWorld::on_background = false;
    if (HelloWorld::hide_succeed != 1) {
        eng::Audio& audio = *eng::services().audio;
        // A save without this key counts as music on. If the player switched music off, the volume
        // stays at the 0 set on the way out, but effects resume either way.
        if (eng::services().store->get_bool(keys::kMusicOn, true)) audio.set_music_volume(1.0f);
        audio.resume_all_effects();
    }
}

void AppDelegate::describe_state(nlohmann::json& out) const {
    // These four are static, so they are reported even before launch().
    out["on_background"] = HelloWorld::on_background;
    out["touchcount"] = HelloWorld::touchcount;
    out["hide_succeed"] = HelloWorld::hide_succeed;
    out["share_succeed"] = HelloWorld::share_succeed;
    // Without a scene the dump ends here, so a reader must not expect the keys below, including
    // "player" and "monster", to be present.
    if (!scene_) return;
    const HelloWorld& s = *scene_;
    const SceneFlags& f = s.flags;
    out["input_enabled"] = f.input_enabled;
    out["popup_open"] = f.popup_open;
    out["player_down"] = f.player_down;
    out["monster_attack_able"] = f.monster_attack_able;
    out["awaiting_first_tap"] = f.awaiting_first_tap;
    out["auto_tap_active"] = f.auto_tap_active;
    out["auto_scroll_seconds"] = f.auto_scroll_seconds;
    out["tutorial_hint_shown"] = f.tutorial_hint_shown;
    out["stats_tab_open"] = f.stats_tab_open;
    out["equipment_tab_open"] = f.equipment_tab_open;
    out["spell_tab_open"] = f.spell_tab_open;
    out["shop_tab_open"] = f.shop_tab_open;
    out["tap_locked"] = f.tap_locked;
    out["tap_accepting"] = f.tap_accepting;
    out["last_tap_critical"] = f.last_tap_critical;
    out["final_blow_defended"] = f.final_blow_defended;
    out["map_button_blink"] = f.map_button_blink;
    out["amulet_button_blink"] = f.amulet_button_blink;
    out["pending_purchase"] = f.pending_purchase;

    const VideoFlags& v = s.video;
    out["ad_offer_allowed"] = v.ad_offer_allowed;
    out["ad_playing"] = v.ad_playing;
    out["ad_invincible"] = v.ad_invincible;
    out["ad_bonus_started"] = v.ad_bonus_started;
    out["ad_offer_crystal"] = v.ad_offer_crystal;
    out["ad_offer_chest_gold"] = v.ad_offer_chest_gold;
    out["tap_gold_active"] = v.tap_gold_active;
    out["ad_offer_gold"] = v.ad_offer_gold;

    out["game_started"] = s.shell.game_started;
    out["quit_dialog_open"] = s.shell.quit_dialog_open;
    out["popup_open_before_quit"] = s.shell.popup_open_before_quit;
    out["tamper_detected"] = s.shell.tamper_detected;
    // The braces make a JSON array of width and height, such as [640.0, 1136.0], not an object
    // with named sides.
    out["visible_size"] = {s.shell.visible_size.width, s.shell.visible_size.height};
    out["t1_kills"] = s.tutorial.t1_kills;
    out["t3_kills"] = s.tutorial.t3_kills;
    out["t4_kills"] = s.tutorial.t4_kills;

    const PlayerState& p = s.player;
    // Indexing a missing key adds an empty value, which becomes an object at the first assignment
    // through the reference. The fields are copied, so the dump does not follow later changes in
    // the game.
    nlohmann::json& pj = out["player"];
    pj["player_level"] = p.player_level;
    pj["weapon_level"] = p.weapon_level;
    pj["shield_level"] = p.shield_level;
    pj["fire_level"] = p.fire_level;
    pj["ice_level"] = p.ice_level;
    pj["thunder_level"] = p.thunder_level;
    pj["meteor_level"] = p.meteor_level;
    pj["magic_type"] = p.magic_type;
    pj["weapon_damage"] = p.weapon_damage;
    pj["spell_power"] = p.spell_power;
    pj["player_hp"] = p.player_hp;
    pj["player_max_hp"] = p.player_max_hp;
    pj["stat_points"] = p.stat_points;
    pj["player_str"] = p.player_str;
    pj["player_int"] = p.player_int;
    pj["player_dex"] = p.player_dex;
    pj["gold"] = p.gold;
    pj["player_exp"] = p.player_exp;
    pj["next_level_exp"] = p.next_level_exp;
    pj["crystals"] = p.crystals;
    pj["stage"] = p.stage;
    pj["stage_record"] = p.stage_record;
    pj["auto_scroll_count"] = p.auto_scroll_count;
    pj["auto_staff"] = p.auto_staff;
    // The nested container becomes an array of arrays, with one inner array of counts for each
    // amulet kind.
    pj["amulet_count"] = p.amulet_count;

    const MonsterRecord& m = s.monster;
    // Kept in an object of its own like the player, so the scene's flags stay at the top level and
    // the two records stay apart.
    nlohmann::json& mj = out["monster"];
    mj["monster_kind"] = m.monster_kind;
    mj["monster_image"] = m.monster_image;
    mj["monster_name"] = m.monster_name;
    mj["monster_hp"] = m.monster_hp;
    mj["monster_max_hp"] = m.monster_max_hp;
    mj["monster_damage"] = m.monster_damage;
    mj["monster_level"] = m.monster_level;
    mj["monster_gold"] = m.monster_gold;
    mj["monster_crystals"] = m.monster_crystals;
}

}  // namespace skr
