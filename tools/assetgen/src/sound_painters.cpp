// Sound effects and music, synthesised from notes and noise.

#include <cmath>
#include <random>
#include <stdexcept>

#include "painters.hpp"
#include "synth.hpp"

namespace assetgen {
namespace {

using namespace synth;
using S = const SoundEntry&;

// The length is cut down to whole samples, and voices are added to this buffer without wrap, so
// whatever rings past the entry's seconds is dropped.
std::vector<float> blank(S s, int rate) {
    return std::vector<float>(size_t(s.seconds * rate), 0.0f);
}

// Scaling comes first, so the gains written in the painters only set the balance between voices of
// one sound, not its loudness. The fade must follow, as it brings the first and last samples to
// exactly zero, even where a voice was cut off at the end.
std::vector<float> finish(std::vector<float> b, int rate, float peak = 0.85f) {
    normalise(b, peak);
    fade(b, rate, 0.002, 0.03);  // no click at either end
    return b;
}

// A higher n gives a lower, longer blow: n = 1 starts at 105 Hz with a noise decay of 0.04 s, n =
// 2 at 90 Hz with 0.05 s. The seed moves with n too, so the noise itself differs between variants.
std::vector<float> punch(S s, int rate) {
    auto b = blank(s, rate);
    int n = param<int>(s.params, "n", 1);
    add_note(b, rate, {0, 0.05, 120.0 - n * 15, 0.8, Wave::sine, 0.001, 0.12, -30});
    add_noise(b, rate, {0, 0.15, 0.6, 0.001, 0.03 + 0.01 * n, 0.35}, 11 + n);
    if (n == 2) add_noise(b, rate, {0.005, 0.05, 0.4, 0.001, 0.015, 0.9, 0.5}, 5);
    return finish(b, rate);
}

// A falling thud and a noise burst carry the blow. The three bell pitches are not whole multiples
// of each other (1810 / 1240 is about 1.46), so they ring like struck metal rather than a chord.
std::vector<float> critical(S s, int rate) {
    auto b = blank(s, rate);
    add_note(b, rate, {0, 0.08, 90, 0.9, Wave::sine, 0.001, 0.2, -24});
    add_noise(b, rate, {0, 0.3, 0.7, 0.001, 0.06, 0.5}, 3);
    for (double hz : {1240.0, 1810.0, 2630.0})
        add_note(b, rate, {0.01, 0.05, hz, 0.15, Wave::bell, 0.001, 0.35});
    return finish(b, rate);
}

// The voice scales with the entry: 0.5 of its seconds held plus 0.4 of release ends at 0.9, inside
// the buffer. The big voice starts at 110 Hz and sinks, the small one starts at 620 Hz and rises.
std::vector<float> pain(S s, int rate) {
    auto b = blank(s, rate);
    // Any size other than "big" counts as small, without an error.
    bool big = param<std::string>(s.params, "size", "small") == "big";
    add_note(b, rate,
             {0, s.seconds * 0.5, big ? 110.0 : 620.0, 0.6, Wave::saw, 0.01, s.seconds * 0.4,
              big ? -8.0 : 10.0, 0.6});
    add_noise(b, rate, {0, s.seconds * 0.6, 0.2, 0.01, 0.1, big ? 0.1 : 0.4}, 8);
    return finish(b, rate);
}

std::vector<float> death(S s, int rate) {
    auto b = blank(s, rate);
    bool big = param<std::string>(s.params, "size", "small") == "big";
    // Times here are fixed, not scaled by the entry's seconds. The big version has its thud at
    // 0.75 s, while the groan is still dying away, and needs 1.15 s to ring out; the small one
    // needs 0.63 s. A shorter entry cuts the tail.
    if (big) {
        add_note(b, rate, {0, 0.6, 140, 0.6, Wave::saw, 0.02, 0.4, -14, 0.4});
        add_note(b, rate, {0.75, 0.05, 70, 0.9, Wave::sine, 0.001, 0.35, -20});
        add_noise(b, rate, {0.75, 0.4, 0.5, 0.001, 0.12, 0.2}, 9);
    } else {
        add_note(b, rate, {0, 0.06, 300, 0.5, Wave::sine, 0.001, 0.05, 40});
        add_note(b, rate, {0.08, 0.3, 900, 0.4, Wave::triangle, 0.005, 0.25, -30, 0.5});
        add_noise(b, rate, {0, 0.1, 0.3, 0.001, 0.03, 0.7}, 4);
    }
    return finish(b, rate);
}

std::vector<float> hero_death(S s, int rate) {
    auto b = blank(s, rate);
    // Four falling MIDI notes start 0.3 s apart and sound for 0.55 s each, so neighbours overlap.
    // The bass note 43 enters with the last one at 0.9 s, an octave below its 55.
    double notes[] = {64, 63, 60, 55};
    for (int i = 0; i < 4; ++i)
        add_note(b, rate, {i * 0.3, 0.25, midi_hz(notes[i]), 0.35, Wave::organ, 0.01, 0.3});
    add_note(b, rate, {0.9, 0.4, midi_hz(43), 0.35, Wave::triangle, 0.01, 0.25});
    return finish(b, rate);
}

std::vector<float> coin(S s, int rate) {
    auto b = blank(s, rate);
    // Two notes five semitones apart; the second enters at 0.06 s, before the first has faded out
    // at 0.13 s. The lower peak of 0.7 keeps this sound below the default level.
    add_note(b, rate, {0, 0.05, midi_hz(83), 0.4, Wave::square, 0.001, 0.08});
    add_note(b, rate, {0.06, 0.12, midi_hz(88), 0.4, Wave::square, 0.001, 0.18});
    return finish(b, rate, 0.7f);
}

std::vector<float> jingle(S s, int rate) {
    auto b = blank(s, rate);
    bool fanfare = param<std::string>(s.params, "kind", "item") == "levelup";
    // The fanfare runs up four notes, the last at 0.36 s, then lands at 0.5 s on a held chord with
    // a bass under it. The other kind is a quick run of five bells, each ringing 0.38 s over a
    // spacing of 0.08 s, so they pile up into a shimmer.
    if (fanfare) {
        double n[] = {60, 64, 67, 72};
        for (int i = 0; i < 4; ++i)
            add_note(b, rate, {i * 0.12, 0.1, midi_hz(n[i]), 0.3, Wave::square, 0.005, 0.06});
        for (double m : {72.0, 76.0, 79.0})
            add_note(b, rate, {0.5, 0.5, midi_hz(m), 0.22, Wave::saw, 0.01, 0.35, 0, 0.15});
        add_note(b, rate, {0.5, 0.5, midi_hz(48), 0.3, Wave::triangle, 0.01, 0.35});
    } else {
        double n[] = {72, 76, 79, 84, 88};
        for (int i = 0; i < 5; ++i)
            add_note(b, rate, {i * 0.08, 0.08, midi_hz(n[i]), 0.25, Wave::bell, 0.002, 0.3});
    }
    return finish(b, rate);
}

std::vector<float> hit(S s, int rate) {
    auto b = blank(s, rate);
    int n = param<int>(s.params, "n", 1);
    // Numbers without a case of their own, such as 2, fall to the default blow instead of failing.
    // Each noise call has its own fixed seed, so the layers do not repeat one another and a
    // rebuild gives the same sound.
    switch (n) {
        case 1:
            // Two bright bursts 80 ms apart, heard as a double strike.
            add_noise(b, rate, {0, 0.2, 0.6, 0.001, 0.05, 0.9, 0.6}, 21);
            add_noise(b, rate, {0.08, 0.15, 0.5, 0.001, 0.04, 0.9, 0.6}, 22);
            break;
        case 3:
            add_note(b, rate, {0, 0.06, 80, 0.9, Wave::sine, 0.001, 0.2, -20});
            add_noise(b, rate, {0, 0.2, 0.6, 0.001, 0.06, 0.2}, 23);
            break;
        case 6:
            add_noise(b, rate, {0, 0.3, 0.6, 0.05, 0.08, 0.6, 0.3}, 24);
            add_note(b, rate, {0, 0.2, 200, 0.3, Wave::saw, 0.02, 0.15, -24});
            break;
        case 8:
            // The wavering tone slides down 12 semitones per second, so it is near 1219 Hz when
            // the burst lands on it at 0.2 s.
            add_note(b, rate, {0, 0.25, 1400, 0.35, Wave::saw, 0.01, 0.1, -12, 1.0});
            add_noise(b, rate, {0.2, 0.2, 0.6, 0.001, 0.05, 0.3}, 25);
            break;
        case 15:
            add_noise(b, rate, {0, 0.7, 0.7, 0.1, 0.3, 0.15}, 26);
            add_note(b, rate, {0, 0.5, 90, 0.4, Wave::saw, 0.05, 0.2, -6, 0.8});
            break;
        case 16:
            // A lowpass of 1.0 leaves the first 50 ms unfiltered as a sharp crack; the strongly
            // filtered rumble starts under it at 0.03 s.
            add_noise(b, rate, {0, 0.05, 0.9, 0.001, 0.02, 1.0}, 27);
            add_noise(b, rate, {0.03, 0.55, 0.6, 0.01, 0.2, 0.08}, 28);
            break;
        default:
            add_noise(b, rate, {0, 0.25, 0.6, 0.001, 0.05, 0.4}, 29);
            add_note(b, rate, {0, 0.05, 160, 0.6, Wave::sine, 0.001, 0.1, -20});
            break;
    }
    return finish(b, rate);
}

std::vector<float> spell(S s, int rate) {
    auto b = blank(s, rate);
    std::string el = param<std::string>(s.params, "element", "fire");
    if (el == "fire") {
        add_noise(b, rate, {0, 0.7, 0.7, 0.15, 0.3, 0.12}, 31);
        // Ten crackles of 20 ms, from 0.1 s to 0.55 s, sit on the dull roar. Seeds 40 to 49 make
        // each one different.
        for (int i = 0; i < 10; ++i)
            add_noise(b, rate, {0.1 + i * 0.05, 0.02, 0.4, 0.001, 0.005, 0.9, 0.5}, 40 + i);
    } else if (el == "ice") {
        // Six bells climb by three semitones, from MIDI 84 to 99, before the bright burst at 0.35
        // s.
        for (int i = 0; i < 6; ++i)
            add_note(b, rate, {i * 0.05, 0.1, midi_hz(84 + i * 3), 0.15, Wave::bell, 0.002, 0.4});
        add_noise(b, rate, {0.35, 0.1, 0.6, 0.001, 0.03, 0.9, 0.5}, 32);
    } else if (el == "thunder") {
        add_noise(b, rate, {0, 0.06, 0.9, 0.001, 0.02, 1.0, 0.3}, 33);
        add_note(b, rate, {0, 0.1, 1800, 0.2, Wave::square, 0.001, 0.1, -40});
        add_noise(b, rate, {0.05, 0.8, 0.7, 0.02, 0.3, 0.04}, 34);
    } else if (el == "meteor") {
        // The whistle drops 40 semitones per second: after 0.45 s it is 18 lower, from 2000 Hz to
        // about 707 Hz. It is silent by 0.47 s, just before the impact at 0.5 s.
        add_note(b, rate, {0, 0.45, 2000, 0.2, Wave::sine, 0.05, 0.02, -40});
        add_note(b, rate, {0.5, 0.1, 70, 0.9, Wave::sine, 0.001, 0.6, -10});
        add_noise(b, rate, {0.5, 0.8, 0.8, 0.001, 0.3, 0.12}, 35);
    } else {
        // An unknown element stops here with an error rather than yielding a silent sound.
        throw std::runtime_error("unknown element \"" + el + "\"");
    }
    return finish(b, rate);
}

std::vector<float> chest(S s, int rate) {
    auto b = blank(s, rate);
    // The creak wavers by 1.5 semitones and has faded out at 0.35 s, exactly when the first bell
    // starts.
    add_note(b, rate, {0, 0.3, 180, 0.25, Wave::saw, 0.05, 0.05, 8, 1.5});
    double n[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i)
        add_note(b, rate, {0.35 + i * 0.06, 0.05, midi_hz(n[i]), 0.22, Wave::bell, 0.002, 0.35});
    return finish(b, rate);
}

std::vector<float> upgrade(S s, int rate) {
    auto b = blank(s, rate);
    add_note(b, rate, {0, 0.02, 2200, 0.4, Wave::bell, 0.001, 0.2});
    // The slide of 12 semitones per second lifts this note by about 4 semitones over its 0.35 s.
    add_note(b, rate, {0.08, 0.2, midi_hz(72), 0.3, Wave::square, 0.005, 0.15, 12});
    return finish(b, rate);
}

// --- music ---

struct Mood {
    // Beats per minute; compose() derives every time in the piece from it.
    double bpm;
    int root;       // MIDI note of the key
    int scale[7];   // semitone steps of the mode
    // Counted from 0, so 0 is the chord on the key note. One chord lasts one bar.
    int chords[4];  // degrees of the four-chord progression
    Wave lead, pad;
    // A waltz has three beats to the bar instead of four.
    bool drums, waltz;
    double echo_mix;
};

// The braces follow the field order of Mood: tempo, root, scale, chords, lead, pad, drums, waltz,
// echo. A field added in the middle of the struct shifts every row.
Mood mood_of(int world) {
    switch (world) {
        case 1:
            return {112,          60,           {0, 2, 4, 5, 7, 9, 11},
                    {0, 3, 4, 0}, Wave::square, Wave::organ,
                    true,         false,        0.2};
        case 2:
            return {96,   57,  {0, 2, 3, 5, 7, 8, 10}, {0, 5, 3, 4}, Wave::bell, Wave::organ, false,
                    true, 0.35};
        case 3:
            return {84,    64,  {0, 2, 3, 5, 7, 8, 10}, {0, 5, 2, 6}, Wave::bell, Wave::sine, false,
                    false, 0.45};
        case 4:
            return {
                76,    62, {0, 2, 3, 5, 7, 8, 10}, {0, 6, 5, 4}, Wave::triangle, Wave::organ, true,
                false, 0.4};
        case 5:
            return {100,   64,  {0, 1, 4, 5, 7, 8, 10}, {0, 1, 0, 6}, Wave::pluck, Wave::sine, true,
                    false, 0.25};
        case 6:
            return {132,   55, {0, 2, 3, 5, 7, 8, 10}, {0, 6, 5, 6}, Wave::saw, Wave::organ, true,
                    false, 0.2};
        case 7:
            return {120,          62,           {0, 2, 4, 5, 7, 9, 11},
                    {0, 4, 5, 3}, Wave::square, Wave::organ,
                    true,         false,        0.3};
        default:
            throw std::runtime_error("world must be 1..7");
    }
}

int degree_note(const Mood& m, int degree, int octave) {
    // C++ keeps the sign in %, so the second modulo brings negative degrees into 0..6, and o takes
    // the octaves left over. With root 60 and a major scale, degree 9 gives d = 2, o = 1 and note
    // 76; degree -1 gives d = 6, o = -1 and note 59.
    int d = ((degree % 7) + 7) % 7, o = (degree - d) / 7;
    return m.root + m.scale[d] + 12 * (octave + o);
}

// A loop of whole bars, at least `seconds` long; every voice wraps so the end flows into the start.
std::vector<float> compose(const Mood& m, double seconds, int rate, std::uint32_t seed, bool loop) {
    int beats_per_bar = m.waltz ? 3 : 4;
    double beat = 60.0 / m.bpm, bar = beat * beats_per_bar;
    // Rounded up to a multiple of four bars, so the progression is complete when the loop
    // restarts. At 112 bpm a bar lasts 2.14 s: 30 s asked is 3.5 groups, hence 16 bars or about
    // 34.3 s.
    int bars = int(std::ceil(seconds / bar / 4.0)) * 4;
    std::vector<float> b(size_t(bars * bar * rate), 0.0f);
    // One generator feeds both phrases, so an added or moved draw changes every later note of the
    // tune. Plain draws with % give the same melody with any standard library.
    std::mt19937 g(seed);
    // two melodic phrases (A and B), each four bars over the progression
    std::vector<std::vector<std::pair<int, double>>> phrases(2);
    for (auto& ph : phrases) {
        int deg = 4;
        // Steps are half beats: 32 for four bars of four, 24 for a waltz. A one-beat note takes a
        // second step below; drawn on the last step, it overruns the phrase by half a beat.
        for (int step = 0; step < beats_per_bar * 4 * 2; ++step) {
            // The tune wanders by at most two degrees per note and is held between the key note
            // and the third above its octave.
            int move = int(g() % 5) - 2;
            deg = std::clamp(deg + move, 0, 9);
            double len = (g() % 4 == 0) ? 1.0 : 0.5;
            ph.push_back({deg, len});
            if (len == 1.0) ++step;
        }
    }
    for (int barno = 0; barno < bars; ++barno) {
        double t0 = barno * bar;
        // The pad stacks every other scale degree on this one: chord 3 sounds degrees 3, 5 and 7.
        int chord = m.chords[barno % 4];
        // A piece that does not loop ends on a held chord without drums. Its double length runs
        // beyond the buffer and is cut there.
        bool last = !loop && barno == bars - 1;
        // pad: the chord's three notes held across the bar
        for (int k = 0; k < 3; ++k)
            add_note(b, rate,
                     {t0, bar * (last ? 2.0 : 0.95), midi_hz(degree_note(m, chord + 2 * k, -1)),
                      0.07, m.pad, 0.08, last ? 1.5 : 0.2, 0, 0.05},
                     loop);
        // bass on the beats
        for (int bt = 0; bt < beats_per_bar; ++bt) {
            // The third beat of a four-beat bar moves to the fifth of the chord; a waltz stays on
            // the root.
            int deg = (bt == 2 && !m.waltz) ? chord + 4 : chord;
            add_note(b, rate,
                     {t0 + bt * beat, beat * 0.7, midi_hz(degree_note(m, deg, -2)), 0.22,
                      Wave::triangle, 0.005, 0.08},
                     loop);
        }
        if (m.drums && !last)
            for (int bt = 0; bt < beats_per_bar * 2; ++bt) {
                // Time runs in half beats. In four-four the low thump falls on beats one and three
                // (bt 0 and 4), the noise burst on two and four (bt 2 and 6), and the short tick
                // on each half beat.
                double t = t0 + bt * beat / 2;
                if (bt % 4 == 0)
                    add_note(b, rate, {t, 0.04, 90, 0.35, Wave::sine, 0.001, 0.12, -30}, loop);
                if (bt % 4 == 2)
                    add_noise(b, rate, {t, 0.15, 0.18, 0.001, 0.05, 0.6, 0.2}, 100 + bt, loop);
                add_noise(b, rate, {t, 0.04, 0.05, 0.001, 0.015, 1.0, 0.7}, 200 + bt, loop);
            }
    }
    // melody: phrase A A B A over each 16 bars
    double t = 0;
    int bar_index = 0;
    // The small margin keeps rounding in the summed times from starting one more phrase at the
    // very end.
    while (t < bars * bar - 1e-6) {
        // Phrase numbers 0, 1 and 3 of each group of four play A and number 2 plays B, so a piece
        // of eight bars never reaches B.
        int which = ((bar_index / 4) % 4 == 2) ? 1 : 0;
        double phrase_end = std::min(t + 4 * bar, bars * bar);
        for (auto [deg, len] : phrases[which]) {
            if (t >= phrase_end - 1e-6) break;
            double dur = len * beat;
            add_note(
                b, rate,
                {t, dur * 0.85, midi_hz(degree_note(m, deg, 0)), 0.12, m.lead, 0.01, 0.12, 0, 0.08},
                loop);
            t += dur;
        }
        // Jumping to the phrase end, not to the end of the last note, drops an overrun of half a
        // beat and keeps the tune in step with the chords.
        t = phrase_end;
        bar_index += 4;
    }
    // The delay is three quarters of a beat, so repeats fall between the beats. Scaling must come
    // after it, since the echo raises the level; no fade follows, because it would leave a dip at
    // the loop's seam.
    echo(b, rate, beat * 0.75, 0.35, m.echo_mix, loop);
    normalise(b, 0.8f);
    return b;
}

std::vector<float> music(S s, int rate) {
    int world = param<int>(s.params, "world", 1);
    // Each world has its own seed, 1001 to 1007, and so its own tune. The result has the length
    // compose() rounds to, not exactly the entry's seconds.
    return compose(mood_of(world), s.seconds, rate, 1000u + world, true);
}

std::vector<float> ending_music(S s, int rate) {
    Mood m{72,    60, {0, 2, 4, 5, 7, 9, 11}, {0, 5, 3, 4}, Wave::organ, Wave::organ, false,
           false, 0.4};
    // compose() rounds up to whole phrases; keep the last held chord and fade it out to silence
    auto b = compose(m, s.seconds - 4.0, rate, 77, false);
    size_t want = size_t(s.seconds * rate);
    b.resize(want, 0.0f);
    fade(b, rate, 0.5, 3.0);
    return b;
}

}  // namespace

// The painters sit in an unnamed namespace and cannot be named from other files, so a new one must
// be entered here under its key.
void add_sound_painters(Painters& p) {
    p.sounds["punch"] = punch;
    p.sounds["critical"] = critical;
    p.sounds["pain"] = pain;
    p.sounds["death"] = death;
    p.sounds["hero_death"] = hero_death;
    p.sounds["coin"] = coin;
    p.sounds["jingle"] = jingle;
    p.sounds["hit"] = hit;
    p.sounds["spell"] = spell;
    p.sounds["chest"] = chest;
    p.sounds["upgrade"] = upgrade;
    p.sounds["music"] = music;
    p.sounds["ending_music"] = ending_music;
}

}  // namespace assetgen
