/*
 * Builds and closes the popups around a crystal purchase: the not-enough notice and the receipt.
 * lack_player_garbage_notice locks the main screen and picks one of the two, and each is a panel
 * on a dimmer that is found again by its tag. The notice's close button leads to
 * remove_lack_notice, the receipt's OK to remove_item_notice, and both end in
 * close_purchase_notice, which lifts the lock. A receipt is therefore on screen before its
 * purchase has been paid for.
 */
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game/format/captions.h"
#include "game/format/gold_format.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/shop/amulet_rules.h"
#include "game/scene/shop/crystal_shop.h"
#include "game/scene/shop/shop_rules.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/scene/widgets/modal_screen.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

namespace {

constexpr eng::Color3 kHighlight{246, 237, 67};

// The default anchor is the middle of the bottom edge, so `at` is where the text stands, not its
// centre. Callers that need a row or a centred caption pass their own anchor.
std::shared_ptr<eng::Label> notice_text(const std::string& s, float size, const char* name,
                                        eng::Vec2 at, eng::Vec2 anchor = {0.5f, 0}) {
    auto label = eng::Label::create(s, kFont, size);
    label->set_name(name);
    label->set_anchor(anchor);
    label->set_position(at);
    return label;
}

std::shared_ptr<eng::Sprite> picture(const std::string& file, const char* name, eng::Vec2 at,
                                     float scale = 1) {
    auto sprite = eng::Sprite::create(file);
    sprite->set_name(name);
    sprite->set_position(at);
    sprite->set_scale(scale);
    return sprite;
}

// What each shop receipt shows under its thanks: a picture and two lines.
struct ReceiptLook {
    const char* picture;
    const char* line;
    const char* detail;
};

// The texts are only marked for translation here and go through tr() when the receipt is built.
// They are fixed strings: a change to kScrollsPerBundle does not reach the "x 9" below. A null
// picture tells build_receipt that this kind has no entry; gold and amulet receipts are laid out
// there instead.
ReceiptLook receipt_look(int kind) {
    switch (kind) {
        case kScrollOffer:
            return {"main_btn_spell.png", N_("Auto Tap Scroll x 9"), N_("Auto-attack for 200 sec")};
        case kStaffOffer:
            return {"main_btn_spell.png", N_("Auto Tap Scroll (Unlimited)"),
                    N_("Auto-attack never ends!")};
        case kStatResetOffer:
            return {"s_stat.png", N_("Stat Reset"), N_("Rebuild your stats!")};
        default:
            return {nullptr, nullptr, nullptr};
    }
}

}  // namespace

// Returns the dimmer for `tag`, emptied if one is already up, so opening a notice twice replaces
// its content rather than stacking a second layer. The pointer does not own the node: it is valid
// only while the dimmer remains a child of layer_.
eng::Sprite* CrystalShop::notice_dimmer(int tag) {
    if (auto* old = dynamic_cast<eng::Sprite*>(layer_.child_by_tag(tag))) {
        old->remove_all_children();
        return old;
    }
    auto dimmer = make_modal_dimmer("down_box.png",
                                    tag == kLackNoticeTag ? "lack_notice" : "purchase_receipt",
                                    screen_.world_background, shell_.visible_size);
    auto* raw = dimmer.get();
    layer_.add_child(dimmer, kPopupZ, tag);
    return raw;
}

// Only the sign of `shortfall` matters: above zero opens the not-enough notice and ignores `kind`
// and `gold`, while zero or less opens the receipt. With the amulet screen open the main screen's
// input, buttons and scrolling are left alone. close_purchase_notice tests the same condition, so
// that screen must not open or close while a notice is up, or the lock and its release would not
// match.
void CrystalShop::lack_player_garbage_notice(int shortfall, int kind, uint64_t gold) {
    if (!gate_.amulet_screen_open()) {
        flags_.input_enabled = false;
        flags_.awaiting_first_tap = true;
        gate_.disable_main_buttons();
        gate_.pause_tab_scroll(true);
    }
    flags_.popup_open = true;
    if (shortfall > 0) {
        build_lack_notice();
    } else {
        build_receipt(kind, gold);
    }
}

void CrystalShop::build_lack_notice() {
    eng::Sprite* dimmer = notice_dimmer(kLackNoticeTag);
    const eng::Size ds = dimmer->content_size();
    auto panel = picture("popup_bg2.png", "lack_notice_panel", {ds.width * 0.5f, ds.height * 0.5f});
    const eng::Size ps = panel->content_size();
    panel->add_child(notice_text(tr("are not enough!"), 28, "lack_notice_title",
                                 {154, ps.height - 45}, {0, 0.5f}),
                     1);
    auto close = eng::PushButton::create("close.png", "close.png");
    close->set_name("lack_notice_close");
    close->set_position(45, ps.height - 45);
    // The listener is called for every touch phase and passes them all on; remove_lack_notice
    // decides which one closes the notice.
    close->add_touch_event_listener([this](eng::PushButton* sender, eng::TouchPhase phase) {
        remove_lack_notice(sender, phase);
    });
    panel->add_child(close, 1);
    dimmer->add_child(panel, 1);
}

