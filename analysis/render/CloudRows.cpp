#include "analysis/render/CloudRows.h"

#include <cstdint>
#include <cstring>
#include <limits>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/gdi/VectorUnits.h"

namespace {

// The floats in their numeric order as whole numbers, and back.
int64_t OrderOf(float f) {
    int32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits < 0 ? -(int64_t)(bits & 0x7FFFFFFF) : bits;
}

float FloatOf(int64_t order) {
    const uint32_t bits = order < 0 ? (uint32_t)(-order) | 0x80000000u : (uint32_t)order;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

void PaletteThresholds(int max, int min, int length, float* thresholds) {
    thresholds[0] = -std::numeric_limits<float>::infinity();
    thresholds[length] = std::numeric_limits<float>::infinity();
    for (int k = 1; k < length; ++k) {
        // Binary search over the floats between min and max, in their order.
        int64_t lo = OrderOf((float)min), hi = OrderOf((float)max);
        while (lo < hi) {
            const int64_t mid = (lo + hi) >> 1;
            if (ExactPaletteIndex(FloatOf(mid), max, min, length) >= k) hi = mid;
            else lo = mid + 1;
        }
        thresholds[k] = FloatOf(lo);
    }
}

int ExactPaletteIndex(float value, int max, int min, int length) {
    if (value >= max) return length - 1;
    if (value <= min) return 0;
    return (int)(((long double)value - min) * length / (long double)(max - min));
}

void CloudRowPlain(const cloudrow& row, float* values, BYTE* pixels, int count) {
    for (int c = 0; c < count; ++c) {
        const float v = (float)(row.step * row.rise[c]) / row.span + row.lower[c];
        values[c] = v;
        int index = ExactPaletteIndex(v, row.max, row.min, row.paletteLength);
        index = index < row.limit ? index : row.limit;
        const COLORREF color = row.colors[index];
        if (row.diagram) row.diagram[c] = color;
        pixels[3 * c] = GetBValue(color);
        pixels[3 * c + 1] = GetGValue(color);
        pixels[3 * c + 2] = GetRValue(color);
    }
}

void PalettePlanes(const COLORREF* colors, int count, BYTE* planes) {
    const int bytes = kPaletteTableEntries * PaletteTables(count);
    std::memset(planes, 0, 3 * (size_t)bytes);
    for (int e = 0; e < count; ++e) {
        planes[e] = GetBValue(colors[e]);
        planes[bytes + e] = GetGValue(colors[e]);
        planes[2 * bytes + e] = GetRValue(colors[e]);
    }
}

#if defined(__x86_64__)

// GCC 12 takes the intrinsics' undefined fill values for uninitialised ones.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

#define ROWS512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

struct RowConstants {
    __m512i step;
    __m512 span, top, bottom, scale, narrow, wide;
    __m512i lastEntry, limit, one;
    __m512i minimum, length;
    __m512d range;
};

// Sixteen columns, the last ones under a mask: their pressures are stored and their palette
// entries returned. The entry comes from the float estimate (v - min) * length / (max - min),
// whose error is below 3 parts in 2^24: where the estimate widened by 2^-20 either way still
// truncates to one entry, that entry is the exact one; elsewhere an entry boundary k lies within
// the estimate's reach, and the pressure is settled against the least pressure of entry k.
ROWS512 inline __attribute__((always_inline)) __m512i Entries16(const cloudrow& row, const RowConstants& k, int c,
                                                                 __mmask16 lanes, float* values) {
    const __m512i lower = _mm512_maskz_loadu_epi32(lanes, row.lower + c);
    const __m512i rise = _mm512_maskz_loadu_epi32(lanes, row.rise + c);
    const __m512 v = _mm512_add_ps(_mm512_div_ps(_mm512_cvtepi32_ps(_mm512_mullo_epi32(k.step, rise)), k.span),
                                   _mm512_cvtepi32_ps(lower));
    _mm512_mask_storeu_ps(values + c, lanes, v);

    const __m512 q = _mm512_mul_ps(_mm512_sub_ps(v, k.bottom), k.scale);
    const __m512i low = _mm512_cvttps_epi32(_mm512_mul_ps(q, k.narrow));
    const __m512i high = _mm512_cvttps_epi32(_mm512_mul_ps(q, k.wide));
    __m512i index = low;
    const __mmask16 inside = _mm512_cmp_ps_mask(v, k.top, _CMP_LT_OQ) & _mm512_cmp_ps_mask(v, k.bottom, _CMP_GT_OQ);
    const __mmask16 unsettled = lanes & inside & _mm512_cmpneq_epi32_mask(low, high);
    if (unsettled) {
        // Whole pressures, the most of these (the sensors' own rows): their entry is the whole
        // quotient of (v - min) * length by max - min, which a double division truncates exactly.
        const __mmask16 whole = unsettled & _mm512_cmp_ps_mask(v, _mm512_roundscale_ps(v, _MM_FROUND_TO_ZERO), _CMP_EQ_OQ);
        if (whole) {
            const __m512i product = _mm512_mullo_epi32(_mm512_sub_epi32(_mm512_cvttps_epi32(v), k.minimum), k.length);
            const __m256i first = _mm512_cvttpd_epi32(
                _mm512_div_pd(_mm512_cvtepi32_pd(_mm512_castsi512_si256(product)), k.range));
            const __m256i second = _mm512_cvttpd_epi32(
                _mm512_div_pd(_mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(product, 1)), k.range));
            index = _mm512_mask_mov_epi32(index, whole,
                                          _mm512_inserti64x4(_mm512_castsi256_si512(first), second, 1));
        }
        const __mmask16 other = unsettled & ~whole;
        if (other) {
            const __m512i entry = _mm512_cvtps_epi32(q);
            const __m512 least = _mm512_mask_i32gather_ps(_mm512_setzero_ps(), other, entry, row.thresholds, 4);
            const __mmask16 below = _mm512_mask_cmp_ps_mask(other, v, least, _CMP_LT_OQ);
            index = _mm512_mask_mov_epi32(index, other, entry);
            index = _mm512_mask_sub_epi32(index, below, index, k.one);
        }
    }
    index = _mm512_mask_mov_epi32(index, _mm512_cmp_ps_mask(v, k.top, _CMP_GE_OQ), k.lastEntry);
    index = _mm512_mask_mov_epi32(index, _mm512_cmp_ps_mask(v, k.bottom, _CMP_LE_OQ), _mm512_setzero_si512());
    return _mm512_maskz_min_epi32(lanes, index, k.limit);
}

// One byte plane of the palette for 64 entries: `low` the entries' low seven bits, `high` the
// rest, one table of 128 entries per value of `high`.
ROWS512 inline __attribute__((always_inline)) __m512i LookUpPlane(const BYTE* plane, int tables, __m512i low,
                                                                   __m512i high) {
    __m512i bytes = _mm512_permutex2var_epi8(_mm512_loadu_si512(plane), low, _mm512_loadu_si512(plane + 64));
    for (int t = 1; t < tables; ++t) {
        const BYTE* table = plane + kPaletteTableEntries * t;
        const __m512i found = _mm512_permutex2var_epi8(_mm512_loadu_si512(table), low, _mm512_loadu_si512(table + 64));
        bytes = _mm512_mask_mov_epi8(bytes, _mm512_cmpeq_epi8_mask(high, _mm512_set1_epi8((char)t)), found);
    }
    return bytes;
}

ROWS512 inline __m512i BytesOf(__m512i a, __m512i b, __m512i c, __m512i d) {
    const __m512i ab = _mm512_inserti32x4(_mm512_castsi128_si512(_mm512_cvtepi32_epi8(a)), _mm512_cvtepi32_epi8(b), 1);
    const __m512i abc = _mm512_inserti32x4(ab, _mm512_cvtepi32_epi8(c), 2);
    return _mm512_inserti32x4(abc, _mm512_cvtepi32_epi8(d), 3);
}

// Byte j of the 192 picture bytes of 64 pixels is plane j % 3 (blue, green, red) of pixel j / 3:
// for each of the three stores, where its blue and green bytes come from, and its red bytes.
struct Interleave {
    alignas(64) uint8_t blueGreen[3][64];
    alignas(64) uint8_t red[3][64];
    uint64_t redBytes[3];
    Interleave() {
        for (int o = 0; o < 3; ++o) {
            redBytes[o] = 0;
            for (int j = 0; j < 64; ++j) {
                const int g = 64 * o + j, pixel = g / 3, plane = g % 3;
                blueGreen[o][j] = (uint8_t)(plane == 1 ? 64 + pixel : pixel);
                red[o][j] = (uint8_t)pixel;
                if (plane == 2) redBytes[o] |= 1ull << j;
            }
        }
    }
};

ROWS512 void Rows512(const cloudrow& row, float* values, BYTE* pixels, int count) {
    RowConstants k;
    k.step = _mm512_set1_epi32(row.step);
    k.span = _mm512_set1_ps(row.span);
    k.top = _mm512_set1_ps((float)row.max);
    k.bottom = _mm512_set1_ps((float)row.min);
    k.scale = _mm512_set1_ps((float)row.paletteLength / (float)(row.max - row.min));
    k.narrow = _mm512_set1_ps(1.0f - 0x1p-20f);
    k.wide = _mm512_set1_ps(1.0f + 0x1p-20f);
    k.lastEntry = _mm512_set1_epi32(row.paletteLength - 1);
    k.limit = _mm512_set1_epi32(row.limit);
    k.one = _mm512_set1_epi32(1);
    k.minimum = _mm512_set1_epi32(row.min);
    k.length = _mm512_set1_epi32(row.paletteLength);
    k.range = _mm512_set1_pd((double)row.max - (double)row.min);

    const int tables = PaletteTables(row.limit + 1);
    if (row.diagram || !row.planes || tables > kPaletteTablesMax) {
        // The colours themselves, gathered: the bytes are picked from them.
        alignas(64) static const uint8_t kPack[64] = {
            2,  1,  0,  6,  5,  4,  10, 9,  8,  14, 13, 12, 18, 17, 16, 22, 21, 20, 26, 25, 24, 30,
            29, 28, 34, 33, 32, 38, 37, 36, 42, 41, 40, 46, 45, 44, 50, 49, 48, 54, 53, 52, 58, 57,
            56, 62, 61, 60, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0};
        const __m512i pack = _mm512_load_si512(kPack);
        for (int c = 0; c < count; c += 16) {
            const int n = count - c < 16 ? count - c : 16;
            const __mmask16 lanes = (__mmask16)((1u << n) - 1);
            const __m512i index = Entries16(row, k, c, lanes, values);
            const __m512i colors = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, index, row.colors, 4);
            if (row.diagram) _mm512_mask_storeu_epi32(row.diagram + c, lanes, colors);
            const __mmask64 written = n == 16 ? 0xFFFFFFFFFFFFull : (1ull << (3 * n)) - 1;
            _mm512_mask_storeu_epi8(pixels + 3 * c, written, _mm512_permutexvar_epi8(pack, colors));
        }
        return;
    }

