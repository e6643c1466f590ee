/*
 * Builds the permanent main screen from the bottom up: tab bar, tab panels, world background, side
 * buttons, glows, and then the state it opens in. The nodes are handed to the scene tree, and raw
 * pointers to them are left in screen_, through which later steps and other screens reach them.
 * Sizes flow the same way, since each layer is placed by measuring the one built before it. Taps
 * leave through links_, or through options_ for the options button. The remaining methods refresh
 * a finished screen, such as the scroll count or the world's picture.
 */
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "engine/actions/action.h"
#include "engine/assets/picture_cache.h"
#include "engine/core/director.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/combat/auto_tap_rules.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/map/stage_rules.h"
#include "game/scene/screen/main_screen.h"
#include "game/scene/screen/options_screen.h"
#include "game/scene/widgets/tab_pictures.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

// Measures a picture through the cache, without building a sprite for it.
eng::Size picture_size(const std::string& file) { return eng::services().pictures->size_of(file); }

// A picture drawn at half opacity: the pressed (and sometimes disabled) look of the main buttons.
eng::NodePtr dimmed_picture(const std::string& file) {
    auto sprite = eng::Sprite::create(file);
    sprite->set_opacity(128);
    return sprite;
}

// The picture's top row, in picture pixels (origin top-left).
eng::Rect top_row_of(const eng::Sprite& picture) { return {0, 0, picture.content_size().width, 1}; }

// A record of 75 shows the final arena whatever the current stage.

std::string world_background_picture(int stage, int stage_record) {
    // With a record of 40, stage 12 shows its own picture; once the record is the final stage,
    // going back to stage 12 still shows the final one.
    return stage_background_picture(stage_record == kFinalStage ? kFinalStage : stage);
}

}  // namespace

// Holds references to the shared state, so player_ and flags_ are read live and must outlive this
// object.
MainScreen::MainScreen(eng::Node& layer, const SaveSink& saves, const PlayerState& player,
                       SceneFlags& flags, const TutorialCounters& tutorial, MainScreenNodes& screen,
                       const ShellState& shell, OptionsScreen& options, Links links)
    : layer_(layer),
      saves_(saves),
      player_(player),
      flags_(flags),
      tutorial_(tutorial),
      screen_(screen),
      shell_(shell),
      options_(options),
      links_(std::move(links)) {}

float MainScreen::bottom_panel_top() const {
    // Gives 0 until build_panels has run. The panel is anchored at its bottom edge, so its y plus
    // its height is its top: at y 90 and 300 high, 390. It is measured whether or not it is the
    // visible tab.
    if (!screen_.bottom_panel) return 0;
    return screen_.bottom_panel->position().y + screen_.bottom_panel->content_size().height;
}

void MainScreen::enable_auto_tap_controls() {
    // Only one of the two controls is in view, chosen by the same auto_staff test in
    // apply_starting_state. Either pointer may still be null here.
    if (player_.auto_staff) {
        if (screen_.auto_staff_toggle) screen_.auto_staff_toggle->set_enabled(true);
    } else if (screen_.auto_tap_button) {
        screen_.auto_tap_button->set_enabled(auto_tap_button_usable(
            flags_.auto_tap_active, flags_.auto_scroll_seconds, player_.auto_scroll_count));
    }
}

// The order matters. build_panels reads the height of a tab button, build_world_background stands
// on the bottom panel, build_main_buttons reads the background's width and build_glows hangs on
// the map and amulet buttons. apply_starting_state comes last because it uses the buttons and
// panels without null checks.
void MainScreen::setting_screen() {
    build_tab_bar();
    build_panels();
    build_world_background();
    build_main_buttons();
    build_glows();
    apply_starting_state();
}

constexpr eng::Color3 kTabRowColour{20, 27, 46};

