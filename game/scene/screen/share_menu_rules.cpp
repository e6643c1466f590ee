/*
 * Turns the numeric share result into the menu's next step and the kind of notice to show, and
 * builds the text and file path that go out with the picture; nothing here keeps state.
 */
#include "game/scene/screen/share_menu_rules.h"

#include <filesystem>

#include "game/format/captions.h"
#include "game/scene/monsters/reward_notice_rules.h"

namespace skr {

std::string share_text(const std::string& store_page_url) {
    return std::string(tr("Won\u2019t you join my JRPG adventure?")) + " " + store_page_url +
           " #skorrath";
}

std::string share_picture_path(const std::string& data_folder) {
    if (data_folder.empty()) return {};
    return (std::filesystem::path(data_folder) / "screenShot.png").string();
}

ShareOutcome share_outcome(int code) {
    if (code == kShareWaiting) return ShareOutcome::waiting;
    if (code == kShareDone || code == kShareOtherOutcome) return ShareOutcome::notice;
    // Codes not named above end here, including the 0 that the menu sets when no picture could be
    // made or saved.
    return ShareOutcome::decline;
}

int share_notice_kind(int code, int stage) {
    if (code == kShareDone) return stage == kFinalStage ? kNoticeShareCrystals : kNoticeShareGold;
    if (code == kShareOtherOutcome) return kNoticeShareFailed;
    return 0;
}

}  // namespace skr
