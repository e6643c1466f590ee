/*
 * Checks how the animation switch in the desktop's GTK 3 settings.ini decides whether the game
 * keeps still. Each case is asked twice, finding the same file through XDG_CONFIG_HOME and then
 * through HOME.
 */
#include "host/desktop/motion_preference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/binary_run.h"
#include "support/fake_environment.h"

namespace fs = std::filesystem;

namespace skr {
namespace {

using testing_support::env_of;

TEST(MotionPreference, FollowsTheDesktopsAnimationSwitch) {
    const fs::path dir = testing_support::fresh_test_dir("skorrath_motion");
    struct Case {
        const char* settings_ini;  // nullptr: no file at all
        bool still;
    };
    // The entry counts under [Settings] alone, and the last one wins: false followed by 1 leaves
    // motion on. Blanks around the key and a trailing \r are ignored, and 0 means false.
    const Case cases[] = {
        {nullptr, false},
        {"[Settings]\ngtk-enable-animations=false\n", true},
        {"[Settings]\ngtk-theme-name=Adwaita\n  gtk-enable-animations = 0 \r\n", true},
        {"[Settings]\ngtk-enable-animations=true\n", false},
        {"[Settings]\ngtk-enable-animations=false\ngtk-enable-animations=1\n", false},
        {"# gtk-enable-animations=false\n[Settings]\n", false},
        {"[Other]\ngtk-enable-animations=false\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings_ini ? c.settings_ini : "(no file)");
        fs::remove_all(dir / "config");
        fs::create_directories(dir / "config" / "gtk-3.0");
        if (c.settings_ini)
            std::ofstream(dir / "config" / "gtk-3.0" / "settings.ini") << c.settings_ini;
        // With HOME pointing nowhere, a true answer has to come from the XDG folder.
        const std::map<std::string, std::string> by_xdg{
            {"XDG_CONFIG_HOME", (dir / "config").string()}, {"HOME", "/nonexistent"}};
        EXPECT_EQ(desktop_wants_still(env_of(by_xdg)), c.still);
        // Without XDG_CONFIG_HOME (or with a relative one) the file sits under ~/.config.
        fs::remove_all(dir / "home");
        fs::create_directories(dir / "home" / ".config");
        fs::create_directory_symlink(dir / "config" / "gtk-3.0",
                                     dir / "home" / ".config" / "gtk-3.0");
        EXPECT_EQ(desktop_wants_still(
                      env_of({{"XDG_CONFIG_HOME", "rel"}, {"HOME", (dir / "home").string()}})),
                  c.still);
    }
    EXPECT_FALSE(desktop_wants_still(env_of({})));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace skr
