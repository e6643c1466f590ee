/*
 * Builds the stats tab, spends stat points and keeps the texts, gauges and badge in step with
 * player_. build_stats_panel fills growth_.stats with node pointers, which the other methods test
 * before use. A plus button leads through its handler in kRows to spend_stat_point, which changes
 * and saves the values and then redraws one row with refresh_stat_row. show_stat_points switches
 * everything that depends on having unspent points.
 */
#include "game/scene/growth/stats_panel.h"

#include <string>
#include <utility>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "game/format/captions.h"
#include "game/scene/core/growth_nodes.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/player_action.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/growth/panel_labels.h"
#include "game/scene/growth/stat_rules.h"
#include "game/scene/growth/tab_bar.h"
#include "game/scene/widgets/bar_rims.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/state/save_keys.h"

namespace skr {

StatsPanel::StatsPanel(const GrowthPanelBindings& bound, Links links)
    : GrowthPanel(bound), links_(std::move(links)) {}

namespace {

constexpr eng::Color3 kGaugeFrameGrey{128, 128, 128};
// Frame and bar use the same cut, so a bar at scale 1 is as wide as its frame.
constexpr eng::Rect kGaugeCut{0, 0, 432, 18};

// Fixed data of one stat row: its handler, the names of its nodes and its distances from the
// panel's top.
struct StatRowLook {
    StatKind kind;
    void (StatsPanel::*spend)();
    const char* caption;
    const char* caption_name;
    const char* frame_name;
    const char* value_name;
    const char* bonus_name;
    const char* bar_name;
    const char* plus_name;
    float row_top;     // distance of the row's texts from the panel top
    float button_top;  // distance of the plus button from the panel top
};
// In the order of StatKind, because the rows are filled by loop index here but found by the enum's
// value in refresh_stat_row and spend_stat_point.
constexpr StatRowLook kRows[3] = {
    {StatKind::str, &StatsPanel::tab_screen_1_str_plus, N_("STR"), "stat_str_caption",
     "stat_str_gauge_frame", "stat_str_label", "stat_str_bonus_label", "stat_str_bar",
     "stat_str_plus_button", 99, 113},
    {StatKind::intel, &StatsPanel::tab_screen_1_int_plus, N_("INT"), "stat_int_caption",
     "stat_int_gauge_frame", "stat_int_label", "stat_int_bonus_label", "stat_int_bar",
     "stat_int_plus_button", 177, 191},
    {StatKind::dex, &StatsPanel::tab_screen_1_dex_plus, N_("DEX"), "stat_dex_caption",
     "stat_dex_gauge_frame", "stat_dex_label", "stat_dex_bonus_label", "stat_dex_bar",
     "stat_dex_plus_button", 255, 269},
};

// A value label keeps its left edge where it was built while its width changes.
void place_value_label(eng::Label& label, float left) {
    // The labels are anchored at their middle, so half the width is added to the wanted left edge:
    // left 100 and width 30 give x 115. It must run after the text is set, since the width depends
    // on it.
    label.set_position(left + label.content_size().width * 0.5f, label.position().y);
}

}  // namespace

// Gives a pointer to the player's own field, so a caller can change the stat through it. Callers
// use the result unchecked and must pass one of the three kinds.
int32_t* StatsPanel::stat_field(StatKind kind) {
    switch (kind) {
        case StatKind::str:
            return &player_.player_str;
        case StatKind::intel:
            return &player_.player_int;
        case StatKind::dex:
            return &player_.player_dex;
    }
    return nullptr;
}

void StatsPanel::build_stats_panel() {
    eng::Sprite& panel = *screen_.bottom_panel;
    const float w = panel.content_size().width;
    const float h = panel.content_size().height;
    StatsPanelNodes& nodes = growth_.stats;

    nodes.level_label =
        add_panel_label(panel, "stats_level_label", tr_printf("LV.%d", player_.player_level), 28,
                        {0, 0}, {w / 2 - 268, h - 64});
    nodes.point_caption = add_panel_label(panel, "stat_point_caption", tr("STAT POINT"), 21, {1, 0},
                                          {w / 2 + 214, h - 73});
    // The x of 0 is provisional: the label's width is known only once it exists, and
    // place_value_label then sets the real position.
    nodes.point_label = add_panel_label(
        panel, "stat_point_label", two_digit_text(player_.stat_points), 28, {0.5f, 0}, {0, h - 73});
    place_value_label(*nodes.point_label, w / 2 + 226);
    pulse_forever(*nodes.point_label, 1.1f, 1.0f);

    // The badge hangs on the tab's button instead of the panel, at the button's right edge, so it
    // does not depend on the panel being shown.
    if (screen_.stats_tab_button) {
        auto badge = eng::Sprite::create("badge.png");
        badge->set_name("stat_badge");
        badge->set_position(screen_.stats_tab_button->content_size().width, 33);
        nodes.badge = static_cast<eng::Sprite*>(screen_.stats_tab_button->add_child(badge, 1));
    }

    for (int i = 0; i < 3; ++i) {
        const StatRowLook& look = kRows[i];
        StatRowNodes& row = nodes.rows[i];
        const int value = *stat_field(look.kind);
        // Distances are measured down from the top while y grows upwards: in a panel 400 high the
        // first row's texts stand at 400 - 99 - 6 = 295 and its gauge at 400 - 99 - 34 = 267.
        const float text_y = h - look.row_top - 6;
        add_panel_label(panel, look.caption_name, tr(look.caption), 21, {0, 0},
                        {w / 2 - 268, text_y});
        row.value_label = add_panel_label(panel, look.value_name, two_digit_text(value), 21,
                                          {0.5f, 0}, {0, text_y});
        place_value_label(*row.value_label, w / 2 - 192);
        row.bonus_label = add_panel_label(panel, look.bonus_name, stat_bonus_text(look.kind, value),
                                          14, {0, 0}, {w / 2 - 138, text_y});

        auto frame = eng::Sprite::create("tab_button.png", kGaugeCut);
        frame->set_name(look.frame_name);
        frame->set_color(kGaugeFrameGrey);
        frame->set_anchor({0, 0});
        frame->set_position(w / 2 - 268, h - look.row_top - 34);
        eng::Node* frame_node = panel.add_child(frame, 1);
        auto bar = eng::Sprite::create("tab_button.png", kGaugeCut);
        bar->set_name(look.bar_name);
        // Anchored at the left edge, so changing the horizontal scale moves only the right end of
        // the bar.
        bar->set_anchor({0, 0.5f});
        bar->set_position(0, frame_node->content_size().height / 2);
        bar->set_scale_x(stat_gauge_scale(value));
        // The bar is a child of the frame, which is why its position is given from the frame's
        // corner and not the panel's.
        row.bar = static_cast<eng::Sprite*>(frame_node->add_child(bar, 2));
        add_bar_rim(*static_cast<eng::Sprite*>(frame_node), kStatGaugeRim);

        // Each plus button gets a menu of its own, and the menu carries the position while the
        // button stays at its origin.
        auto menu = eng::Menu::create();
        menu->set_name(std::string(look.plus_name) + "_menu");
        menu->set_position(w / 2 + 233, h - look.button_top);
        // Copied by value so that the callback holds the handler itself and nothing from this
        // loop.
        const auto spend = look.spend;
        auto plus =
            eng::ImageButton::create("stat_btn_on.png", "stat_btn_to.png", "stat_btn_off.png",
                                     [this, spend](eng::Node*) { (this->*spend)(); });
        plus->set_name(look.plus_name);
        row.plus_button = static_cast<eng::ImageButton*>(menu->add_child(plus));
        panel.add_child(menu, 1);
    }

    // The nodes are created visible and enabled, so only the case without points needs a change.
    if (player_.stat_points < 1) show_stat_points(false);
}

void StatsPanel::tab_screen_1_str_plus() { spend_stat_point(StatKind::str); }
void StatsPanel::tab_screen_1_int_plus() { spend_stat_point(StatKind::intel); }
void StatsPanel::tab_screen_1_dex_plus() { spend_stat_point(StatKind::dex); }

void StatsPanel::spend_stat_point(StatKind kind) {
    // Must stay a named object so that it lasts until the method returns, past both saves below.
    const PlayerAction action(saves_);
    // Tested here as well as through the disabled buttons, so the point count cannot fall below 0
    // by this path.
    if (player_.stat_points <= 0 || flags_.popup_open) return;
    int32_t& stat = *stat_field(kind);
    // One point moves from the unspent count to the stat, and both numbers are saved below so that
    // a reload finds them in agreement.
    player_.stat_points -= 1;
    stat += 1;
    // Indexed by the value of StatKind, so the order must be str, intel, dex.
    static constexpr const char* kStatKeys[3] = {keys::kStr, keys::kInt, keys::kDex};
    saves_.save_int(keys::kStatPoints, player_.stat_points);
    saves_.save_int(kStatKeys[static_cast<int>(kind)], stat);
    eng::services().audio->play_effect("upgrade_b.ogg");

    StatsPanelNodes& nodes = growth_.stats;
    if (nodes.point_label) nodes.point_label->set_text(two_digit_text(player_.stat_points));
    // The new text is set and placed before the label's scale action starts.
    refresh_stat_row(kind);
    if (eng::Label* value = nodes.rows[static_cast<int>(kind)].value_label) {
        label_scale_action(value);
    }
    // Hides the point display once the last point is gone; with points left nothing has to change.
    if (player_.stat_points < 1) show_stat_points(false);

    // A point is spent, so the shop's stat reset has something to give back.
    links_.button_store_set_label(saves_.read_bool(keys::kDiscountStore, false));

    // If the tutorial's overlay is up, this purchase is what it was waiting for, so overlay and
    // arrow go and the hint is finished.
    if (layer_.child_by_tag(kStatsHintOverlayTag)) {
        layer_.remove_child_by_tag(kStatsHintOverlayTag);
        layer_.remove_child_by_tag(kStatsHintArrowTag);
        tab_bar_.finish_tutorial_hint();
    }
}

void StatsPanel::refresh_stat_row(StatKind kind) {
    const int i = static_cast<int>(kind);
    StatRowNodes& row = growth_.stats.rows[i];
    const int value = *stat_field(kind);
    // The panel is needed for its width, from which the label's left edge is worked out as in
    // build_stats_panel. A new text can change the label's width, so it is placed again each time.
    if (row.value_label && screen_.bottom_panel) {
        row.value_label->set_text(two_digit_text(value));
        place_value_label(*row.value_label, screen_.bottom_panel->content_size().width / 2 - 192);
    }
    if (row.bonus_label) row.bonus_label->set_text(stat_bonus_text(kind, value));
    if (row.bar) row.bar->set_scale_x(stat_gauge_scale(value));
}

// The plus buttons stay on view and are only disabled, while the caption, the number and the badge
// are hidden. The null checks allow calls before the tab is built.
void StatsPanel::show_stat_points(bool shown) {
    StatsPanelNodes& nodes = growth_.stats;
    for (StatRowNodes& row : nodes.rows) {
        if (row.plus_button) row.plus_button->set_enabled(shown);
    }
    if (nodes.point_caption) nodes.point_caption->set_visible(shown);
    if (nodes.point_label) nodes.point_label->set_visible(shown);
    if (nodes.badge) nodes.badge->set_visible(shown);
}

// Redraws the level and the points and leaves the stat rows alone; refresh_stats_panel is the one
// that redraws those too.
void StatsPanel::refresh_stats_after_level_up() {
    StatsPanelNodes& nodes = growth_.stats;
    if (nodes.level_label) nodes.level_label->set_text(tr_printf("LV.%d", player_.player_level));
    if (nodes.point_label) nodes.point_label->set_text(two_digit_text(player_.stat_points));
    show_stat_points(true);  // a level always brings a point
}

// Redraws the whole tab from player_, for changes that may touch several stats at once. Unlike
// spend_stat_point it can also bring the point display back, since it passes the test's result
// both ways.
void StatsPanel::refresh_stats_panel() {
    StatsPanelNodes& nodes = growth_.stats;
    if (nodes.level_label) nodes.level_label->set_text(tr_printf("LV.%d", player_.player_level));
    if (nodes.point_label) nodes.point_label->set_text(two_digit_text(player_.stat_points));
    for (int i = 0; i < 3; ++i) {
        refresh_stat_row(kRows[i].kind);
        if (nodes.rows[i].value_label) label_scale_action(nodes.rows[i].value_label);
    }
    show_stat_points(player_.stat_points >= 1);
}

}  // namespace skr
