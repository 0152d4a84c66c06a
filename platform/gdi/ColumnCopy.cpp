#include "platform/gdi/ColumnCopy.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/gdi/DibRows.h"

namespace {

// A run of 16 target columns whose sources lie in the picture's columns from `base`: each
// row's run is one permutation of two loads, of 32 columns of words or of 42 columns of blue,
// green and red bytes. Runs that do not fit (a source column behind the first, a spread too
// wide, the row's end) take the plain loop.
struct PermutedRun {
    int first = 0;  // the run's first target column
    int base = -1;  // -1: copied pixel by pixel
    alignas(64) uint8_t index[64] = {};  // 16 word indices, or 64 byte indices
};

bool WordPermutes()
{
#if defined(__x86_64__)
    static const bool supported = (__builtin_cpu_init(), __builtin_cpu_supports("avx512f"));
    return supported;
#else
    return false;
#endif
}

bool BytePermutes()
{
#if defined(__x86_64__)
    static const bool supported = (__builtin_cpu_init(), __builtin_cpu_supports("avx512f") &&
                                                             __builtin_cpu_supports("avx512bw") &&
                                                             __builtin_cpu_supports("avx512vbmi"));
    return supported;
#else
    return false;
#endif
}

// A pixel of a device-independent row: a word, or blue, green and red bytes.
template <int Bytes> QRgb Pixel(const uchar* row, int column)
{
    if constexpr (Bytes == 4) {
        return reinterpret_cast<const QRgb*>(row)[column];
    } else {
        const uchar* p = row + (size_t)column * 3;
        return qRgb(p[2], p[1], p[0]);
    }
}

// Runs from target column `from` on, for sources of `sourceWidth` columns of `Bytes` bytes.
template <int Bytes>
void PlanRuns(const int* sourceColumns, int from, int last, int sourceWidth, std::vector<PermutedRun>& runs)
{
    constexpr int spread = Bytes == 4 ? 32 : 128 / 3;
    runs.clear();
    for (int i = from; i + 16 <= last; i += 16) {
        PermutedRun run;
        run.first = i;
        const int base = sourceColumns[i];
        // Both loads stay inside the row's pixels.
        bool fits = (size_t)base * Bytes + 128 <= (size_t)sourceWidth * Bytes;
        for (int k = 0; k < 16 && fits; ++k) {
            const int offset = sourceColumns[i + k] - base;
            fits = offset >= 0 && offset < spread;
            if (!fits)
                break;
            if constexpr (Bytes == 4) {
                reinterpret_cast<int*>(run.index)[k] = offset;
            } else {
                for (int b = 0; b < 3; ++b)
                    run.index[4 * k + b] = (uint8_t)(3 * offset + b);
                run.index[4 * k + 3] = 0;  // masked by the opaque alpha
            }
        }
        run.base = fits ? base : -1;
        runs.push_back(run);
    }
}

template <int Bytes> void CopyPlain(QRgb* out, const uchar* in, const int* sourceColumns, int from, int to)
{
    for (int i = from; i < to; ++i)
        out[i] = Pixel<Bytes>(in, sourceColumns[i]);
}

#if defined(__x86_64__)
// Sixteen pixels; streamed ones must lie on one aligned line.
__attribute__((target("avx512f"), always_inline)) inline void StorePixels(QRgb* out, __m512i pixels, bool stream)
{
    if (stream)
        _mm512_stream_si512(reinterpret_cast<__m512i*>(out), pixels);
    else
        _mm512_storeu_si512(out, pixels);
}

// One row: the plain columns first .. the runs' first, the runs, then the plain rest. With
// stream set the runs' targets are whole aligned lines, written past the caches.
__attribute__((target("avx512f"))) void CopyWordRowPermuted(QRgb* out, const uchar* in, const int* sourceColumns,
                                                            int first, int last,
                                                            const std::vector<PermutedRun>& runs, bool stream)
{
    int i = runs.empty() ? last : runs.front().first;
    CopyPlain<4>(out, in, sourceColumns, first, i);
    for (const PermutedRun& run : runs) {
        if (run.base >= 0) {
            const QRgb* from = reinterpret_cast<const QRgb*>(in) + run.base;
            const __m512i pixels = _mm512_permutex2var_epi32(
                _mm512_loadu_si512(from), _mm512_load_si512(run.index), _mm512_loadu_si512(from + 16));
            StorePixels(out + run.first, pixels, stream);
        } else {
            CopyPlain<4>(out, in, sourceColumns, run.first, run.first + 16);
        }
        i = run.first + 16;
    }
    CopyPlain<4>(out, in, sourceColumns, i, last);
}

// The same from blue, green and red bytes, spread into opaque words.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void CopyBgrRowPermuted(
    QRgb* out, const uchar* in, const int* sourceColumns, int first, int last, const std::vector<PermutedRun>& runs,
    bool stream)
{
    int i = runs.empty() ? last : runs.front().first;
    CopyPlain<3>(out, in, sourceColumns, first, i);
    const __m512i opaque = _mm512_set1_epi32((int)0xFF000000u);
    for (const PermutedRun& run : runs) {
        if (run.base >= 0) {
            const uchar* from = in + (size_t)run.base * 3;
            const __m512i pixels = _mm512_or_si512(
                _mm512_permutex2var_epi8(_mm512_loadu_si512(from), _mm512_load_si512(run.index),
                                         _mm512_loadu_si512(from + 64)),
                opaque);
            StorePixels(out + run.first, pixels, stream);
        } else {
            CopyPlain<3>(out, in, sourceColumns, run.first, run.first + 16);
        }
        i = run.first + 16;
    }
    CopyPlain<3>(out, in, sourceColumns, i, last);
}
#endif

