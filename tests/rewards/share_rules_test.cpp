/*
 * Pins the share menu's rules by value: the outcome and notice number for a result code, the text
 * to post, and the path of the picture to attach.
 */
#include <gtest/gtest.h>

#include "game/scene/screen/share_menu_rules.h"

namespace skr {
namespace {

TEST(ShareOutcome, WaitsOnTwoRewardsOneAndThreeDeclinesTheRest) {
    // Only code 1 has a notice that depends on the second argument: 6 for 23 but 7 for 75. Codes
    // that wait or decline have notice 0.
    struct Case {
        int code;
        ShareOutcome outcome;
        int notice_on_23;
        int notice_on_75;
    };
    for (const Case c :
         {Case{2, ShareOutcome::waiting, 0, 0}, Case{1, ShareOutcome::notice, 6, 7},
          Case{3, ShareOutcome::notice, 10, 10}, Case{0, ShareOutcome::decline, 0, 0},
          Case{-1, ShareOutcome::decline, 0, 0}, Case{4, ShareOutcome::decline, 0, 0}}) {
        EXPECT_EQ(share_outcome(c.code), c.outcome) << c.code;
        EXPECT_EQ(share_notice_kind(c.code, 23), c.notice_on_23) << c.code;
        EXPECT_EQ(share_notice_kind(c.code, 75), c.notice_on_75) << c.code;
    }
}

TEST(ShareText, CarriesTheStoreAddressAndTheTypographicApostrophe) {
    // A hex escape runs on while hex digits follow, so \x99 ends where it should because the next
    // letter is t.
    EXPECT_EQ(share_text("https://x.test/app"),
              "Won\xE2\x80\x99t you join my JRPG adventure? https://x.test/app #skorrath");
}

TEST(SharePicturePath, OnlyInsideAKnownDataFolder) {
    EXPECT_EQ(share_picture_path("/home/p/.local/share/skorrath"),
              "/home/p/.local/share/skorrath/screenShot.png");
    EXPECT_EQ(share_picture_path(""), "");
}

}  // namespace
}  // namespace skr
