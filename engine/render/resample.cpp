#include "engine/render/resample.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// The two source pixels an output pixel's centre lies between: `index` and the next, the next
// weighing `weight` / 256.
struct Tap {
    int index = 0;
    int weight = 0;
};

// A row's taps, and the same laid out for the vector code: where each first pixel starts (in
// channels) and its two weights, four times over, ready for a 16-bit multiply-add.
struct Columns {
    std::vector<Tap> taps;
    std::vector<int> offsets;
    std::vector<int32_t> weights;
};

// Output pixel i's centre, (i + 0.5) * in / out - 0.5 source pixels, rounded to 1/256; before
// the first pixel's centre or past the last one's, that pixel alone.
Tap tap_for(int i, int out_size, int in_size) {
    const int64_t den = 2 * static_cast<int64_t>(out_size);
    const int64_t num = ((2 * static_cast<int64_t>(i) + 1) * in_size - out_size) * 256 + out_size;
    const int64_t p = num < 0 ? 0 : num / den;
    Tap t{static_cast<int>(p >> 8), static_cast<int>(p & 255)};
    if (t.index >= in_size - 1) t = {in_size - 1, 0};
    return t;
}

// Two source rows mixed, `weight` / 256 of the second, kept at 15 bits a channel (8.7 fixed
// point) so that the second pass can multiply them as signed 16-bit numbers.
void mix_rows(const uint8_t* top, const uint8_t* bottom, int weight, int bytes, uint16_t* out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wt = _mm_set1_epi16(static_cast<short>(256 - weight));
    const __m128i wb = _mm_set1_epi16(static_cast<short>(weight));
    for (; i + 16 <= bytes; i += 16) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
        // At most 255 * 256: the unsigned sum fits 16 bits, halved it fits a signed one.
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), wt),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), wt),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wb));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_srli_epi16(lo, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_srli_epi16(hi, 1));
    }
#endif
    for (; i < bytes; ++i) {
        out[i] = static_cast<uint16_t>((top[i] * (256 - weight) + bottom[i] * weight) >> 1);
    }
}

// c * t / 255 truncated, for c * t up to 255 * 255.
inline uint32_t modulate(uint32_t c, uint32_t t) {
    const uint32_t m = c * t;
    return (m + 1 + (m >> 8)) >> 8;
}

template <bool kTinted, bool kSwapped>
void filter_pixel(const uint16_t* mixed, Tap t, Color3 tint, uint8_t* out) {
    const uint16_t* a = mixed + 4 * t.index;
    uint32_t c[4];
    for (int k = 0; k < 4; ++k) {
        c[k] = (a[k] * static_cast<uint32_t>(256 - t.weight) + a[k + 4] * t.weight + 16384) >> 15;
    }
    if (kTinted) {
        c[0] = modulate(c[0], tint.r);
        c[1] = modulate(c[1], tint.g);
        c[2] = modulate(c[2], tint.b);
    }
    out[0] = static_cast<uint8_t>(kSwapped ? c[2] : c[0]);
    out[1] = static_cast<uint8_t>(c[1]);
    out[2] = static_cast<uint8_t>(kSwapped ? c[0] : c[2]);
    out[3] = static_cast<uint8_t>(c[3]);
}

#if defined(__SSE2__)
// One output pixel's four channels as 32-bit lanes.
inline __m128i filter_lanes(const uint16_t* mixed, const Columns& c, int x) {
    const __m128i two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + c.offsets[x]));
    // r0 r1 g0 g1 b0 b1 a0 a1: each pair weighed and summed by one multiply-add.
    const __m128i pairs = _mm_unpacklo_epi16(two, _mm_srli_si128(two, 8));
    const __m128i weights = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&c.weights[4 * x]));
    const __m128i sum = _mm_add_epi32(_mm_madd_epi16(pairs, weights), _mm_set1_epi32(16384));
    return _mm_srli_epi32(sum, 15);
}

inline __m128i modulate_lanes(__m128i c, __m128i tint) {
    const __m128i m = _mm_mullo_epi16(c, tint);
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8);
}
#endif

// Output pixels [x, end) of a row.
template <bool kTinted, bool kSwapped>
void filter_row(const uint16_t* mixed, const Columns& columns, int x, int end, Color3 tint,
                uint8_t* out) {
    const int n = end;
#if defined(__SSE2__)
    const __m128i tint16 = _mm_setr_epi16(tint.r, tint.g, tint.b, 255, tint.r, tint.g, tint.b, 255);
    for (; x + 4 <= n; x += 4) {
        __m128i lo =
            _mm_packs_epi32(filter_lanes(mixed, columns, x), filter_lanes(mixed, columns, x + 1));
        __m128i hi = _mm_packs_epi32(filter_lanes(mixed, columns, x + 2),
                                     filter_lanes(mixed, columns, x + 3));
        if (kTinted) {
            lo = modulate_lanes(lo, tint16);
            hi = modulate_lanes(hi, tint16);
        }
        if (kSwapped) {
            lo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, _MM_SHUFFLE(3, 0, 1, 2)),
                                     _MM_SHUFFLE(3, 0, 1, 2));
            hi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, _MM_SHUFFLE(3, 0, 1, 2)),
                                     _MM_SHUFFLE(3, 0, 1, 2));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) filter_pixel<kTinted, kSwapped>(mixed, columns.taps[x], tint, out + 4 * x);
}

