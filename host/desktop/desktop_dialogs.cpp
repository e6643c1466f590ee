/*
 * Puts the question in an SDL message box and turns the pressed button into yes or no.
 */
#include "host/desktop/desktop_dialogs.h"

#include <SDL2/SDL.h>

namespace skr {

bool ask_to_save_share(SDL_Window* parent, const std::string& text, const std::string& folder) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Save"},
    };
    // Kept in a local because the box data holds only a pointer to its characters.
    const std::string message =
        "Save the share picture and this text to " + folder + "?\n\n" + text;
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = parent;
    data.title = "Share";
    data.message = message.c_str();
    data.numbuttons = SDL_arraysize(buttons);
    data.buttons = buttons;
    int pressed = 0;
    // Failing to show the box counts as Cancel, so nothing is saved without a press.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return false;
    return pressed == 1;
}

}  // namespace skr
