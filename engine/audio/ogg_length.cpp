#include "engine/audio/ogg_length.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace eng {
namespace {

constexpr size_t kPageHeader = 27;  // "OggS", version, flags, granule(8), serial, seq, crc, count
constexpr size_t kTailWindow = 64 * 1024;  // the last page lies within its own maximum size

uint64_t little_endian(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

struct Identification {
    int channels = 0;
    uint64_t rate = 0;
};

// The first page: its header, its lacing values, then the identification packet (type 1,
// "vorbis", version, channels, sample rate). Nothing when the file is no Ogg Vorbis.
std::optional<Identification> identification(std::ifstream& in, std::streamoff size) {
    if (size < static_cast<std::streamoff>(kPageHeader)) return std::nullopt;
    std::vector<unsigned char> head(static_cast<size_t>(std::min<std::streamoff>(size, 512)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (!in || std::memcmp(head.data(), "OggS", 4) != 0) return std::nullopt;
    const size_t packet = kPageHeader + head[26];
    if (packet + 16 > head.size() || head[packet] != 1 ||
        std::memcmp(&head[packet + 1], "vorbis", 6) != 0) {
        return std::nullopt;
    }
    return Identification{head[packet + 11], little_endian(&head[packet + 12], 4)};
}

}  // namespace

OggVorbisLayout ogg_vorbis_layout(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::optional<Identification> id = identification(in, in.tellg());
    if (!id) return {};
    constexpr uint64_t kHighestRate = 768000;  // past any real stream: a damaged header
    return {id->channels, id->rate <= kHighestRate ? static_cast<int>(id->rate) : 0};
}

double ogg_vorbis_seconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return 0;
    const std::streamoff size = in.tellg();
    const std::optional<Identification> id = identification(in, size);
    if (!id || id->rate == 0) return 0;
    const uint64_t rate = id->rate;

    // Last page: the newest capture pattern near the end carries the total sample count.
    const size_t tail_size = static_cast<size_t>(std::min<std::streamoff>(size, kTailWindow));
    std::vector<unsigned char> tail(tail_size);
    in.seekg(size - static_cast<std::streamoff>(tail_size));
    in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail_size));
    if (!in) return 0;
    for (size_t i = tail_size - kPageHeader + 1; i-- > 0;) {
        if (std::memcmp(&tail[i], "OggS", 4) != 0) continue;
        const uint64_t granule = little_endian(&tail[i + 6], 8);
        if (granule == UINT64_MAX) continue;  // a page on which no packet ends
        return static_cast<double>(granule) / static_cast<double>(rate);
    }
    return 0;
}

std::function<double(const std::string& file)> ogg_lengths_in(std::string asset_dir) {
    auto known = std::make_shared<std::map<std::string, double>>();
    return [dir = std::move(asset_dir), known](const std::string& file) {
        auto it = known->find(file);
        if (it == known->end())
            it = known->emplace(file, ogg_vorbis_seconds(dir + "/" + file)).first;
        return it->second;
    };
}

}  // namespace eng
