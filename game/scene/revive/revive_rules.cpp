/*
 * Holds the decisions behind the death screen: the length of the wait, what is shown under it, the
 * bonus and service of a video, and the wording and spacing of the tips. Nothing here touches the
 * scene or the save; the caller passes in the random roll, the stored tip number and the readiness
 * of the services. `DeathScreen` asks for the countdown and the content first, then for the offer
 * or the tip which that content needs.
 */
#include "game/scene/revive/revive_rules.h"

#include <algorithm>
#include <array>

#include "game/format/captions.h"
#include "game/state/monster_record.h"
#include "game/state/stage_id.h"
#include "game/tables/amulet_catalogue.h"
#include "game/tables/value_return.h"

namespace skr {

namespace {

constexpr int kReviveBaseSeconds = 15;
constexpr int kTutorialBossStage = 12;
constexpr int kLastTipFreeRecord = 14;
constexpr int kLastGoldStage = 74;
constexpr int kTipCount = 4;

constexpr eng::Color3 kGreen{0, 255, 0};
constexpr eng::Color3 kFireRed{255, 50, 50};
constexpr eng::Color3 kColdBlue{13, 155, 246};
constexpr eng::Color3 kSparkyBlue{107, 120, 243};

// The texts must stay whole literals: the screen hands `text.data()` to `tr`, so a view cut from a
// longer string would show the rest of it too.
constexpr std::array<TipPiece, 2> kTip1Line1 = {
    {{N_("Collect ")}, {N_("a set of amulets"), kGreen}}};
constexpr std::array<TipPiece, 1> kTip1Line2 = {{{N_("to receive extra set bonus.")}}};
constexpr std::array<TipPiece, 1> kTip2Line1 = {{{N_("Did you know there is a")}}};
constexpr std::array<TipPiece, 2> kTip2Line2 = {
    {{N_("hidden ultimate spell"), kGreen}, {"?", eng::kWhite, true}}};
constexpr std::array<TipPiece, 3> kTip3Line1 = {
    {{N_("If the monster resists")}, {N_("FIRE"), kFireRed}, {",", eng::kWhite, true}}};
constexpr std::array<TipPiece, 5> kTip3Line2 = {{{N_("try something")},
                                                 {N_("cold"), kColdBlue},
                                                 {N_("or")},
                                                 {N_("sparky"), kSparkyBlue},
                                                 {".", eng::kWhite, true}}};
constexpr std::array<TipPiece, 2> kTip4Line1 = {
    {{N_("Auto Tap Scroll"), kGreen}, {N_("comes in handy")}}};
constexpr std::array<TipPiece, 1> kTip4Line2 = {{{N_("when on a long journey.")}}};

}  // namespace

// Three owned slots give 12 seconds and the full set gives 8. A result of 0 or less would make the
// first tick revive the hero.
int revive_countdown_seconds(const AmuletCounts& amulets) {
    return kReviveBaseSeconds - amulet_value(amulets, AmuletKind::revival);
}

// The order of the tests decides. Losing to stage 12's boss gives the hint the first time,
// although it is also an early death; once the hint has been shown, the same defeat with a record
// of 12 gives the countdown alone.
DeathScreenContent death_screen_content(const DeathScreenInput& in) {
    const bool boss = in.monster_kind == kMonsterKindBoss;
    if (!in.ad_offer_to_player && boss) return DeathScreenContent::first_boss_hint;
    if (early_death(in.stage, in.monster_kind)) {
        return refuse_shows_tip(in.stage_record) ? DeathScreenContent::refuse_ad
                                                 : DeathScreenContent::countdown_only;
    }
    const bool any_ready = in.adcolony_ready || in.unity_ready;
    // `ad_offer_allowed` holds back offers against bosses only; other monsters need just one ready
    // service.
    if (!any_ready || (boss && !in.ad_offer_allowed)) return DeathScreenContent::refuse_ad;
    return DeathScreenContent::video_offer;
}

bool early_death(int stage, int monster_kind) {
    return stage == kFirstStage ||
           (stage == kTutorialBossStage && monster_kind == kMonsterKindBoss);
}

bool refuse_shows_tip(int stage_record) { return stage_record > kLastTipFreeRecord; }

VideoOffer video_offer_bonus(int roll, int stage, int stage_record) {
    int gold_stage = std::min(stage, stage_record);
    // Stage 20 with a record of 18 pays as 18; 75 with a record of 75 pays as 74.
    if (gold_stage == kFinalStage) gold_stage = kLastGoldStage;
    if (roll <= 0) return {VideoBonus::crystals, 0};
    if (roll == 1) return {VideoBonus::chest_gold, ValueReturn::return_chest_box_gold(gold_stage)};
    // Any roll above 1 lands here, so a roll outside 0..2 still gives a bonus.
    return {VideoBonus::tap_gold, ValueReturn::return_tab_gold(gold_stage)};
}

VideoService watch_video_service(bool adcolony_ready, bool unity_ready, bool ads_type_unity) {
    // With neither service ready the answer is Unity, so a caller must check readiness itself if
    // that matters.
    if (!adcolony_ready || (unity_ready && ads_type_unity)) return VideoService::unity;
    return VideoService::adcolony;
}

int tip_to_show(int stored_hint_type) {
    return stored_hint_type >= 1 && stored_hint_type <= kTipCount ? stored_hint_type : 1;
}

// The stored value is brought into 1..4 before the step: 4 gives 1, and a damaged 9 counts as 1
// and gives 2.
int next_hint_type(int stored_hint_type) { return tip_to_show(stored_hint_type) % kTipCount + 1; }

ReviveTip revive_tip(int hint_type) {
    switch (tip_to_show(hint_type)) {
        case 2:
            return {kTip2Line1, kTip2Line2};
        case 3:
            return {kTip3Line1, kTip3Line2};
        case 4:
            return {kTip4Line1, kTip4Line2};
        default:
            return {kTip1Line1, kTip1Line2};
    }
}

// Lays the pieces from 0, then shifts them by half the total. Widths 100, 40 and 5, the last one
// punctuation, start at 0, 110 and 150 and end at 155; centred on 360 they move by 282.5 to 282.5,
// 392.5 and 432.5. If the spans differ in length, the shorter one sets the count.
std::vector<float> tip_piece_lefts(std::span<const TipPiece> pieces, std::span<const float> widths,
                                   float centre_x) {
    const size_t n = std::min(pieces.size(), widths.size());
    std::vector<float> lefts(n);
    float x = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && !pieces[i].punctuation) x += kTipPieceGap;
        lefts[i] = x;
        x += widths[i];
    }
    const float start = centre_x - x * 0.5f;
    for (float& left : lefts) left += start;
    return lefts;
}

}  // namespace skr
