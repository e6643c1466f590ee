/*
 * Builds the death screen and answers its two buttons. `display_player_revive_bg` puts up the
 * dimmer, caption and count, lets `death_screen_content` choose between hint, offer, tip and
 * nothing more, and ends with `lay_out_death_screen`, which measures what was added. An offer is
 * written into the shared `video_` flags, where it outlives the panel's construction. "Watch
 * Video" passes control to `videos_`, while "No thanks" goes to `refuse_ad`, which takes the panel
 * away and may put a tip in its place.
 */
#include <string>
#include <vector>

#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "game/bridge/platform_services.h"
#include "game/format/captions.h"
#include "game/format/gold_format.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/random_numbers.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/revive/death_screen.h"
#include "game/scene/revive/revive_nodes.h"
#include "game/scene/revive/revive_rules.h"
#include "game/scene/revive/rewarded_video.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/scene/widgets/modal_screen.h"
#include "game/state/monster_record.h"
#include "game/state/player_state.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

constexpr int kAdColonyActive = 3;
constexpr eng::Color3 kHintYellow{246, 237, 67};
constexpr eng::Color3 kCrystalGreen{177, 233, 160};
// `lay_out_death_screen` finds the tip's labels by this same text, held in a constant of its own.
// If the two differ, the tip is neither moved under the count nor given its plate.
constexpr const char* kTipName = "revive_tip";

std::shared_ptr<eng::Label> text(const std::string& s, float size, const char* name) {
    auto label = eng::Label::create(s, kFont, size);
    label->set_name(name);
    return label;
}

// Centred multi-line panel text, hanging from its top edge.
std::shared_ptr<eng::Label> panel_text(const std::string& s, const char* name, eng::Vec2 at) {
    auto label = text(s, 28, name);
    label->set_alignment(eng::HAlign::Center);
    label->set_line_height(43);
    label->set_anchor({0.5f, 1.0f});
    label->set_position(at);
    return label;
}

// A death-screen button: one picture for every state, its caption on it.
std::shared_ptr<eng::ImageButton> offer_button(const char* picture, const char* caption,
                                               const char* name, eng::ImageButton::Callback cb) {
    auto button = eng::ImageButton::create(picture, picture, picture, std::move(cb));
    button->set_name(name);
    button->set_anchor({0.5f, 0.0f});
    auto label = text(caption, 21, "caption");
    label->set_anchor({0.5f, 0.0f});
    label->set_position(button->content_size().width * 0.5f, 24);
    // The limit is the button's own width, since a translated caption can be longer than the
    // English one.
    fit_caption(*label, button->content_size().width);
    outline_caption(*label);
    button->add_child(label, 2);
    return button;
}

bool adcolony_ready(PlatformServices& platform) {
    return platform.adcolony_zone_status(platform.settings().adcolony_zone_id) == kAdColonyActive;
}

}  // namespace

