/*
 * Builds the battle scene and joins its subsystems. The constructor hands them shared state by
 * reference and calls between peers as lambdas; init then resets that state, puts up the loading
 * picture, builds the screen and starts a one-shot timer. Three seconds later checkSettingGame
 * creates the hero and the monster, removes the picture, and starts the music, the input and a
 * game_state tick once a second. From then on wallet changes come back through one listener, which
 * refreshes the displays that depend on them.
 */
#include "game/scene/hello_world.h"

#include <string>

#include "engine/actions/action.h"
#include "engine/assets/picture_cache.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/store/kv_store.h"
#include "engine/ui/image_button.h"
#include "game/bridge/platform_services.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/loading_image.h"
#include "game/scene/map/stage_rules.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

// createScene gives the layer this name and in_scene searches for it, so both must use the same
// constant.
constexpr const char* kLayerName = "HelloWorld";

// Loaded by preload_sounds while the scene is set up. An effect missing from this list is not
// preloaded here.
const char* const kEffectFiles[] = {
    "big_death.ogg", "big_pain.ogg",      "coin.ogg",         "critical.ogg",      "death.ogg",
    "got_item.ogg",  "hit_001.ogg",       "hit_003.ogg",      "hit_006.ogg",       "hit_008.ogg",
    "hit_013.ogg",   "hit_015.ogg",       "hit_016.ogg",      "levelup.ogg",       "magic_fire.ogg",
    "magic_ice.ogg", "magic_thunder.ogg", "magic_meteor.ogg", "punch1.ogg",        "punch2.ogg",
    "punch3.ogg",    "small_death.ogg",   "small_pain.ogg",   "treasure_open.ogg", "upgrade_b.ogg"};

void show_loading_image(eng::Node& layer, ShellState& shell) {
    auto loading = make_loading_image(shell.visible_width());
    // The shell keeps a plain pointer and does not own the picture. checkSettingGame uses it to
    // take the picture down and must clear it afterwards.
    shell.loading_image = loading.get();
    layer.add_child(loading, kPopupZ);
}

void preload_sounds() {
    eng::Audio& audio = *eng::services().audio;
    // world_music_file takes a stage number, as the call in checkSettingGame shows, so worlds 1 to
    // 7 are asked for as stages 10, 20 and so on up to 70.
    for (int world = 1; world <= 7; ++world) audio.preload_music(world_music_file(world * 10));
    audio.preload_music("skr_ending.ogg");
    for (const char* effect : kEffectFiles) audio.preload_effect(effect);
}

void start_tutorial_arrow_bounce(eng::Node& layer, const ShellState& shell) {
    // The arrow is looked up among the layer's children, so this has to run after the screen is
    // built. Without an arrow nothing is animated.
    eng::Node* arrow = layer.child_by_tag(kTutorialArrowTag);
    if (!arrow || eng::reduced_motion()) return;  // still, it points as well
    const float x = shell.visible_width() * 0.5f;
    // Half a second to y 382 and half a second back to y 293, so one bounce takes a second. Both
    // targets share the middle x, which keeps the movement vertical.
    arrow->run_action(eng::act::repeat_forever(
        eng::act::seq(eng::act::move_to(0.5f, {x, 382.0f}), eng::act::move_to(0.5f, {x, 293.0f}))));
}

}  // namespace

// The scene is returned even when init fails, but then without its layer, and in_scene gives null
// for it. Callers that need the layer have to check for that.
eng::NodePtr HelloWorld::createScene(PlatformServices& platform) {
    auto scene = eng::Node::create();
    auto layer = std::make_shared<HelloWorld>(platform);
    layer->set_name(kLayerName);
    // The layer joins the scene before set-up so that everything it builds is already attached.
    scene->add_child(layer);
    if (!layer->init()) scene->remove_child(layer.get());
    return scene;
}

HelloWorld* HelloWorld::in_scene(eng::Node* scene) {
    if (!scene) return nullptr;
    // The cast also gives null when a child of that name is missing or is of another type.
    return dynamic_cast<HelloWorld*>(scene->child_by_name(kLayerName));
}

