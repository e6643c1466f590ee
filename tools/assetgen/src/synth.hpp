#pragma once
// Building blocks of the sound synthesis: voices, envelopes, noise and mixing into a buffer.

#include <cstdint>
#include <vector>

namespace assetgen::synth {

double midi_hz(double note);

enum class Wave { sine, triangle, square, saw, organ, bell, pluck };

struct Note {
    double start = 0;     // seconds
    double length = 0.2;  // seconds until release
    double hz = 440;
    double gain = 0.3;
    Wave wave = Wave::sine;
    double attack = 0.01, release = 0.1;
    double slide = 0;    // semitones per second, for sweeps
    double vibrato = 0;  // depth in semitones
};

// Adds a note into buf (rate samples per second). With wrap, sound past the end of the buffer
// continues at its start, so a loop has no seam.
void add_note(std::vector<float>& buf, int rate, const Note& n, bool wrap = false);

struct Noise {
    double start = 0, length = 0.1, gain = 0.3;
    double attack = 0.001, decay = 0.1;  // exponential decay time
    double lowpass = 0.5;                // 0..1, one-pole coefficient (1 = no filtering)
    double highpass = 0.0;               // 0..1
};
void add_noise(std::vector<float>& buf, int rate, const Noise& n, std::uint32_t seed,
               bool wrap = false);

// A feedback echo; with wrap the echo of the loop's end lands on its start.
void echo(std::vector<float>& buf, int rate, double delay_s, double feedback, double mix,
          bool wrap);
// Scales so the loudest sample reaches peak.
void normalise(std::vector<float>& buf, float peak);
// Linear fades of the first and last seconds.
void fade(std::vector<float>& buf, int rate, double in_s, double out_s);

}  // namespace assetgen::synth