void DeathScreen::display_player_revive_bg() {
    // A second call while the screen is up changes nothing; otherwise it would restart the
    // countdown and roll a new bonus over the one on show.
    if (layer_.child_by_tag(kDeathScreenTag)) return;
    // Set before the count label is made, which takes its first text from it.
    revive.revive_seconds = revive_countdown_seconds(player_.amulet_count);

    // The dimmer is a child of the screen, not its root, so the panel and texts on the screen are
    // drawn opaque rather than at the dimmer's opacity.
    auto layer = make_modal_layer("up_box.png", "death_screen", "death_screen_dim",
                                  screen_.world_background, shell_.visible_size);
    eng::Node* screen_node = layer_.add_child(layer, kDeathScreenZ, kDeathScreenTag);
    const eng::Size d = screen_node->content_size();

    auto caption = text(tr("WAIT TO REVIVE"), 28, "revive_caption");
    caption->set_anchor({0.5f, 0.0f});
    // The heights given here to the caption and the count are final only with the video panel. In
    // the other cases `lay_out_death_screen` moves both under the HUD.
    caption->set_position(d.width * 0.5f, d.height * 0.5f + 389);
    screen_node->add_child(caption, 2, kDeathCaptionTag);

    auto count = text(std::to_string(revive.revive_seconds), 91, "revive_count_label");
    count->set_anchor({0.5f, 0.0f});
    count->set_position(d.width * 0.5f, d.height * 0.5f + 200);
    outline_caption(*count);  // it may stand over the world's sky behind the dimmer
    screen_node->add_child(count, 2);

    DeathScreenInput in;
    in.ad_offer_to_player = saves_.read_bool(keys::kAdOfferToPlayer, false);
    in.monster_kind = monster_.monster_kind;
    in.stage = player_.stage;
    in.stage_record = player_.stage_record;
    in.ad_offer_allowed = video_.ad_offer_allowed;
    // The services are asked only where the answer matters, as the offer step is the last.
    const bool early = early_death(in.stage, in.monster_kind);
    // `early` and `hint_due` repeat the first two tests of `death_screen_content` and must be
    // changed together with them. If a case that reaches the offer step were skipped here, both
    // services would count as not ready and the offer would turn into a refusal.
    const bool hint_due = !in.ad_offer_to_player && in.monster_kind == kMonsterKindBoss;
    if (!hint_due && !early) {
        in.adcolony_ready = adcolony_ready(platform_);
        in.unity_ready = platform_.unity_ads_can_show();
    }

    switch (death_screen_content(in)) {
        case DeathScreenContent::first_boss_hint:
            // Saved as the hint goes up, so the next boss defeat gets past the first test of
            // `death_screen_content`.
            saves_.save_bool(keys::kAdOfferToPlayer, true);
            show_first_boss_hint(*screen_node);
            break;
        case DeathScreenContent::countdown_only:
            break;
        case DeathScreenContent::refuse_ad:
            // Finds the screen by its tag, so the screen must already be on `layer_`. It also lays
            // the screen out itself; the call after the switch then replaces the plate and arrives
            // at the same places.
            refuse_ad();
            break;
        case DeathScreenContent::video_offer:
            show_video_offer(*screen_node);
            break;
    }
    // Has to follow the switch, since the layout depends on which panel or tip is present and how
    // large it is.
    lay_out_death_screen(*screen_node);
}

void DeathScreen::show_first_boss_hint(eng::Node& death_screen) {
    const eng::Size d = death_screen.content_size();
    // The layout tells the panels apart by their picture file: this one is moved under the count,
    // while `acce_bg.png` stays in the centre where it was put.
    auto panel = eng::Sprite::create("acce_bg3.png");
    panel->set_name("revive_hint_panel");
    panel->set_position(d.width * 0.5f, d.height * 0.5f);
    const float pw = panel->content_size().width;

    auto icon = eng::Sprite::create("main_btn_map2.png");
    icon->set_name("revive_hint_icon");
    icon->set_anchor({0.5f, 0.0f});
    icon->set_position(pw * 0.5f, 290);
    panel->add_child(icon, 2);

    panel->add_child(panel_text(tr("Maybe you are not\nready to challenge\nthis monster yet!"),
                                "revive_hint_text", {pw * 0.5f, 598}));
    auto advice = panel_text(tr("Return to the\nprevious area\nfor level ups and\nupgrades!"),
                             "revive_hint_advice", {pw * 0.5f, 222});
    advice->set_color(kHintYellow);
    panel->add_child(advice);

    // The tag is shared with the video panel, so the layout and `refuse_ad` find either one the
    // same way.
    death_screen.add_child(panel, 1, kDeathPanelTag);
}

