#pragma once

#include <cstdint>
#include <string>

#include "game/scene/map/stage_rules.h"

namespace skr {

inline constexpr int kShareWaiting = 2;
inline constexpr int kShareDone = 1;
inline constexpr int kShareOtherOutcome = 3;

// The text sent with the share picture, with the game's store address.
std::string share_text(const std::string& store_page_url);

// Where the share picture goes: "screenShot.png" in the save's data folder. Empty when no folder
// is known, so nothing is written to wherever the process happens to run.
std::string share_picture_path(const std::string& data_folder);

// What a polled result code leads to: keep waiting, the reward notice, or the same as "No thanks".
enum class ShareOutcome { waiting, notice, decline };
ShareOutcome share_outcome(int code);

// The reward notice a finished share opens: the share's gold (or the final boss's crystals) for a
// share, the "please share" notice for another completed outcome; 0 for none.
int share_notice_kind(int code, int stage);

}  // namespace skr
