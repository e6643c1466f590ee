// PNG reading and writing for the browser build, where SDL2_image is not available. stb's codec
// decodes synchronously, as the engine's picture cache expects, and adds little to the download.
#include <cstdio>
#include <memory>

#include "engine/render/image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace eng {
namespace {

constexpr size_t kStandInBytes = 33;  // the PNG signature and its IHDR chunk, nothing more

void set_error(std::string* error, const std::string& why) {
    if (error) *error = why;
}

bool read_file(const std::string& path, std::vector<unsigned char>* out) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) return false;
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0)
        out->insert(out->end(), chunk, chunk + n);
    return !std::ferror(f.get());
}

void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

ImageRef load_png(const std::string& path, std::string* error) {
    std::vector<unsigned char> bytes;
    if (!read_file(path, &bytes)) {
        set_error(error, path + ": cannot be read");
        return nullptr;
    }
    // A picture still on its way: the page put its header alone in its place. It stands in as a
    // clear picture of its size until the page hands the real one in.
    int stand_in_w = 0, stand_in_h = 0;
    if (bytes.size() == kStandInBytes && read_png_size(path, &stand_in_w, &stand_in_h)) {
        auto img = std::make_shared<Image>();
        img->width = stand_in_w;
        img->height = stand_in_h;
        img->rgba.assign(static_cast<size_t>(stand_in_w) * stand_in_h * 4, 0);
        return img;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        set_error(error, path + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return img;
}

bool save_png(const Image& image, const std::string& path, std::string* error) {
    if (!is_well_formed(image)) {
        set_error(error, "empty or malformed image");
        return false;
    }
    std::vector<unsigned char> encoded;
    if (!stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        set_error(error, path + ": cannot be encoded");
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f || std::fwrite(encoded.data(), 1, encoded.size(), f.get()) != encoded.size()) {
        set_error(error, path + ": cannot be written");
        return false;
    }
    return true;
}

}  // namespace eng
