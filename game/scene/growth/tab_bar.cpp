/*
 * Keeps the four bottom tabs in step: one open flag, button picture and panel for each tab. The
 * tab_screen_N_open handlers first decide whether a tab may open, then show_tab rewrites the state
 * of all four. A screen that takes over the bar calls put_tab_bar_away, which hides nodes but
 * leaves the open flags alone, and later reopen_open_tab, which reads those flags to find the tab
 * to bring back.
 */
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/hello_world.h"
#include "game/scene/screen/button_helpers.h"

namespace skr {

namespace {

struct TabPictures {
    const char* plain;
    const char* open;
};
constexpr TabPictures kTabPictures[4] = {{"main_menu_a_off.png", "main_menu_a_on.png"},
                                         {"main_menu_b_off.png", "main_menu_b_on.png"},
                                         {"main_menu_c_off.png", "main_menu_c_on.png"},
                                         {"main_menu_d_off.png", "main_menu_d_on.png"}};

}  // namespace

// Rewrites all four tabs on each call instead of tracking the previous one, so at most one open
// flag is left set. A value outside 1..4 would close every tab.
void HelloWorld::show_tab(int tab) {
    bool* open_flags[4] = {&flags.stats_tab_open, &flags.equipment_tab_open, &flags.spell_tab_open,
                           &flags.shop_tab_open};
    eng::ImageButton* buttons[4] = {screen.stats_tab_button, screen.equipment_tab_button,
                                    screen.spell_tab_button, screen.shop_tab_button};
    eng::Node* panels[4] = {screen.bottom_panel, screen.equipment_panel, screen.spell_panel,
                            screen.shop_panel};
    // Tabs count from 1 and the arrays from 0: tab 3 reads index 2, the spell entries.
    for (int j = 1; j <= 4; ++j) {
        const bool open = j == tab;
        *open_flags[j - 1] = open;
        if (eng::Node* panel = panels[j - 1]) panel->set_visible(open);
        // The shop is the one tab with a second node, which has to follow its panel.
        if (j == 4 && screen.tab_scroll_view) screen.tab_scroll_view->set_visible(open);
        eng::ImageButton* button = buttons[j - 1];
        // The open tab's button keeps its enabled state; its picture already marks it open.
        if (!open && button) button->set_enabled(true);
        button_change_normal_image(button,
                                   open ? kTabPictures[j - 1].open : kTabPictures[j - 1].plain);
    }
}

void HelloWorld::tab_screen_1_open() {
    if (flags.popup_open || flags.tutorial_hint_shown) return;
    show_tab(1);
}

void HelloWorld::tab_screen_2_open() {
    if (flags.popup_open || flags.tutorial_hint_shown) return;
    show_tab(2);
}

// The spell and shop tabs stay reachable under a tutorial pointer.
void HelloWorld::tab_screen_3_open() {
    if (flags.popup_open) return;
    show_tab(3);
}

void HelloWorld::tab_screen_4_open() {
    if (flags.popup_open) return;
    show_tab(4);
}

// The pointed-at action was done: the fight and the options come back.
void HelloWorld::finish_tutorial_hint() {
    flags.input_enabled = true;
    if (screen.option_button) screen.option_button->set_enabled(true);
    flags.tutorial_hint_shown = false;
}

void HelloWorld::put_tab_bar_away() {
    // Disables all four buttons. When show_tab runs next it enables the three closed tabs, and the
    // open tab's button stays disabled until another tab is opened.
    for (eng::ImageButton* tab : {screen.stats_tab_button, screen.equipment_tab_button,
                                  screen.spell_tab_button, screen.shop_tab_button}) {
        if (tab) tab->set_enabled(false);
    }
    for (eng::Node* panel :
         {static_cast<eng::Node*>(screen.bottom_panel),
          static_cast<eng::Node*>(screen.equipment_panel),
          static_cast<eng::Node*>(screen.spell_panel), static_cast<eng::Node*>(screen.shop_panel),
          static_cast<eng::Node*>(screen.tab_scroll_view)}) {
        if (panel) panel->set_visible(false);
    }
}

// Goes through the guarded handlers, so popup_open must be cleared first, and for the stats and
// equipment tabs tutorial_hint_shown as well; otherwise the bar stays away.
void HelloWorld::reopen_open_tab() {
    if (flags.stats_tab_open) {
        tab_screen_1_open();
    } else if (flags.equipment_tab_open) {
        tab_screen_2_open();
    } else if (flags.spell_tab_open) {
        tab_screen_3_open();
    } else if (flags.shop_tab_open) {
        tab_screen_4_open();
    }
}

}  // namespace skr