void MainScreen::build_tab_bar() {
    auto menu = eng::Menu::create();
    menu->set_name("tab_menu");
    menu->set_position(visible_width() * 0.5f, 0);

    // `field` is the address of the screen_ pointer that receives the finished button.
    struct Tab {
        const char* name;
        std::function<void()> open;
        eng::Vec2 position;
        eng::Vec2 anchor;
        eng::ImageButton** field;
    };
    // The menu sits at the middle of the screen, so x counts from there. The left two tabs are
    // anchored by their right edge and the right two by their left, 156 apart on each side (-159
    // to -3, -3 to 153), and the middle pair meets at -3.
    const Tab tabs[4] = {
        {"stats_tab_button",
         links_.tab_screen_1_open,
         {-159, 0},
         {1, 0},
         &screen_.stats_tab_button},
        {"equipment_tab_button",
         links_.tab_screen_2_open,
         {-3, 0},
         {1, 0},
         &screen_.equipment_tab_button},
        {"spell_tab_button", links_.tab_screen_3_open, {-3, 0}, {0, 0}, &screen_.spell_tab_button},
        {"shop_tab_button", links_.tab_screen_4_open, {153, 0}, {0, 0}, &screen_.shop_tab_button},
    };
    for (int i = 0; i < 4; ++i) {
        const Tab& tab = tabs[i];
        // A copy for the callback, which runs long after the local table is gone.
        auto open = tab.open;
        // Tab pictures are numbered from 1. The disabled look is the selected picture, so a tab
        // that is disabled while open still looks open.
        auto button =
            eng::ImageButton::create(tab_picture(i + 1, false), tab_picture(i + 1, false),
                                     tab_picture(i + 1, true), [open](eng::Node*) { open(); });
        button->set_name(tab.name);
        button->set_anchor(tab.anchor);
        button->set_position(tab.position);
        *tab.field = button.get();
        // The first tab's stat badge reaches over the second tab: the first is drawn last.
        menu->add_child(button, i == 0 ? 1 : 0);
    }
    screen_.tab_menu = menu.get();
    layer_.add_child(menu, kTabMenuZ);

    // The row behind the tabs, so that where a tab is hidden (the tutorial shows them one by one)
    // the bar is dark navy like the tabs' own, not the frame's black.
    const float row_height = screen_.stats_tab_button->content_size().height;
    auto row = eng::Sprite::create_solid({visible_width(), row_height}, kTabRowColour);
    row->set_name("tab_row");
    row->set_anchor({0.5f, 0.0f});
    row->set_position(visible_width() * 0.5f, 0);
    layer_.add_child(row, kTabPanelZ);
}

void MainScreen::build_panels() {
    const float tab_height = screen_.stats_tab_button->content_size().height;
    // The panels share one place, standing on the tabs, so only one should be visible at a time.
    // The layer keeps the node; the raw pointer is good only while it stays there.
    auto make_panel = [&](const char* name, const char* picture) {
        auto panel = eng::Sprite::create(picture);
        panel->set_name(name);
        panel->set_anchor({0.5f, 0.0f});
        panel->set_position(visible_width() * 0.5f, tab_height);
        eng::Sprite* raw = panel.get();
        layer_.add_child(panel, kTabPanelZ);
        return raw;
    };
    // Each panel's field is set before the link that fills it runs, so the link can already find
    // the panel.
    screen_.bottom_panel = make_panel("bottom_panel", "main_menu_bg.png");
    links_.build_stats_panel();
    screen_.equipment_panel = make_panel("equipment_panel", "main_menu_b_bg.png");
    links_.build_equipment_panel();
    screen_.spell_panel = make_panel("spell_panel", "main_menu_bg.png");
    links_.build_spell_panel();
    screen_.shop_panel = make_panel("shop_panel", "main_menu_bg.png");

    const eng::Size shop = screen_.shop_panel->content_size();
    const float inner_height = picture_size("tab4_store.png").height + 12;
    // The window is 72 shorter than the panel and starts 12 above its bottom edge, leaving 60 free
    // at the top. For a panel 400 high it covers 12 to 340. The second size is that of the
    // scrolled content, the store picture plus 12.
    auto scroll =
        eng::ScrollView::create({shop.width, shop.height - 72}, {shop.width, inner_height});
    scroll->set_name("tab_scroll_view");
    scroll->set_bounce_enabled(false);
    scroll->set_position(visible_width() * 0.5f - shop.width * 0.5f, tab_height + 12);
    screen_.tab_scroll_view = scroll.get();
    layer_.add_child(scroll, kTabPanelZ);
    // Runs after the scroll view exists, unlike the other tabs, whose links need only their panel.
    links_.build_shop_panel();

    // Made after the other panels at the same depth, so that it covers them when shown.
    // OptionsScreen switches it on and off.
    screen_.cover_panel = make_panel("cover_panel", "main_menu_bg.png");
    screen_.cover_panel->set_visible(false);
}

void MainScreen::build_world_background() {
    const std::string picture = world_background_picture(player_.stage, player_.stage_record);
    auto background = eng::Sprite::create(picture);
    background->set_name("world_background");
    background->set_anchor({0.5f, 0.0f});
    background->set_position(visible_width() * 0.5f, bottom_panel_top());
    screen_.world_background = background.get();
    // What is left above the background on a tall frame. With 1136 visible, the panel's top at 400
    // and a background 700 high, the gap is 36. At zero or less no sky is made and world_sky is
    // left unset.
    const float gap = visible_height() - bottom_panel_top() - background->content_size().height;
    if (gap > 0) {
        // Reaches a little under the background, which is drawn over it, so no seam shows
        // between them when the frame's scale puts the edge between two pixels.
        constexpr float kOverlap = 2;
        auto sky = eng::Sprite::create(picture, top_row_of(*background));
        sky->set_name("world_sky");
        sky->set_anchor({0.5f, 0.0f});
        sky->set_position(visible_width() * 0.5f, visible_height() - gap - kOverlap);
        // The strip is one pixel high, so its scale is its height. In the example above it starts
        // at 1136 - 36 - 2 = 1098 and, scaled by 38, ends exactly at 1136.
        sky->set_scale_y(gap + kOverlap);
        screen_.world_sky = sky.get();
        layer_.add_child(sky, kWorldBackgroundZ);
    }
    layer_.add_child(background, kWorldBackgroundZ);
    // The sprites already have this picture; the call is needed for the letter-box bars, which are
    // set nowhere else here.
    show_world_background(picture);
}