// Each subsystem is handed the scene's parts it uses and, as its Links, the operations of the
// peers it calls. What shows a balance follows the wallet: the gold counter, and on every gain
// the upgrade buttons that gold may now afford; the crystal counts of the shop and the amulet
// screen; the scroll button's
// count and the scroll bundle's sold-out state.
HelloWorld::HelloWorld(PlatformServices& platform)
    : timers(*this),
      saves(player, [this] { save_warning.show_save_warning_if_failing(); }),
      wallet(player, saves),
      modal_gate(*this,
                 {screen.map_button, screen.amulet_button, screen.option_button,
                  screen.auto_tap_button, screen.auto_staff_toggle, screen.tab_scroll_view},
                 [this] { main_screen.enable_auto_tap_controls(); }),
      crystal_shop(
          *this, saves, wallet, timers, modal_gate, player, flags, rewards, screen, shell, shop,
          amulet_collection,
          {.refresh_gold_pack_offer = [this] { gold_pack_offer.refresh_gold_pack_offer(); },
           .show_auto_tap_hint = [this] { tutorial_hints.show_auto_tap_hint(); },
           .refresh_stats_panel = [this] { stats_panel.refresh_stats_panel(); }}),
      amulet_collection(*this, saves, timers, modal_gate, player, flags, screen, shell,
                        crystal_shop,
                        {.put_tab_bar_away = [this] { tab_bar.put_tab_bar_away(); },
                         .reopen_open_tab = [this] { tab_bar.reopen_open_tab(); },
                         .a_button_blink_end = [this](float dt) { a_button_blink_end(dt); }}),
      reward_collector(
          *this, saves, wallet, timers, modal_gate, player, flags, rewards, monster, screen,
          monster_nodes, share_succeed, reward_notice, crystal_shop, amulet_collection,
          {.pressed_cancel_button = [this] { stage_progression.pressed_cancel_button(); },
           .re_create_monster = [this] { monster_life.re_create_monster(); },
           .m_button_blink_end = [this](float dt) { m_button_blink_end(dt); },
           .game_state = [this](float dt) { game_state(dt); }}),
      reward_notice(
          *this, saves, timers, modal_gate, flags, rewards, monster, video, screen, shell,
          monster_nodes, reward_collector,
          {.player_rewards_ad_gold = [this] { rewarded_video.player_rewards_ad_gold(); },
           .player_rewards_ad_crystal = [this] { rewarded_video.player_rewards_ad_crystal(); }}),
      treasure_chest(monster, monster_nodes, player, flags,
                     {.place_monster_nodes = [this] { monster_life.place_monster_nodes(); },
                      .fade_in_monster = [this] { monster_life.fade_in_monster(); },
                      .tall_screen = [this] { return shell.tall_screen(); }}),
      share_menu(*this, saves, timers, modal_gate, platform, player, monster, flags, rewards,
                 tab_lock, screen, shell, share, share_succeed, reward_notice,
                 {.pressed_cancel_button = [this] { stage_progression.pressed_cancel_button(); }}),
      options_screen(*this, saves, modal_gate, platform, player, flags, screen, shell,
                     {.put_tab_bar_away = [this] { tab_bar.put_tab_bar_away(); },
                      .reopen_open_tab = [this] { tab_bar.reopen_open_tab(); }}),
      quit_dialog(*this, saves, modal_gate, flags, screen, shell,
                  {.app_close_callback = [this] { app_close_callback(); }}),
      save_warning(*this, platform, shell),
      main_screen(*this, saves, player, flags, tutorial, screen, shell, options_screen,
                  {.tab_screen_1_open = [this] { tab_bar.tab_screen_1_open(); },
                   .tab_screen_2_open = [this] { tab_bar.tab_screen_2_open(); },
                   .tab_screen_3_open = [this] { tab_bar.tab_screen_3_open(); },
                   .tab_screen_4_open = [this] { tab_bar.tab_screen_4_open(); },
                   .build_stats_panel = [this] { stats_panel.build_stats_panel(); },
                   .build_equipment_panel = [this] { equipment_panel.build_equipment_panel(); },
                   .build_spell_panel = [this] { spell_panel.build_spell_panel(); },
                   .build_shop_panel = [this] { crystal_shop.build_shop_panel(); },
                   .open_map_screen = [this] { world_map.open_map_screen(); },
                   .open_accessory_screen = [this] { amulet_collection.open_accessory_screen(); },
                   .use_auto_tab_item = [this] { auto_tap.use_auto_tab_item(); }}),
      tab_bar(flags, screen),
      upgrade_refresh(player, growth),
      tab_lock(flags, player, growth, upgrade_refresh, modal_gate),
      growth_panels{*this, saves, wallet, player, flags, screen, growth, tab_bar, upgrade_refresh},
      stats_panel(growth_panels,
                  {.button_store_set_label =
                       [this](bool discount) { crystal_shop.button_store_set_label(discount); }}),
      equipment_panel(growth_panels, {.update_hp_fill = [this] { hero_bar.update_hp_fill(); }}),
      spell_panel(growth_panels,
                  {.player_magic_attack_point =
                       [this](int type) { return player_stat.player_magic_attack_point(type); }}),
      spell_caster(*this, timers, player, monster, flags, shell, screen, monster_nodes,
                   {.player_magic_attack_point =
                        [this](int type) { return player_stat.player_magic_attack_point(type); },
                    .monster_death = [this] { monster_life.monster_death(); },
                    .deleteLabel = [this](eng::Node* label) { tap_attack.deleteLabel(label); }}),
      ending(*this, shell, timers, stage_progression),
      stage_progression(
          *this, saves, timers, modal_gate, player, flags, screen, tab_lock, monster_nodes, share,
          rewards, tab_bar, ending,
          {.refresh_gold_pack_offer = [this] { gold_pack_offer.refresh_gold_pack_offer(); },
           .re_create_monster = [this] { monster_life.re_create_monster(); },
           .create_chest_box = [this] { treasure_chest.create_chest_box(); },
           .show_world_background =
               [this](const std::string& picture) { main_screen.show_world_background(picture); },
           .game_state = [this](float dt) { game_state(dt); }}),
      tutorial_hints(*this, saves, timers, player, monster, flags, tutorial, shell, screen, hero,
                     growth,
                     {.bottom_panel_top = [this] { return main_screen.bottom_panel_top(); },
                      .m_button_blink_end = [this](float dt) { m_button_blink_end(dt); },
                      .a_button_blink_end = [this](float dt) { a_button_blink_end(dt); }}),
      world_map(*this, player, flags, shell, screen, saves, modal_gate, tab_bar, stage_progression),
      player_stat(player, saves),
      hero_bar(*this, shell, player, hero, flags),
      hit_feedback(*this, monster_nodes, flags),
      gold_coins(*this, shell, hero, monster_nodes, rewards, video, wallet),
      gold_pack_offer(player, shop, saves,
                      {.refresh_shop_offer =
                           [this](int offer, bool discount) {
                               // The links capture `this` and look a peer up when they are called,
                               // not when they are made. That is how crystal_shop and
                               // gold_pack_offer can each call the other although one is
                               // constructed first. A link must therefore not run from a member's
                               // constructor, where its peer may not exist yet. Members are
                               // constructed in the order the class declares them, whatever the
                               // order of this list.
                               crystal_shop.refresh_shop_offer(offer, discount);
                           }}),
      kill_rewards(
          *this, shell, player, monster, rewards, hero, saves, wallet, hero_bar, gold_coins,
          {.player_rewards_notice = [this](int kind) { reward_notice.player_rewards_notice(kind); },
           .share_select_menu = [this] { share_menu.share_select_menu(); },
           .refresh_stats_after_level_up = [this] { stats_panel.refresh_stats_after_level_up(); }}),
      monster_life(*this, shell, player, monster, flags, video, rewards, hero, monster_nodes, saves,
                   timers, monster_attacks, kill_rewards, hit_feedback, gold_pack_offer,
                   {.bottom_panel_top = [this] { return main_screen.bottom_panel_top(); },
                    .tutorial_menu_check = [this] { tutorial_hints.tutorial_menu_check(); },
                    .tutorial_kill_count = [this] { tutorial_hints.tutorial_kill_count(); },
                    .create_chest_box = [this] { treasure_chest.create_chest_box(); }}),
      monster_attacks(*this, shell, screen, player, monster, flags, hero, monster_nodes,
                      death_screen,
                      {.bottom_panel_top = [this] { return main_screen.bottom_panel_top(); }}),
      tap_attack(*this, shell, screen, player, monster, flags, video, monster_nodes, timers,
                 hit_feedback, monster_attacks, monster_life, gold_coins, rewarded_video, auto_tap,
                 on_background, touchcount,
                 {.bottom_panel_top = [this] { return main_screen.bottom_panel_top(); },
                  .player_first_magicattack =
                      [this](float dt) { spell_caster.player_first_magicattack(dt); }}),
      auto_tap(player, monster, flags, screen, wallet, timers, tap_attack, on_background,
               touchcount, {.show_auto_tap_hint = [this] { tutorial_hints.show_auto_tap_hint(); }}),
      death_screen(*this, shell, screen, tab_lock, hero, monster_nodes, player, monster, flags,
                   video, saves, timers, modal_gate, platform, monster_attacks, monster_life,
                   rewarded_video, {.game_state = [this](float dt) { game_state(dt); }}),
      rewarded_video(*this, player, hero, monster_nodes, video, saves, wallet, timers, platform,
                     death_screen, hide_succeed, touchcount,
                     {.player_rewards_notice =
                          [this](int kind) { reward_notice.player_rewards_notice(kind); }}),
      platform_(platform) {
    // Registered in the constructor body, when all members exist, because the listener reaches
    // into several of them.
    wallet.listen([this](WalletChange change) {
        switch (change) {
            case WalletChange::gold_gained:
                hero_bar.refresh_gold_label();
                // More gold can only make upgrades affordable, so this refresh switches buttons on
                // and never off.
                upgrade_refresh.refresh_upgrade_buttons_on();
                break;
            // A purchase updates the counter alone here. Switching off upgrades that are no longer
            // affordable is left to the code that spends the gold.
            case WalletChange::gold_spent:
                hero_bar.refresh_gold_label();
                break;
            case WalletChange::crystals:
                crystal_shop.refresh_shop_crystals();
                amulet_collection.refresh_amulet_crystals();
                break;
            // A changed scroll count shows in two places, the auto-tap button's label and the shop
            // offer, so this case goes on into the next one. Scrolls traded in skip the label and
            // refresh the offer alone.
            case WalletChange::scrolls:
                main_screen.refresh_auto_tap_count_label();
                [[fallthrough]];
            case WalletChange::scrolls_traded_in:  // the staff hides the count with its button
                // The discount state is read from the save at each refresh and counts as false if
                // it was never written.
                crystal_shop.refresh_shop_offer(kScrollOffer,
                                                saves.read_bool(keys::kDiscountStore, false));
                break;
        }
    });
}

