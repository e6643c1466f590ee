#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/assets/picture_cache.h"
#include "engine/audio/audio.h"
#include "engine/platform/entropy.h"
#include "engine/render/renderer.h"
#include "engine/store/kv_store.h"
#include "engine/text/text_engine.h"

namespace eng {
class Director;
}  // namespace eng

namespace skr {

// The engine services one game session owns; the window, the headless game and the browser differ
// only in which backends they put here and in what they hand to install_engine_services.
struct SessionServices {
    std::unique_ptr<eng::PictureCache> pictures;
    std::unique_ptr<eng::TextEngine> text;
    std::unique_ptr<eng::Audio> audio;
    std::unique_ptr<eng::KeyValueStore> store;
    std::unique_ptr<eng::Entropy> entropy;
};

// What a platform lends the engine besides the session's services.
struct PlatformHooks {
    std::function<std::unique_ptr<eng::Renderer>(int w, int h)> make_offscreen;
    // What eng::wall_clock_ms reads; left empty, the director's simulated time.
    std::function<uint64_t()> wall_clock_ms;
};

// A reproducible stream for a seed, else the system's randomness.
std::unique_ptr<eng::Entropy> make_session_entropy(const std::optional<uint64_t>& seed);

// Makes the session's services and `director` the engine's process-wide ones. The caller clears
// them (eng::set_services({})) before any of them goes.
void install_engine_services(const SessionServices& parts, eng::Director& director,
                             PlatformHooks hooks);

}  // namespace skr
