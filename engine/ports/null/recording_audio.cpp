/*
 * Play, stop, volume and pause calls end in record(), which stamps the event with the time last
 * given to set_time() and bounds the list. Calls that change state update it before recording.
 * Nothing finishes by itself: a track stays current until it is stopped or replaced.
 */
#include "engine/ports/null/recording_audio.h"

#include <algorithm>

namespace eng {

void RecordingAudio::record(const std::string& what, const std::string& file, float value) {
    if (events_.size() >= kMaxKept) {
        // The older half goes at once, so the cost of moving the rest is shared by many calls.
        const size_t drop = events_.size() / 2;
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(drop));
        // With 4096 events held, 2048 go and the new one makes 2049; adding the same 2048 here
        // keeps event numbers steady.
        dropped_ += drop;
    }
    events_.push_back({time_, what, file, value});
}

void RecordingAudio::preload_music(const std::string& file) { record("preload_music", file); }
void RecordingAudio::preload_effect(const std::string& file) { record("preload_effect", file); }

void RecordingAudio::play_music(const std::string& file, bool loop) {
    current_music_ = file;
    record("music", file, loop ? 1.0f : 0.0f);
}

void RecordingAudio::stop_music() {
    current_music_.clear();
    record("stop_music");
}

void RecordingAudio::set_music_volume(float v) {
    // The clamped volume is what gets recorded, so a call with 1.5 shows as 1.0.
    music_volume_ = std::clamp(v, 0.0f, 1.0f);
    record("music_volume", "", music_volume_);
}

int RecordingAudio::play_effect(const std::string& file) {
    record("effect", file, effects_volume_);
    // Ids start at 1 and are handed out even while effects are paused.
    return next_id_++;
}

void RecordingAudio::stop_effect(int id) { record("stop_effect", "", static_cast<float>(id)); }

void RecordingAudio::set_effects_volume(float v) {
    effects_volume_ = std::clamp(v, 0.0f, 1.0f);
    record("effects_volume", "", effects_volume_);
}

void RecordingAudio::pause_all_effects() {
    effects_paused_ = true;
    record("pause_effects");
}

void RecordingAudio::resume_all_effects() {
    effects_paused_ = false;
    record("resume_effects");
}

void RecordingAudio::stop_all_effects() { record("stop_effects"); }

std::vector<std::string> RecordingAudio::effects_played() const {
    std::vector<std::string> out;
    // Effects already dropped or cleared from the list are missing from the result.
    for (const auto& e : events_)
        if (e.what == "effect") out.push_back(e.file);
    return out;
}

}  // namespace eng
