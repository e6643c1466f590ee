/*
 * Sorts desktop keys into those that move the focus and the rest; a new key counts as non-focus
 * until listed.
 */
#include "engine/input/window_event.h"

namespace eng {

bool is_focus_key(DesktopKey key) {
    switch (key) {
        case DesktopKey::Left:
        case DesktopKey::Right:
        case DesktopKey::Up:
        case DesktopKey::Down:
        case DesktopKey::Tab:
        case DesktopKey::ShiftTab:
            return true;
        default:
            return false;
    }
}

}  // namespace eng
