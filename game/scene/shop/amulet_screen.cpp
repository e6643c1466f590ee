/*
 * Builds the amulet screen and its info popup and handles their touches. Opening the screen turns
 * off input, the tab bar and the main buttons, and closing it gives them back, so the two methods
 * have to stay mirror images. The widgets are not kept in members: later updates find them again
 * by tag from the layer, and do nothing when the screen is closed. While amulet_info_open or
 * popup_open is set, the screen can be neither closed nor used to buy.
 */
#include <string>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game/format/captions.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/shop_nodes.h"
#include "game/scene/shop/amulet_collection.h"
#include "game/scene/shop/amulet_rules.h"
#include "game/scene/shop/crystal_shop.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/scene/widgets/modal_screen.h"
#include "game/state/derived_stats.h"
#include "game/state/save_keys.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

namespace {

// These tags are how refresh_amulet_box_button finds the button in the panel and its two labels in
// the button, so building and refreshing must use the same ones.
constexpr int kBoxButtonTag = 2;
constexpr int kBoxPriceTag = 200;
constexpr int kBoxCaptionTag = 201;
constexpr eng::Color3 kSetColour{255, 239, 167};

std::shared_ptr<eng::Label> screen_text(const std::string& s, float size, const char* name) {
    auto label = eng::Label::create(s, kFont, size);
    label->set_name(name);
    return label;
}

}  // namespace

// The dimmer on the layer and the panel inside it carry the same tag, hence the two lookups. Null
// means the screen is not open, and the refresh methods rely on that to return early.
eng::Node* AmuletCollection::amulet_screen_panel() const {
    eng::Node* dimmer = layer_.child_by_tag(kAccessoryScreenTag);
    return dimmer ? dimmer->child_by_tag(kAccessoryScreenTag) : nullptr;
}

// Sets text and colour together from the number of different slots owned, so the set text and the
// set colour both appear at the fifth slot. It serves the first build and the refresh after a
// grant alike.
void AmuletCollection::style_amulet_total(eng::Label& total, int kind) const {
    const int owned = owned_slot_count(player_.amulet_count, kind);
    total.set_text(amulet_total_text(kind, owned));
    total.set_color(owned >= kAmuletSlots ? kSetColour : eng::kWhite);
}

void AmuletCollection::refresh_amulet_box_button(bool discount) {
    eng::Node* panel = amulet_screen_panel();
    auto* button =
        panel ? dynamic_cast<eng::PushButton*>(panel->child_by_tag(kBoxButtonTag)) : nullptr;
    if (!button) return;
    auto* price = dynamic_cast<eng::Label*>(button->child_by_tag(kBoxPriceTag));
    eng::Node* caption = button->child_by_tag(kBoxCaptionTag);
    const eng::Size bs = button->content_size();
    const bool complete = state_.all_amulets_owned;
    // Once the set is complete there is nothing left to deal, so the button is disabled and its
    // caption makes room for the centred COMPLETE.
    button->set_enabled(!complete);
    if (caption) caption->set_visible(!complete);
    if (!price) return;
    if (complete) {
        price->set_text(tr("COMPLETE"));
        price->set_anchor({0.5f, 0.5f});
        price->set_position(bs.width * 0.5f, bs.height * 0.5f);
    } else {
        // Anchor and position are set in both branches because the same label serves both looks.
        // Here the right edge is fixed, so "80" and "100" end at the same place.
        price->set_text(discount ? "80" : "100");
        price->set_anchor({1, 0});
        price->set_position(bs.width - 134, bs.height - 31);
    }
}

void AmuletCollection::open_accessory_screen() {
    // Checked before anything is switched off, so a refused opening leaves the scene as it was.
    if (flags_.player_down) return;

    flags_.input_enabled = false;
    links_.put_tab_bar_away();
    if (screen_.cover_panel) screen_.cover_panel->set_visible(true);
    gate_.disable_main_buttons();

    // The amulet hint ends once the player has found the button.
    if (eng::Node* hint = layer_.child_by_tag(kAmuletHintTextTag)) {
        hint->set_visible(false);
        if (screen_.amulet_button) screen_.amulet_button->set_visible(true);
    }
    if (screen_.amulet_button) {
        // Ends a blink that may be running. The button could be in its hidden phase at that
        // moment, so it is made visible again explicitly.
        screen_.amulet_button->stop_all_actions();
        screen_.amulet_button->set_visible(true);
        screen_.amulet_button->remove_child_by_tag(kRingGlowTag);
    }
    flags_.amulet_button_blink = false;

    // Guards against a second screen under the same tag; closing removes by that tag.
    if (layer_.child_by_tag(kAccessoryScreenTag)) return;
    state_.amulet_info_open = false;
    build_accessory_screen();
}