using RowFilter = void (*)(const uint16_t*, const Columns&, int, int, Color3, uint8_t*);

RowFilter row_filter(bool tinted, bool swapped) {
    if (tinted) return swapped ? filter_row<true, true> : filter_row<true, false>;
    return swapped ? filter_row<false, true> : filter_row<false, false>;
}

// The columns of a row from the first pixel to the last that is not all zero (see-through
// black, what the margins of pictures hold): beyond them the filter gives zero as well.
struct Span {
    int begin = 0, end = 0;
    bool empty() const { return begin >= end; }
};

bool zero_pixel(const uint8_t* px) { return (px[0] | px[1] | px[2] | px[3]) == 0; }

#if defined(__SSE2__)
bool zero_pixels4(const uint8_t* px) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xFFFF;
}
#endif

Span nonzero_span(const uint8_t* row, int width) {
    Span s{0, width};
#if defined(__SSE2__)
    while (s.begin + 4 <= width && zero_pixels4(row + 4 * s.begin)) s.begin += 4;
#endif
    while (s.begin < width && zero_pixel(row + 4 * s.begin)) ++s.begin;
    if (s.begin == width) return {};
#if defined(__SSE2__)
    while (s.end - 4 >= s.begin && zero_pixels4(row + 4 * (s.end - 4))) s.end -= 4;
#endif
    while (zero_pixel(row + 4 * (s.end - 1))) --s.end;
    return s;
}

}  // namespace

void resample_bilinear(const uint8_t* rgba, int width, int height, uint8_t* out, int out_width,
                       int out_height, Color3 tint, ByteOrder order) {
    if (width <= 0 || height <= 0 || out_width <= 0 || out_height <= 0) return;
    Columns columns;
    for (int x = 0; x < out_width; ++x) {
        const Tap t = tap_for(x, out_width, width);
        columns.taps.push_back(t);
        columns.offsets.push_back(4 * t.index);
        columns.weights.insert(columns.weights.end(), 4, (256 - t.weight) | (t.weight << 16));
    }
    const RowFilter filter = row_filter(!(tint == kWhite), order == ByteOrder::Bgra);
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    // Found as rows are first needed.
    std::vector<Span> spans(static_cast<size_t>(height));
    std::vector<bool> spanned(static_cast<size_t>(height));
    auto span_of = [&](int r) {
        if (!spanned[r]) {
            spans[r] = nonzero_span(rgba + row_bytes * r, width);
            spanned[r] = true;
        }
        return spans[r];
    };
    // One pixel more than a row: the last pixel's pair reads its repeat.
    std::vector<uint16_t> mixed(row_bytes + 4);
    Tap mixed_for{-1, 0};
    Span mixed_span;
    auto tap_reaching = [&](int column) {
        return static_cast<int>(std::lower_bound(columns.taps.begin(), columns.taps.end(), column,
                                                 [](const Tap& t, int c) { return t.index < c; }) -
                                columns.taps.begin());
    };
    const size_t out_row_bytes = static_cast<size_t>(out_width) * 4;
    for (int y = 0; y < out_height; ++y) {
        uint8_t* out_row = out + out_row_bytes * y;
        const Tap row = tap_for(y, out_height, height);
        if (row.index != mixed_for.index || row.weight != mixed_for.weight) {
            Span s = span_of(row.index);
            if (row.weight) {
                const Span below = span_of(row.index + 1);
                if (s.empty()) s = below;
                if (!below.empty())
                    s = {std::min(s.begin, below.begin), std::max(s.end, below.end)};
            }
            // With the zero pixel before and after, which the taps at the edges read.
            const int from = std::max(s.begin - 1, 0), to = std::min(s.end + 1, width);
            if (!s.empty()) {
                const uint8_t* top = rgba + row_bytes * row.index;
                const uint8_t* bottom = row.weight ? top + row_bytes : top;
                const size_t skip = static_cast<size_t>(from) * 4;
                mix_rows(top + skip, bottom + skip, row.weight, (to - from) * 4,
                         mixed.data() + skip);
                for (size_t k = 0; k < 4; ++k) mixed[row_bytes + k] = mixed[row_bytes - 4 + k];
            }
            mixed_for = row;
            mixed_span = s;
        }
        // Output pixels whose taps reach into the span; the rest are zero.
        const int x0 = mixed_span.empty() ? 0 : tap_reaching(mixed_span.begin - 1);
        const int x1 = mixed_span.empty() ? 0 : tap_reaching(mixed_span.end);
        std::memset(out_row, 0, static_cast<size_t>(x0) * 4);
        filter(mixed.data(), columns, x0, x1, tint, out_row);
        std::memset(out_row + static_cast<size_t>(x1) * 4, 0,
                    static_cast<size_t>(out_width - x1) * 4);
    }
}

}  // namespace eng
