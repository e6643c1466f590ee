#pragma once
// Reading just enough of the pack's files to check them: PNG sizes and Ogg Vorbis lengths.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace skr::asset_test {

inline std::vector<unsigned char> read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PngSize {
    int width = 0, height = 0;
};

// The size from the IHDR chunk, or nothing if the file is not a PNG.
inline std::optional<PngSize> png_size(const std::vector<unsigned char>& d) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (d.size() < 24 || !std::equal(sig, sig + 8, d.begin())) return std::nullopt;
    if (std::string(d.begin() + 12, d.begin() + 16) != "IHDR") return std::nullopt;
    auto be32 = [&](size_t o) {
        return int(d[o] << 24 | d[o + 1] << 16 | d[o + 2] << 8 | d[o + 3]);
    };
    return PngSize{be32(16), be32(20)};
}

// Length in seconds from the identification header's rate and the last page's granule position.
inline std::optional<double> vorbis_seconds(const std::vector<unsigned char>& d) {
    if (d.size() < 64 || std::string(d.begin(), d.begin() + 4) != "OggS") return std::nullopt;
    size_t segments = d[26], body = 27 + segments;
    if (d.size() < body + 16 || d[body] != 1 ||
        std::string(d.begin() + body + 1, d.begin() + body + 7) != "vorbis")
        return std::nullopt;
    std::uint32_t rate =
        d[body + 12] | d[body + 13] << 8 | d[body + 14] << 16 | std::uint32_t(d[body + 15]) << 24;
    if (rate == 0) return std::nullopt;
    for (size_t i = d.size() - 14; i > 0; --i) {
        if (d[i] == 'O' && d[i + 1] == 'g' && d[i + 2] == 'g' && d[i + 3] == 'S') {
            std::uint64_t g = 0;
            for (int k = 7; k >= 0; --k) g = g << 8 | d[i + 6 + k];
            return double(g) / rate;
        }
    }
    return std::nullopt;
}

}  // namespace skr::asset_test