void AmuletCollection::build_accessory_screen() {
    auto dimmer = make_modal_dimmer("up_box.png", "amulet_screen", screen_.world_background,
                                    shell_.visible_size);
    auto panel = make_modal_panel(*dimmer, "acce_bg.png", "amulet_screen_panel");
    const eng::Size ps = panel->content_size();

    auto counter = screen_text(std::to_string(owned_amulet_count(player_.amulet_count)) + "/50", 28,
                               "amulet_owned_counter");
    counter->set_position(ps.width * 0.5f, ps.height - 45);
    panel->add_child(counter, 1, kAccessoryCounterTag);

    auto close = eng::PushButton::create("close.png", "close.png");
    close->set_name("amulet_screen_close");
    close->set_position(45, ps.height - 45);
    close->add_touch_event_listener([this](eng::PushButton* sender, eng::TouchPhase phase) {
        close_accessory_screen(sender, phase);
    });
    panel->add_child(close, 2);

    auto diamond = eng::Sprite::create("diamond.png");
    diamond->set_name("amulet_crystal_icon");
    diamond->set_position(ps.width - 45, ps.height - 45);
    panel->add_child(diamond, 1);

    auto crystals = screen_text(std::to_string(player_.crystals), 21, "amulet_crystal_label");
    crystals->set_anchor({1, 0.5f});
    crystals->set_position(ps.width - 72, ps.height - 45);
    // refresh_amulet_crystals looks this label up by its name, not by its tag, so the name must
    // match there.
    panel->add_child(crystals, 1, 0);

    auto box =
        eng::PushButton::create("buy_amulet_on.png", "buy_amulet_to.png", "buy_amulet_so_on.png");
    box->set_name("amulet_box_button");
    box->set_focus_role(eng::FocusRole::Main);
    box->set_position(ps.width * 0.5f, 57);
    // Acts on the first event of a touch: the notice it opens makes the rest of the touch idle.
    box->add_touch_event_listener(
        [this](eng::PushButton*, eng::TouchPhase) { push_buy_accessory_button(); });
    const eng::Size bs = box->content_size();
    // Gets no position here: refresh_amulet_box_button at the end of this method sets its text,
    // anchor and place.
    auto price = screen_text("100", 21, "amulet_box_price");
    box->add_child(price, 1, kBoxPriceTag);
    auto caption = screen_text(tr("BUY AMULET BOX"), 21, "amulet_box_caption");
    caption->set_anchor({0.5f, 0});
    caption->set_position(bs.width * 0.5f, 6);
    box->add_child(caption, 1, kBoxCaptionTag);
    panel->add_child(box, 2, kBoxButtonTag);

    // A window 696 high over content 1599 high, which holds one row for each kind.
    auto scroll = eng::ScrollView::create({566, 696}, {566, 1599});
    scroll->set_name("amulet_scroll_view");
    scroll->set_bounce_enabled(false);
    scroll->set_position(5, 114);
    eng::Node* grid = scroll->container();
    for (int kind = 0; kind < kAmuletKinds; ++kind) {
        // Rows go downwards from the top: kind 0 is at 1545 and kind 9 at 1545 - 1458 = 87. The
        // row total hangs 80 below, so the last one is at 7, still inside the content.
        const float y = 1545.0f - 162.0f * static_cast<float>(kind);
        for (int slot = 0; slot < kAmuletSlots; ++slot) {
            const std::string small = amulet_small_picture(amulet_index(kind, slot));
            auto button = eng::PushButton::create(small, small, "q_mark_united.png");
            button->set_name("amulet_" + std::to_string(amulet_index(kind, slot) + 1));
            // Five columns from 67 to 499. The middle one is at 67 + 216 = 283, half of the 566
            // width, which is also where the row total is centred.
            button->set_position(67.0f + 108.0f * static_cast<float>(slot), y);
            // The same test as in refresh_amulet_screen_after_grant, so a granted amulet looks the
            // same whether the screen was open at the time or is opened later.
            button->set_enabled(accessory_effect(player_.amulet_count[kind][slot]) == 1);
            button->add_touch_event_listener(
                [this](eng::PushButton* sender, eng::TouchPhase phase) {
                    open_accessory_info(sender, phase);
                });
            // Ten tags are set aside for each kind although five are used, which lets
            // open_accessory_info split the tag with / 10 and % 10.
            grid->add_child(button, 1, kAccessoryButtonTagBase + 10 * kind + slot);
        }
        auto total = screen_text("", 21, "amulet_total");
        total->set_name("amulet_total_" + std::to_string(kind));
        total->set_anchor({0.5f, 0});
        total->set_position(283, y - 80);
        style_amulet_total(*total, kind);
        grid->add_child(total, 1, kAccessoryTotalTagBase + kind);
    }
    panel->add_child(scroll, 1, kAccessoryScrollTag);

    dimmer->add_child(panel, 1, kAccessoryScreenTag);
    layer_.add_child(dimmer, kFullScreenZ, kAccessoryScreenTag);
    // Has to come after the screen is on the layer, since the refresh looks the panel up from
    // there. A save without the discount entry gives the full price.
    refresh_amulet_box_button(saves_.read_bool(keys::kDiscountStore, false));
}

