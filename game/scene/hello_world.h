#pragma once

#include "engine/core/node.h"
#include "game/scene/combat/subsystems.h"
#include "game/scene/core/growth_nodes.h"
#include "game/scene/core/hero_bar_nodes.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/process_state.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/wallet.h"
#include "game/scene/growth/subsystems.h"
#include "game/scene/map/subsystems.h"
#include "game/scene/monsters/subsystems.h"
#include "game/scene/player_stat.h"
#include "game/scene/quit_dialog.h"
#include "game/scene/revive/subsystems.h"
#include "game/scene/screen/subsystems.h"
#include "game/scene/shop/subsystems.h"

namespace eng {
class Director;
}

namespace skr {

class PlatformServices;

// The one game scene and the composition root: it lives for the whole process, holds the state
// the subsystems share, and builds each subsystem with the parts and peer links it uses.
class HelloWorld : public eng::Node, public ProcessState {
  public:
    // A scene node holding a set-up HelloWorld; empty when set-up failed.
    static eng::NodePtr createScene(PlatformServices& platform);
    static HelloWorld* in_scene(eng::Node* scene);  // the one createScene put there, or nullptr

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

    // --- shop/, screen/ and the popups ---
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

    // --- growth/ and map/: bottom tabs, upgrades, stages, world map, ending ---
    TabBar tab_bar;
    UpgradeRefresh upgrade_refresh;
    TabButtonsLock tab_lock;
    GrowthPanelBindings growth_panels;
    StatsPanel stats_panel;
    EquipmentPanel equipment_panel;
    SpellPanel spell_panel;
    SpellCaster spell_caster;
    EndingSequence ending;
    StageProgression stage_progression;
    TutorialHints tutorial_hints;
    WorldMapScreen world_map;

    // --- battle: player_stat.h, combat/, monsters/, revive/ ---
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
    PlatformServices& platform_;
};

}  // namespace skr
