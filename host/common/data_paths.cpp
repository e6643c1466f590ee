/*
 * Works out where saves, settings, assets and pictures live from an environment lookup and the
 * executable's path. The lookups create no folders, and an empty string means no place was found,
 * so callers have to test for it before building on the result.
 */
#include "host/common/data_paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace skr {
namespace {

// Treats a variable set to nothing like one that is unset, which also lets absolute() read the
// first character without a check.
std::optional<std::string> non_empty(const EnvLookup& env, const std::string& name) {
    auto v = env(name);
    if (v && !v->empty()) return v;
    return std::nullopt;
}

// The base-directory variables count only when they hold an absolute path.
std::optional<std::string> absolute(const EnvLookup& env, const std::string& name) {
    auto v = non_empty(env, name);
    if (v && (*v)[0] == '/') return v;
    return std::nullopt;
}

// The user-dirs file writes XDG_PICTURES_DIR="$HOME/Pictures"; only a leading $HOME is expanded,
// as the format allows nothing else.
std::optional<std::string> pictures_from_user_dirs(const EnvLookup& env, const std::string& home) {
    auto config = absolute(env, "XDG_CONFIG_HOME");
    std::string file = (config ? *config : home + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // The key has to start the line, so a commented-out entry is skipped.
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // "$HOME" is five characters: with a home of /home/player, "$HOME/Pictures" becomes
        // /home/player/Pictures. A value that is still not absolute is passed over and reading
        // goes on.
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        if (!v.empty() && v[0] == '/') return v;
    }
    return std::nullopt;
}

}  // namespace

EnvLookup process_environment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* v = std::getenv(name.c_str());
        if (!v) return std::nullopt;
        // Copied at once, since a later change to the environment may overwrite what getenv points
        // to.
        return std::string(v);
    };
}

std::string default_data_dir(const EnvLookup& env) {
    if (auto xdg = absolute(env, "XDG_DATA_HOME")) return *xdg + "/skorrath";
    if (auto home = non_empty(env, "HOME")) return *home + "/.local/share/skorrath";
    return "";
}

std::string default_config_dir(const EnvLookup& env) {
    if (auto xdg = absolute(env, "XDG_CONFIG_HOME")) return *xdg + "/skorrath";
    if (auto home = non_empty(env, "HOME")) return *home + "/.config/skorrath";
    return "";
}

std::string save_path(const std::string& data_dir) {
    return (fs::path(data_dir) / "save.sqlite").string();
}

bool is_asset_pack(const std::string& dir) {
    // With an error code, a folder that is missing or cannot be read gives false instead of
    // throwing.
    std::error_code ec;
    const fs::path root(dir);
    return !dir.empty() && fs::is_regular_file(root / "fonts" / "brisak_bold.ttf", ec) &&
           fs::is_regular_file(root / "skr_loading.png", ec);
}

std::string default_assets_dir(const std::string& executable_path) {
    if (executable_path.empty()) return "";
    const fs::path folder = fs::path(executable_path).parent_path();
    // Installed, Debian's games layout puts the program in games/ and its data in share/games/.
    for (const fs::path& candidate :
         {folder / "assets", folder / ".." / "share" / "games" / "skorrath" / "assets",
          folder / ".." / "share" / "skorrath" / "assets"}) {
        // Resolves the ".." by text alone: /usr/games/../share/games/skorrath/assets comes back as
        // /usr/share/games/skorrath/assets.
        if (is_asset_pack(candidate.string())) return candidate.lexically_normal().string();
    }
    return "";
}

std::string executable_path(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.string();
    return argv0 ? argv0 : "";
}

std::string pictures_dir(const EnvLookup& env) {
    if (auto direct = non_empty(env, "XDG_PICTURES_DIR")) return *direct;
    std::string home = non_empty(env, "HOME").value_or("");
    if (home.empty()) return "";
    if (auto listed = pictures_from_user_dirs(env, home)) return *listed;
    return home + "/Pictures";
}

}  // namespace skr