void AmuletCollection::close_accessory_screen(eng::Node* sender, eng::TouchPhase phase) {
    if (!released_on(sender, phase)) return;
    // A popup lies on top of this screen, so the screen stays until the popup is gone; otherwise
    // the popup would be left over a scene with its buttons switched back on.
    if (state_.amulet_info_open || flags_.popup_open) return;

    links_.reopen_open_tab();
    if (screen_.cover_panel) screen_.cover_panel->set_visible(false);
    gate_.restore_main_buttons();
    // The close button that sent this event belongs to the tree removed here, so sender is not
    // used after this point.
    layer_.remove_child_by_tag(kAccessoryScreenTag);
    flags_.input_enabled = true;
}

void AmuletCollection::push_buy_accessory_button() {
    // Keeps a touch from opening a purchase on top of a popup. This also stops the later events of
    // the same touch once popup_open is set.
    if (state_.amulet_info_open || flags_.popup_open) return;
    shop_.tab_screen_4_p_amulet_box();
}

void AmuletCollection::open_accessory_info(eng::Node* sender, eng::TouchPhase phase) {
    if (!sender || !released_on(sender, phase)) return;
    if (layer_.child_by_tag(kAccessoryInfoTag) || flags_.popup_open) return;
    // Undoes the tag made in build_accessory_screen: base plus 32 gives kind 3, slot 2. Base plus
    // 37 would give slot 7, and a tag just below the base a negative slot, and both are refused.
    const int t = sender->tag() - kAccessoryButtonTagBase;
    const int kind = t / 10;
    const int slot = t % 10;
    if (kind < 0 || kind >= kAmuletKinds || slot < 0 || slot >= kAmuletSlots) return;
    // Set only after every check has passed, because a refused touch that set it would block
    // closing and buying with no popup there to clear it.
    state_.amulet_info_open = true;

    auto dimmer = make_modal_dimmer("up_box.png", "amulet_info", screen_.world_background,
                                    shell_.visible_size);
    auto panel = make_modal_panel(*dimmer, "pull_popup_bg.png", "amulet_info_panel");
    const eng::Size ps = panel->content_size();

    auto close = eng::PushButton::create("close.png", "close.png");
    close->set_name("amulet_info_close");
    close->set_position(45, ps.height - 45);
    close->add_touch_event_listener([this](eng::PushButton* sender, eng::TouchPhase phase) {
        close_accessory_info(sender, phase);
    });
    panel->add_child(close, 2);

    auto picture = eng::Sprite::create(amulet_large_picture(amulet_index(kind, slot)));
    picture->set_name("amulet_info_picture");
    picture->set_position(ps.width * 0.5f, ps.height - 216);
    panel->add_child(picture, 1);

    auto name = screen_text(amulet_full_name(kind, slot), 21, "amulet_info_name");
    name->set_anchor({0.5f, 0});
    name->set_position(ps.width * 0.5f, ps.height - 358);
    panel->add_child(name, 1);

    // Size and spacing depend on the kind because some of the effect texts are longer than the
    // others.
    const EffectTextLook look = amulet_effect_text_look(kind);
    auto description = screen_text(amulet_effect_text(kind), look.size, "amulet_info_description");
    description->set_letter_spacing(look.letter_spacing);
    description->set_anchor({0.5f, 0});
    description->set_position(ps.width * 0.5f, ps.height - 410);
    panel->add_child(description, 1);

    dimmer->add_child(panel, 1);
    layer_.add_child(dimmer, kAccessoryInfoZ, kAccessoryInfoTag);
}

void AmuletCollection::close_accessory_info(eng::Node* sender, eng::TouchPhase phase) {
    if (!released_on(sender, phase)) return;
    layer_.remove_child_by_tag(kAccessoryInfoTag);
    // Cleared along with the popup, which lets the amulet screen be closed and the box be bought
    // again.
    state_.amulet_info_open = false;
}

}  // namespace skr
