// Any bytes as a picture file: the header reader must refuse or give a size within the bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/image.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::input_as_file("picture.png", data, size);
    if (path.empty()) return 0;
    int w = -1, h = -1;
    if (eng::read_png_size(path, &w, &h)) {
        const int bound = static_cast<int>(eng::kMaxPictureSide);
        if (w < 1 || h < 1 || w > bound || h > bound) __builtin_trap();
    }
    return 0;
}
