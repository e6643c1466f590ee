/*
 * Forwards audio calls to the wrapped object while noting the track, the pause state and the
 * effects started, each stamped with the last time set. Taking a snapshot hands over the effect
 * log and empties it, so two readers would split the entries between them.
 */
#include "engine/audio/observed_audio.h"

#include <utility>

namespace eng {

ObservedAudio::ObservedAudio(std::unique_ptr<Audio> inner) : inner_(std::move(inner)) {}

AudioSnapshot ObservedAudio::take_snapshot() {
    AudioSnapshot out = state_;
    // Derived at each look, so a resume makes a paused track count as playing again without a new
    // play_music.
    out.music_playing = !state_.music_file.empty() && !state_.paused;
    out.music_volume = inner_->music_volume();
    out.effects_volume = inner_->effects_volume();
    state_.effects.clear();
    state_.effects_dropped = 0;
    return out;
}

void ObservedAudio::play_music(const std::string& file, bool loop) {
    state_.music_file = file;
    state_.music_looping = loop;
    inner_->play_music(file, loop);
}

void ObservedAudio::stop_music() {
    state_.music_file.clear();
    state_.music_looping = false;
    inner_->stop_music();
}

int ObservedAudio::play_effect(const std::string& file) {
    // At the limit the oldest entry gives way: effect 4097 since the last look leaves 4096 logged
    // and a dropped count of 1.
    if (state_.effects.size() >= kMaxLogged) {
        state_.effects.pop_front();
        ++state_.effects_dropped;
    }
    state_.effects.push_back({time_, file});
    return inner_->play_effect(file);
}

void ObservedAudio::pause_all_effects() {
    state_.paused = true;
    inner_->pause_all_effects();
}

void ObservedAudio::resume_all_effects() {
    state_.paused = false;
    inner_->resume_all_effects();
}

void ObservedAudio::set_time(double t) {
    time_ = t;
    inner_->set_time(t);
}

}  // namespace eng
