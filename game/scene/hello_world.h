#pragma once

#include "engine/core/node.h"
#include "game/scene/combat/auto_tap.h"
#include "game/scene/combat/hero_bar.h"
#include "game/scene/combat/hit_feedback.h"
#include "game/scene/combat/monster_attack.h"
#include "game/scene/combat/tap_attack.h"
#include "game/scene/core/hero_bar_nodes.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/wallet.h"
#include "game/scene/growth/equipment_panel.h"
#include "game/scene/growth/spell_caster.h"
#include "game/scene/growth/spell_panel.h"
#include "game/scene/growth/stats_panel.h"
#include "game/scene/growth/tab_bar.h"
#include "game/scene/growth/upgrade_refresh.h"
#include "game/scene/map/ending_sequence.h"
#include "game/scene/map/stage_progression.h"
#include "game/scene/map/world_map_screen.h"
#include "game/scene/monsters/gold_coins.h"
#include "game/scene/monsters/gold_pack_offer.h"
#include "game/scene/monsters/monster_life.h"
#include "game/scene/monsters/player_rewards.h"
#include "game/scene/monsters/reward_notice.h"
#include "game/scene/monsters/treasure_chest.h"
#include "game/scene/monsters/tutorial_hints.h"
#include "game/scene/player_stat.h"
#include "game/scene/quit_dialog.h"
#include "game/scene/revive/death_screen.h"
#include "game/scene/revive/rewarded_video.h"
#include "game/scene/screen/main_screen.h"
#include "game/scene/screen/options_screen.h"
#include "game/scene/screen/save_warning.h"
#include "game/scene/screen/share_menu.h"
#include "game/scene/shop/amulet_collection.h"
#include "game/scene/shop/crystal_shop.h"
#include "game/scene/shop/reward_collector.h"

namespace eng {
class Director;
}

namespace skr {

class PlatformServices;

// The one game scene and the composition root: it lives for the whole process, holds the state
// the subsystems share, and builds each subsystem with the parts and peer links it uses.
class HelloWorld : public eng::Node {
  public:
    // Process-wide, read and written on the main thread only.
    static bool on_background;  // the app is in the background
    static int touchcount;      // touches claimed and not yet ended
    static int hide_succeed;    // 1 while a rewarded video shows, else the host's last result
    static int share_succeed;   // 2 waiting for the host, 1 shared, 3 other outcome, else not
    static int closed_activity_controller(int result);  // the host's share result, kept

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

    // --- what the subsystems share: state, nodes read by more than one, and the core pieces ---
    PlayerState player;
    MonsterRecord monster;
    SceneFlags flags;
    VideoFlags video;
    TutorialCounters tutorial;
    ShellState shell;
    KillRewards rewards;
    ShareState share;
    MainScreenNodes screen;
    HeroBarNodes hero;
    MonsterNodes monster_nodes;
    GrowthNodes growth;
    ShopNodes shop;
    SceneTimers timers;
    SaveSink saves;
    Wallet wallet;  // its changes refresh what shows a balance (hello_world.cpp)
    ModalGate modal_gate;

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
    TabBar tab_bar;
    UpgradeRefresh upgrade_refresh;
    GrowthPanelBindings growth_panels;
    StatsPanel stats_panel;
    EquipmentPanel equipment_panel;
    SpellPanel spell_panel;
    SpellCaster spell_caster;
    EndingSequence ending;
    StageProgression stage_progression;
    TutorialHints tutorial_hints;
    WorldMapScreen world_map;

    // --- battle: the player state, taps and auto-tap, the hero's bar, monsters, kills, coins,
    //     death and revive (player_stat.h, combat/, monsters/, revive/) ---
    PlayerStat player_stat;
    HeroBar hero_bar;
    HitFeedback hit_feedback;
    GoldCoins gold_coins;
    GoldPackOffer gold_pack_offer;
    PlayerRewards kill_rewards;
    MonsterLife monster_life;
    MonsterAttack monster_attacks;
    TapAttack tap_attack;
    AutoTap auto_tap;
    DeathScreen death_screen;
    RewardedVideo rewarded_video;

    PlatformServices& platform() const { return platform_; }
    eng::Director& director() const;

  private:
    void show_loading_image();
    void preload_sounds();
    void start_tutorial_arrow_bounce();

    PlatformServices& platform_;
};

}  // namespace skr