// The rows of a surface, read as DibRows reads a bitmap's.
class SurfaceRows {
public:
    explicit SurfaceRows(const QImage& image) : m_image(image) {}
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    bool BottomUp() const { return false; }
    const uchar* Row(int top) const { return m_image.constScanLine(top); }

private:
    const QImage& m_image;
};

// Target rows y .. y + height - 1 from source rows ySource ..; the columns outside either
// picture are left out.
template <int Bytes, class Rows>
void CopyColumnsFrom(CDC* target, int xTarget, int width, int y, int height, const Rows& from, int ySource,
                     const int* sourceColumns)
{
    QImage& to = *target->GetSurface();
    const int shift = y - ySource;
    const int top = std::max({y, 0, shift});
    const int bottom = std::min({y + height, to.height(), from.Height() + shift});
    int first = std::max(0, -xTarget), last = std::min(width, to.width() - xTarget);
    auto outside = [&](int i) { return sourceColumns[i] < 0 || sourceColumns[i] >= from.Width(); };
    for (; first < last && outside(first); ++first) {
    }
    for (; last > first && outside(last - 1); --last) {
    }
    if (top >= bottom || first >= last)
        return;
    uchar* toBits = to.bits();
    const qsizetype toStride = to.bytesPerLine();
    bool allInside = true, contiguous = true;
    for (int i = first; i < last && allInside; ++i) {
        allInside = !outside(i);
        contiguous = contiguous && sourceColumns[i] == sourceColumns[first] + (i - first);
    }
    QRgb* const firstRow = reinterpret_cast<QRgb*>(toBits + top * toStride) + xTarget;
    // A picture larger than the caches is written past them, in aligned lines; the rows must
    // then share their alignment.
    const bool stream = (size_t)(bottom - top) * (size_t)(last - first) * sizeof(QRgb) > (1u << 20) &&
                        toStride % 64 == 0;
    int from16 = first;
    if (stream)
        while (from16 < last && reinterpret_cast<uintptr_t>(firstRow + from16) % 64 != 0)
            ++from16;
    // The runs are planned once for all rows (kept for the thread, so a copy allocates nothing
    // once they have grown).
    thread_local std::vector<PermutedRun> runs;
    const bool wide = Bytes == 4 ? WordPermutes() : BytePermutes();
    const bool permuted = allInside && !(contiguous && Bytes == 4) && wide && last - first >= 16;
    if (permuted)
        PlanRuns<Bytes>(sourceColumns, from16, last, from.Width(), runs);
    // The source is read in the order its rows lie in memory, which the caches fetch ahead.
    for (int k = 0; k < bottom - top; ++k) {
        const int row = from.BottomUp() ? bottom - 1 - k : top + k;
        QRgb* out = reinterpret_cast<QRgb*>(toBits + row * toStride) + xTarget;
        const uchar* in = from.Row(row - shift);
        if (Bytes == 4 && allInside && contiguous) {
            std::memcpy(out + first, in + (size_t)sourceColumns[first] * Bytes, (size_t)(last - first) * sizeof(QRgb));
        } else if (permuted) {
#if defined(__x86_64__)
            if constexpr (Bytes == 4)
                CopyWordRowPermuted(out, in, sourceColumns, first, last, runs, stream);
            else
                CopyBgrRowPermuted(out, in, sourceColumns, first, last, runs, stream);
#endif
        } else if (allInside) {
            CopyPlain<Bytes>(out, in, sourceColumns, first, last);
        } else {
            for (int i = first; i < last; ++i)
                if (!outside(i))
                    out[i] = Pixel<Bytes>(in, sourceColumns[i]);
        }
    }
#if defined(__x86_64__)
    if (permuted && stream)
        _mm_sfence();
#endif
}

} // namespace

void CopyColumns(CDC* target, int xTarget, int width, int y, int height, CDC* source, const int* sourceColumns)
{
    CopyColumns(target, xTarget, width, y, height, source, y, sourceColumns);
}

void CopyColumns(CDC* target, int xTarget, int width, int y, int height, CDC* source, int ySource,
                 const int* sourceColumns)
{
    if (!target || !source || !target->GetSurface() || !source->GetSurface() || width <= 0 || height <= 0)
        return;
    const QImage& from = *source->GetSurface();
    if (target->GetSurface().get() == &from || from.depth() != 32)
        return;
    CopyColumnsFrom<4>(target, xTarget, width, y, height, SurfaceRows(from), ySource, sourceColumns);
}

void CopyColumns(CDC* target, int xTarget, int width, int y, int height, const void* bits, const BITMAPINFO* info,
                 int ySource, const int* sourceColumns)
{
    if (!target || !target->GetSurface() || width <= 0 || height <= 0)
        return;
    const DibRows rows(info, bits, 0, info ? (UINT)std::abs(info->bmiHeader.biHeight) : 0);
    if (rows.Valid() && rows.Bytes() == 3)
        CopyColumnsFrom<3>(target, xTarget, width, y, height, rows, ySource, sourceColumns);
}

void ScrollColumnsLeft(CDC* dc, int left, int width, int dx, int y, int height)
{
    if (!dc || !dc->GetSurface() || dx <= 0)
        return;
    QImage& image = *dc->GetSurface();
    const int top = std::max(y, 0), bottom = std::min(y + height, image.height());
    if (left < 0) {
        width += left;
        left = 0;
    }
    width = std::min(width, image.width() - left);
    if (dx >= width || top >= bottom)
        return;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int row = top; row < bottom; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + row * stride) + left;
        std::memmove(line, line + dx, (size_t)(width - dx) * sizeof(QRgb));
    }
}