void DeathScreen::show_video_offer(eng::Node& death_screen) {
    const eng::Size d = death_screen.content_size();
    auto panel = eng::Sprite::create("acce_bg.png");
    panel->set_name("revive_offer_panel");
    panel->set_position(d.width * 0.5f, d.height * 0.5f);
    const float pw = panel->content_size().width;

    panel->add_child(
        panel_text(tr("While waiting,\nwatch a short video\nto receive following\nbonus!"),
                   "revive_offer_text", {pw * 0.5f, 578}));

    // Rolled once for each panel. The video is watched later, so the result is kept in `video_`,
    // with exactly one of the three bonus flags set.
    const VideoOffer offer =
        video_offer_bonus(getRandom(0, 2), player_.stage, player_.stage_record);
    video_.ad_offer_gold = 0;
    // Left over from an earlier video, this flag could make `player_revive` restore the sound
    // although no video was watched this time.
    video_.ad_invincible = false;
    video_.ad_offer_crystal = offer.bonus == VideoBonus::crystals;
    video_.ad_offer_chest_gold = offer.bonus == VideoBonus::chest_gold;
    video_.tap_gold_active = offer.bonus == VideoBonus::tap_gold;
    if (offer.bonus != VideoBonus::crystals) video_.ad_offer_gold = offer.gold;

    const bool crystals = offer.bonus == VideoBonus::crystals;
    auto icon = eng::Sprite::create(crystals ? "diamond_112x80.png" : "gold_80.png");
    icon->set_name("revive_offer_icon");
    icon->set_anchor({1.0f, 0.5f});
    auto amount = text(crystals ? std::to_string(kVideoCrystals) : gold_amount_text(offer.gold), 63,
                       "revive_offer_amount");
    amount->set_color(crystals ? kCrystalGreen : kHintYellow);
    amount->set_anchor({0.0f, 0.5f});
    // The amount and the icon are centred as one row, the amount on the left with a gap of 10. An
    // amount 90 wide and an icon 80 wide make a row of 180: the amount runs from 90 left of the
    // centre to the centre, the icon from 10 to 90 right of it. The sums rely on the amount being
    // anchored at its left edge and the icon at its right.
    const float row = amount->content_size().width + icon->content_size().width + 10;
    icon->set_position(pw * 0.5f + row * 0.5f, 294);
    amount->set_position(pw * 0.5f - row * 0.5f, 289.5f);
    panel->add_child(icon, 1);
    panel->add_child(amount, 1);

    // This gold is paid for each tap, so the amount alone would mislead without the line below it.
    if (offer.bonus == VideoBonus::tap_gold) {
        auto per_tap = text(tr("per tab for 10 sec"), 28, "revive_offer_per_tap");
        per_tap->set_anchor({0.5f, 1.0f});
        per_tap->set_position(pw * 0.5f, 234);
        panel->add_child(per_tap);
    }

    auto menu = eng::Menu::create();
    menu->set_name("revive_offer_menu");
    menu->set_anchor({0.5f, 0.0f});
    menu->set_position(pw * 0.5f, 24);
    std::shared_ptr<eng::ImageButton> buttons[] = {
        offer_button("ws_no.png", tr("No thanks"), "revive_no_thanks_button",
                     [this](eng::Node*) { refuse_ad(); }),
        offer_button("ws_yes.png", tr("Watch Video"), "revive_watch_video_button",
                     [this](eng::Node*) {
                         // The services are asked again at the press, because their readiness may
                         // have changed since the panel was built.
                         const VideoService service = watch_video_service(
                             adcolony_ready(platform_), platform_.unity_ads_can_show(),
                             saves_.read_bool(keys::kAdsTypeUnity, false));
                         if (service == VideoService::unity) {
                             videos_.show_unityads_ad();
                         } else {
                             videos_.show_adcolony_ad();
                         }
                     }),
    };
    buttons[1]->set_focus_role(eng::FocusRole::Main);  // watching is the offer
    // Laid side by side, centred on the menu's position.
    constexpr float kSpacing = 18.0f;
    // `x` is the left edge of the next button, and each button is placed by its middle. Two
    // buttons 200 wide make a total of 418, so `x` starts at -209 and the middles fall at -109 and
    // 109.
    float total = kSpacing * (std::size(buttons) - 1);
    for (const auto& b : buttons) total += b->content_size().width;
    float x = -total * 0.5f;
    for (auto& b : buttons) {
        const float bw = b->content_size().width;
        b->set_position(x + bw * 0.5f, 0);
        x += bw + kSpacing;
        menu->add_child(b);
    }
    panel->add_child(menu, 1);

    death_screen.add_child(panel, 1, kDeathPanelTag);
}