// The director may be going away too, so the destructor leaves it alone: timers find the scene
// gone through their weak reference, and the input dispatcher forgets destroyed nodes itself.
HelloWorld::~HelloWorld() {
    // Released before the purge, so this scene's own reference does not keep the shared picture in
    // use while the cache looks for unused ones.
    shell.share_texture.reset();
    // The cache pointer is checked because the services may already be without one when the scene
    // is destroyed.
    if (eng::PictureCache* pictures = eng::services().pictures) pictures->purge_unused();
}

// Dereferenced without a check, so a director must be registered with the services before init
// runs and for as long as the scene is active.
eng::Director& HelloWorld::director() const { return *eng::services().director; }

bool HelloWorld::init() {
    const eng::View& view = director().view();
    // The measurements come first because the loading picture and the tutorial arrow below are
    // placed by the shell's width.
    shell.visible_size = view.visible_size;
    shell.visible_origin = view.visible_origin;
    set_content_size(shell.visible_size);

    // Assigned in place rather than replaced: subsystems such as TabBar hold references to this
    // object and see the fresh values at once.
    flags = SceneFlags{};
    video = VideoFlags{};
    on_background = false;
    touchcount = 0;

    // The tutorial kill counts continue from the save, and a counter that was never saved starts
    // at 0.
    tutorial.t1_kills = static_cast<int>(saves.read_int(keys::kT1Kills, 0));
    tutorial.t3_kills = static_cast<int>(saves.read_int(keys::kT3Kills, 0));
    tutorial.t4_kills = static_cast<int>(saves.read_int(keys::kT4Kills, 0));

    show_loading_image(*this, shell);
    preload_sounds();
    player_stat.setting_player_stat();
    main_screen.setting_screen();
    // The AdColony service reports a finished video through the callback given when it is shown,
    // so there is no listener to register here.
    start_tutorial_arrow_bounce(*this, shell);
    // The game itself starts from this timer, so init returns with the loading picture still up
    // and no hero or monster created yet.
    timers.schedule_once(
        kCheckSettingGameTimer, [this](float dt) { checkSettingGame(dt); }, 3.0f);
    return true;
}