    static const Interleave interleave;
    const size_t planeBytes = (size_t)kPaletteTableEntries * tables;
    const __m512i seven = _mm512_set1_epi32(kPaletteTableEntries - 1);
    for (int c = 0; c < count; c += 64) {
        const int n = count - c < 64 ? count - c : 64;
        __m512i index[4];
        for (int g = 0; g < 4; ++g) {
            const int m = n - 16 * g;
            index[g] = m <= 0 ? _mm512_setzero_si512()
                              : Entries16(row, k, c + 16 * g, (__mmask16)(m >= 16 ? 0xFFFFu : (1u << m) - 1), values);
        }
        const __m512i low = BytesOf(_mm512_and_si512(index[0], seven), _mm512_and_si512(index[1], seven),
                                    _mm512_and_si512(index[2], seven), _mm512_and_si512(index[3], seven));
        const __m512i high = BytesOf(_mm512_srli_epi32(index[0], 7), _mm512_srli_epi32(index[1], 7),
                                     _mm512_srli_epi32(index[2], 7), _mm512_srli_epi32(index[3], 7));
        const __m512i blue = LookUpPlane(row.planes, tables, low, high);
        const __m512i green = LookUpPlane(row.planes + planeBytes, tables, low, high);
        const __m512i red = LookUpPlane(row.planes + 2 * planeBytes, tables, low, high);
        for (int o = 0; o < 3; ++o) {
            const int bytes = 3 * n - 64 * o;
            if (bytes <= 0) break;
            __m512i out = _mm512_permutex2var_epi8(blue, _mm512_load_si512(interleave.blueGreen[o]), green);
            out = _mm512_mask_permutexvar_epi8(out, interleave.redBytes[o], _mm512_load_si512(interleave.red[o]), red);
            _mm512_mask_storeu_epi8(pixels + 3 * c + 64 * o, bytes >= 64 ? ~0ull : (1ull << bytes) - 1, out);
        }
    }
}

