#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scheduler.h"
#include "engine/input/touch.h"
#include "game/scene/combat/hero_bar_nodes.h"
#include "game/scene/combat/hit_feedback.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/random_numbers.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/wallet.h"
#include "game/scene/growth/equipment_panel.h"
#include "game/scene/growth/growth_nodes.h"
#include "game/scene/growth/spell_caster.h"
#include "game/scene/growth/spell_panel.h"
#include "game/scene/growth/stats_panel.h"
#include "game/scene/growth/tab_bar.h"
#include "game/scene/growth/upgrade_refresh.h"
#include "game/scene/map/world_map_screen.h"
#include "game/scene/monsters/ending_sequence.h"
#include "game/scene/monsters/monster_nodes.h"
#include "game/scene/monsters/reward_notice.h"
#include "game/scene/monsters/stage_progression.h"
#include "game/scene/monsters/treasure_chest.h"
#include "game/scene/monsters/tutorial_hints.h"
#include "game/scene/quit_dialog.h"
#include "game/scene/revive/revive_nodes.h"
#include "game/scene/scene_flags.h"
#include "game/scene/screen/main_screen.h"
#include "game/scene/screen/main_screen_nodes.h"
#include "game/scene/screen/options_screen.h"
#include "game/scene/screen/save_warning.h"
#include "game/scene/screen/share_menu.h"
#include "game/scene/shell_state.h"
#include "game/scene/shop/amulet_collection.h"
#include "game/scene/shop/crystal_shop.h"
#include "game/scene/shop/reward_collector.h"
#include "game/scene/shop/shop_nodes.h"
#include "game/state/monster_record.h"
#include "game/state/player_state.h"

namespace eng {
class Director;
class KeyValueStore;
}  // namespace eng

namespace skr {

class PlatformServices;
struct ExperienceGain;

// The picture set-up shows first, over the whole screen until the start sequence.
inline constexpr const char* kLoadingPicture = "skr_loading.png";

// The one game scene. It lives for the whole process and owns every piece of game state and every
// node on screen; the subsystems are groups of its operations, each group in its own file.
class HelloWorld : public eng::Node {
  public:
    // Process-wide, read and written on the main thread only.
    static bool on_background;  // the app is in the background
    static int touchcount;      // touches claimed and not yet ended
    static int hide_succeed;    // 1 while a rewarded video shows, else the host's last result
    static int share_succeed;   // 2 waiting for the host, 1 shared, 3 other outcome, else not

    // --- start-up and lifecycle (hello_world.cpp) ---
    // A scene node holding a set-up HelloWorld; empty when set-up failed.
    static eng::NodePtr createScene(PlatformServices& platform);
    // The HelloWorld createScene put into `scene`, or nullptr.
    static HelloWorld* in_scene(eng::Node* scene);

    explicit HelloWorld(PlatformServices& platform);
    ~HelloWorld() override;
    const char* type_name() const override { return "layer"; }

    bool init();                      // set-up: loads the save, builds the screen, starts the clock
    void checkSettingGame(float dt);  // the start sequence, once, 3 s after set-up
    void addEvents();                 // touch and back-key listeners
    void app_close_callback();        // ends the game
    void game_state(float dt);        // every second: button blinks, counter check
    void m_button_blink_end(float dt);
    void a_button_blink_end(float dt);

    // --- random numbers (core/random_numbers.h) ---
    static int getRandom(int a, int b) { return skr::getRandom(a, b); }
    static float rangeRandom(float a, float b) { return skr::rangeRandom(a, b); }

    // --- player state (player_stat.cpp) ---
    void setting_player_stat();  // loads and derives the player state, applies the audio switches
    static int accessory_effect(int count);
    int player_magic_attack_point(int type) const;
    // The save's write-and-flush helpers, through `saves` (core/save_sink.h).
    void save_int(const std::string& key, int64_t value) { saves.save_int(key, value); }
    void save_bool(const std::string& key, bool value) { saves.save_bool(key, value); }
    void save_text(const std::string& key, const std::string& value) {
        saves.save_text(key, value);
    }
    void save_gold() { saves.save_gold(player.gold); }
    bool read_bool(const std::string& key, bool def) const { return saves.read_bool(key, def); }
    int64_t read_int(const std::string& key, int64_t def) const { return saves.read_int(key, def); }
    void seal_counters() { saves.seal_counters(); }

    // --- screen size ---
    float visible_width() const { return shell.visible_size.width; }
    float visible_height() const { return shell.visible_size.height; }
    bool tall_screen() const { return shell.tall_screen(); }

    // --- timers, named by their handler (core/scene_timers.h) ---
    SceneTimers timers{*this};
    using TimerHandler = void (HelloWorld::*)(float);
    void schedule(const std::string& name, TimerHandler handler, float interval);
    void schedule_once(const std::string& name, TimerHandler handler, float delay);
    void schedule_every_frame(const std::string& name, TimerHandler handler);
    void unschedule(const std::string& name);
    bool is_scheduled(const std::string& name) const;

