/*
 * Blends one pixel row over another, in groups of four where SSE2 exists and singly for what is
 * left. Both paths round alike, so a pixel's result does not depend on its place in the row.
 */
#include "engine/render/blend_row.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// x / 255 rounded, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
    // Adding 128 makes the shifts round instead of truncate: 25700 / 255 is 100.78, and (25828 +
    // 100) >> 8 gives 101.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The source's alpha lane counts as opaque: 255 * a + d * (255 - a) over 255 is a + d * (1 - a).
inline uint32_t blend_pixel(uint32_t s, uint32_t d, uint32_t a) {
    s |= 0xFF000000u;
    const uint32_t na = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The weights a and 255 - a add up to 255, so the sum stays within div255's range. With
        // 200 over 100 at alpha 128: 25600 + 12700 = 38300, which gives 150.
        out |= div255(((s >> shift) & 255) * a + ((d >> shift) & 255) * na) << shift;
    }
    return out;
}

inline uint32_t effective_alpha(uint32_t s, uint32_t opacity) {
    return opacity == 255 ? s >> 24 : div255((s >> 24) * opacity);
}

#if defined(__SSE2__)
// The same arithmetic on eight 16-bit lanes: every intermediate stays below 65536.
inline __m128i div255_16(__m128i x) {
    // The largest input, 65025, becomes 65153 and then 65407, so the lane does not wrap.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels' alphas (lane 3 and 7), spread over their four lanes each.
inline __m128i spread_alpha(__m128i px) {
    px = _mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(px, _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i blend_half(__m128i s, __m128i d, __m128i a) {
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // mullo keeps the low 16 bits, which hold the whole product, as neither factor exceeds 255.
    return div255_16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, na)));
}

// Four pixels at once, with the two common cases (all see-through, all opaque) short.
inline void blend4(uint32_t* dst, const uint32_t* src, uint32_t opacity) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;
    // Below full opacity even alpha 255 is scaled down, so the plain copy would be wrong.
    if (opacity == 255 &&
        _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i opaque = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m128i s_lo = _mm_unpacklo_epi8(opaque, zero), s_hi = _mm_unpackhi_epi8(opaque, zero);
    // Alphas come from s, not from opaque, whose alpha lanes have been forced to 255.
    __m128i a_lo = spread_alpha(_mm_unpacklo_epi8(s, zero));
    __m128i a_hi = spread_alpha(_mm_unpackhi_epi8(s, zero));
    if (opacity != 255) {
        const __m128i o = _mm_set1_epi16(static_cast<short>(opacity));
        a_lo = div255_16(_mm_mullo_epi16(a_lo, o));
        a_hi = div255_16(_mm_mullo_epi16(a_hi, o));
    }
    const __m128i lo = blend_half(s_lo, _mm_unpacklo_epi8(d, zero), a_lo);
    const __m128i hi = blend_half(s_hi, _mm_unpackhi_epi8(d, zero), a_hi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
}
#endif

}  // namespace

void blend_row(uint32_t* dst, const uint32_t* src, int count, uint8_t opacity) {
    if (opacity == 0) return;
    int i = 0;
#if defined(__SSE2__)
    // For a count of 10 this handles pixels 0 to 7 and leaves 8 and 9 to the loop below.
    for (; i + 4 <= count; i += 4) blend4(dst + i, src + i, opacity);
#endif
    for (; i < count; ++i) {
        const uint32_t s = src[i];
        const uint32_t a = effective_alpha(s, opacity);
        if (a == 255) {
            dst[i] = s;
        } else if (a != 0) {
            dst[i] = blend_pixel(s, dst[i], a);
        }
    }
}

}  // namespace eng
