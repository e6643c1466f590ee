/*
 * Counts the early kills that pace the tutorial, then uses those counters, the player's level and
 * saved flags to decide which tabs and buttons the main screen offers. A death updates the
 * counters first, and the menu check after the next spawn acts on them. During the level 2 steps
 * that check closes the tabs, asks the rules for a plan, opens the planned tab and may point an
 * arrow at it. Higher levels withhold or hand out the shop, map and amulet buttons. Screen nodes
 * may be null and are then skipped.
 */
#include "game/scene/monsters/tutorial_hints.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/actions/action.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "game/format/captions.h"
#include "game/scene/core/growth_nodes.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/monsters/tutorial_nodes.h"
#include "game/scene/monsters/tutorial_rules.h"
#include "game/scene/widgets/tab_pictures.h"
#include "game/state/monster_record.h"
#include "game/state/save_keys.h"

namespace skr {

// Everything but the links is kept by reference, so the scene's state and nodes must outlive this
// object.
TutorialHints::TutorialHints(eng::Node& layer, SaveSink& saves, SceneTimers& timers,
                             const PlayerState& player, const MonsterRecord& monster,
                             SceneFlags& flags, TutorialCounters& tutorial, const ShellState& shell,
                             MainScreenNodes& screen, const HeroBarNodes& hero,
                             const GrowthNodes& growth, Links links)
    : layer_(layer),
      saves_(saves),
      timers_(timers),
      player_(player),
      monster_(monster),
      flags_(flags),
      tutorial_(tutorial),
      shell_(shell),
      screen_(screen),
      hero_(hero),
      growth_(growth),
      links_(std::move(links)) {}

namespace {

constexpr int kOverlayOpacity = 153;
constexpr float kBounceSeconds = 0.5f;
constexpr float kClearOfDigit = 2;  // the digit's box has room above its glyphs

// The arrow is anchored at its bottom edge, so both heights say where its lower end stands: it
// starts at rest_y and dips to the lower bounce_y.
struct PointerLook {
    int overlay_tag;
    int arrow_tag;
    const char* name;
    float dx;  // from the middle of the screen
    float rest_y;
    float bounce_y;
};
// The rows must stay in tab order (stats, equipment, spells), because the pointer code picks one
// with tab - 1.
constexpr PointerLook kPointers[3] = {
    {kStatsHintOverlayTag, kStatsHintArrowTag, "stats", 233, 382, 310},
    {kEquipmentHintOverlayTag, kEquipmentHintArrowTag, "equipment", 177, 382, 342},
    {kSpellHintOverlayTag, kSpellHintArrowTag, "spells", -198, 272, 180},
};

void show(eng::Node* node, bool visible) {
    if (node) node->set_visible(visible);
}

}  // namespace

void TutorialHints::tutorial_kill_count() {
    const TutorialKills before{tutorial_.t1_kills, tutorial_.t3_kills, tutorial_.t4_kills};
    const TutorialKills after = count_tutorial_kill(player_.player_level, before);
    // Comparing with the counters from before the kill means a save is written only when one
    // moved; a counter that has reached its cap costs nothing more.
    if (after.t1_kills != before.t1_kills) {
        tutorial_.t1_kills = after.t1_kills;
        saves_.save_int(keys::kT1Kills, after.t1_kills);
        // Sits inside the change check, so the arrow goes once, on the kill that takes the counter
        // from 2 to 3.
        if (after.t1_kills == 3) layer_.remove_child_by_tag(kTutorialArrowTag);
    }
    if (after.t3_kills != before.t3_kills) {
        tutorial_.t3_kills = after.t3_kills;
        saves_.save_int(keys::kT3Kills, after.t3_kills);
    }
    if (after.t4_kills != before.t4_kills) {
        tutorial_.t4_kills = after.t4_kills;
        saves_.save_int(keys::kT4Kills, after.t4_kills);
    }
}

// Level 1 matches none of the level branches, so there only the boss check at the end can act.
void TutorialHints::tutorial_menu_check() {
    const int level = player_.player_level;
    if (level == 2 && !saves_.read_bool(keys::kTutoStep4, false)) {
        // Starts from a blank bar on each spawn. If the plan then opens nothing, the tabs stay
        // closed and their buttons hidden until a later check.
        tutorial_close_tabs();
        TutorialTabInput in;
        in.t3_kills = tutorial_.t3_kills;
        in.t4_kills = tutorial_.t4_kills;
        in.tuto_step_3 = saves_.read_bool(keys::kTutoStep3, false);
        in.stat_points = player_.stat_points;
        in.step_affordable = tutorial_step_affordable(player_, in.t4_kills >= 2);
        const TutorialTabPlan plan = level_two_tab_plan(in);
        if (plan.open == TutorialTab::stats) layer_.remove_child_by_tag(kTutorialBgTag);
        if (plan.open != TutorialTab::none) {
            const int tab = static_cast<int>(plan.open);  // 1..3
            tutorial_open_tab(tab);
            eng::ImageButton* buttons[3] = {screen_.stats_tab_button, screen_.equipment_tab_button,
                                            screen_.spell_tab_button};
            // A plan with visible_tab_buttons = 2 shows stats and equipment. The opened tab's own
            // button has already been shown by tutorial_open_tab.
            for (int i = 0; i < plan.visible_tab_buttons; ++i) show(buttons[i], true);
            if (plan.pointer) show_tutorial_pointer(tab);
        }
    } else if (level == 2 || level == 3) {
        // Reached at level 3, or at level 2 once the fourth step is saved as done. The first three
        // tabs are left as the player has them; only the shop, map and amulets are withheld.
        tutorial_close_shop_tab();
        show(screen_.shop_tab_button, false);
        show(screen_.map_button, false);
        show(screen_.amulet_button, false);
    } else if (level >= 4) {
        if (!saves_.read_bool(keys::kShownT5, false)) {
            // The flag is saved before the hint goes up, so the next spawn cannot show it a second
            // time while the first is still on screen.
            saves_.save_bool(keys::kShownT5, true);
            show_tutorial_text(tr("Open the map to go to a new area."), kMapHintTextTag, true);
            show(screen_.map_button, true);
            flags_.map_button_blink = true;
            timers_.schedule_once(kMButtonBlinkEndTimer, links_.m_button_blink_end, 6.0f);
        }
        // Checked apart from the map hint, so one spawn can bring up both hints when neither has
        // been shown yet.
        if (saves_.read_int(keys::boss_clear_key(12), 0) != 0) {
            show(screen_.shop_tab_button, true);
            show(screen_.amulet_button, true);
            if (!saves_.read_bool(keys::kShownT6, false)) {
                saves_.save_bool(keys::kShownT6, true);
                show_tutorial_text(tr("Amulets provide bonus effects."), kAmuletHintTextTag, false);
                flags_.amulet_button_blink = true;
                timers_.schedule_once(kAButtonBlinkEndTimer, links_.a_button_blink_end, 6.0f);
            }
        } else {
            tutorial_close_shop_tab();
            show(screen_.shop_tab_button, false);
            show(screen_.amulet_button, false);
        }
    }

    // Stands outside the level branches: the hint depends on the stage and the boss, whatever the
    // player's level.
    if (monster_.monster_kind == kMonsterKindBoss && player_.stage == 14 &&
        !saves_.read_bool(keys::kShownT7, false)) {
        saves_.save_bool(keys::kShownT7, true);
        show_resist_hint();
    }
}

void TutorialHints::tutorial_close_tabs() {
    flags_.stats_tab_open = flags_.equipment_tab_open = false;
    flags_.spell_tab_open = flags_.shop_tab_open = false;
    show(screen_.bottom_panel, false);
    show(screen_.equipment_panel, false);
    show(screen_.spell_panel, false);
    show(screen_.shop_panel, false);
    show(screen_.tab_scroll_view, false);
    eng::ImageButton* buttons[4] = {screen_.stats_tab_button, screen_.equipment_tab_button,
                                    screen_.spell_tab_button, screen_.shop_tab_button};
    for (int i = 0; i < 4; ++i) {
        // Buttons are numbered from 0 here but tab pictures from 1, hence i + 1; the shop is
        // picture 4.
        if (!buttons[i]) continue;
        buttons[i]->set_enabled(true);
        buttons[i]->set_normal_picture(tab_picture(i + 1, false));
        buttons[i]->set_visible(false);
    }
    show(screen_.map_button, false);
    show(screen_.amulet_button, false);
}

// Opens one tab without closing another, so a caller that wants a single open tab must run
// tutorial_close_tabs first. The shop is not handled: 4, like any number outside 1..3, does
// nothing.
void TutorialHints::tutorial_open_tab(int tab) {
    struct Tab {
        bool* open;
        eng::Node* panel;
        eng::ImageButton* button;
    };
    const Tab tabs[3] = {
        {&flags_.stats_tab_open, screen_.bottom_panel, screen_.stats_tab_button},
        {&flags_.equipment_tab_open, screen_.equipment_panel, screen_.equipment_tab_button},
        {&flags_.spell_tab_open, screen_.spell_panel, screen_.spell_tab_button}};
    if (tab < 1 || tab > 3) return;
    const Tab& t = tabs[tab - 1];
    *t.open = true;
    show(t.panel, true);
    if (t.button) {
        t.button->set_normal_picture(tab_picture(tab, true));
        t.button->set_visible(true);
    }
}

// Leaves the shop button's visibility alone; the menu check hides it separately after this call.
void TutorialHints::tutorial_close_shop_tab() {
    flags_.shop_tab_open = false;
    show(screen_.shop_panel, false);
    show(screen_.tab_scroll_view, false);
    if (screen_.shop_tab_button) {
        screen_.shop_tab_button->set_enabled(true);
        screen_.shop_tab_button->set_normal_picture(tab_picture(4, false));
    }
}

void TutorialHints::show_tutorial_pointer(int tab) {
    if (tab < 1 || tab > 3) return;
    const PointerLook& look = kPointers[tab - 1];
    // Holds input back until the first tap, which is why the plan asks for a pointer only under
    // its own conditions.
    flags_.input_enabled = false;
    flags_.awaiting_first_tap = true;
    if (screen_.option_button) screen_.option_button->set_enabled(false);

    // A monster set up again while the pointer shows keeps one pointer, not two.
    layer_.remove_child_by_tag(look.overlay_tag);
    layer_.remove_child_by_tag(look.arrow_tag);

    const float x = shell_.visible_size.width * 0.5f;
    // Without a panel or a background the overlay gets a zero width or height, but the arrow is
    // still placed.
    const float panel_width = screen_.bottom_panel ? screen_.bottom_panel->content_size().width : 0;
    const float bg_height =
        screen_.world_background ? screen_.world_background->content_size().height : 0;
    auto overlay = eng::Sprite::create("tab_button.png", {0, 0, panel_width, bg_height});
    overlay->set_name(std::string("tutorial_") + look.name + "_overlay");
    overlay->set_color(eng::kBlack);
    overlay->set_opacity(kOverlayOpacity);
    overlay->set_anchor({0.5f, 0.0f});
    // With its anchor at the bottom centre, the overlay starts at the panel's top edge and darkens
    // what lies above it, leaving the panel itself uncovered.
    overlay->set_position(x, links_.bottom_panel_top());
    layer_.add_child(overlay, kTutorialOverlayZ, look.overlay_tag);

    // The stats arrow points at the stat-point digit from above and never dips onto it.
    float lift = 0;
    if (tab == 1 && growth_.stats.point_label) {
        const eng::Label& digit = *growth_.stats.point_label;
        // The digit pulses from its bottom edge up to this much of its height.
        constexpr float kDigitGrowth = 1.1f;
        const float digit_top =
            digit.to_world({0, 0}).y + digit.content_size().height * kDigitGrowth;
        // Lifts the arrow only if its lowest point would come closer than the gap to the digit.
        // With the digit's top at 320, the lift is 320 + 2 - 310 = 12; with the top at 308 or
        // below it is 0.
        lift = std::max(0.0f, digit_top + kClearOfDigit - look.bounce_y);
    }
    // Both ends rise by the same lift, so the stats arrow keeps its travel of 72: a lift of 12
    // turns 382 and 310 into 394 and 322.
    const float rest_y = look.rest_y + lift, bounce_y = look.bounce_y + lift;
    auto arrow = eng::Sprite::create("down_arrow.png");
    arrow->set_name(std::string("tutorial_") + look.name + "_arrow");
    arrow->set_anchor({0.5f, 0.0f});
    arrow->set_position(x + look.dx, rest_y);
    // With reduced motion the arrow simply stays at rest_y, the higher of its two positions.
    if (!eng::reduced_motion()) {
        arrow->run_action(eng::act::repeat_forever(
            eng::act::seq(eng::act::move_to(kBounceSeconds, {x + look.dx, bounce_y}),
                          eng::act::move_to(kBounceSeconds, {x + look.dx, rest_y}))));
    }
    layer_.add_child(arrow, kTutorialArrowZ, look.arrow_tag);

    flags_.tutorial_hint_shown = true;
}

}  // namespace skr
