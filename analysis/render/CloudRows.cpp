#include "analysis/render/CloudRows.h"

#include <cstring>
#include <limits>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

#if defined(__x86_64__)

// GCC 12 takes the intrinsics' undefined fill values for uninitialised ones.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

// Sixteen columns at a time, the last ones under a mask. The palette entry comes from the
// float estimate (v - min) * length / (max - min), whose error is below 3 parts in 2^24: where
// the estimate widened by 2^-20 either way still truncates to one entry, that entry is the
// exact one; elsewhere an entry boundary k lies within the estimate's reach, and the pressure
// is settled against the least pressure of entry k.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void Rows512(const cloudrow& row, float* values,
                                                                    BYTE* pixels, int count) {
    const __m512i step = _mm512_set1_epi32(row.step);
    const __m512 span = _mm512_set1_ps(row.span);
    const __m512 top = _mm512_set1_ps((float)row.max), bottom = _mm512_set1_ps((float)row.min);
    const __m512 scale = _mm512_set1_ps((float)row.paletteLength / (float)(row.max - row.min));
    const __m512 narrow = _mm512_set1_ps(1.0f - 0x1p-20f), wide = _mm512_set1_ps(1.0f + 0x1p-20f);
    const __m512i lastEntry = _mm512_set1_epi32(row.paletteLength - 1);
    const __m512i limit = _mm512_set1_epi32(row.limit);
    const __m512i one = _mm512_set1_epi32(1);
    // The blue, green and red bytes (2, 1, 0) of each of the sixteen colours, packed into the
    // low 48 bytes.
    alignas(64) static const uint8_t kPack[64] = {
        2,  1,  0,  6,  5,  4,  10, 9,  8,  14, 13, 12, 18, 17, 16, 22, 21, 20, 26, 25, 24, 30,
        29, 28, 34, 33, 32, 38, 37, 36, 42, 41, 40, 46, 45, 44, 50, 49, 48, 54, 53, 52, 58, 57,
        56, 62, 61, 60, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0};
    const __m512i pack = _mm512_load_si512(kPack);
    for (int c = 0; c < count; c += 16) {
        const int n = count - c < 16 ? count - c : 16;
        const __mmask16 lanes = (__mmask16)((1u << n) - 1);
        const __m512i lower = _mm512_maskz_loadu_epi32(lanes, row.lower + c);
        const __m512i rise = _mm512_maskz_loadu_epi32(lanes, row.rise + c);
        const __m512 v = _mm512_add_ps(_mm512_div_ps(_mm512_cvtepi32_ps(_mm512_mullo_epi32(step, rise)), span),
                                       _mm512_cvtepi32_ps(lower));
        _mm512_mask_storeu_ps(values + c, lanes, v);

        const __m512 q = _mm512_mul_ps(_mm512_sub_ps(v, bottom), scale);
        const __m512i low = _mm512_cvttps_epi32(_mm512_mul_ps(q, narrow));
        const __m512i high = _mm512_cvttps_epi32(_mm512_mul_ps(q, wide));
        __m512i index = low;
        const __mmask16 inside = _mm512_cmp_ps_mask(v, top, _CMP_LT_OQ) & _mm512_cmp_ps_mask(v, bottom, _CMP_GT_OQ);
        const __mmask16 unsettled = inside & _mm512_cmpneq_epi32_mask(low, high);
        if (unsettled) {
            const __m512i k = _mm512_cvtps_epi32(q);
            const __m512 least = _mm512_mask_i32gather_ps(_mm512_setzero_ps(), unsettled, k, row.thresholds, 4);
            const __mmask16 below = _mm512_mask_cmp_ps_mask(unsettled, v, least, _CMP_LT_OQ);
            index = _mm512_mask_mov_epi32(index, unsettled, k);
            index = _mm512_mask_sub_epi32(index, below, index, one);
        }
        index = _mm512_mask_mov_epi32(index, _mm512_cmp_ps_mask(v, top, _CMP_GE_OQ), lastEntry);
        index = _mm512_mask_mov_epi32(index, _mm512_cmp_ps_mask(v, bottom, _CMP_LE_OQ), _mm512_setzero_si512());
        index = _mm512_min_epi32(index, limit);
        const __m512i colors = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, index, row.colors, 4);
        if (row.diagram) _mm512_mask_storeu_epi32(row.diagram + c, lanes, colors);
        const __m512i bytes = _mm512_permutexvar_epi8(pack, colors);
        const __mmask64 written = n == 16 ? 0xFFFFFFFFFFFFull : (1ull << (3 * n)) - 1;
        _mm512_mask_storeu_epi8(pixels + 3 * c, written, bytes);
    }
}

bool HasRows512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}

}  // namespace

#pragma GCC diagnostic pop

bool CloudRowFast(const cloudrow& row, float* values, BYTE* pixels, int count) {
    static const bool available = HasRows512();
    if (!available || row.max <= row.min || row.paletteLength <= 0 || row.paletteLength > (1 << 20)) return false;
    if (count > 0) Rows512(row, values, pixels, count);
    return true;
}

#else

bool CloudRowFast(const cloudrow&, float*, BYTE*, int) { return false; }

#endif