void HelloWorld::checkSettingGame(float) {
    // A second call would create another hero and monster and add the input listeners again, so
    // the flag is set before any of that work starts.
    if (shell.game_started) return;
    shell.game_started = true;

    hero_bar.create_player();
    monster_life.setting_monster_stat(player.stage);
    monster_life.create_monster(0);

    if (shell.loading_image) {
        remove_child(shell.loading_image);
        // The removed node may be destroyed at once, so the plain pointer is cleared with it. A
        // null pointer here means there is no picture to take down.
        shell.loading_image = nullptr;
    }

    platform_.review_set_title("Skorrath");
    platform_.review_init();

    // The track follows the player's current stage and is one of those preload_sounds asked for,
    // provided the stage lies in worlds 1 to 7.
    eng::services().audio->play_music(world_music_file(player.stage), true);
    // Input is connected only now, after the hero and the monster exist. Until then taps on the
    // layer and key releases reach neither tap_attack nor quit_dialog.
    addEvents();
    timers.schedule(
        kGameStateTimer, [this](float dt) { game_state(dt); }, 1.0f);
}

void HelloWorld::addEvents() {
    eng::TouchListener touch;
    // The answer of onTouchBegan is passed back to the listener, so tap_attack decides how the
    // touch is treated from its first contact.
    touch.on_began = [this](const eng::Touch& t) { return tap_attack.onTouchBegan(t); };
    touch.on_ended = [this](const eng::Touch& t) { tap_attack.onTouchEnded(t); };
    set_touch_listener(std::move(touch));
    // The listener is registered under this node, which is why the destructor has nothing to
    // unregister.
    director().input().add_key_listener(
        this, [this](eng::KeyCode key) { quit_dialog.onKeyReleased(key); });
}