    // --- hero bar, monster attacks, death and revive (combat/hero_bar.cpp,
    //     combat/monster_attack.cpp, revive/) ---
    void create_player();       // hero top bar; clears player_down
    void centre_gold_row();     // gold_label and gold_icon centred as a pair
    void refresh_gold_label();  // gold_label shows player.gold, then the row is re-centred
    void update_exp_fill();     // exp_fill from player_exp / next_level_exp
    void update_hp_fill();      // player_hp_fill from player_hp / player_max_hp
    void update_level_label();  // "LV %d"; does nothing on short screens
    void monster_attack(float dt);
    void monster_attack_effect(bool fatal, const std::string& picture);
    void set_monster_attack_able();
    void player_damage(eng::Node* node);  // removes a finished strike effect or flash
    void player_death(eng::Node* node);
    void display_player_revive_bg();
    void display_player_revive_time(float dt);
    void player_revive();
    void refuse_ad();
    void show_first_boss_hint(eng::Node& death_screen);
    void show_video_offer(eng::Node& death_screen);
    void show_revive_tip(eng::Node& death_screen, int hint_type);
    // Stacks the caption, the count and what lies below them under the HUD (death_screen_layout)
    void lay_out_death_screen(eng::Node& death_screen);
    float hud_bottom() const;  // the lowest edge of the gold row and a boss's labels and bar
    void show_adcolony_ad();   // the rewarded-video paths (revive/video_offers.cpp)
    void show_unityads_ad();

