#pragma once

#include <optional>
#include <vector>

namespace eng {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

inline constexpr int kMinWindowWidth = 270;
inline constexpr int kMinWindowHeight = 480;
// Of the display's usable area (what panels and docks leave), the share a default window takes.
inline constexpr double kDefaultWindowShare = 0.9;

// The largest 9:16 (portrait) size inside `share` of the usable area, never below the minimum.
ScreenRect fit_portrait(const ScreenRect& usable, double share = kDefaultWindowShare);

// Where a window asked for with `wanted` goes on a display with `usable` bounds: the size is kept
// within the usable area and above the minimum, and a position that would leave the window
// mostly off the display (a screen that has since gone, a smaller one) is replaced by centring.
// Without a wanted position the window is centred.
ScreenRect place_window(const ScreenRect& usable, int width, int height,
                        std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt);

// Of the displays' bounds, the index of the one a window at `wanted` mostly lies on (the largest
// overlap); 0 when it lies on none, or when nothing is wanted there.
int display_for(const std::vector<ScreenRect>& displays, const ScreenRect& wanted);

}  // namespace eng
