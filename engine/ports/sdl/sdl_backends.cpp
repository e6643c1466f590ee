/*
 * Builds the SDL implementations of the window, renderer, text and audio, mostly behind the
 * engine's own interfaces, so that callers need not name the concrete classes. Window and window
 * renderer can come back null, while the off-screen renderer falls back to a NullRenderer.
 */
#include "engine/ports/sdl/sdl_backends.h"

#include <iostream>

#include "engine/ports/sdl/mixer_audio.h"
#include "engine/ports/sdl/sdl_renderer.h"
#include "engine/ports/sdl/ttf_text_engine.h"

namespace eng {

std::unique_ptr<SdlWindow> open_window(int width, int height, std::string* error) {
    return SdlWindow::open(width, height, "Skorrath", error);
}

std::unique_ptr<Renderer> make_window_renderer(SDL_Window* window, RendererKind kind,
                                               std::string* error) {
    return SdlRenderer::for_window(window, kind, error);
}

std::unique_ptr<Renderer> make_offscreen_renderer(int width, int height) {
    std::string error;
    // The error text is read only when no renderer came back.
    if (auto renderer = SdlRenderer::offscreen(width, height, &error)) return renderer;
    std::cerr << "skorrath: " << error << "; nothing will be drawn\n";
    return std::make_unique<NullRenderer>();
}

std::unique_ptr<TextEngine> make_text_engine() { return std::make_unique<TtfTextEngine>(); }

std::unique_ptr<Audio> make_mixer_audio(const std::string& asset_dir) {
    return std::make_unique<MixerAudio>(asset_dir);
}

}  // namespace eng