    // --- taps, monsters, rewards and coins (combat/touch_handlers.cpp, monsters/) ---
    bool onTouchBegan(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    void touchEvent();                 // one weapon attack on the monster
    void set_touchInterval(float dt);  // ends the tap lock
    void set_soundInterval(float dt);  // the monster's pain sound after a critical
    void monster_action_restart();     // the idle sway again after a flinch
    void deleteLabel(eng::Node* label);
    void create_monster(int mode);  // 0 builds the monster's nodes, 1 re-dresses them
    void re_create_monster();
    void monster_death();
    void player_rewards();
    void deleteGoldSprite(eng::Node* coin);     // a kill coin lands and pays coin_gold
    void deleteTabGoldSprite(eng::Node* coin);  // a tap-gold coin lands and pays ad_offer_gold
    void refresh_gold_pack_offer();             // the shop's gold pack follows stage_record
    void hit_monster(int damage);               // a hit's effect on a monster that is there
    void show_hit_spark();                      // where the tap landed (combat/hit_feedback)
    void show_kill_burst(bool boss);            // where the monster fell
    void tap_gold_step();                       // the video bonus: a coin for every tap
    void place_monster_nodes();                 // bar, fill and boss labels around the monster
    void fade_in_monster();
    void throw_coin(const std::string& name, std::function<void(eng::Node*)> on_landing);
    void land_coin(eng::Node* coin, uint64_t amount, const std::string& text);
    void apply_experience_gain(const ExperienceGain& gain);  // the experience step of a kill
    void show_level_up();
    // Called from here, built with their own subsystems (videos, auto-tap).
    void restore_ad_invincible();
    void auto_tab(float dt);
    float set_auto_tab_time_gap();

    // --- tabs, screens, panels and the video listener, each in its subsystem's files ---
    void setting_monster_stat(int stage);  // fills the monster record (setting_monster_stat.cpp)
    void use_auto_tab_item();
    void onAdColonyChange(bool available);
    void onAdColonyReward(bool success, int amount);
    void onAdColonyStarted();
    void onAdColonyFinished();

    // --- auto-tap (combat/auto_tap*.cpp) ---
    // auto_tab, set_auto_tab_time_gap and use_auto_tab_item are declared above with their callers.
    void reduce_auto_scroll_time(float dt);
    void end_auto_tab_item();

    // --- video offers and rewards (revive/video_*.cpp), options and sound
    //     (screen/options*.cpp) ---
    // show_adcolony_ad, show_unityads_ad, the AdColony callbacks, restore_ad_invincible and
    // open_option_screen are declared above.
    void start_video();  // countdown stopped, sound muted, the offer taken off the death screen
    void check_unityads_hide(float dt);
    void unityAdsFinished();
    void ad_rewards_get(float dt);
    void grant_video_bonus();          // a finished video's bonus: its notice, or tap gold
    void restore_sound_after_video();  // volumes back by the two audio keys
    void player_rewards_ad_crystal();  // OK of reward notice 9
    void player_rewards_ad_gold();     // OK of reward notice 8
    void stop_ad_invincible(float dt);

    // The growth panels' nodes; the death screen and the share menu read the upgrade buttons too.
    GrowthNodes growth;

    // --- sharing (screen/share_menu.h, bridge/share_result_and.*) ---
    static int closed_activity_controller(int result);  // the host's share result, kept
    ShareState share;

    // --- the shop tab's nodes (shop/shop_nodes.h), shared with the gold pack's refresh ---
    ShopNodes shop;

    // --- state ---
    PlayerState player;
    MonsterRecord monster;
    SceneFlags flags;
    VideoFlags video;
    TutorialCounters tutorial;
    ShellState shell;
    MainScreenNodes screen;
    HeroBarNodes hero;
    MonsterNodes monster_nodes;
    HitFeedback hit_feedback;
    KillRewards rewards;
    ReviveState revive;
    SaveSink saves{player, [this] { save_warning.show_save_warning_if_failing(); }};
    // Gold and crystals; its changes refresh what shows them (core/wallet.h).
    Wallet wallet{player, saves};
    ModalGate modal_gate{*this,
                         {screen.map_button, screen.amulet_button, screen.option_button,
                          screen.auto_tap_button, screen.auto_staff_toggle, screen.tab_scroll_view},
                         [this] { main_screen.enable_auto_tap_controls(); }};

    // --- shop and popups ---
    CrystalShop crystal_shop;
    AmuletCollection amulet_collection;
    RewardCollector reward_collector;
    RewardNotice reward_notice;
    TreasureChest treasure_chest;
    ShareMenu share_menu;
    OptionsScreen options_screen;
    QuitDialog quit_dialog;
    SaveWarning save_warning;
    MainScreen main_screen;

    // --- growth and travel: bottom tabs, upgrades, stages, world map, ending ---
    TabBar tab_bar{flags, screen};
    UpgradeRefresh upgrade_refresh{player, growth};
    GrowthPanelBindings growth_panels{*this,  saves,  wallet,  player,         flags,
                                      screen, growth, tab_bar, upgrade_refresh};
    StatsPanel stats_panel{growth_panels, stats_panel_links()};
    EquipmentPanel equipment_panel{growth_panels, equipment_panel_links()};
    SpellPanel spell_panel{growth_panels, spell_panel_links()};
    SpellCaster spell_caster{
        *this, timers, player, monster, flags, shell, screen, monster_nodes, spell_caster_links()};
    EndingSequence ending{*this, shell, timers, stage_progression};
    StageProgression stage_progression{
        *this,   saves,   timers,          modal_gate,    player,
        flags,   screen,  growth,          monster_nodes, share,
        rewards, tab_bar, upgrade_refresh, ending,        stage_progression_links()};
    TutorialHints tutorial_hints{*this,    saves, timers, player, monster, flags,
                                 tutorial, shell, screen, hero,   growth,  tutorial_hints_links()};
    WorldMapScreen world_map{*this,   player,           flags, shell, screen, saves, modal_gate,
                             tab_bar, stage_progression};

    PlatformServices& platform() const { return platform_; }
    eng::Director& director() const;
    eng::KeyValueStore& store() const;

    // --- forwarders for callers not yet converted (group scene-c) ---
    void button_store_set_label(bool discount) { crystal_shop.button_store_set_label(discount); }
    void refresh_shop_offer(int offer, bool discount) {
        crystal_shop.refresh_shop_offer(offer, discount);
    }
    void player_rewards_notice(int kind) { reward_notice.player_rewards_notice(kind); }
    void create_chest_box() { treasure_chest.create_chest_box(); }
    void share_select_menu() { share_menu.share_select_menu(); }
    float bottom_panel_top() const { return main_screen.bottom_panel_top(); }
    void refresh_auto_tap_count_label() { main_screen.refresh_auto_tap_count_label(); }
    void show_world_background(const std::string& picture) {
        main_screen.show_world_background(picture);
    }

    // --- forwarders for callers not yet converted (group scene-b) ---
    void tab_screen_1_open() { tab_bar.tab_screen_1_open(); }
    void tab_screen_2_open() { tab_bar.tab_screen_2_open(); }
    void tab_screen_3_open() { tab_bar.tab_screen_3_open(); }
    void tab_screen_4_open() { tab_bar.tab_screen_4_open(); }
    void put_tab_bar_away() { tab_bar.put_tab_bar_away(); }
    void reopen_open_tab() { tab_bar.reopen_open_tab(); }
    void refresh_upgrade_buttons_on() { upgrade_refresh.refresh_upgrade_buttons_on(); }
    void open_map_screen() { world_map.open_map_screen(); }
    void pressed_cancel_button() { stage_progression.pressed_cancel_button(); }
    void tutorial_kill_count() { tutorial_hints.tutorial_kill_count(); }
    void tutorial_menu_check() { tutorial_hints.tutorial_menu_check(); }
    void show_auto_tap_hint() { tutorial_hints.show_auto_tap_hint(); }
    void build_stats_panel() { stats_panel.build_stats_panel(); }
    void refresh_stats_panel() { stats_panel.refresh_stats_panel(); }
    void build_equipment_panel() { equipment_panel.build_equipment_panel(); }
    void build_spell_panel() { spell_panel.build_spell_panel(); }
    void player_first_magicattack(float dt) { spell_caster.player_first_magicattack(dt); }

  private:
    // What the growth and travel subsystems call of the other subsystems (hello_world.cpp).
    StageProgression::Links stage_progression_links();
    TutorialHints::Links tutorial_hints_links();
    SpellCaster::Links spell_caster_links();
    SpellPanel::Links spell_panel_links();
    EquipmentPanel::Links equipment_panel_links();
    StatsPanel::Links stats_panel_links();

    void show_loading_image();
    void preload_sounds();
    void start_tutorial_arrow_bounce();

    PlatformServices& platform_;
};

}  // namespace skr
