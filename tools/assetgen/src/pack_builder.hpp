#pragma once
// Builds the whole pack from a manifest with a few worker threads.

#include <string>

#include "manifest.hpp"

namespace assetgen {

struct BuildOptions {
    std::string out_dir;
    std::string font_source;  // path of the TTF to copy; empty = look beside the system fonts
    int threads = 0;          // 0 = pick from the machine, at most 8
    // Only the pictures with words (in the language set by set_words_catalogue), for a
    // language's folder beside the pack; no sounds or fonts.
    bool pictures_with_words = false;
};

struct BuildReport {
    int pictures = 0;  // written
    int sounds = 0;
    int fonts = 0;
};

// Throws std::runtime_error naming the first asset that failed; files already finished stay.
BuildReport build_pack(const Manifest& manifest, const BuildOptions& options);

constexpr int kSoundRate = 44100;

}  // namespace assetgen
