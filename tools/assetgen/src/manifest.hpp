#pragma once
// The asset manifest: every file of the pack with its size and the painter that makes it.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assetgen {

struct PictureEntry {
    std::string name;
    int width = 0;
    int height = 0;
    std::string painter;
    std::string what;
    nlohmann::json params;  // the whole entry, for painter-specific fields
};

struct SoundEntry {
    std::string name;
    double seconds = 0;
    std::string painter;
    std::string what;
    nlohmann::json params;
};

struct FontEntry {
    std::string name;
    std::string source;
};

struct Manifest {
    std::vector<PictureEntry> pictures;
    std::vector<SoundEntry> sounds;
    std::vector<FontEntry> fonts;
};

// Throws std::runtime_error naming the file or the entry when something is malformed.
Manifest load_manifest(const std::string& path);
Manifest parse_manifest(const std::string& text);

// Typed access to optional painter parameters with a default.
template <typename T>
T param(const nlohmann::json& p, const char* key, T fallback) {
    auto it = p.find(key);
    if (it == p.end() || it->is_null()) return fallback;
    return it->get<T>();
}

}  // namespace assetgen
