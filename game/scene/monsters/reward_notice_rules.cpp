/*
 * Decides the whole content of a reward notice from its kind and a few amounts, without touching
 * the scene. describe_notice rejects unknown kinds, then settles the panel, sound and title by
 * ranges of kinds, and finally fills in either a picture with an item name and effect line, or an
 * amount of gold or crystals. The range tests depend on the order in which the kinds are numbered,
 * so renumbering them would change what a notice shows.
 */
#include "game/scene/monsters/reward_notice_rules.h"

#include "game/format/captions.h"
#include "game/format/gold_format.h"
#include "game/scene/shop/amulet_rules.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

namespace {

constexpr const char* kTreasureTitle = N_("You found a treasure!");
constexpr const char* kShareTitle = N_("Thank you for sharing\nSkorrath!");
constexpr const char* kVideoTitle = N_("Here is your reward!");
constexpr const char* kShareFailedText = N_("Please share via\nTwitter or Facebook!");

void set_amount(NoticeContent& c, NoticeAmount kind, std::string text) {
    c.amount = kind;
    c.amount_text = std::move(text);
}

}  // namespace

// A kind outside the table gives an empty text at the default size, so the table is not read out
// of range.
AmuletEffectText notice_effect_line(int kind) {
    if (kind < 0 || kind >= kAmuletKinds) return {};
    const EffectTextLook look = amulet_effect_text_look(kind);
    return {amulet_effect_text(kind), look.size, look.letter_spacing};
}

NoticeContent describe_notice(const NoticeInput& in) {
    NoticeContent c;
    if (in.kind < kNoticeChestAmulet || in.kind > kNoticeShareFailed) return c;
    c.valid = true;
    c.panel = in.kind == kNoticeShareFailed ? "half_popup_bg.png" : "pull_popup_bg.png";
    c.plays_sound = in.kind != kNoticeShareFailed;
    // Kinds 1 to 5 are the chest's, so one comparison covers them all; a sixth kind of chest
    // content would need a number within that run.
    c.freezes_battle = in.kind <= kNoticeChestCoupon;

    if (in.kind <= kNoticeChestCoupon) {
        c.title = tr(kTreasureTitle);
        c.title_below_top = 74;
    } else if (in.kind == kNoticeVideoGold || in.kind == kNoticeVideoCrystals) {
        c.title = tr(kVideoTitle);
        c.title_below_top = 74;
    } else {
        c.title = tr(in.kind == kNoticeShareFailed ? kShareFailedText : kShareTitle);
        c.title_below_top = 53;
        c.title_hangs = true;
    }

    switch (in.kind) {
        case kNoticeChestAmulet:
            c.picture = amulet_large_picture(amulet_index(in.amulet_kind, in.amulet_slot));
            // A new amulet's picture sits 25 higher, at 191 instead of 216, to make room for the
            // NEW badge beneath it.
            c.picture_below_top = in.amulet_is_new ? 191 : 216;
            c.shows_new = in.amulet_is_new;
            c.item_name = amulet_full_name(in.amulet_kind, in.amulet_slot);
            c.item_line = notice_effect_line(in.amulet_kind);
            break;
        case kNoticeChestScroll:
            c.picture = "main_btn_spell.png";
            c.picture_scale = 2;
            c.item_name = tr("Auto Tap Scroll");
            c.item_line = {tr("Auto-attack for 200 sec"), 21, 0};
            break;
        case kNoticeChestCoupon:
            c.picture = "salecoupon.png";
            c.item_name = tr("20% OFF");
            c.item_line = {tr("any one item in shop."), 21, 0};
            break;
        // Chests and shares both pay from coin_gold, while a video's gold comes from its own
        // offer.
        case kNoticeChestGold:
        case kNoticeShareGold:
            set_amount(c, NoticeAmount::gold, gold_amount_text(in.coin_gold));
            break;
        case kNoticeVideoGold:
            set_amount(c, NoticeAmount::gold, gold_amount_text(in.ad_offer_gold));
            break;
        case kNoticeChestCrystals:
        case kNoticeShareCrystals:
            set_amount(c, NoticeAmount::crystals, std::to_string(in.monster_crystals));
            break;
        case kNoticeVideoCrystals:
            // The video's crystal reward is fixed, whatever the monster record holds.
            set_amount(c, NoticeAmount::crystals, "3");
            break;
        // The failed share is the one valid kind that arrives here: its message is the title, with
        // no picture, item or amount.
        default:
            break;
    }
    return c;
}

}  // namespace skr
