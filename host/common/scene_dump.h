#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace eng {
class Director;
struct AudioSnapshot;
}  // namespace eng

namespace skr {

// The screen as data: {"time", "frame": {w, h}, "visible_size": {w, h}, "visible_origin": {x, y},
// "flags": {...}, "timers": [{name, kind, interval}], "scene": <root node>}. `flags` is what the
// game reports about itself (AppDelegate::describe_state); `extra` members are added at the top.
nlohmann::json make_scene_dump(eng::Director& director, const nlohmann::json& flags,
                               const nlohmann::json& extra = nlohmann::json::object());

// The dump's "audio" section: {"music": {file, looping, playing, volume}, "effects_volume",
// "paused", "effects": [{file, time}] played since the last snapshot, "effects_dropped"}.
nlohmann::json describe_audio(const eng::AudioSnapshot& audio);

// Writes JSON to a file (through a temporary file beside it, so a reader never sees half a
// dump). Returns false with a reason on failure.
bool write_json_file(const nlohmann::json& doc, const std::string& path, std::string* error);

}  // namespace skr