// Reached through the quit dialog's link. It asks the director to end and does not take the scene
// apart itself.
void HelloWorld::app_close_callback() { director().request_end(); }

// Runs once a second from the timer, and is also handed to reward_collector, stage_progression and
// death_screen as a link. The time step is ignored, so an extra call simply does the same checks
// again.
void HelloWorld::game_state(float) {
    if (flags.map_button_blink && screen.map_button) {
        // One blink of half a second per tick, so the button blinks for half of each second while
        // its flag stays set.
        screen.map_button->run_action(eng::act::blink(0.5f, 1));
    }
    if (flags.amulet_button_blink && screen.amulet_button) {
        screen.amulet_button->run_action(eng::act::blink(0.5f, 1));
    }
    // The mismatch is recorded in the shell and the counters are sealed again as they now stand.
    // Without the new seal the same difference would be found at each following tick.
    if (!saves.counters_intact()) {
        shell.tamper_detected = true;
        saves.seal_counters();  // report each edit once
    }
}

// Takes a time step so that it can serve as a timer callback. Clearing the flag stops new blinks
// from the next tick on, while one already running plays to its end.
void HelloWorld::m_button_blink_end(float) { flags.map_button_blink = false; }
void HelloWorld::a_button_blink_end(float) { flags.amulet_button_blink = false; }

}  // namespace skr
