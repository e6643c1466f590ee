/*
 * Opens the world map over the main screen and builds it afresh from the player's record and the
 * save. Opening first locks input, tabs and main buttons, then builds a scrolling list with one
 * row per world: a strip, five stage buttons, the bridges and a marker at the player's stage.
 * Every button, the close button included, reports to StageProgression::setting_new_stage, which
 * tells them apart by tag. That class also removes the map and lifts the locks, so this one has no
 * closing code.
 */
#include "game/scene/map/world_map_screen.h"

#include <memory>
#include <string>

#include "engine/actions/action.h"
#include "engine/assets/picture_cache.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game/format/captions.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/growth/tab_bar.h"
#include "game/scene/map/stage_progression.h"
#include "game/scene/map/stage_rules.h"
#include "game/state/player_state.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

constexpr int kWorlds = 7;
constexpr int kAreas = 5;
constexpr float kRowGap = 142;      // below each strip: its stage buttons
constexpr float kButtonStep = 126;  // between neighbouring stage buttons
constexpr float kButtonDrop = 51;   // from a strip's bottom to its buttons' centres
constexpr float kMarkerDrop = 36;   // from a strip's bottom to the marker's foot
// One entry per bridge, indexed by k - 1 below, so bridges_in_row() must not return more than 4.
constexpr float kBridgeNudge[4] = {0.2f, 0.1f, -0.1f, -0.2f};

eng::Size picture_size(const std::string& file) { return eng::services().pictures->size_of(file); }

std::string stage_caption(int stage) {
    return std::to_string(stage / 10) + "-" + std::to_string(stage % 10);
}

}  // namespace

void WorldMapScreen::open_map_screen() {
    // The side buttons are off under every popup, but a popup opened before they were unlocked
    // (the quit dialog early in the tutorial) leaves them on.
    if (flags_.player_down || flags_.popup_open) return;

    // From here the main screen is locked until StageProgression::restore_main_screen() runs, so
    // no early return may be added between this line and the map being up.
    flags_.input_enabled = false;
    tab_bar_.put_tab_bar_away();
    if (screen_.cover_panel) screen_.cover_panel->set_visible(true);
    gate_.disable_main_buttons();

    // The map hint has done its work once the map is open.
    if (eng::Node* hint = layer_.child_by_tag(kMapHintTextTag)) {
        hint->set_visible(false);
        if (screen_.map_button) screen_.map_button->set_visible(true);
    }
    // Stopping a blink halfway could leave the button hidden, so it is shown again explicitly.
    if (screen_.map_button) {
        screen_.map_button->stop_all_actions();
        screen_.map_button->set_visible(true);
        if (screen_.map_button->child_by_tag(kMapGlowTag)) {
            screen_.map_button->remove_child_by_tag(kMapGlowTag);
        }
    }
    flags_.map_button_blink = false;

    // A map already up is kept: a second one under the same tag would outlive a removal that takes
    // away a single child.
    if (layer_.child_by_tag(kWorldMapTag)) return;
    build_map_screen();
}

