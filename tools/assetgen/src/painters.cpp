/*
 * Builds one registry of picture and sound painters on the first call and returns the same const
 * object on later calls.
 */
#include "painters.hpp"

namespace assetgen {

const Painters& all_painters() {
    static const Painters painters = [] {
        Painters p;
        add_ui_painters(p);
        add_popup_painters(p);
        add_bar_painters(p);
        add_item_painters(p);
        add_effect_painters(p);
        add_monster_painters(p);
        add_scene_painters(p);
        add_sound_painters(p);
        add_app_icon_painters(p);
        return p;
    }();
    return painters;
}

}  // namespace assetgen
