#pragma once

#include <functional>
#include <string>

namespace eng {
class Label;
class Node;
}  // namespace eng

namespace skr {

class SaveSink;
class SceneTimers;
struct GrowthNodes;
struct HeroBarNodes;
struct MainScreenNodes;
struct MonsterRecord;
struct PlayerState;
struct SceneFlags;
struct ShellState;
struct TutorialCounters;

// The tutorial: the kill counters, the tabs and buttons it hands out level by level, its pointers
// and its one-time hint texts.
class TutorialHints {
  public:
    // What it calls of the main screen and of the scene's start-up.
    struct Links {
        std::function<float()> bottom_panel_top;
        std::function<void(float)> m_button_blink_end;
        std::function<void(float)> a_button_blink_end;
    };
    TutorialHints(eng::Node& layer, SaveSink& saves, SceneTimers& timers, const PlayerState& player,
                  const MonsterRecord& monster, SceneFlags& flags, TutorialCounters& tutorial,
                  const ShellState& shell, MainScreenNodes& screen, const HeroBarNodes& hero,
                  const GrowthNodes& growth, Links links);

    void tutorial_kill_count();  // kill counters, at every death
    void tutorial_menu_check();  // menus and pointers by level, after every spawn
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

  private:
    eng::Node& layer_;
    SaveSink& saves_;
    SceneTimers& timers_;
    const PlayerState& player_;
    const MonsterRecord& monster_;
    SceneFlags& flags_;
    TutorialCounters& tutorial_;
    const ShellState& shell_;
    MainScreenNodes& screen_;
    const HeroBarNodes& hero_;
    const GrowthNodes& growth_;
    Links links_;
};

}  // namespace skr
