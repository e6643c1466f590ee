/*
 * Exchanges bytes 0 and 2 of 4-byte pixels in place, four pixels at a time where SSE2 is available
 * and singly for whatever remains.
 */
#include "engine/render/swap_red_blue.h"

#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

void swap_red_blue(uint8_t* pixels, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    // Keeps bytes 1 and 3 of each little-endian lane: 0x44332211 gives 0x44002200, and adding 0x33
    // and 0x110000 makes 0x44112233.
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + i * 4);
        const __m128i p = _mm_loadu_si128(at);
        const __m128i first = _mm_and_si128(p, low);
        const __m128i third = _mm_and_si128(_mm_srli_epi32(p, 16), low);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(p, keep),
                                          _mm_or_si128(third, _mm_slli_epi32(first, 16))));
    }
#endif
    for (; i < count; ++i) std::swap(pixels[i * 4], pixels[i * 4 + 2]);
}

}  // namespace eng
