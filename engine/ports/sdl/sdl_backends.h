#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/ports/sdl/renderer_choice.h"
#include "engine/ports/sdl/sdl_window.h"
#include "engine/render/renderer.h"
#include "engine/text/text_engine.h"

struct SDL_Window;

namespace eng {

// The SDL2 backends the host chooses from at start-up.

// nullptr with *error when there is no display; never exits.
std::unique_ptr<SdlWindow> open_window(int width = kDefaultWindowWidth,
                                       int height = kDefaultWindowHeight,
                                       std::string* error = nullptr);
// Draws into the window; destroy it before the window. nullptr with *error on failure.
std::unique_ptr<Renderer> make_window_renderer(SDL_Window* window,
                                               RendererKind kind = RendererKind::Automatic,
                                               std::string* error = nullptr);
// A w x h pixel frame in memory; needs no display. A frame that cannot be made is reported on
// stderr and yields a renderer that draws nothing, so callers need no special case.
std::unique_ptr<Renderer> make_offscreen_renderer(int width, int height);
std::unique_ptr<TextEngine> make_text_engine();
// Plays files under asset_dir; silent (never failing) when there is no audio device.
std::unique_ptr<Audio> make_mixer_audio(const std::string& asset_dir);

}  // namespace eng