// Reached both when there is no offer to make and from "No thanks". The countdown is left alone,
// so the hero waits out the seconds that remain.
void DeathScreen::refuse_ad() {
    video_.drop_offer();
    // While this is false, `death_screen_content` sends a boss defeat here without an offer.
    // Setting it lets a later one offer a video again. It is done before the screen is looked up,
    // so it holds even when there is no screen.
    video_.ad_offer_allowed = true;

    eng::Node* death_screen = layer_.child_by_tag(kDeathScreenTag);
    if (!death_screen) return;
    death_screen->remove_child_by_tag(kDeathPanelTag);
    if (refuse_shows_tip(player_.stage_record)) {
        // The stored number is the tip to show now, and the one after it is saved for the next
        // refusal: a stored 4 shows tip 4 and saves 1.
        const int stored = static_cast<int>(saves_.read_int(keys::kHintType, 1));
        show_revive_tip(*death_screen, tip_to_show(stored));
        saves_.save_int(keys::kHintType, next_hint_type(stored));
    }
    // With the video panel gone the layout no longer returns early, so the caption and the count
    // move from the panel's places to under the HUD.
    lay_out_death_screen(*death_screen);
}

void DeathScreen::show_revive_tip(eng::Node& death_screen, int hint_type) {
    // A later refusal replaces the tip rather than writing over it.
    while (eng::Node* old = death_screen.child_by_name(kTipName)) death_screen.remove_child(old);

    const eng::Size d = death_screen.content_size();
    const ReviveTip tip = revive_tip(hint_type);
    // The heights are provisional, but the distance of 48 between the lines lasts, because the
    // layout moves all pieces by the same amount.
    const struct {
        std::span<const TipPiece> pieces;
        float top;
    } lines[] = {{tip.line1, d.height * 0.5f + 108}, {tip.line2, d.height * 0.5f + 60}};

    // The upper line must be added first: `lay_out_death_screen` takes the first tip label it
    // meets as line one and works out the shift from it.
    for (const auto& line : lines) {
        std::vector<std::shared_ptr<eng::Label>> labels;
        std::vector<float> widths;
        for (const TipPiece& piece : line.pieces) {
            auto label = text(tr(piece.text.data()), 21, kTipName);  // pieces are literals
            label->set_outline(eng::kBlack, 2);
            label->set_color(piece.colour);
            // Measured on the translated label, since the next piece is placed by this width.
            widths.push_back(label->content_size().width);
            labels.push_back(std::move(label));
        }
        // A single piece is centred by its anchor. Several pieces need their left edges worked
        // out, so they are anchored on the left instead.
        if (labels.size() == 1) {
            labels[0]->set_anchor({0.5f, 1.0f});
            labels[0]->set_position(d.width * 0.5f, line.top);
        } else {
            const std::vector<float> lefts = tip_piece_lefts(line.pieces, widths, d.width * 0.5f);
            for (size_t i = 0; i < labels.size(); ++i) {
                labels[i]->set_anchor({0.0f, 1.0f});
                labels[i]->set_position(lefts[i], line.top);
            }
        }
        // The layout adds its plate at 1, so the texts at 2 are drawn over it.
        for (auto& label : labels) death_screen.add_child(label, 2);
    }
}

}  // namespace skr
