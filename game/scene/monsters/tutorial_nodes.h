#pragma once

namespace skr {

// Scene tags of the tutorial's nodes.
inline constexpr int kTutorialArrowTag = -100;  // level 1: the arrow at the monster
inline constexpr int kTutorialBgTag = -101;     // level 1: the cover over the tabs
inline constexpr int kStatsHintOverlayTag = -150;
inline constexpr int kStatsHintArrowTag = -200;
inline constexpr int kEquipmentHintOverlayTag = -250;
inline constexpr int kEquipmentHintArrowTag = -300;
inline constexpr int kSpellHintOverlayTag = -350;
inline constexpr int kSpellHintArrowTag = -400;
inline constexpr int kMapHintTextTag = -500;
inline constexpr int kAmuletHintTextTag = -600;

// Names of the one-time hint labels that change their text while they show.
inline constexpr const char* kResistHintName = "tutorial_resist_text";
inline constexpr const char* kAutoTapHintName = "tutorial_auto_tap_text";

}  // namespace skr
