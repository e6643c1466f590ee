#pragma once
// SDL's virtual game controller, played from a thread of its own while the game window runs.

#include <SDL2/SDL.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One change on the controller: a button (state 0 or 1) or, with `axis`, a stick's value.
struct PadChange {
    int control;
    int value;
    bool axis = false;
};

[[maybe_unused]] PadChange press(SDL_GameControllerButton b) { return {b, 1}; }
[[maybe_unused]] PadChange lift(SDL_GameControllerButton b) { return {b, 0}; }
[[maybe_unused]] PadChange lean(SDL_GameControllerAxis a, int value) { return {a, value, true}; }

// Waits for `ready` (at most 30 s), then plugs a controller in and makes the changes. Each waits
// for the game's next polls, since a virtual controller reports only the state it has when SDL
// looks.
void play_controller(const fs::path& ready, const std::vector<PadChange>& changes,
                     std::string* trouble) {
    for (int i = 0; i < 300 && !fs::exists(ready); ++i) std::this_thread::sleep_for(100ms);
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        *trouble = std::string("no virtual controller: ") + SDL_GetError();
        return;
    }
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    SDL_Joystick* stick = nullptr;
    for (int i = 0; i < 100 && !stick; ++i) {  // the game opens it when it hears it arrive
        std::this_thread::sleep_for(20ms);
        stick = SDL_JoystickFromInstanceID(id);
    }
    if (!stick) {
        *trouble = "the game never opened the controller";
        return;
    }
    for (const PadChange& c : changes) {
        if (c.axis) {
            SDL_JoystickSetVirtualAxis(stick, c.control, static_cast<Sint16>(c.value));
        } else {
            SDL_JoystickSetVirtualButton(stick, c.control, static_cast<Uint8>(c.value));
        }
        std::this_thread::sleep_for(150ms);
    }
}

}  // namespace
