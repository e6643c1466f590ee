#pragma once

#include <cstdint>
#include <string>

namespace skr {

// The kinds of reward notice: 1..5 a chest's content, 6 and 7 a share's reward (gold, or the
// final boss's crystals), 8 and 9 a video's reward, 10 a share that did not go through.
inline constexpr int kNoticeChestAmulet = 1;
inline constexpr int kNoticeChestGold = 2;
inline constexpr int kNoticeChestCrystals = 3;
inline constexpr int kNoticeChestScroll = 4;
inline constexpr int kNoticeChestCoupon = 5;
inline constexpr int kNoticeShareGold = 6;
inline constexpr int kNoticeShareCrystals = 7;
inline constexpr int kNoticeVideoGold = 8;
inline constexpr int kNoticeVideoCrystals = 9;
inline constexpr int kNoticeShareFailed = 10;

// The effect line of an amulet kind as the notice prints it.
struct AmuletEffectText {
    std::string text;
    float size = 21;
    float spacing = 0;
};
AmuletEffectText notice_effect_line(int kind);

struct NoticeInput {
    int kind = 0;
    uint64_t coin_gold = 0;      // kinds 2 and 6
    int monster_crystals = 0;    // kinds 3 and 7
    uint64_t ad_offer_gold = 0;  // kind 8
    int amulet_kind = -1;        // kind 1
    int amulet_slot = -1;
    bool amulet_is_new = false;
};

enum class NoticeAmount { none, gold, crystals };

// Everything a notice shows, worked out without a scene. Heights are measured down from the top
// of the panel.
struct NoticeContent {
    bool valid = false;  // a kind outside 1..10 opens nothing
    std::string panel;
    bool plays_sound = false;
    bool freezes_battle = false;  // the chest notices stop the fight themselves
    std::string title;
    float title_below_top = 0;
    bool title_hangs = false;  // two centred lines hanging from their top edge
    std::string picture;       // empty: none
    float picture_scale = 1;
    float picture_below_top = 216;
    bool shows_new = false;
    std::string item_name;
    AmuletEffectText item_line;
    NoticeAmount amount = NoticeAmount::none;
    std::string amount_text;
};

NoticeContent describe_notice(const NoticeInput& in);

}  // namespace skr
