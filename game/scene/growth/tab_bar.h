#pragma once

namespace skr {

struct MainScreenNodes;
struct SceneFlags;

// The four bottom tabs: which one is open, and the bar taken away under a full screen and handed
// back after it.
class TabBar {
  public:
    TabBar(SceneFlags& flags, MainScreenNodes& screen) : flags_(flags), screen_(screen) {}

    void show_tab(int tab);  // tab 1..4 becomes the open one, without the refusals
    void tab_screen_1_open();
    void tab_screen_2_open();
    void tab_screen_3_open();
    void tab_screen_4_open();
    void put_tab_bar_away();      // tabs off and their panels hidden under a screen taking the bar
    void reopen_open_tab();       // hands the bar back after a screen that took it away
    void finish_tutorial_hint();  // a pointed-at action was done

  private:
    SceneFlags& flags_;
    MainScreenNodes& screen_;
};

}  // namespace skr
