#pragma once

#include "game/scene/core/scene_tags.h"  // the tutorial's nodes are scene children under its tags

namespace skr {

// Names of the one-time hint labels that change their text while they show.
inline constexpr const char* kResistHintName = "tutorial_resist_text";
inline constexpr const char* kAutoTapHintName = "tutorial_auto_tap_text";

}  // namespace skr
