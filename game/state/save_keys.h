/*
 * Fixes the texts under which progress, flags and settings are saved: constants for the fixed
 * keys, functions for those built from numbers. Changing a text orphans the value already saved
 * under it, because the loader then finds the new key missing and uses the default. Some texts
 * differ from their constant's name, so take the constant and do not retype the text.
 */
#pragma once

#include <array>
#include <string>

namespace skr::keys {

// The literal keys of the save store. Defaults are given where each key is read.
inline constexpr const char* kPlayerLevel = "player_level";
// The upgrade levels from here to thunder load within 0..100, meteor within 0..10.
inline constexpr const char* kWeaponLevel = "player_level_weapon";
inline constexpr const char* kShieldLevel = "player_level_shield";
inline constexpr const char* kFireLevel = "player_level_magic_fire";
inline constexpr const char* kIceLevel = "player_level_magic_ice";
inline constexpr const char* kThunderLevel = "player_level_magic_thunder";
inline constexpr const char* kMeteorLevel = "player_level_magic_meteor";
// Selects which of the four spell levels above feeds spell_power; 0 selects none.
inline constexpr const char* kMagicType = "player_magic_type";
// Unspent points, kept apart from the three stats below; each of the four loads within 0..99.
inline constexpr const char* kStatPoints = "player_extra_stat";
inline constexpr const char* kStr = "player_str";
inline constexpr const char* kInt = "player_int";
inline constexpr const char* kDex = "player_dex";
// Text because gold is an unsigned 64-bit amount, while the integer writes carry signed 64-bit
// values.
inline constexpr const char* kGold = "s_player_cola";  // decimal text
inline constexpr const char* kExp = "player_exp";
// The crystal balance, despite its text.
inline constexpr const char* kCrystals = "player_garbage";
// Can still hold 75 after the final boss while the loaded hero already stands on stage 11.
inline constexpr const char* kStage = "player_stage";
inline constexpr const char* kStageRecord = "player_stage_record";
inline constexpr const char* kAutoScroll = "player_auto_scroll";
inline constexpr const char* kAutoStaff = "player_auto_staff";

inline constexpr const char* kT1Kills = "t1_defeat_monster_count";
inline constexpr const char* kT3Kills = "t3_defeat_monster_count";
inline constexpr const char* kT4Kills = "t4_defeat_monster_count";
inline constexpr const char* kTutoStep3 = "tuto_step_3";
inline constexpr const char* kTutoStep4 = "tuto_step_4";
inline constexpr const char* kShownT5 = "shown_t5_text";
inline constexpr const char* kShownT6 = "shown_t6_text";  // also: the main buttons are unlocked
inline constexpr const char* kShownT7 = "shown_t7_text";
inline constexpr const char* kShownT8 = "shown_t8_text";

inline constexpr const char* kHintType = "hint_type";
inline constexpr const char* kAdOfferToPlayer = "ad_offer_to_player";
inline constexpr const char* kAdsTypeUnity = "ads_type_unity";
inline constexpr const char* kDiscountStore = "discount_store";
inline constexpr const char* kPurchaseAutoScroll = "purchase_auto_scroll";
// Both sound keys are boolean switches, not volumes.
inline constexpr const char* kMusicOn = "bgmsound_controll";
inline constexpr const char* kEffectsOn = "sfxsound_controll";

// The position is the kind number and the word is part of the key, so reordering would hand saved
// counts to another kind.
inline constexpr std::array<const char*, 10> kAmuletKindNames = {
    "wealth", "luck", "energy", "strength", "haste", "revival", "will", "health", "mana", "focus"};
// These words serve the keys only; the nouns shown to the player come from the amulet catalogue
// and often differ.
inline constexpr std::array<const char*, 5> kAmuletSlotNames = {"ring", "medal", "bracelet",
                                                                "earring", "necklace"};

// "accessory_<kind>_<slot>", kind 0..9 and slot 0..4 in the orders above.
std::string accessory_key(int kind, int slot);
// "stage_<id>_boss_clear"; an integer (1 = beaten), except stage 11's, also written as bool true.
std::string boss_clear_key(int stage);
// "stage_<world>_<area>_store_gold_purchase_count".
std::string store_gold_purchase_key(int world, int area);

}  // namespace skr::keys