void WorldMapScreen::build_map_screen() {
    const float w = shell_.visible_size.width;
    const float h = shell_.visible_size.height;

    auto background = eng::Sprite::create("background.png");
    background->set_name("world_map");
    background->set_color({25, 25, 25});
    background->set_anchor({0.5f, 0.0f});
    background->set_position(w * 0.5f, 0);
    const eng::Size bg = background->content_size();

    auto title = eng::Label::create(tr("World Map"), kFont, 28);
    title->set_name("map_title");
    title->set_position(bg.width * 0.5f, h - 44);
    background->add_child(title);

    auto close = eng::PushButton::create("close.png", "close.png");
    close->set_name("map_close_button");
    // No stage has id 0; setting_new_stage() reads it as the current stage and just closes the
    // map.
    close->set_tag(0);
    close->set_position(41, h - 39);
    close->add_touch_event_listener([this](eng::PushButton* sender, eng::TouchPhase phase) {
        stage_progression_.setting_new_stage(sender, phase);
    });
    background->add_child(close, 2, 0);

    const eng::Size strip = picture_size("s_world01.png");
    const float row_height = strip.height + kRowGap;
    // Seven rows plus a margin of 6 above the first and 18 below the last. The view itself is 78
    // shorter than the screen, which keeps the title and close button clear of the list.
    const float inner_height = row_height * kWorlds + 6 + 18;
    auto list = eng::ScrollView::create({strip.width, h - 78}, {strip.width, inner_height});
    list->set_name("map_stage_list");
    list->set_bounce_enabled(false);
    list->set_position(w * 0.5f - strip.width * 0.5f, 0);
    eng::Node* inner = list->container();

    const int record = player_.stage_record;
    const float mid = strip.width * 0.5f;
    for (int world = 1; world <= kWorlds; ++world) {
        // Heights count upwards from the bottom, so world 1 gets the largest value. With a strip
        // 100 high a row is 242 and the list 1718: world 1 starts at 1712, world 2 at 1470.
        const float top = inner_height - 6 - row_height * (world - 1);
        // Asks the save about the last boss of the world before: for world 3 that is stage 25.
        // World 1 has none, and its strip is shown regardless.
        const bool previous_cleared =
            world > 1 && saves_.read_int(keys::boss_clear_key((world - 1) * 10 + kAreas), 0) == 1;

        auto strip_sprite = eng::Sprite::create(world_strip_picture(world, previous_cleared));
        strip_sprite->set_name("map_world_strip_" + std::to_string(world));
        strip_sprite->set_anchor({0.5f, 0.0f});
        // Measured per strip, since the picture for a world not yet opened may differ in height
        // from the others.
        const float strip_height = strip_sprite->content_size().height;
        strip_sprite->set_position(mid, top - strip_height);
        inner->add_child(strip_sprite, 1);

        for (int area = 1; area <= kAreas; ++area) {
            const int id = world * 10 + area;
            // Only the final stage can look different; the rest of the buttons share one look, and
            // set_enabled() below decides whether they can be chosen.
            const FinalButtonLook look =
                id == kFinalStage ? final_button_look(record) : FinalButtonLook::ordinary;
            std::shared_ptr<eng::PushButton> button;
            if (look == FinalButtonLook::ordinary) {
                button = eng::PushButton::create("map_o.png", "map_x.png", "map_x.png");
                auto caption = eng::Label::create(stage_caption(id), kFont, 21);
                caption->set_name("map_stage_caption");
                caption->set_color(eng::kBlack);
                caption->set_position(48, 48);
                button->add_child(caption);
            } else {
                const char* picture =
                    look == FinalButtonLook::cleared ? "map_final_clear.png" : "map_final.png";
                button = eng::PushButton::create(picture, picture, picture);
            }
            button->set_name("map_stage_" + std::to_string(id));
            // Area 3 sits in the middle, so areas 1 to 5 land at -252, -126, 0, 126 and 252 from
            // the centre.
            button->set_position(mid + (area - 3) * kButtonStep, top - strip_height - kButtonDrop);
            button->set_enabled(stage_selectable(id, record));
            button->add_touch_event_listener(
                [this](eng::PushButton* sender, eng::TouchPhase phase) {
                    stage_progression_.setting_new_stage(sender, phase);
                });
            // The tag is the stage id. It is how setting_new_stage() learns what was chosen and
            // how the focus lookup below finds the player's button.
            inner->add_child(button, 1, id);
        }

        const int bridges = bridges_in_row(world, record);
        for (int k = 1; k <= bridges; ++k) {
            auto bridge = eng::Sprite::create("map_bridge.png");
            bridge->set_name("map_bridge");
            // -189 is halfway between areas 1 and 2 (-252 and -126), and each further bridge is
            // one button step to the right.
            bridge->set_position(mid - 189 + (k - 1) * kButtonStep + kBridgeNudge[k - 1],
                                 top - strip.height - kButtonDrop);
            inner->add_child(bridge, 2);
        }
    }

    // The marker follows where the player is, not how far they have come.
    const int here_world = player_.stage / 10;
    const float here_top = inner_height - 6 - row_height * (here_world - 1);
    auto marker = eng::Sprite::create("map_here.png");
    marker->set_name("map_here");
    marker->set_anchor({0.5f, 0.0f});
    // The same column sum as the buttons. The foot is 36 below the strip and the button centres
    // 51, so the marker stands 15 above the centre of its button.
    marker->set_position(mid + (player_.stage % 10 - 3) * kButtonStep,
                         here_top - strip.height - kMarkerDrop);
    // The two moves cancel out, so the marker bobs without drifting however long the map stays
    // open.
    marker->run_action(eng::act::repeat_forever(
        eng::act::seq(eng::act::move_by(0.5f, {0, -5}), eng::act::move_by(0.5f, {0, 5}))));
    inner->add_child(marker, 2);

    // Starts the focus on the stage the player is in; if no button carries that id, no button gets
    // the role.
    if (eng::Node* here = inner->child_by_tag(player_.stage)) {
        here->set_focus_role(eng::FocusRole::Main);
    }
    background->add_child(list, 1);
    background->set_focus_role(eng::FocusRole::Layer);
    // This tag is what open_map_screen() checks for and what StageProgression removes the map by;
    // the whole list goes with it, so the next opening shows the current record.
    layer_.add_child(background, kFullScreenZ, kWorldMapTag);
}

}  // namespace skr
