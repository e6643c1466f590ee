// Any bytes as a picture file: the header reader must refuse or give a size within the bound.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/image.h"

namespace {

const std::string& picture_path() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/skorrath-fuzz-picture-" +
               std::to_string(getpid()) + ".png";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(picture_path().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    int w = -1, h = -1;
    if (eng::read_png_size(picture_path(), &w, &h)) {
        if (w < 1 || h < 1 || w > static_cast<int>(eng::kMaxPictureSide) ||
            h > static_cast<int>(eng::kMaxPictureSide)) {
            __builtin_trap();
        }
    }
    return 0;
}
