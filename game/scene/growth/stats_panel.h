#pragma once

#include <cstdint>
#include <functional>

#include "game/scene/growth/growth_panel.h"
#include "game/scene/growth/stat_rules.h"

namespace skr {

// The stats tab: the level, the stat points and a row with a plus button per stat.
class StatsPanel : GrowthPanel {
  public:
    // What it calls of the shop.
    struct Links {
        std::function<void(bool discount)> button_store_set_label;
    };
    StatsPanel(const GrowthPanelBindings& bound, Links links);

    void build_stats_panel();  // contents of bottom_panel
    void tab_screen_1_str_plus();
    void tab_screen_1_int_plus();
    void tab_screen_1_dex_plus();
    void spend_stat_point(StatKind kind);
    void refresh_stat_row(StatKind kind);
    void show_stat_points(bool shown);    // plus buttons, point count, caption and badge
    void refresh_stats_panel();           // every stats text, gauge and plus button (stat reset)
    void refresh_stats_after_level_up();  // the level, and the point it brought
    int32_t* stat_field(StatKind kind);

  private:
    Links links_;
};

}  // namespace skr
