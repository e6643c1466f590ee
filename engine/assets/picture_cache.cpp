/*
 * Turns picture names into file paths, sizes and decoded images, and remembers the results by the
 * name the caller used. Sizes come from the PNG header and outlive the purges; decoded images stay
 * until a purge finds that the cache holds the only reference. Failures are cached too, as a
 * placeholder size and image, so a missing file isn't read again at each request.
 */
#include "engine/assets/picture_cache.h"

#include <filesystem>
#include <iostream>

#include "engine/text/captions.h"

namespace eng {
namespace {
constexpr int kPlaceholderSide = 64;
}

PictureCache::PictureCache(std::string asset_dir) : asset_dir_(std::move(asset_dir)) {}

std::string PictureCache::path_of(const std::string& file) const {
    // An absolute path, or any name when there is no asset folder, is used as it stands and skips
    // the language lookup.
    if (file.empty() || file.front() == '/' || asset_dir_.empty()) return file;
    const std::string dir = asset_dir_.back() == '/' ? asset_dir_ : asset_dir_ + "/";
    // A picture with words has its drawing in the player's language beside the English one.
    if (const std::string& language = caption_language(); !language.empty()) {
        const std::string localised = dir + "locale/" + language + "/" + file;
        // The answer is kept even when it is no, so the disk is asked once for each localised
        // path. The language is part of the key, so switching languages can't reuse the wrong
        // answer.
        auto [it, fresh] = localised_.try_emplace(localised, false);
        if (fresh) {
            std::error_code ec;
            // The overload with an error code returns false on failure instead of throwing.
            it->second = std::filesystem::is_regular_file(localised, ec);
        }
        if (it->second) return localised;
    }
    return dir + file;
}

bool PictureCache::exists(const std::string& file) {
    int w = 0, h = 0;
    return !file.empty() && read_png_size(path_of(file), &w, &h);
}

void PictureCache::report_missing(const std::string& file, const std::string& why) {
    // size_of() and image() may both fail on the same name; the set lets only the first report
    // through.
    if (reported_.insert(file).second)
        std::cerr << "missing picture \"" << file << "\": " << why << "\n";
}

Size PictureCache::size_of(const std::string& file) {
    if (auto it = sizes_.find(file); it != sizes_.end()) return it->second;
    Size s{kPlaceholderSide, kPlaceholderSide};
    int w = 0, h = 0;
    if (read_png_size(path_of(file), &w, &h))
        s = {static_cast<float>(w), static_cast<float>(h)};
    else
        report_missing(file, "not found, not a PNG or larger than " +
                                 std::to_string(kMaxPictureSide) + " on a side under " +
                                 asset_dir_);
    sizes_[file] = s;
    return s;
}

ImageRef PictureCache::image(const std::string& file) {
    if (auto it = images_.find(file); it != images_.end()) {
        // From here on the picture is purged like any other.
        it->second.unclaimed = false;
        return it->second.image;
    }
    // Filled in beforehand because load_png() isn't called at all when the header check fails.
    std::string why = "not found, not a PNG or larger than " + std::to_string(kMaxPictureSide) +
                      " on a side under " + asset_dir_;
    // The header is checked first so that a forged size never reaches the decoder.
    int w = 0, h = 0;
    ImageRef img = read_png_size(path_of(file), &w, &h) ? load_png(path_of(file), &why) : nullptr;
    if (!img) {
        report_missing(file, why);
        // If the header was readable but decoding failed, this is the real size, so the
        // placeholder fills the space layout gave the picture.
        const Size s = size_of(file);
        img = placeholder(static_cast<int>(s.width), static_cast<int>(s.height));
    } else {
        sizes_[file] = {static_cast<float>(img->width), static_cast<float>(img->height)};
    }
    images_[file] = {img};
    return img;
}

void PictureCache::adopt(const std::string& file, ImageRef decoded) {
    // An image already cached wins, so its holders and later callers keep sharing one copy.
    if (!decoded || images_.count(file)) return;
    // Must come before the next line, which moves the image away.
    sizes_[file] = {static_cast<float>(decoded->width), static_cast<float>(decoded->height)};
    images_[file] = {std::move(decoded), 0, true};
}

void PictureCache::purge_unused() {
    std::erase_if(images_, [](const auto& kv) {
        // A count of 1 is the cache's own reference.
        return kv.second.image.use_count() == 1 && !kv.second.unclaimed;
    });
    // What survived is either held or unclaimed, so its run of unheld purges starts again.
    for (auto& [file, d] : images_) d.unheld = 0;
}

void PictureCache::purge_idle() {
    // A 512 x 512 image at four bytes a pixel is exactly kLargeBytes and goes on the first call
    // that finds it unheld. A 64 x 64 one goes on the 120th such call in a row, and being held at
    // any call in between resets its count.
    for (auto it = images_.begin(); it != images_.end();) {
        Decoded& d = it->second;
        if (d.image.use_count() != 1 || d.unclaimed) {
            d.unheld = 0;
            ++it;
        } else if (d.image->rgba.size() >= kLargeBytes || ++d.unheld >= kSmallPurges) {
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

ImageRef PictureCache::placeholder(int w, int h) {
    auto img = std::make_shared<Image>();
    img->width = std::max(1, w);
    img->height = std::max(1, h);
    img->rgba.resize(static_cast<size_t>(img->width) * img->height * 4);
    constexpr int kSquare = 8;
    for (int y = 0; y < img->height; ++y) {
        for (int x = 0; x < img->width; ++x) {
            // Squares alternate by the parity of column plus row: pixel (8, 0) gives 1 and is
            // black, (8, 8) gives 2 and is magenta.
            const bool magenta = ((x / kSquare) + (y / kSquare)) % 2 == 0;
            uint8_t* p = &img->rgba[(static_cast<size_t>(y) * img->width + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    return img;
}

}  // namespace eng
