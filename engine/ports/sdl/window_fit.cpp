/*
 * Works out the size and position of a window on a display. fit_portrait() takes the largest 9:16
 * size within a share of the usable area and passes it to place_window(), which limits the size
 * and then keeps a wanted position or centres; display_for() picks the display a rectangle
 * overlaps most.
 */
#include "engine/ports/sdl/window_fit.h"

#include <algorithm>
#include <cmath>

namespace eng {

ScreenRect fit_portrait(const ScreenRect& usable, double share) {
    const double room_w = usable.width * share, room_h = usable.height * share;
    // Height limits unless the area is narrower than 9:16.
    int h = static_cast<int>(std::floor(std::min(room_h, room_w * 16.0 / 9.0)));
    // For 1920x1080 and a share of 0.5 the room is 960x540, so h is 540 and w is 303.75 cut to
    // 303, before the minimum check.
    int w = static_cast<int>(std::floor(h * 9.0 / 16.0));
    if (w < kMinWindowWidth || h < kMinWindowHeight) {
        w = kMinWindowWidth;
        h = kMinWindowHeight;
    }
    return place_window(usable, w, h);
}

ScreenRect place_window(const ScreenRect& usable, int width, int height, std::optional<int> x,
                        std::optional<int> y) {
    ScreenRect r;
    // The minimum wins over the display: a smaller usable area gets a window that sticks out
    // evenly on both sides.
    r.width = std::max(kMinWindowWidth, std::min(width, std::max(usable.width, 1)));
    r.height = std::max(kMinWindowHeight, std::min(height, std::max(usable.height, 1)));
    r.x = usable.x + (usable.width - r.width) / 2;
    r.y = usable.y + (usable.height - r.height) / 2;
    if (x && y) {
        // At least half of the window on the display in each direction, or it is centred.
        const int overlap_w =
            std::min(*x + r.width, usable.x + usable.width) - std::max(*x, usable.x);
        const int overlap_h =
            std::min(*y + r.height, usable.y + usable.height) - std::max(*y, usable.y);
        // A window 400 wide on a display starting at 0 keeps x = -200 (200 * 2 >= 400) but is
        // centred at -201.
        if (overlap_w * 2 >= r.width && overlap_h * 2 >= r.height) {
            r.x = *x;
            r.y = *y;
        }
    }
    return r;
}

int display_for(const std::vector<ScreenRect>& displays, const ScreenRect& wanted) {
    int best = 0;
    long best_area = 0;
    for (size_t i = 0; i < displays.size(); ++i) {
        const ScreenRect& d = displays[i];
        const long w = std::min(wanted.x + wanted.width, d.x + d.width) - std::max(wanted.x, d.x);
        const long h = std::min(wanted.y + wanted.height, d.y + d.height) - std::max(wanted.y, d.y);
        // Both sides are tested because two negative ones multiply to a positive area. Ties keep
        // the earlier display, and no overlap at all gives 0.
        if (w > 0 && h > 0 && w * h > best_area) {
            best_area = w * h;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace eng
