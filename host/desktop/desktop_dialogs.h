#pragma once

#include <string>

struct SDL_Window;

namespace skr {

// The desktop's share sheet: asks whether to keep the share picture and text in `folder`.
// True = keep. Blocks until the player answers.
bool ask_to_save_share(SDL_Window* parent, const std::string& text, const std::string& folder);

}  // namespace skr
