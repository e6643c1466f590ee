#pragma once

namespace skr {

// Tags and z-orders of the scene's own children, the one table every subsystem looks them up in.
// The scene dump shows both, so a value here never changes for a tidier number.

// --- z-orders, bottom to top ---
inline constexpr int kWorldBackgroundZ = 0;
inline constexpr int kMonsterZ = 2;  // the monster and a boss's name and title
inline constexpr int kHeroBarZ = 2;
inline constexpr int kCoinZ = 2;
inline constexpr int kHitNumberZ = 2;
inline constexpr int kCriticalNumberZ = 3;  // a critical's number and a miss
inline constexpr int kHitFeedbackZ = 3;     // sparks and bursts, with the damage numbers
inline constexpr int kMonsterHpBarZ = 4;
inline constexpr int kSpellZ = 5;
inline constexpr int kRedFlashZ = 6;
inline constexpr int kStrikeEffectZ = 7;
inline constexpr int kTabPanelZ = 7;  // the four panels, tab_scroll_view, the main buttons
inline constexpr int kCoinAmountZ = 7;
inline constexpr int kTutorialOverlayZ = 7;
inline constexpr int kTabMenuZ = 8;
inline constexpr int kTutorialBgZ = 8;
inline constexpr int kLevelUpZ = 8;
inline constexpr int kTutorialArrowZ = 9;  // and the tabs' hint arrows and the hint texts
inline constexpr int kFullScreenZ = 10;    // amulet screen, world map, options
inline constexpr int kEndingBackdropZ = 10;
inline constexpr int kAccessoryInfoZ = 11;
inline constexpr int kEndingPictureZ = 11;
inline constexpr int kDeathScreenZ = 12;
inline constexpr int kShareMenuZ = 12;
inline constexpr int kPopupZ = 20;        // notices, receipts, the quit dialog, the loading picture
inline constexpr int kSaveWarningZ = 30;  // above every screen, the quit dialog included

// --- full screens and popups ---
// A child under the amulet screen's, the world map's or the options' tag means a full screen is
// open.
inline constexpr int kAccessoryScreenTag = 0;  // the dimmer on the scene and its panel
inline constexpr int kWorldMapTag = 1;
inline constexpr int kDeathScreenTag = 2;
inline constexpr int kOptionsScreenTag = 3;
inline constexpr int kShareMenuTag = 4;  // the popup that follows a beaten boss
inline constexpr int kRewardNoticeTag = 300;
inline constexpr int kLackNoticeTag = 400;  // crystals are short
inline constexpr int kReceiptTag = 500;
inline constexpr int kAccessoryInfoTag = 800;
inline constexpr int kQuitDialogTag = 900;

// --- tutorial and attention nodes ---
inline constexpr int kTutorialArrowTag = -100;  // level 1: the arrow at the monster
inline constexpr int kTutorialBgTag = -101;     // level 1: the cover over the tabs
inline constexpr int kMapGlowTag = -102;        // child of map_button until the map hint is seen
inline constexpr int kRingGlowTag = -103;       // child of amulet_button until its hint is seen
inline constexpr int kStatsHintOverlayTag = -150;
inline constexpr int kStatsHintArrowTag = -200;
inline constexpr int kEquipmentHintOverlayTag = -250;
inline constexpr int kEquipmentHintArrowTag = -300;
inline constexpr int kSpellHintOverlayTag = -350;
inline constexpr int kSpellHintArrowTag = -400;
inline constexpr int kMapHintTextTag = -500;     // "Open the map to go to a new area."
inline constexpr int kAmuletHintTextTag = -600;  // "Amulets provide bonus effects."

}  // namespace skr
