/*
 * Saves and loads window placements directly, without opening a window. A placement is kept as
 * key=value text, and a load yields an empty optional when the file is absent or unusable. A
 * failed save returns false and puts the reason in the string it is given. Each test works in its
 * own fresh folder.
 */
#include "host/desktop/window_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_binary.h"

namespace fs = std::filesystem;

namespace skr {
namespace {

class WindowSettings : public testing::Test {
  protected:
    void SetUp() override { dir_ = testing_support::fresh_test_dir("skorrath_window_settings"); }
    void TearDown() override { fs::remove_all(dir_); }
    // SetUp does not create conf, so a first save has to make the folder itself.
    std::string file() const { return window_settings_path((dir_ / "conf").string()); }
    fs::path dir_;
};

TEST_F(WindowSettings, APlacementComesBackAsItWasSavedIntoAFreshFolder) {
    EXPECT_FALSE(load_window_placement(file()));
    std::string why;
    // A negative x must survive, as a window may hang over the screen's left edge.
    ASSERT_TRUE(save_window_placement(file(), {-20, 35, 388, 691}, &why)) << why;
    auto back = load_window_placement(file());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -20);
    EXPECT_EQ(back->y, 35);
    EXPECT_EQ(back->width, 388);
    EXPECT_EQ(back->height, 691);
    ASSERT_TRUE(save_window_placement(file(), {1, 2, 300, 500}));
    EXPECT_EQ(load_window_placement(file())->width, 300);
    // Nothing but the file is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_ / "conf")) ++entries;
    // A temporary file left behind by either save would make this 2.
    EXPECT_EQ(entries, 1);
}

TEST_F(WindowSettings, ABrokenFileIsNoPlacement) {
    const char* texts[] = {
        "",
        "x=1\ny=2\nwidth=300\n",                   // a key missing
        "x=1\ny=2\nwidth=300\nheight=tall\n",      // not a number
        "x=1\ny=2\nwidth=0\nheight=500\n",         // no size
        "x=1\ny=2\nwidth=300\nheight=99999999\n",  // beyond any screen
        "\x89PNG\r\n",
    };
    fs::create_directories(dir_ / "conf");
    for (const char* text : texts) {
        std::ofstream(file(), std::ios::trunc) << text;
        EXPECT_FALSE(load_window_placement(file())) << text;
    }
    // A comment line, CRLF endings and keys in reverse order are all accepted, which also shows
    // that the refusals above are not blanket ones.
    std::ofstream(file(), std::ios::trunc) << "# kept\r\nheight=500\r\nwidth=300\r\ny=2\r\nx=1\r\n";
    EXPECT_TRUE(load_window_placement(file()));
}

TEST_F(WindowSettings, AFolderThatCannotBeMadeIsReported) {
    // A regular file standing where the parent folder should be makes creation fail whatever the
    // user's permissions.
    std::ofstream(dir_ / "plain_file") << "in the way";
    std::string why;
    EXPECT_FALSE(save_window_placement((dir_ / "plain_file" / "window.conf").string(),
                                       {0, 0, 300, 500}, &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace skr