// `kind` chooses only the look, whereas OK acts on flags_.pending_purchase, so whoever opens a
// receipt for an offer has to keep the two in step. `gold` is used by the gold pack's receipt
// alone.
void CrystalShop::build_receipt(int kind, uint64_t gold) {
    eng::Sprite* dimmer = notice_dimmer(kReceiptTag);
    const eng::Size ds = dimmer->content_size();
    // Kinds below 10000, the offers among them, get one background and the rest the other. It is
    // chosen first because the text and pictures are placed down from this panel's height.
    auto panel = picture(kind < 10000 ? "pull_popup_bg.png" : "half_popup_bg.png", "receipt_panel",
                         {ds.width * 0.5f, ds.height * 0.5f});
    const eng::Size ps = panel->content_size();
    const float cx = ps.width * 0.5f;

    auto ok = eng::ImageButton::create("ok_bg.png", "ok_bg.png", "",
                                       [this](eng::Node*) { remove_item_notice(); });
    ok->set_name("receipt_ok_button");
    ok->set_focus_role(eng::FocusRole::Main);
    const eng::Size os = ok->content_size();
    ok->add_child(notice_text(tr("OK"), 35, "receipt_ok_caption",
                              {os.width * 0.5f, os.height * 0.5f}, {0.5f, 0.5f}),
                  1);
    auto menu = eng::Menu::create();
    menu->set_name("receipt_menu");
    ok->set_position(cx, 81);
    menu->add_child(ok);
    panel->add_child(menu, 1);

    // This notice has the OK button but no thanks, picture or sound. It returns early, so it must
    // add the panel to the dimmer itself.
    if (kind == kGoldFullNotice) {
        auto text = notice_text(tr("You cannot carry\nmore gold!"), 21, "receipt_text",
                                {cx, ps.height - 53}, {0.5f, 1});
        text->set_alignment(eng::HAlign::Center);
        text->set_line_height(40);
        panel->add_child(text, 1);
        dimmer->add_child(panel, 1);
        return;
    }

    eng::services().audio->play_effect("got_item.ogg");
    panel->add_child(
        notice_text(tr("Thank you for purchase!"), 21, "receipt_thanks", {cx, ps.height - 74}), 1);

    const eng::Vec2 line_at{cx, ps.height - 358};
    const eng::Vec2 detail_at{cx, ps.height - 410};
    if (kind == kGoldOffer) {
        // Amount and icon are centred as one row, amount on the left. Their widths are known only
        // once they exist, so both start at x = 0 and are moved afterwards. The icon is anchored
        // at its right edge and the amount at its left.
        auto icon = picture("gold_80.png", "receipt_picture", {0, ps.height - 258});
        icon->set_anchor({1, 0.5f});
        auto amount = notice_text(gold == 0 ? "0" : gold_amount_text(gold), 63, "receipt_amount",
                                  {0, ps.height - 262.5f}, {0, 0.5f});
        amount->set_color(kHighlight);
        // The 10 is the gap between them. An amount 200 wide and an icon 80 wide make a row of
        // 290: the amount runs from cx - 145 to cx + 55, the icon from cx + 65 to cx + 145.
        const float row = amount->content_size().width + icon->content_size().width + 10;
        icon->set_position(cx + row * 0.5f, ps.height - 258);
        amount->set_position(cx - row * 0.5f, ps.height - 262.5f);
        panel->add_child(icon, 1);
        panel->add_child(amount, 1);
    } else if (kind == kAmuletBoxOffer) {
        // buy_amulet_box reads these same two fields when OK is pressed, so they must not change
        // while the receipt is open, or the player would get a different amulet from the one
        // shown.
        const int k = rewards_.reward_amulet_kind;
        const int s = rewards_.reward_amulet_slot;
        panel->add_child(picture(amulet_large_picture(amulet_index(k, s)), "receipt_picture",
                                 {cx, ps.height - 191}),
                         1);
        auto fresh = notice_text(tr("NEW"), 21, "receipt_new", {cx, ps.height - 293}, {0.5f, 1});
        fresh->set_color(kHighlight);
        panel->add_child(fresh, 1);
        panel->add_child(notice_text(amulet_full_name(k, s), 21, "receipt_line", line_at), 1);
        // Size and letter spacing of the effect text are looked up per amulet kind, unlike the
        // fixed size of the other lines.
        const EffectTextLook look = amulet_effect_text_look(k);
        auto detail = notice_text(amulet_effect_text(k), look.size, "receipt_detail", detail_at);
        detail->set_letter_spacing(look.letter_spacing);
        detail->set_alignment(eng::HAlign::Center);
        panel->add_child(detail, 1);
    } else if (const ReceiptLook look = receipt_look(kind); look.picture) {
        // Reached only for kinds that receipt_look knows. Any other kind keeps just the thanks and
        // the OK button.
        panel->add_child(picture(look.picture, "receipt_picture", {cx, ps.height - 216}, 2.0f), 1);
        panel->add_child(notice_text(tr(look.line), 21, "receipt_line", line_at), 1);
        auto detail = notice_text(tr(look.detail), 21, "receipt_detail", detail_at);
        detail->set_alignment(eng::HAlign::Center);
        panel->add_child(detail, 1);
    }
    dimmer->add_child(panel, 1);
}

// Closes on release only. Lifting the finger outside the button cancels the tap; a sender that is
// not a PushButton, null included, skips that test and closes the notice.
void CrystalShop::remove_lack_notice(eng::Node* sender, eng::TouchPhase phase) {
    if (phase != eng::TouchPhase::Ended) return;
    if (auto* button = dynamic_cast<eng::PushButton*>(sender); button && !button->ended_inside()) {
        return;
    }
    close_purchase_notice(kLackNoticeTag);
}

// Undoes the lock set by lack_player_garbage_notice, under the same amulet screen condition.
// popup_open is cleared in either case, as it was set in either case.
void CrystalShop::close_purchase_notice(int tag) {
    if (!gate_.amulet_screen_open()) {
        flags_.input_enabled = true;
        gate_.restore_main_buttons();
        gate_.pause_tab_scroll(false);
    }
    layer_.remove_child_by_tag(tag);
    flags_.popup_open = false;
}

}  // namespace skr
