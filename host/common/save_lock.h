#pragma once

#include <string>

namespace skr {

// Takes an exclusive lock on the save for the rest of the process's life: flock on
// "<save>.lock" beside it, which holds the owner's process id for the message a second
// instance gives. The kernel lets go when the process ends, however it ends. Taking it again
// for the same save from the same process succeeds. Returns an empty string, or the one line to
// tell the player why the save cannot be used.
std::string lock_save_for_life(const std::string& save_path);

}  // namespace skr
