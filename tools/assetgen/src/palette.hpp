#pragma once
// Colours shared by every painter, so the pack reads as one game.

#include <algorithm>
#include <cstdint>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

inline Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
inline Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
inline Rgb grey_of(Rgb c) {
    double y = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return {y, y, y};
}

namespace pal {
// The outline that every shape of the pack shares: a warm near-black.
constexpr Rgb ink = hex(0x24160f);
constexpr Rgb parchment = hex(0xf1dfb6);
constexpr Rgb parchment_dark = hex(0xc9a66b);
constexpr Rgb wood = hex(0x7a4a26);
constexpr Rgb wood_dark = hex(0x4a2a14);
constexpr Rgb gold = hex(0xf7c948);
constexpr Rgb gold_dark = hex(0xb7791f);
constexpr Rgb navy = hex(0x1f2a48);
constexpr Rgb navy_light = hex(0x34466f);
constexpr Rgb green = hex(0x4caf50);
constexpr Rgb red = hex(0xd64541);
constexpr Rgb orange = hex(0xf08a24);
constexpr Rgb violet = hex(0x8a4fd0);
constexpr Rgb crystal = hex(0x4fc3f7);
constexpr Rgb grey = hex(0x8a8f98);
constexpr Rgb white = hex(0xffffff);
}  // namespace pal

}  // namespace assetgen