void MainScreen::show_world_background(const std::string& picture) {
    // dark enough that the bars stay calm beside the play area
    constexpr eng::Color3 kBarsTint{150, 150, 160};
    if (screen_.world_background) screen_.world_background->set_picture(picture);
    // Follows the background's own change because the width of the row is read from it.
    if (screen_.world_sky)
        screen_.world_sky->set_picture(picture, top_row_of(*screen_.world_background));
    // the pack's shrunk copy of the picture, stretched over the bars as a soft blur
    const std::string bars = picture.substr(0, picture.rfind('.')) + "_bars.png";
    // "name.png" becomes "name_bars.png", cut at the last dot. Every world picture therefore needs
    // a "_bars" copy beside it.
    eng::services().director->set_backdrop(bars, kBarsTint);
}

void MainScreen::build_main_buttons() {
    auto menu = eng::Menu::create();
    menu->set_name("main_menu");
    menu->set_position(visible_width() * 0.5f, 0);

    // Inside the background's edges, not the screen's: on a narrow frame the background is wider
    // than what shows.
    const float half_bw = screen_.world_background->content_size().width * 0.5f;
    // Button heights: 54 above the panels and 60 below the top of the screen. Sideways they stay
    // 44 inside the background, so a background 640 wide puts them at -276 and 276 from the
    // middle.
    const float low = bottom_panel_top() + 54;
    const float high = visible_height() - 60;

    // With dim_when_disabled false there is no separate disabled picture. Only the auto-tap button
    // asks for one, as it is disabled whenever no scroll can be spent.
    auto add_button = [&](const char* name, const char* picture, eng::Vec2 at,
                          std::function<void()> handler, bool dim_when_disabled) {
        auto button =
            eng::ImageButton::create(eng::Sprite::create(picture), dimmed_picture(picture),
                                     dim_when_disabled ? dimmed_picture(picture) : nullptr,
                                     [handler](eng::Node*) { handler(); });
        button->set_name(name);
        button->set_anchor({0.5f, 0.5f});
        button->set_position(at);
        eng::ImageButton* raw = button.get();
        menu->add_child(button);
        return raw;
    };
    screen_.map_button = add_button(
        "map_button", "main_btn_map.png", {44 - half_bw, low}, [this] { links_.open_map_screen(); },
        false);
    screen_.amulet_button = add_button(
        "amulet_button", "main_btn_ring.png", {44 - half_bw, high},
        [this] { links_.open_accessory_screen(); }, false);
    screen_.option_button = add_button(
        "option_button", "main_btn_set.png", {half_bw - 44, high},
        [this] { options_.open_option_screen(); }, false);
    screen_.auto_tap_button = add_button(
        "auto_tap_button", "main_btn_spell.png", {half_bw - 44, low},
        [this] { links_.use_auto_tab_item(); }, true);

    auto count_label = eng::Label::create("", kFont, 28);
    count_label->set_name("auto_tap_count_label");
    count_label->set_outline(eng::kBlack, 2);
    count_label->set_position(screen_.auto_tap_button->content_size().width / 2 - 1, 96);
    // Stored before the refresh below, which writes through this pointer and does nothing while it
    // is null.
    screen_.auto_tap_count_label = count_label.get();
    screen_.auto_tap_button->add_child(count_label);
    refresh_auto_tap_count_label();

    // Stands exactly where the auto-tap button does and calls the same link. Both are always
    // built, and apply_starting_state hides the one that does not apply. Its two states share one
    // picture, so switching does not change its look.
    auto toggle = eng::ToggleButton::create(
        {eng::Sprite::create("main_btn_spell.png"), eng::Sprite::create("main_btn_spell.png")},
        [this](eng::Node*) { links_.use_auto_tab_item(); });
    toggle->set_name("auto_staff_toggle");
    toggle->set_anchor({0.5f, 0.5f});
    toggle->set_position(half_bw - 44, low);
    auto unlimited = eng::Sprite::create("unlimited.png");
    unlimited->set_name("unlimited");
    unlimited->set_position(picture_size("main_btn_spell.png").width / 2 - 2, 96);
    toggle->add_child(unlimited);
    screen_.auto_staff_toggle = toggle.get();
    menu->add_child(toggle);

    screen_.main_menu = menu.get();
    layer_.add_child(menu, kTabPanelZ);
}