#define ROWS256 __attribute__((target("avx2")))

struct RowConstants256 {
    __m256i step;
    __m256 span, top, bottom, scale, narrow, wide;
    __m256i lastEntry, limit, one;
    __m256i minimum, length, range;
};

ROWS256 inline bool AnyLane(__m256i lanes) { return !_mm256_testz_si256(lanes, lanes); }

// Entries16 for eight columns. (Masked loads and stores are slow on some of these processors:
// a row's last columns go through buffers of eight.)
ROWS256 inline __attribute__((always_inline)) __m256i Entries8(const RowConstants256& k, const float* thresholds,
                                                                const int* lowerAt, const int* riseAt, float* values) {
    const __m256i lower = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lowerAt));
    const __m256i rise = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(riseAt));
    const __m256 v = _mm256_add_ps(_mm256_div_ps(_mm256_cvtepi32_ps(_mm256_mullo_epi32(k.step, rise)), k.span),
                                   _mm256_cvtepi32_ps(lower));
    _mm256_storeu_ps(values, v);

    const __m256 q = _mm256_mul_ps(_mm256_sub_ps(v, k.bottom), k.scale);
    const __m256i low = _mm256_cvttps_epi32(_mm256_mul_ps(q, k.narrow));
    const __m256i high = _mm256_cvttps_epi32(_mm256_mul_ps(q, k.wide));
    __m256i index = low;
    const __m256i inside =
        _mm256_castps_si256(_mm256_and_ps(_mm256_cmp_ps(v, k.top, _CMP_LT_OQ), _mm256_cmp_ps(v, k.bottom, _CMP_GT_OQ)));
    const __m256i unsettled = _mm256_andnot_si256(_mm256_cmpeq_epi32(low, high), inside);
    if (AnyLane(unsettled)) {
        const __m256i whole = _mm256_and_si256(
            unsettled, _mm256_castps_si256(_mm256_cmp_ps(v, _mm256_round_ps(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC),
                                                         _CMP_EQ_OQ)));
        if (AnyLane(whole)) {
            // Their entry is the whole quotient of (v - min) * length by max - min, at most one off
            // the estimate's.
            const __m256i product = _mm256_mullo_epi32(_mm256_sub_epi32(_mm256_cvttps_epi32(v), k.minimum), k.length);
            const __m256i entry = _mm256_cvttps_epi32(q);
            const __m256i start = _mm256_mullo_epi32(entry, k.range);
            const __m256i over = _mm256_cmpgt_epi32(start, product);
            const __m256i under = _mm256_cmpgt_epi32(product, _mm256_sub_epi32(_mm256_add_epi32(start, k.range), k.one));
            index = _mm256_blendv_epi8(index, _mm256_sub_epi32(_mm256_add_epi32(entry, over), under), whole);
        }
        const __m256i other = _mm256_andnot_si256(whole, unsettled);
        if (AnyLane(other)) {
            const __m256i entry = _mm256_cvtps_epi32(q);
            const __m256 least =
                _mm256_mask_i32gather_ps(_mm256_setzero_ps(), thresholds, entry, _mm256_castsi256_ps(other), 4);
            const __m256i below = _mm256_and_si256(other, _mm256_castps_si256(_mm256_cmp_ps(v, least, _CMP_LT_OQ)));
            index = _mm256_add_epi32(_mm256_blendv_epi8(index, entry, other), below);  // below: -1
        }
    }
    index = _mm256_blendv_epi8(index, k.lastEntry, _mm256_castps_si256(_mm256_cmp_ps(v, k.top, _CMP_GE_OQ)));
    index = _mm256_andnot_si256(_mm256_castps_si256(_mm256_cmp_ps(v, k.bottom, _CMP_LE_OQ)), index);
    return _mm256_min_epi32(index, k.limit);
}

