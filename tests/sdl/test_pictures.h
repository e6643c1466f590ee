/*
 * Makes small RGBA pictures in memory, changes and reads single pixels, and compares colours with
 * a tolerance, so that tests can state what they expect pixel by pixel. Pixels are four bytes
 * each, in rows without padding, and the helpers share that layout. A temporary folder class
 * covers tests that need real files.
 */
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/geometry.h"
#include "engine/render/image.h"

namespace sdltest {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline std::shared_ptr<eng::Image> solid_picture(int w, int h, Rgba c) {
    auto img = std::make_shared<eng::Image>();
    img->width = w;
    img->height = h;
    // Widening to size_t before multiplying keeps the byte count from being computed in int.
    img->rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img->rgba.size(); i += 4) {
        img->rgba[i] = c.r;
        img->rgba[i + 1] = c.g;
        img->rgba[i + 2] = c.b;
        img->rgba[i + 3] = c.a;
    }
    return img;
}

inline void put(eng::Image& img, int x, int y, Rgba c) {
    // No bounds check is made, so x and y must lie inside the picture. In a picture 20 wide, pixel
    // (10, 5) starts at byte (5 * 20 + 10) * 4 = 440.
    uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

inline Rgba at(const eng::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Each channel, alpha included, may differ by up to the tolerance, inclusive. The channels widen
// to int, so the subtraction can go negative without wrapping.
inline bool near(Rgba a, Rgba b, int tolerance = 2) {
    auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

inline std::string describe(Rgba c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

// A folder of its own under the system temp folder, removed with the object.
class TempFolder {
  public:
    // mkdtemp picks a name no other process holds; a heap address would repeat between test
    // processes running side by side.
    explicit TempFolder(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        // mkdtemp replaces the six trailing X characters in place, so it needs a writable buffer,
        // and the path can be stored only after it returns.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        // The error_code form reports a failed removal without a filesystem exception, which would
        // end the program if it escaped a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Only builds the path; creating the file is left to the caller.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhitePixel{255, 255, 255, 255};
inline constexpr Rgba kBlackPixel{0, 0, 0, 255};

}  // namespace sdltest
