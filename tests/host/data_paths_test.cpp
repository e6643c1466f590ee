/*
 * Pins where the game looks for its data, config, assets and pictures folders. The lookups take
 * the environment or the program's path as an argument, so env_of can hand them a made-up
 * environment built from a map. The two later tests build real folders under temp_path and are
 * cumulative: a check relies on what the steps above it created or removed. An empty string is the
 * answer when no folder can be named.
 */
#include "host/common/data_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "run_binary.h"
#include "support/fake_environment.h"

namespace fs = std::filesystem;

namespace skr {
namespace {

using testing_support::env_of;

TEST(DataPaths, DataFolderPrefersXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string want;
    };
    // An empty or relative XDG_DATA_HOME counts as unset: "rel/data" with HOME=/home/p gives
    // /home/p/.local/share/skorrath, and without HOME there is nothing left to fall back on, so
    // the result is empty.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/skorrath"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/skorrath"},
        {{{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/skorrath"},
        {{{"XDG_DATA_HOME", "rel/data"}}, ""},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/skorrath"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(default_data_dir(env_of(c.env)), c.want);
    // save_path expects the finished game folder and does not append "skorrath" a second time.
    EXPECT_EQ(save_path("/x/data/skorrath"), "/x/data/skorrath/save.sqlite");
}

TEST(DataPaths, ConfigFolderPrefersAnAbsoluteXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string want;
    };
    const Case cases[] = {
        {{{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/p"}}, "/x/conf/skorrath"},
        {{{"XDG_CONFIG_HOME", "conf"}, {"HOME", "/home/p"}}, "/home/p/.config/skorrath"},
        {{{"HOME", "/home/p"}}, "/home/p/.config/skorrath"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(default_config_dir(env_of(c.env)), c.want);
}

// A folder that looks like a pack to the lookup: the font and the loading picture.
void make_pack(const fs::path& dir) {
    // Creating dir/fonts creates dir as well, which both writes below need because ofstream makes
    // no folders.
    fs::create_directories(dir / "fonts");
    std::ofstream(dir / "fonts" / "brisak_bold.ttf") << "font";
    std::ofstream(dir / "skr_loading.png") << "png";
}

TEST(DataPaths, AssetsBesideTheExecutableElseInstalledBesideItsBinFolder) {
    fs::path root = skr::testing_support::temp_path("skorrath_assets_probe");
    // Folders left by a run that stopped early could hold a pack and make the first lookups below
    // succeed.
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    // The program file itself is not created; its path is enough for the lookup.
    const std::string exe = (root / "bin" / "skorrath").string();
    EXPECT_EQ(default_assets_dir(exe), "");
    EXPECT_EQ(default_assets_dir(""), "");

    // An empty or half folder is no pack.
    fs::create_directories(root / "bin" / "assets");
    EXPECT_EQ(default_assets_dir(exe), "");
    make_pack(root / "share" / "skorrath" / "assets");
    EXPECT_EQ(default_assets_dir(exe), (root / "share" / "skorrath" / "assets").string());
    // Debian's games layout: the program in games/, its data in share/games/.
    fs::create_directories(root / "games");
    const std::string game = (root / "games" / "skorrath").string();
    // share/games holds no pack yet, so this falls back to share/skorrath. Once the next line
    // fills share/games, that one wins.
    EXPECT_EQ(default_assets_dir(game), (root / "share" / "skorrath" / "assets").string());
    make_pack(root / "share" / "games" / "skorrath" / "assets");
    EXPECT_EQ(default_assets_dir(game),
              (root / "share" / "games" / "skorrath" / "assets").string());
    // exe now has two packs to choose from, and the one beside it wins over the installed one.
    make_pack(root / "bin" / "assets");
    EXPECT_EQ(default_assets_dir(exe), (root / "bin" / "assets").string());

    EXPECT_TRUE(is_asset_pack((root / "bin" / "assets").string()));
    fs::remove(root / "bin" / "assets" / "skr_loading.png");
    EXPECT_FALSE(is_asset_pack((root / "bin" / "assets").string()));
    EXPECT_FALSE(is_asset_pack(""));
    fs::remove_all(root);
}

TEST(DataPaths, PicturesFolderFromEnvironmentUserDirsOrHome) {
    fs::path home = skr::testing_support::temp_path("skorrath_home");
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    const std::string h = home.string();

    EXPECT_EQ(pictures_dir(env_of({{"XDG_PICTURES_DIR", "/p"}, {"HOME", h}})), "/p");
    // home/Pictures is not created here, so the fallback names a path without requiring the folder
    // to exist.
    EXPECT_EQ(pictures_dir(env_of({{"HOME", h}})), h + "/Pictures");
    EXPECT_EQ(pictures_dir(env_of({})), "");

    std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                          "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                          "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(pictures_dir(env_of({{"HOME", h}})), h + "/Bilder");

    // Opening the file again truncates it, so the Bilder line is gone and the relative entry
    // stands alone.
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"relative/x\"\n";
    EXPECT_EQ(pictures_dir(env_of({{"HOME", h}})), h + "/Pictures") << "only absolute folders";
    fs::remove_all(home);
}

}  // namespace
}  // namespace skr