// The palette colours of eight entries from memory, each loaded on its own: quicker here than a
// gather, or than taking the entries out of their register.
ROWS256 inline __attribute__((always_inline)) __m256i Colors8(const COLORREF* palette, const int* at) {
    return _mm256_setr_epi32((int)palette[at[0]], (int)palette[at[1]], (int)palette[at[2]], (int)palette[at[3]],
                             (int)palette[at[4]], (int)palette[at[5]], (int)palette[at[6]], (int)palette[at[7]]);
}

// Their 24 blue, green and red bytes, first in the register: each half's four colours to twelve
// bytes, then the halves side by side.
ROWS256 inline __attribute__((always_inline)) __m256i Bytes8(__m256i colors) {
    const __m256i pack = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10,
                                          9, 8, 14, 13, 12, -1, -1, -1, -1);
    return _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(colors, pack), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
}

// Eight columns at a time; the colours are looked up and their bytes picked from them.
ROWS256 void Rows256(const cloudrow& row, float* values, BYTE* pixels, int count) {
    RowConstants256 k;
    k.step = _mm256_set1_epi32(row.step);
    k.span = _mm256_set1_ps(row.span);
    k.top = _mm256_set1_ps((float)row.max);
    k.bottom = _mm256_set1_ps((float)row.min);
    k.scale = _mm256_set1_ps((float)row.paletteLength / (float)(row.max - row.min));
    k.narrow = _mm256_set1_ps(1.0f - 0x1p-20f);
    k.wide = _mm256_set1_ps(1.0f + 0x1p-20f);
    k.lastEntry = _mm256_set1_epi32(row.paletteLength - 1);
    k.limit = _mm256_set1_epi32(row.limit);
    k.minimum = _mm256_set1_epi32(row.min);
    k.length = _mm256_set1_epi32(row.paletteLength);
    k.one = _mm256_set1_epi32(1);
    k.range = _mm256_set1_epi32(row.max - row.min);

    // The entries of a piece of the row first, then their colours: the colours' loads then take
    // entries long stored.
    const int piece = 256;
    alignas(32) int entries[piece];
    for (int from = 0; from < count; from += piece) {
        const int end = count - from < piece ? count : from + piece;
        int c = from;
        for (; c + 8 <= end; c += 8)
            _mm256_store_si256(reinterpret_cast<__m256i*>(entries + (c - from)),
                               Entries8(k, row.thresholds, row.lower + c, row.rise + c, values + c));
        if (c < end) {
            // The last columns from and to buffers of eight; their unused lanes take pressure 0.
            alignas(32) int lower[8] = {}, rise[8] = {};
            alignas(32) float lastValues[8];
            std::memcpy(lower, row.lower + c, sizeof(int) * (end - c));
            std::memcpy(rise, row.rise + c, sizeof(int) * (end - c));
            _mm256_store_si256(reinterpret_cast<__m256i*>(entries + (c - from)),
                               Entries8(k, row.thresholds, lower, rise, lastValues));
            std::memcpy(values + c, lastValues, sizeof(float) * (end - c));
        }
        for (c = from; c < end; c += 8) {
            const __m256i colors = Colors8(row.colors, entries + (c - from));
            const __m256i bytes = Bytes8(colors);
            BYTE* p = pixels + 3 * c;
            if (c + 8 <= end) {
                if (row.diagram) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row.diagram + c), colors);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(bytes));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 16), _mm256_extracti128_si256(bytes, 1));
            } else {
                alignas(32) COLORREF lastColors[8];
                alignas(32) BYTE lastPixels[32];
                _mm256_store_si256(reinterpret_cast<__m256i*>(lastColors), colors);
                _mm256_store_si256(reinterpret_cast<__m256i*>(lastPixels), bytes);
                if (row.diagram) std::memcpy(row.diagram + c, lastColors, sizeof(COLORREF) * (end - c));
                std::memcpy(p, lastPixels, 3 * (size_t)(end - c));
            }
        }
    }
}

}  // namespace

#pragma GCC diagnostic pop

bool CloudRowFast(const cloudrow& row, float* values, BYTE* pixels, int count) {
    // The whole pressures' entries are settled from (v - min) * length and (entry + 1) * (max - min)
    // in 32 bits.
    if (row.max <= row.min || row.paletteLength <= 0 || row.paletteLength > (1 << 20) ||
        ((int64_t)row.max - row.min) * (row.paletteLength + 1) > INT32_MAX)
        return false;
    if (VectorUnitUsable(VectorUnit::Avx512)) {
        if (count > 0) Rows512(row, values, pixels, count);
        return true;
    }
    if (VectorUnitUsable(VectorUnit::Avx2)) {
        if (count > 0) Rows256(row, values, pixels, count);
        return true;
    }
    return false;
}

#else

bool CloudRowFast(const cloudrow&, float*, BYTE*, int) { return false; }

#endif
