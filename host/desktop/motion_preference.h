#pragma once

#include "host/common/data_paths.h"

namespace skr {

// Whether the desktop asks programs to leave animations out: gtk-enable-animations set to false
// (or 0, no) in the [Settings] group of $XDG_CONFIG_HOME/gtk-3.0/settings.ini (else
// ~/.config/gtk-3.0/settings.ini), where GNOME, Xfce and their settings tools write it.
bool desktop_wants_still(const EnvLookup& env);

}  // namespace skr
