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
#include "game/scene/growth/growth_nodes.h"
#include "game/scene/growth/spell_casting_rules.h"
#include "game/scene/growth/spell_casting_state.h"
#include "game/scene/growth/stat_rules.h"
#include "game/scene/growth/upgrade_rules.h"
#include "game/scene/map/map_nodes.h"
#include "game/scene/monsters/monster_nodes.h"
#include "game/scene/monsters/reward_notice.h"
#include "game/scene/monsters/treasure_chest.h"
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
    bool tall_screen() const { return shell.visible_size.height >= 1136; }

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
    void refresh_upgrade_buttons_on();          // gold gained: affordable upgrades switch on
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
    // Called from here, built with their own subsystems (videos, spells, auto-tap, tutorial).
    void restore_ad_invincible();
    void player_first_magicattack(float dt);
    void player_second_magicattack(float dt);
    void auto_tab(float dt);
    float set_auto_tab_time_gap();
    void tutorial_kill_count();  // kill counters, at every death
    void tutorial_menu_check();  // menus and pointers by level, after every spawn

    // --- tabs, screens, panels and the video listener, each in its subsystem's files ---
    void setting_monster_stat(int stage);  // fills the monster record (setting_monster_stat.cpp)
    void tab_screen_1_open();
    void tab_screen_2_open();
    void tab_screen_3_open();
    void tab_screen_4_open();
    void open_map_screen();
    void use_auto_tab_item();
    void build_stats_panel();      // contents of bottom_panel
    void build_equipment_panel();  // contents of equipment_panel
    void build_spell_panel();      // contents of spell_panel
    void onAdColonyChange(bool available);
    void onAdColonyReward(bool success, int amount);
    void onAdColonyStarted();
    void onAdColonyFinished();

    // --- spell casting and auto-tap (growth/spell_casting*.cpp, combat/auto_tap*.cpp) ---
    // player_first_magicattack, player_second_magicattack, auto_tab, set_auto_tab_time_gap and
    // use_auto_tab_item are declared above with their callers.
    // One cast of the chosen spell; the crit variant is the double cast, 0.3 s after a cast.
    void player_attack_magic();
    void player_attack_magic_crit(float dt);
    void cast_spell(bool double_cast);
    // A cast's damage (refreshing spell_power); player_magic_damage also rolls the double cast.
    int player_magic_damage(int intel, int int_bonus);
    SpellDamage roll_spell_damage(int intel, int int_bonus);
    void roll_double_cast();
    void delete_magiceffect(eng::Node* effect);
    void reduce_auto_scroll_time(float dt);
    void end_auto_tab_item();
    SpellCasting casting;

    // --- video offers and rewards (revive/video_*.cpp), options and sound
    //     (screen/options*.cpp), tutorial hints (monsters/tutorial*.cpp) ---
    // show_adcolony_ad, show_unityads_ad, the AdColony callbacks, restore_ad_invincible,
    // open_option_screen, tutorial_kill_count and tutorial_menu_check are declared above.
    void start_video();  // countdown stopped, sound muted, the offer taken off the death screen
    void check_unityads_hide(float dt);
    void unityAdsFinished();
    void ad_rewards_get(float dt);
    void grant_video_bonus();          // a finished video's bonus: its notice, or tap gold
    void restore_sound_after_video();  // volumes back by the two audio keys
    void player_rewards_ad_crystal();  // OK of reward notice 9
    void player_rewards_ad_gold();     // OK of reward notice 8
    void stop_ad_invincible(float dt);
    void tutorial_close_tabs();
    void tutorial_open_tab(int tab);  // 1 stats, 2 equipment, 3 spells
    void tutorial_close_shop_tab();
    void show_tutorial_pointer(int tab);
    eng::Label* add_tutorial_text(const std::string& text, int tag, const char* name,
                                  bool map_hint);
    void show_tutorial_text(const std::string& text, int tag, bool map_hint);  // 7 s
    void show_resist_hint();
    void changeT7Text();
    void changeT8Text();
    void deleteTutoText(eng::Node* node);
    void show_auto_tap_hint();  // the first use of auto-tap ever, once per install

    // --- growth: bottom tabs, stats, equipment and spells (growth/tab_bar.cpp,
    //     growth/stats_panel.cpp, growth/equipment_panel.cpp, growth/spell_panel.cpp,
    //     growth/spell_upgrades.cpp, growth/upgrade_refresh.cpp) ---
    // The four tab_screen_N_open, the build_*_panel and refresh_upgrade_buttons_on are declared
    // above with their callers.
    void show_tab(int tab);       // tab 1..4 becomes the open one, without the refusals
    void put_tab_bar_away();      // tabs off and their panels hidden under a screen taking the bar
    void reopen_open_tab();       // hands the bar back after a screen that took it away
    void finish_tutorial_hint();  // a pointed-at action was done
    void tab_screen_1_str_plus();
    void tab_screen_1_int_plus();
    void tab_screen_1_dex_plus();
    void spend_stat_point(StatKind kind);
    void refresh_stat_row(StatKind kind);
    void show_stat_points(bool shown);  // plus buttons, point count, caption and badge
    void refresh_stats_panel();         // every stats text, gauge and plus button (stat reset)
    int32_t* stat_field(StatKind kind);
    void tab_screen_2_weapon_upgrade();
    void tab_screen_2_shield_upgrade();
    void buy_item_level(ItemKind kind);
    ItemRowNodes& equipment_row(ItemKind kind);
    int32_t& equipment_level(ItemKind kind);
    void tab_screen_3_fire_magic_upgrade();
    void tab_screen_3_ice_magic_upgrade();
    void tab_screen_3_thunder_magic_upgrade();
    void tab_screen_3_meteor_magic_upgrade();
    void tab_screen_3_fire_magic_select();
    void tab_screen_3_ice_magic_select();
    void tab_screen_3_thunder_magic_select();
    void tab_screen_3_meteor_magic_select();
    void choose_spell(int spell);  // 1 fire, 2 ice, 3 thunder
    void buy_spell_level(int spell);
    int32_t& normal_spell_level(int spell);
    void unlock_meteor();
    void remove_normal_spells();
    void settle_spell_upgrade_buttons();  // the spell rows' own switch-off after a purchase
    // The upgrade button refresh: gold gains switch affordable buttons on, purchases switch
    // buttons off. Every gold-priced upgrade button follows it.
    void refresh_upgrade_buttons(RefreshDirection direction);
    void refresh_item_upgrade_buttons_off();  // weapon and shield only
    void apply_upgrade_refresh(UpgradeButton button, RefreshDirection direction);
    UpgradeButtonNodes upgrade_button_nodes(UpgradeButton button) const;
    GrowthNodes growth;

    // --- sharing (screen/share_menu.h, bridge/share_result_and.*) ---
    static int closed_activity_controller(int result);  // the host's share result, kept
    void pressed_cancel_button();                       // "No thanks" (stage progression)
    ShareState share;

    // --- the shop tab's nodes (shop/shop_nodes.h), shared with the gold pack's refresh ---
    ShopNodes shop;

    // --- stage progression, world map, ending (monsters/stage_progression*.cpp, map/,
    //     monsters/ending*.cpp) ---
    // open_map_screen and pressed_cancel_button are declared above with their callers.
    void build_map_screen();
    void setting_new_stage(eng::Node* sender, eng::TouchPhase phase);  // stage buttons, close
    void open_new_stage();
    void restore_main_screen(bool remove_map);  // undoes what the map took away
    bool final_stage_cleared() const;           // on stage 75 with its boss beaten
    void switch_on_boss_locked_buttons();       // plus and upgrade buttons after the boss popup
    void close_boss_reward_popup();
    void return_to_first_stage();
    void goback_firststage();   // after the ending that follows the final boss
    void setting_firststage();  // after the ending replayed from the map
    void ending_show(int replay);
    void play_ending_bgm(float dt);
    void delete_endingsprite(eng::Node* node);
    StageTravel travel;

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

  private:
    void show_loading_image();
    void preload_sounds();
    void start_tutorial_arrow_bounce();

    PlatformServices& platform_;
};

}  // namespace skr
