#include "host/desktop/desktop_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/desktop/share_saver.h"
#include "run_binary.h"

namespace fs = std::filesystem;

namespace skr {
namespace {

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A test starts with a fresh root_ holding the source picture. pictures_ is a path and no more at
// this point, so a test can tell whether a share created the folder.
class DesktopShare : public testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_support::temp_path("skorrath_desktop");
        fs::remove_all(root_);
        fs::create_directories(root_);
        picture_ = (root_ / "screenShot.png").string();
        // The length is explicit: 8 signature bytes plus 6 for "-bytes" make 14. Binary mode keeps
        // the line endings inside the signature as they are.
        std::ofstream(picture_, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n-bytes", 14);
        pictures_ = (root_ / "Pictures").string();
    }
    void TearDown() override { fs::remove_all(root_); }

    DesktopServices make(bool answer) {
        DesktopServices::Hooks hooks;
        // The hooks hold a pointer to the fixture, so the services must not outlive it. answer is
        // copied because the parameter is gone once make returns.
        hooks.confirm_share = [this, answer](const std::string& text, const std::string& folder) {
            asked_.push_back(text + "|" + folder);
            return answer;
        };
        // A constant stamp makes file names predictable and puts two shares in the same second.
        hooks.stamp = [] { return std::string("20240131-120000"); };
        hooks.report = [this](const std::string& line) { reports_.push_back(line); };
        hooks.open = [this](const std::string& url, std::string*) {
            opened_.push_back(url);
            return true;
        };
        hooks.pictures_dir = pictures_;
        return DesktopServices({}, {}, 1.0, hooks);
    }

    fs::path root_;
    std::string picture_;
    std::string pictures_;
    std::vector<std::string> asked_, reports_, opened_;
};

TEST_F(DesktopShare, SavingKeepsPictureAndTextAndReportsShared) {
    DesktopServices s = make(true);
    // 2 means still pending, 1 saved and 0 not saved. The call just queues the share; update asks
    // the question and writes the files, and a step of zero seconds is enough.
    EXPECT_EQ(s.display_share("Join me https://store.example", picture_), 2);
    EXPECT_TRUE(asked_.empty()) << "the question waits for the frame loop";
    EXPECT_EQ(s.share_result(), 2);
    s.update(0);
    EXPECT_EQ(s.share_result(), 1);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], "Join me https://store.example|" + pictures_);
    fs::path png = fs::path(pictures_) / "skorrath-share-20240131-120000.png";
    EXPECT_EQ(read_file(png), read_file(picture_));
    EXPECT_EQ(read_file(fs::path(pictures_) / "skorrath-share-20240131-120000.txt"),
              "Join me https://store.example\n");

    // A second share in the same second must not overwrite the first.
    EXPECT_EQ(s.display_share("second", picture_), 2);
    s.update(0);
    EXPECT_EQ(s.share_result(), 1);
    // The stamp is taken already, so "-1" goes in before the extension.
    EXPECT_EQ(read_file(fs::path(pictures_) / "skorrath-share-20240131-120000-1.txt"), "second\n");
    EXPECT_EQ(read_file(fs::path(pictures_) / "skorrath-share-20240131-120000.txt"),
              "Join me https://store.example\n");
}

TEST_F(DesktopShare, DecliningOrFailingIsNotShared) {
    DesktopServices no = make(false);
    no.display_share("text", picture_);
    no.update(0);
    EXPECT_EQ(no.share_result(), 0);
    // Declining leaves no trace, not even the target folder.
    EXPECT_FALSE(fs::exists(pictures_));

    DesktopServices missing = make(true);
    missing.display_share("text", (root_ / "gone.png").string());
    missing.update(0);
    EXPECT_EQ(missing.share_result(), 0);
    // Both services write to the same reports_, so a count of one also shows that declining
    // reported nothing.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("gone.png"), std::string::npos) << reports_[0];
}

TEST_F(DesktopShare, ReviewOpensTheStorePageAndMoreGamesTheGivenAddress) {
    DesktopServices s = make(true);
    s.review_set_title("Skorrath");
    s.review_init();
    s.review_show();
    s.open_url("https://dev.example/");
    EXPECT_EQ(s.review_title(), "Skorrath");
    // The exact list also shows that setting the title and review_init open no page.
    EXPECT_EQ(opened_,
              (std::vector<std::string>{ServiceSettings{}.store_page_url, "https://dev.example/"}));
}

TEST(ShareSaver, RefusesNamesThatCouldLeaveTheFolder) {
    fs::path dir = testing_support::temp_path("skorrath_saver");
    fs::create_directories(dir);
    std::ofstream(dir / "p.png") << "x";
    // The stamp becomes part of a file name. Slashes, an empty stamp and a space are refused
    // before the output folder is created.
    for (const char* stamp : {"../escape", "a/b", "", "x y"}) {
        SavedShare r = save_share("t", (dir / "p.png").string(), (dir / "out").string(), stamp);
        EXPECT_FALSE(r.ok) << stamp;
    }
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_FALSE(save_share("t", (dir / "p.png").string(), "", "stamp").ok);
    fs::remove_all(dir);
}

TEST(DesktopVideo, StandInPlaysItsLengthAndCanBeClosedEarly) {
    ServiceSettings settings;
    DesktopServices s(settings, VideoReadiness{true, true}, 2.0, {});
    EXPECT_TRUE(s.unity_ads_can_show());
    s.unity_ads_show();
    EXPECT_EQ(s.unity_ads_hide_result(), 1);
    EXPECT_FALSE(s.unity_ads_can_show());
    // 3 is what an idle, ready zone reports, as checked further down. One video blocks the other
    // provider while it plays.
    EXPECT_NE(s.adcolony_zone_status(settings.adcolony_zone_id), 3);
    s.update(1.5);
    EXPECT_EQ(s.unity_ads_hide_result(), 1);
    // 2.0 seconds long minus 1.5 played leaves 0.5, so the next update of 0.5 ends it exactly.
    EXPECT_DOUBLE_EQ(s.video().seconds_left(), 0.5);
    s.update(0.5);
    EXPECT_EQ(s.unity_ads_hide_result(), 0) << "watched to the end";

    s.unity_ads_show();
    s.close_video();
    EXPECT_EQ(s.unity_ads_hide_result(), DesktopServices::kVideoClosedEarly);

    int finished = 0;
    EXPECT_EQ(s.adcolony_zone_status(settings.adcolony_zone_id), 3);
    s.adcolony_show(settings.adcolony_zone_name, [&] { ++finished; });
    s.close_video();
    // close_video does not call back itself; the callback waits for the next update.
    EXPECT_EQ(finished, 0);
    s.update(0.016);
    EXPECT_EQ(finished, 1) << "closing an AdColony video still ends it";

    DesktopServices none(settings, VideoReadiness{false, false}, 2.0, {});
    EXPECT_FALSE(none.unity_ads_can_show());
    EXPECT_NE(none.adcolony_zone_status(settings.adcolony_zone_id), 3);
}

}  // namespace
}  // namespace skr
