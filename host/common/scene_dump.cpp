/*
 * Turns the running game's state into JSON and writes JSON to disk. make_scene_dump reads the
 * director's clock, view, timers and node tree into one object, while describe_audio works from an
 * audio snapshot alone and needs no director. The two meet only through `extra`, whose members are
 * merged into the top level of the scene dump. write_json_file takes a finished document of either
 * kind and reports failure through its return value and an optional error text.
 */
#include "host/common/scene_dump.h"

#include "engine/audio/observed_audio.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scheduler.h"
#include "engine/platform/output_file.h"

namespace skr {
namespace {

const char* kind_name(eng::Scheduler::Kind k) {
    switch (k) {
        case eng::Scheduler::Kind::Repeating:
            return "repeating";
        case eng::Scheduler::Kind::OneShot:
            return "one_shot";
        case eng::Scheduler::Kind::EveryFrame:
            return "every_frame";
    }
    // Reached only by a value outside the listed kinds; with no default case, compilers that check
    // switches can point out a kind added later.
    return "unknown";
}

}  // namespace

nlohmann::json make_scene_dump(eng::Director& director, const nlohmann::json& flags,
                               const nlohmann::json& extra) {
    const eng::View& view = director.view();
    nlohmann::json doc = nlohmann::json::object();
    doc["time"] = director.time();
    doc["frames"] = director.frames();
    doc["frame"] = {{"w", view.frame_width}, {"h", view.frame_height}};
    doc["visible_size"] = {{"w", view.visible_size.width}, {"h", view.visible_size.height}};
    doc["visible_origin"] = {{"x", view.visible_origin.x}, {"y", view.visible_origin.y}};
    // Null flags become {}, so a reader finds an object there even when nothing was reported.
    doc["flags"] = flags.is_null() ? nlohmann::json::object() : flags;
    nlohmann::json timers = nlohmann::json::array();
    for (const auto& t : director.scheduler().timers()) {
        timers.push_back({{"name", t.name},
                          {"kind", kind_name(t.kind)},
                          {"interval", t.interval},
                          {"elapsed", t.elapsed}});
    }
    doc["timers"] = std::move(timers);
    // Stays null when no scene is running; otherwise the root node fills the object in place.
    nlohmann::json scene = nullptr;
    if (eng::Node* root = director.scene()) {
        scene = nlohmann::json::object();
        root->describe(scene);
    }
    doc["scene"] = std::move(scene);
    // Merged last, so an extra member named like a built-in one, such as "time", replaces it.
    for (const auto& [key, value] : extra.items()) doc[key] = value;
    return doc;
}

namespace {

nlohmann::json describe_effect(const eng::AudioSnapshot::Effect& e) {
    return {{"id", e.id},   {"file", e.file}, {"time", e.time},        {"pitch", e.pitch},
            {"pan", e.pan}, {"gain", e.gain}, {"sounding", e.sounding}};
}

}  // namespace

nlohmann::json describe_audio(const eng::AudioSnapshot& audio) {
    nlohmann::json effects = nlohmann::json::array();
    for (const auto& e : audio.effects) effects.push_back(describe_effect(e));
    nlohmann::json sounding = nlohmann::json::array();
    for (const auto& e : audio.sounding) sounding.push_back(describe_effect(e));
    // No music file means a null "music" member; the volume is still given beside it as
    // "music_volume".
    nlohmann::json music = nullptr;
    if (!audio.music_file.empty()) {
        music = {{"file", audio.music_file},         {"looping", audio.music_looping},
                 {"playing", audio.music_playing},   {"volume", audio.music_volume},
                 {"position", audio.music_position}, {"starts", audio.music_starts}};
    }
    return {
        {"music", std::move(music)},
        {"music_volume", audio.music_volume},
        {"effects_volume", audio.effects_volume},
        {"paused", audio.paused},
        {"effects", std::move(effects)},
        {"sounding", std::move(sounding)},
        {"effects_dropped", audio.effects_dropped},
        {"preloaded", {{"music", audio.preloaded_music}, {"effects", audio.preloaded_effects}}}};
}

bool write_json_file(const nlohmann::json& doc, const std::string& path, std::string* error) {
    eng::OutputFile file(path);
    // Invalid UTF-8 in a text is replaced rather than throwing halfway through the dump.
    file.write(doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    // The result shows only here, so a failed write is noticed at commit; `error` may be null when
    // the caller needs no reason.
    if (!file.commit()) {
        if (error) *error = file.error();
        return false;
    }
    return true;
}

}  // namespace skr
