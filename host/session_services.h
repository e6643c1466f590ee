#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/assets/picture_cache.h"
#include "engine/audio/audio.h"
#include "engine/platform/entropy.h"
#include "engine/store/kv_store.h"
#include "engine/text/text_engine.h"

namespace eng {
class Director;
}  // namespace eng

namespace skr {

// The engine services one game session owns; the window and the headless game differ only in
// which audio and save they put here and in the clock they hand over.
struct SessionServices {
    std::unique_ptr<eng::PictureCache> pictures;
    std::unique_ptr<eng::TextEngine> text;
    std::unique_ptr<eng::Audio> audio;
    std::unique_ptr<eng::KeyValueStore> store;
    std::unique_ptr<eng::Entropy> entropy;
};

// What eng::wall_clock_ms reads: the real clock in a window, the director's simulated time
// headless so that a seeded script replays exactly.
enum class SessionClock { real, simulated };

// A reproducible stream for a seed, else the system's randomness.
std::unique_ptr<eng::Entropy> make_session_entropy(const std::optional<uint64_t>& seed);

// Milliseconds since the epoch, as the game's timed bonuses measure them on a device.
uint64_t real_wall_clock_ms();

// Makes the session's services and `director` the engine's process-wide ones. The caller clears
// them (eng::set_services({})) before any of them goes.
void install_session_services(const SessionServices& parts, eng::Director& director,
                              SessionClock clock);

}  // namespace skr
