/*
 * Switches between the four bottom tabs by rewriting the open flags, panel visibility, button
 * states and button pictures together, all held in the shared SceneFlags and MainScreenNodes. The
 * tab_screen openers first test whether the tab may open, then hand over to show_tab, which tests
 * nothing. put_tab_bar_away hides the panels and disables the buttons but leaves the open flags
 * alone, and reopen_open_tab later reads those flags to bring the same tab back.
 */
#include "game/scene/growth/tab_bar.h"

#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/scene/widgets/tab_pictures.h"

namespace skr {

// Opening and closing share one pass, so tab 2 sets equipment_tab_open and clears the other three
// flags. A number outside 1..4 matches no tab and closes them all.
void TabBar::show_tab(int tab) {
    bool* open_flags[4] = {&flags_.stats_tab_open, &flags_.equipment_tab_open,
                           &flags_.spell_tab_open, &flags_.shop_tab_open};
    eng::ImageButton* buttons[4] = {screen_.stats_tab_button, screen_.equipment_tab_button,
                                    screen_.spell_tab_button, screen_.shop_tab_button};
    eng::Node* panels[4] = {screen_.bottom_panel, screen_.equipment_panel, screen_.spell_panel,
                            screen_.shop_panel};
    for (int j = 1; j <= 4; ++j) {
        const bool open = j == tab;
        *open_flags[j - 1] = open;
        if (eng::Node* panel = panels[j - 1]) panel->set_visible(open);
        // The shop tab has a second node, its scroll view, which is shown and hidden together with
        // the shop panel.
        if (j == 4 && screen_.tab_scroll_view) screen_.tab_scroll_view->set_visible(open);
        eng::ImageButton* button = buttons[j - 1];
        // The open tab's button keeps its enabled state; its picture already marks it open.
        if (!open && button) button->set_enabled(true);
        button_change_normal_image(button, tab_picture(j, open));
    }
}

void TabBar::tab_screen_1_open() {
    if (flags_.popup_open || flags_.tutorial_hint_shown) return;
    show_tab(1);
}

void TabBar::tab_screen_2_open() {
    if (flags_.popup_open || flags_.tutorial_hint_shown) return;
    show_tab(2);
}

// The spell and shop tabs stay reachable under a tutorial pointer.
void TabBar::tab_screen_3_open() {
    if (flags_.popup_open) return;
    show_tab(3);
}

void TabBar::tab_screen_4_open() {
    if (flags_.popup_open) return;
    show_tab(4);
}

// The pointed-at action was done: the fight and the options come back.
void TabBar::finish_tutorial_hint() {
    flags_.input_enabled = true;
    if (screen_.option_button) screen_.option_button->set_enabled(true);
    // While this flag is set, tabs 1 and 2 refuse to open.
    flags_.tutorial_hint_shown = false;
}

void TabBar::put_tab_bar_away() {
    for (eng::ImageButton* tab : {screen_.stats_tab_button, screen_.equipment_tab_button,
                                  screen_.spell_tab_button, screen_.shop_tab_button}) {
        if (tab) tab->set_enabled(false);
    }
    // A braced list in a range-for needs one element type, so the pointers are cast to the node
    // base.
    for (eng::Node* panel :
         {static_cast<eng::Node*>(screen_.bottom_panel),
          static_cast<eng::Node*>(screen_.equipment_panel),
          static_cast<eng::Node*>(screen_.spell_panel), static_cast<eng::Node*>(screen_.shop_panel),
          static_cast<eng::Node*>(screen_.tab_scroll_view)}) {
        if (panel) panel->set_visible(false);
    }
}

// Goes through the refusing openers, so popup_open must be cleared before this call or the bar
// stays away. With no open flag set, nothing happens.
void TabBar::reopen_open_tab() {
    if (flags_.stats_tab_open) {
        tab_screen_1_open();
    } else if (flags_.equipment_tab_open) {
        tab_screen_2_open();
    } else if (flags_.spell_tab_open) {
        tab_screen_3_open();
    } else if (flags_.shop_tab_open) {
        tab_screen_4_open();
    }
}

}  // namespace skr
