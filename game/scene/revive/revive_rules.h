#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "game/state/player_state.h"

namespace skr {

// Seconds of the revive countdown: 15 less the revival value (1 per owned slot, 7 for the set).
int revive_countdown_seconds(const AmuletCounts& amulets);

// What the death screen shows below the countdown.
enum class DeathScreenContent {
    first_boss_hint,  // store "ad_offer_to_player" = true first; shown once per install
    countdown_only,   // the early stages with nothing beaten past 14: caption and countdown only
    refuse_ad,        // no offer: run `refuse_ad`, which shows a tip past stage 14
    video_offer,
};

struct DeathScreenInput {
    bool ad_offer_to_player = false;  // the first boss defeat hint has been shown
    int monster_kind = 0;
    int stage = 11;
    int stage_record = 11;
    bool adcolony_ready = false;  // the zone's status is 3
    bool unity_ready = false;     // the host's can-show answer
    bool ad_offer_allowed = true;
};

DeathScreenContent death_screen_content(const DeathScreenInput& in);

// A death on stage 11, or against stage 12's boss, offers no video: the countdown alone, or a tip.
bool early_death(int stage, int monster_kind);

// `refuse_ad` shows a tip only once the hero has beaten stage 14's boss.
bool refuse_shows_tip(int stage_record);

// The bonus a video offer promises, from `roll` = getRandom(0, 2).
enum class VideoBonus { crystals, chest_gold, tap_gold };

struct VideoOffer {
    VideoBonus bonus = VideoBonus::crystals;
    uint64_t gold = 0;  // `ad_offer_gold`: the chest's gold, or the gold of each tap coin
};

inline constexpr int kVideoCrystals = 3;

// Gold offers use the lower of the stage and the record; stage 75 has no gold entry, so it reads
// as 74 there, or the offer would promise nothing.
VideoOffer video_offer_bonus(int roll, int stage, int stage_record);

// Which service "Watch Video" plays: Unity Ads when AdColony is not ready, or when both are and it
// is Unity's turn ("ads_type_unity"); AdColony otherwise.
enum class VideoService { adcolony, unity };
VideoService watch_video_service(bool adcolony_ready, bool unity_ready, bool ads_type_unity);

// The tip rotation stored under "hint_type": 1, 2, 3, 4, then 1 again. A stored value outside
// 1..4 (a damaged save) is read as 1.
int tip_to_show(int stored_hint_type);
int next_hint_type(int stored_hint_type);

// One tip is two lines of pieces; highlighted pieces have their own colour.
struct TipPiece {
    std::string_view text;
    eng::Color3 colour = eng::kWhite;
    bool punctuation = false;  // laid without the gap before it
};

struct ReviveTip {
    std::span<const TipPiece> line1;
    std::span<const TipPiece> line2;
};

ReviveTip revive_tip(int hint_type);

inline constexpr float kTipPieceGap = 10.0f;

// Left edges of a line's pieces, laid as one block centred on `centre_x`, given each piece's
// measured width: a gap of kTipPieceGap between pieces, none before punctuation.
std::vector<float> tip_piece_lefts(std::span<const TipPiece> pieces, std::span<const float> widths,
                                   float centre_x);

}  // namespace skr
