// The reference for the game's window: the least an SDL2 program does to show a cleared frame of
// the game's window size, with SDL's software renderer as the game picks it without a GPU. Says on
// stderr when its first frame is presented ("first frame on screen"), as the game's --verbose
// does. With --run-for SECONDS it goes on as a 60 Hz window would: each frame it handles the
// window's events, clears, presents and sleeps until the next frame is due.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
const auto kStart = std::chrono::steady_clock::now();

double seconds_since_start() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}
}  // namespace

int main(int argc, char** argv) {
    double run_for = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--run-for") == 0) run_for = std::atof(argv[i + 1]);
    }
    // The same two choices the game makes under X11: the X11 driver only, and a window surface
    // that is not a GL texture behind the software renderer.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    bool first = true;
    using Clock = std::chrono::steady_clock;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto due = Clock::now();
    bool quit = false;
    while (!quit) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) quit = true;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (first) {
            first = false;
            std::fprintf(stderr, "first frame on screen %.3f ms after start\n",
                         seconds_since_start() * 1000.0);
        }
        if (seconds_since_start() >= run_for) break;
        due += frame;
        std::this_thread::sleep_until(due);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
