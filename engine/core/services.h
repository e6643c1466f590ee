#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class PictureCache;
class TextEngine;
class Audio;
class KeyValueStore;
class Entropy;
class Renderer;
class Director;

// The process-wide services nodes and the game reach. The host (or a test) fills them in before the
// scene is built; nothing here is owned.
struct Services {
    PictureCache* pictures = nullptr;
    TextEngine* text = nullptr;
    Audio* audio = nullptr;
    KeyValueStore* store = nullptr;
    Entropy* entropy = nullptr;
    Director* director = nullptr;
    // Makes an off-screen renderer of w x h pixels (for render targets); may return a renderer
    // whose draws() is false when nothing can be drawn.
    std::function<std::unique_ptr<Renderer>(int w, int h)> make_offscreen;
    // Milliseconds of wall-clock time. The desktop host feeds the real clock; when unset (headless
    // runs, tests) it is the Director's simulated time, so replays stay reproducible.
    std::function<uint64_t()> wall_clock_ms;
};

// The wall clock through the seam above.
uint64_t wall_clock_ms();

Services& services();
void set_services(const Services& s);

}  // namespace eng
