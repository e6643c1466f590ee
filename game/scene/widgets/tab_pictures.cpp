/*
 * Looks up the picture file of a tab button in a fixed table, one pair of names per tab.
 */
#include "game/scene/widgets/tab_pictures.h"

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

const char* tab_picture(int tab, bool open) {
    // Tabs count from 1 and the table from 0, so tab 4 reads entry 3; the caller must keep to 1 to
    // 4.
    const TabPictures& pictures = kTabPictures[tab - 1];
    return open ? pictures.open : pictures.plain;
}

}  // namespace skr
