#include "engine/render/swap_red_blue.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Window textures are made by swapping in place what SDL would convert: the two must agree on
// every byte, for rows that fill the wide steps exactly and rows with pixels left over.
TEST(SwapRedBlue, GivesTheWindowLayoutExactlyAsSdlConvertsIt) {
    for (int count : {1, 3, 4, 7, 16, 61}) {
        SCOPED_TRACE(count);
        std::vector<uint8_t> rgba(static_cast<size_t>(count) * 4);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + 11);
        std::vector<uint8_t> converted(rgba.size());
        ASSERT_EQ(SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_RGBA32, rgba.data(), count * 4,
                                    SDL_PIXELFORMAT_BGRA32, converted.data(), count * 4),
                  0)
            << SDL_GetError();
        std::vector<uint8_t> swapped = rgba;
        eng::swap_red_blue(swapped.data(), static_cast<size_t>(count));
        EXPECT_EQ(swapped, converted);
        eng::swap_red_blue(swapped.data(), static_cast<size_t>(count));
        EXPECT_EQ(swapped, rgba) << "swapped back";
    }
}

}  // namespace
