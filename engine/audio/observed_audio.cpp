/*
 * Forwards audio calls to an inner backend while modelling what should be audible, using only the
 * time passed to set_time() and the known file lengths. Started effects go into two places: a log,
 * emptied at each snapshot, and a live list, which they leave when their length has been heard or
 * they are stopped. Without a length function, effects are logged but never counted as sounding.
 */
#include "engine/audio/observed_audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

ObservedAudio::ObservedAudio(std::unique_ptr<Audio> inner, LengthOf length_of)
    : inner_(std::move(inner)), length_of_(std::move(length_of)) {}

double ObservedAudio::length(const std::string& file) { return length_of_ ? length_of_(file) : 0; }

AudioSnapshot ObservedAudio::take_snapshot() {
    AudioSnapshot out = state_;
    double position = time_ - music_started_;
    // With a 60 s track started at 10, time 145 is 135 s in: a looping track reports 15, while a
    // track that doesn't loop is held at 60 and reported as not playing. An unknown length gives
    // the plain elapsed time.
    if (state_.music_looping && music_length_ > 0) position = std::fmod(position, music_length_);
    const bool ended = !state_.music_looping && music_length_ > 0 && position >= music_length_;
    if (ended) position = music_length_;
    out.music_position = state_.music_file.empty() ? 0 : position;
    out.music_playing = !state_.music_file.empty() && !state_.paused && !ended;
    out.music_volume = inner_->music_volume();
    out.effects_volume = inner_->effects_volume();
    // The flag is worked out on the copy, since an effect logged earlier may have ended by now.
    for (auto& e : out.effects) {
        e.sounding = std::any_of(live_.begin(), live_.end(),
                                 [&](const Live& l) { return l.effect.id == e.id; });
    }
    for (const Live& l : live_) {
        out.sounding.push_back(l.effect);
        out.sounding.back().sounding = true;
    }
    // Only the effect log restarts; music state and the preload lists carry over to the next
    // snapshot.
    state_.effects.clear();
    state_.effects_dropped = 0;
    return out;
}

void ObservedAudio::preload_music(const std::string& file) {
    state_.preloaded_music.push_back(file);
    inner_->preload_music(file);
}

void ObservedAudio::preload_effect(const std::string& file) {
    state_.preloaded_effects.push_back(file);
    inner_->preload_effect(file);
}

void ObservedAudio::play_music(const std::string& file, bool loop) {
    // Starting a track always plays it from its beginning, even the one already playing.
    state_.music_starts = file == state_.music_file ? state_.music_starts + 1 : 1;
    // Replaced only after the count above has compared it with the new name.
    state_.music_file = file;
    state_.music_looping = loop;
    music_started_ = time_;
    music_length_ = length(file);
    inner_->play_music(file, loop);
}

void ObservedAudio::stop_music() {
    // The empty name is what marks that there is no track, and it makes the same file count from 1
    // when started again.
    state_.music_file.clear();
    state_.music_looping = false;
    state_.music_starts = 0;
    inner_->stop_music();
}

int ObservedAudio::play_effect(const std::string& file) {
    const int id = inner_->play_effect(file);
    AudioSnapshot::Effect effect;
    effect.id = id;
    effect.file = file;
    effect.time = time_;
    if (state_.effects.size() >= kMaxLogged) {
        // Drops the oldest log entry only; that effect can still be in the live list.
        state_.effects.pop_front();
        ++state_.effects_dropped;
    }
    state_.effects.push_back(effect);
    // A backend that started nothing (id 0) has nothing sounding.
    const double seconds = length(file);
    if (id > 0 && seconds > 0) live_.push_back({effect, 0, seconds});
    return id;
}

void ObservedAudio::stop_effect(int id) {
    std::erase_if(live_, [id](const Live& l) { return l.effect.id == id; });
    inner_->stop_effect(id);
}

void ObservedAudio::pause_all_effects() {
    state_.paused = true;
    inner_->pause_all_effects();
}

void ObservedAudio::resume_all_effects() {
    state_.paused = false;
    inner_->resume_all_effects();
}

void ObservedAudio::stop_all_effects() {
    live_.clear();
    inner_->stop_all_effects();
}

void ObservedAudio::set_time(double t) {
    const double dt = t - time_;
    time_ = t;
    // Time moves on during a pause but effects don't age. A 2 s effect heard for 1.5 s and then
    // paused for 5 s still needs another 0.5 s before it is removed.
    if (!state_.paused && dt > 0) {
        for (Live& l : live_) l.heard += dt;
        std::erase_if(live_, [](const Live& l) { return l.heard >= l.length; });
    }
    inner_->set_time(t);
}

}  // namespace eng
