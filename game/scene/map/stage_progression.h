#pragma once

#include <functional>
#include <string>

namespace eng {
class Node;
enum class TouchPhase;
}  // namespace eng

namespace skr {

class EndingSequence;
class ModalGate;
class SaveSink;
class SceneTimers;
class TabBar;
class TabButtonsLock;
struct KillRewards;
struct MainScreenNodes;
struct MonsterNodes;
struct PlayerState;
struct SceneFlags;
struct ShareState;

// Moving between stages: a map choice, the boss reward popup's "No thanks", and the way back to
// the first stage after the ending.
class StageProgression {
  public:
    // What it calls of the battle, the shop and the main screen.
    struct Links {
        std::function<void()> refresh_gold_pack_offer;
        std::function<void()> re_create_monster;
        std::function<void()> create_chest_box;
        std::function<void(const std::string&)> show_world_background;
        std::function<void(float)> game_state;
    };
    StageProgression(eng::Node& layer, SaveSink& saves, SceneTimers& timers, ModalGate& gate,
                     PlayerState& player, SceneFlags& flags, MainScreenNodes& screen,
                     TabButtonsLock& tab_lock, const MonsterNodes& monster_nodes, ShareState& share,
                     KillRewards& rewards, TabBar& tab_bar, EndingSequence& ending, Links links);

    void setting_new_stage(eng::Node* sender, eng::TouchPhase phase);  // stage buttons, close
    void open_new_stage();
    void restore_main_screen(bool remove_map);  // undoes what the map took away
    bool final_stage_cleared() const;           // on stage 75 with its boss beaten
    void pressed_cancel_button();               // "No thanks"
    void close_boss_reward_popup();
    void return_to_first_stage();
    void goback_firststage();   // after the ending that follows the final boss
    void setting_firststage();  // after the ending replayed from the map

    // Set while the old monster fades out; further map choices wait for the new stage, so one
    // choice brings exactly one monster (or one ending).
    bool stage_change_pending = false;

  private:
    eng::Node& layer_;
    SaveSink& saves_;
    SceneTimers& timers_;
    ModalGate& gate_;
    PlayerState& player_;
    SceneFlags& flags_;
    MainScreenNodes& screen_;
    TabButtonsLock& tab_lock_;
    const MonsterNodes& monster_nodes_;
    ShareState& share_;
    KillRewards& rewards_;
    TabBar& tab_bar_;
    EndingSequence& ending_;
    Links links_;
};

}  // namespace skr
