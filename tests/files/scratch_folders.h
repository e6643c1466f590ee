#pragma once
// A private folder with two rooms, "data" (where the game writes) and "elsewhere" (where a planted
// link may point), and the small picture the writers are given.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/image.h"

namespace files_testing {

namespace fs = std::filesystem;

inline std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Folder {
  public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "skr-files-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        fs::create_directories(path_ / "data");
        fs::create_directories(path_ / "elsewhere");
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    fs::path data(const std::string& name) const { return path_ / "data" / name; }
    fs::path elsewhere(const std::string& name) const { return path_ / "elsewhere" / name; }
    size_t files_in_data() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(path_ / "data"), {}));
    }

  private:
    fs::path path_;
};

inline eng::Image two_pixels() {
    eng::Image img;
    img.width = 2;
    img.height = 1;
    img.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    return img;
}

}  // namespace files_testing
