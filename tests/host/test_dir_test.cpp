// The tests' own folders leave nothing behind in the temporary folder, parameterised tests' too:
// their names hold a '/', which must not make a folder inside a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/binary_run.h"

namespace {

namespace fs = std::filesystem;
using skr::testing_support::TestDir;

class TestDirCleanup : public testing::TestWithParam<int> {};

// The temporary folder without the '/' at its end, so that paths in it compare by their parts.
fs::path temp_folder() {
    std::string folder = testing::TempDir();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

TEST_P(TestDirCleanup, RemovesEverythingItMadeInTheTemporaryFolder) {
    fs::path made;
    {
        TestDir dir("skr_test_dir");
        made = dir.path();
        fs::create_directories(made / "data");
        std::ofstream(made / "data" / "save.sqlite") << "rows";
    }
    const fs::path first_made = temp_folder() / *made.lexically_relative(temp_folder()).begin();
    EXPECT_FALSE(fs::exists(first_made)) << first_made << " is left behind";
}

INSTANTIATE_TEST_SUITE_P(Parameterised, TestDirCleanup, testing::Values(1));

}  // namespace
