#pragma once

#include <functional>

#include "game/scene/revive/revive_nodes.h"

namespace eng {
class Node;
}

namespace skr {

class ModalGate;
class MonsterAttack;
class MonsterLife;
class PlatformServices;
class RewardedVideo;
class SaveSink;
class SceneTimers;
class TabButtonsLock;
struct HeroBarNodes;
struct MainScreenNodes;
struct MonsterNodes;
struct MonsterRecord;
struct PlayerState;
struct SceneFlags;
struct ShellState;
struct VideoFlags;

// The road of a defeat: the death that stops combat, the death screen with its countdown and
// its hint, offer or tip, and the revive that brings the same monster back.
class DeathScreen {
  public:
    // What it calls of peers outside the battle.
    struct Links {
        std::function<void(float)> game_state;
    };
    DeathScreen(eng::Node& layer, const ShellState& shell, const MainScreenNodes& screen,
                TabButtonsLock& tab_lock, const HeroBarNodes& hero,
                const MonsterNodes& monster_nodes, PlayerState& player, MonsterRecord& monster,
                SceneFlags& flags, VideoFlags& video, SaveSink& saves, SceneTimers& timers,
                ModalGate& gate, PlatformServices& platform, MonsterAttack& attacks,
                MonsterLife& monster_life, RewardedVideo& videos, Links links);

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

    ReviveState revive;

  private:
    eng::Node& layer_;
    const ShellState& shell_;
    const MainScreenNodes& screen_;
    TabButtonsLock& tab_lock_;
    const HeroBarNodes& hero_;
    const MonsterNodes& monster_nodes_;
    PlayerState& player_;
    MonsterRecord& monster_;
    SceneFlags& flags_;
    VideoFlags& video_;
    SaveSink& saves_;
    SceneTimers& timers_;
    ModalGate& gate_;
    PlatformServices& platform_;
    MonsterAttack& attacks_;
    MonsterLife& monster_life_;
    RewardedVideo& videos_;
    Links links_;
};

}  // namespace skr
