#pragma once

namespace skr {

// Scene tags of the screens that stage travel opens and closes.
inline constexpr int kWorldMapTag = 1;
inline constexpr int kWorldMapZ = 10;
inline constexpr int kBossRewardPopupTag = 4;
inline constexpr int kMapTutorialTextTag = -500;  // "Open the map to go to a new area."
inline constexpr int kMapButtonGlowTag = -102;    // child of map_button until the map hint is seen

}  // namespace skr
