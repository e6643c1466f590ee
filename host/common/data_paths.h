#pragma once

#include <functional>
#include <optional>
#include <string>

namespace skr {

// Reads one environment variable; tests pass their own.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
EnvLookup process_environment();

// $XDG_DATA_HOME/skorrath, else $HOME/.local/share/skorrath; empty when neither is known. A
// relative XDG_DATA_HOME (or XDG_CONFIG_HOME below) is ignored, as the base-directory rules say.
std::string default_data_dir(const EnvLookup& env);
// $XDG_CONFIG_HOME/skorrath, else $HOME/.config/skorrath; empty when neither is known.
std::string default_config_dir(const EnvLookup& env);
std::string save_path(const std::string& data_dir);  // data_dir/save.sqlite

// Whether a folder holds an asset pack (the files every screen needs are there).
bool is_asset_pack(const std::string& dir);
// The pack beside the executable (a build tree), else the installed one in
// ../share/games/skorrath/assets relative to it (or ../share/skorrath/assets, where older
// installs put it); empty when none holds a pack.
std::string default_assets_dir(const std::string& executable_path);
// The running executable's path (from /proc/self/exe), or argv0 when that cannot be read.
std::string executable_path(const char* argv0);

// $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of the user-dirs file, else $HOME/Pictures.
std::string pictures_dir(const EnvLookup& env);

}  // namespace skr
