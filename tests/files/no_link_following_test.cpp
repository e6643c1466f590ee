// Files the game writes never follow a link planted under their name: a link into another
// folder must neither have its target overwritten nor make a new file appear there.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/render/image.h"
#include "host/common/scene_dump.h"
#include "host/desktop/share_saver.h"
#include "host/desktop/window_settings.h"
#include "scratch_folders.h"

namespace {

namespace fs = std::filesystem;
using files_testing::Folder;
using files_testing::read_all;
using files_testing::two_pixels;

// One way of writing a file, reduced to a path and a success flag, so that the test below can put
// every writer through the same steps; name only labels the trace of a failure.
struct Writer {
    const char* name;
    std::function<bool(const std::string& path)> write;
};

const Writer kWriters[] = {
    {"picture", [](const std::string& p) { return eng::save_png(two_pixels(), p); }},
    {"scene dump",
     [](const std::string& p) {
         // The message is dropped here: this test needs only the returned flag, but the call takes
         // somewhere to put an error.
         std::string error;
         return skr::write_json_file(nlohmann::json{{"a", 1}}, p, &error);
     }},
    {"window settings",
     [](const std::string& p) {
         return skr::save_window_placement(p, {1, 2, 300, 500}, nullptr);
     }},
};

// Each writer runs twice, once with the link leading to an existing file and once to a missing
// one, since writing through a link overwrites in the first case and creates in the second.
TEST(NoLinkFollowing, AWrittenFileReplacesALinkInsteadOfWritingThroughIt) {
    for (const Writer& w : kWriters) {
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (dangling ? ", dangling link" : ", link to a file"));
            Folder f;
            const fs::path target = f.elsewhere("precious");
            if (!dangling) std::ofstream(target) << "keep me";
            fs::create_symlink(target, f.data("screenShot.png"));

            ASSERT_TRUE(w.write(f.data("screenShot.png").string()));
            // Both checks are needed: is_regular_file follows links, so by itself it would also
            // pass if the link to "precious" were still there.
            EXPECT_FALSE(fs::is_symlink(f.data("screenShot.png")));
            EXPECT_TRUE(fs::is_regular_file(f.data("screenShot.png")));
            if (dangling) {
                EXPECT_FALSE(fs::exists(target));
            } else {
                EXPECT_EQ(read_all(target), "keep me");
            }
            // Nothing but the written file is left in the folder.
            EXPECT_EQ(std::distance(fs::directory_iterator(f.data("")), {}), 1);
        }
    }
}

TEST(NoLinkFollowing, ASharedPictureNeverGoesThroughALinkInThePicturesFolder) {
    Folder f;
    ASSERT_TRUE(eng::save_png(two_pixels(), f.data("screenShot.png").string()));
    fs::create_directories(f.data("pictures"));
    std::ofstream(f.elsewhere("precious")) << "keep me";
    // Links wait under both names the first share would take.
    fs::create_symlink(f.elsewhere("precious"), f.data("pictures/skorrath-share-1.png"));
    // Nothing creates gone.txt, so fs::exists on this link reports false; a search for a free name
    // has to notice the link itself, not its target.
    fs::create_symlink(f.elsewhere("gone.txt"), f.data("pictures/skorrath-share-1.txt"));

    const skr::SavedShare saved = skr::save_share("text", f.data("screenShot.png").string(),
                                                  f.data("pictures").string(), "1");
    ASSERT_TRUE(saved.ok) << saved.error;
    // With the stamp "1" the first name would be skorrath-share-1; as that is taken, the share
    // moves on to skorrath-share-1-1 instead of replacing the links.
    EXPECT_EQ(saved.picture, f.data("pictures/skorrath-share-1-1.png").string());
    EXPECT_EQ(read_all(saved.picture), read_all(f.data("screenShot.png")));
    EXPECT_EQ(read_all(saved.text), "text\n");
    EXPECT_EQ(read_all(f.elsewhere("precious")), "keep me");
    EXPECT_FALSE(fs::exists(f.elsewhere("gone.txt")));
}

TEST(NoLinkFollowing, ALinkInPlaceOfTheSharePictureIsNotCopied) {
    Folder f;
    std::ofstream(f.elsewhere("secret")) << "not for sharing";
    fs::create_symlink(f.elsewhere("secret"), f.data("screenShot.png"));
    const skr::SavedShare saved = skr::save_share("text", f.data("screenShot.png").string(),
                                                  f.data("pictures").string(), "1");
    EXPECT_FALSE(saved.ok);
    // The test never creates "pictures", and directory_iterator throws on a missing folder, so
    // this expects the refused share to have made the folder and left neither picture nor text in
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.data("pictures")), {}), 0);
}

}  // namespace