// A glow is a child of its button, centred on it, so it moves and hides with it; the tag lets it
// be found again. A flag that was never saved reads as false, so a new save gets both glows.
void MainScreen::build_glows() {
    auto glow_on = [](eng::ImageButton* button, const char* name, const char* picture, int tag) {
        auto glow = eng::Sprite::create(picture);
        glow->set_name(name);
        const eng::Size size = button->content_size();
        glow->set_position(size.width * 0.5f, size.height * 0.5f);
        button->add_child(glow, -1, tag);
    };
    if (!saves_.read_bool(keys::kShownT5, false)) {
        glow_on(screen_.map_button, "map_glow", "glow_map.png", kMapGlowTag);
    }
    if (!saves_.read_bool(keys::kShownT6, false)) {
        glow_on(screen_.amulet_button, "ring_glow", "glow_ring.png", kRingGlowTag);
    }
}

void MainScreen::apply_starting_state() {
    flags_.auto_tap_active = false;
    flags_.auto_scroll_seconds = 200.0f;
    // Staff owners start with auto-tap running and see the toggle. The others see the scroll
    // button, disabled at a count of 0. It is hidden as well if no scroll was ever bought and the
    // record is 14 or less; at 15 it shows, but disabled.
    if (player_.auto_staff) {
        screen_.auto_tap_button->set_visible(false);
        flags_.auto_tap_active = true;
    } else {
        screen_.auto_staff_toggle->set_visible(false);
        if (player_.auto_scroll_count == 0) {
            screen_.auto_tap_button->set_enabled(false);
            if (!saves_.read_bool(keys::kPurchaseAutoScroll, false) && player_.stage_record <= 14) {
                screen_.auto_tap_button->set_visible(false);
            }
        }
    }

    eng::ImageButton* tab_buttons[4] = {screen_.stats_tab_button, screen_.equipment_tab_button,
                                        screen_.spell_tab_button, screen_.shop_tab_button};
    eng::Sprite* panels[4] = {screen_.bottom_panel, screen_.equipment_panel, screen_.spell_panel,
                              screen_.shop_panel};
    // Everything is closed first, so that both branches below start from the same state and only
    // open what they need.
    for (eng::Sprite* panel : panels) panel->set_visible(false);
    screen_.tab_scroll_view->set_visible(false);
    for (int i = 0; i < 4; ++i) tab_buttons[i]->set_normal_picture(tab_picture(i + 1, false));

    if (player_.player_level == 1) {
        // The tutorial reveals the tabs and side buttons step by step.
        flags_.stats_tab_open = flags_.equipment_tab_open = false;
        flags_.spell_tab_open = flags_.shop_tab_open = false;
        for (eng::ImageButton* button : tab_buttons) button->set_visible(false);
        screen_.map_button->set_visible(false);
        screen_.amulet_button->set_visible(false);
        const float x = visible_width() * 0.5f;
        // The arrow is skipped when the game is resumed with three or more of these kills already
        // made; the cover is added either way.
        if (tutorial_.t1_kills < 3) {
            auto arrow = eng::Sprite::create("up_arrow.png");
            arrow->set_name("tutorial_arrow");
            arrow->set_anchor({0.5f, 1.0f});
            arrow->set_position(x, 293);
            layer_.add_child(arrow, kTutorialArrowZ, kTutorialArrowTag);
        }
        auto cover = eng::Sprite::create("tutorial_bg.png");
        cover->set_name("tutorial_bg");
        cover->set_anchor({0.5f, 0.0f});
        cover->set_position(x, 0);
        layer_.add_child(cover, kTutorialBgZ, kTutorialBgTag);
        // Leaves before the stats tab is opened, since at level 1 all four tabs stay closed.
        return;
    }

    // The open flag, the tab's picture and the panel's visibility describe the same thing and have
    // to change together.
    flags_.stats_tab_open = true;
    flags_.equipment_tab_open = flags_.spell_tab_open = flags_.shop_tab_open = false;
    screen_.stats_tab_button->set_normal_picture(tab_picture(1, true));
    screen_.bottom_panel->set_visible(true);
}

void MainScreen::refresh_auto_tap_count_label() {
    if (!screen_.auto_tap_count_label) return;
    char count[16];
    // Pads to two digits but never cuts: 7 gives "07" and 123 gives "123". Sixteen bytes hold any
    // 32-bit int with its sign and terminator.
    std::snprintf(count, sizeof count, "%02d", player_.auto_scroll_count);
    screen_.auto_tap_count_label->set_text(count);
}

}  // namespace skr
