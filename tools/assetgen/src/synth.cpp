/*
 * Turns notes and noise bursts into samples and mixes them into a shared float buffer. Voices are
 * added on top of what is there, so their order hardly matters, while echo, scaling and fades
 * rework the whole buffer and belong after the last voice. One helper decides where each sample
 * lands, which gives tones and noise the same looping and cutting. Levels may pass 1 while mixing;
 * scaling to a peak brings them back.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace assetgen::synth {

// Note 69 is 440 Hz and 12 notes double it: 81 gives 880 Hz, 60 about 261.6 Hz.
double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Square and saw are sums of a few sines, not sharp edges, which limits the overtones that could
// fold back at high notes. The bell's 2.76 and 5.4 are not whole multiples, hence its metallic
// ring. The time t since the note's start lets upper partials die first.
static double wave_at(Wave w, double phase, double t) {
    double s = std::sin(phase);
    switch (w) {
        case Wave::sine:
            return s;
        case Wave::triangle:
            return (2.0 / M_PI) * std::asin(s);
        case Wave::square:
            return s + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5 + std::sin(7 * phase) / 7;
        case Wave::saw:
            return s - std::sin(2 * phase) / 2 + std::sin(3 * phase) / 3 - std::sin(4 * phase) / 4 +
                   std::sin(5 * phase) / 5;
        case Wave::organ:
            return s + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(4 * phase);
        case Wave::bell:
            return s + 0.6 * std::sin(2.76 * phase) * std::exp(-t * 3) +
                   0.3 * std::sin(5.4 * phase) * std::exp(-t * 6);
        case Wave::pluck:
            return (s + 0.5 * std::sin(2 * phase) * std::exp(-t * 8) +
                    0.3 * std::sin(3 * phase) * std::exp(-t * 12)) *
                   std::exp(-t * 3);
    }
    return s;
}

// Calls add(i, idx) for each sample i of a sound of `total` samples starting at `first` that
// lands in a buffer of `size`: wrapped round it for a loop, else cut off at its ends.
template <typename Add>
static void place_samples(long first, long total, long size, bool wrap, Add&& add) {
    for (long i = 0; i < total; ++i) {
        long idx = first + i;
        if (wrap)
            idx = ((idx % size) + size) % size;
        else if (idx >= size)
            break;
        // A sound starting before the buffer loses its first samples but still runs through them.
        if (idx < 0) continue;
        add(i, idx);
    }
}

void add_note(std::vector<float>& buf, int rate, const Note& n, bool wrap) {
    const long total = long((n.length + n.release) * rate);
    double phase = 0;
    place_samples(long(n.start * rate), total, long(buf.size()), wrap, [&](long i, long idx) {
        double t = double(i) / rate;
        double env = t < n.attack ? t / n.attack : 1.0;
        if (t > n.length) env *= std::max(0.0, 1.0 - (t - n.length) / n.release);
        double semis = n.slide * t + (n.vibrato > 0 ? n.vibrato * std::sin(2 * M_PI * 5.5 * t) : 0);
        // Phase is summed sample by sample because slide and vibrato change the pitch; computing
        // it from the current pitch times t would bend the sweep.
        phase += 2 * M_PI * n.hz * std::pow(2.0, semis / 12.0) / rate;
        buf[idx] += float(n.gain * env * wave_at(n.wave, phase, t));
    });
}

void add_noise(std::vector<float>& buf, int rate, const Noise& n, std::uint32_t seed, bool wrap) {
    // The seed fixes the noise, so equal arguments add equal samples.
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> d(-1, 1);
    double lp = 0, hp_prev_in = 0, hp = 0;
    place_samples(long(n.start * rate), long(n.length * rate), long(buf.size()), wrap,
                  [&](long i, long idx) {
                      double t = double(i) / rate;
                      double env = (t < n.attack ? t / n.attack : 1.0) * std::exp(-t / n.decay);
                      double x = d(g);
                      // Moves a fraction of the way to the new value: small coefficients give a
                      // duller and quieter noise.
                      lp += n.lowpass * (x - lp);
                      // Passes on changes of the low-passed signal and lets steady levels leak
                      // away; it is used when highpass is above 0.
                      hp = (1 - n.highpass) * (hp + lp - hp_prev_in);
                      hp_prev_in = lp;
                      double y = n.highpass > 0 ? hp : lp;
                      buf[idx] += float(n.gain * env * y);
                  });
}

void echo(std::vector<float>& buf, int rate, double delay_s, double feedback, double mix,
          bool wrap) {
    const size_t d = size_t(delay_s * rate);
    // A delay of no samples, or one as long as the buffer, leaves the sound dry.
    if (d == 0 || d >= buf.size()) return;
    std::vector<float> wet(buf.size(), 0.0f);
    // Two passes over a wrapped loop let the tail of the end feed the start.
    int passes = wrap ? 2 : 1;
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < buf.size(); ++i) {
            // Without wrap, the first d samples get an index past the end, which the next line
            // reads as silence. With wrap they read from the loop's end.
            size_t j = i >= d ? i - d : (wrap ? i + buf.size() - d : buf.size());
            float back = j < buf.size() ? buf[j] + wet[j] * float(feedback) : 0.0f;
            wet[i] = back;
        }
    for (size_t i = 0; i < buf.size(); ++i) buf[i] += wet[i] * float(mix);
}

void normalise(std::vector<float>& buf, float peak) {
    float m = 0;
    for (float v : buf) m = std::max(m, std::abs(v));
    // Silence stays as it is, which also avoids dividing by zero.
    if (m <= 0) return;
    float k = peak / m;
    for (float& v : buf) v *= k;
}

void fade(std::vector<float>& buf, int rate, double in_s, double out_s) {
    size_t in = std::min(buf.size(), size_t(in_s * rate)),
           out = std::min(buf.size(), size_t(out_s * rate));
    // The first factor is 0. A zero-length fade skips the loop, so nothing is divided by zero.
    for (size_t i = 0; i < in; ++i) buf[i] *= float(i) / in;
    for (size_t i = 0; i < out; ++i) buf[buf.size() - 1 - i] *= float(i) / out;
}

}  // namespace assetgen::synth
