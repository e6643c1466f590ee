// Operations the start-up and the main screen already call, whose subsystems are built later.
// Each moves out into its subsystem's own file when that subsystem is built.

#include "game/scene/hello_world.h"

namespace skr {

}  // namespace skr
