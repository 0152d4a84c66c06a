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
#include "platform/gdi/VectorUnits.h"

namespace {

// A run of target columns whose sources lie close together: each row's run is one permutation
// of a few loads. With AVX-512 a run is 16 columns from two loads of 64 bytes; with AVX2 it is 8
// columns, words from two loads of 32 bytes, or blue, green and red bytes from one load of 16
// for each half of the run, and the columns before the first whole run and after the last are
// runs of fewer, stored under a mask. Runs that do not fit (a source column behind its load's
// first, a spread too wide, the row's end) take the plain loop.
struct PermutedRun {
    int first = 0;             // the run's first target column
    int columns = 0;           // and how many it has
    bool masked = false;       // stored under a mask: a run before the whole runs or after them
    int base[2] = {-1, -1};    // the first source column of each load group; base[0] -1: pixel by pixel
    alignas(64) uint8_t index[64] = {};  // word indices (AVX2: then the words taken from the second load), or byte indices
};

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

int RunLength(VectorUnit unit) { return unit == VectorUnit::Avx512 ? 16 : 8; }

// The run of target columns first .. first + columns - 1, for sources of `sourceWidth` columns
// of `Bytes` bytes.
template <int Bytes>
PermutedRun PlanRun(VectorUnit unit, const int* sourceColumns, int first, int columns, int sourceWidth)
{
    const bool wide = unit == VectorUnit::Avx512;
    const int group = !wide && Bytes == 3 ? 4 : RunLength(unit);  // columns of one load group
    const int reach = wide ? 128 : Bytes == 4 ? 64 : 16;           // bytes the group's loads read
    const int spread = reach / Bytes;
    PermutedRun run;
    run.first = first;
    run.columns = columns;
    for (int k = 0; k < columns; ++k) {
        const int base = sourceColumns[first + k / group * group];
        const int offset = sourceColumns[first + k] - base;
        // The loads stay inside the row's pixels.
        if (offset < 0 || offset >= spread || (size_t)base * Bytes + reach > (size_t)sourceWidth * Bytes) {
            run.base[0] = -1;
            return run;
        }
        run.base[k / group] = base;
        if constexpr (Bytes == 4) {
            reinterpret_cast<int*>(run.index)[k] = offset;
            if (!wide)
                reinterpret_cast<int*>(run.index)[8 + k] = offset >= 8 ? -1 : 0;
        } else {
            for (int b = 0; b < 3; ++b)
                run.index[4 * k + b] = (uint8_t)(3 * offset + b);
            run.index[4 * k + 3] = 0;  // masked by the opaque alpha
        }
    }
    if (run.base[1] < 0)  // a run of one group still loads for two
        run.base[1] = run.base[0];
    return run;
}

// The runs of target columns first .. last - 1; whole runs start at `aligned`.
template <int Bytes>
void PlanRuns(VectorUnit unit, const int* sourceColumns, int first, int aligned, int last, int sourceWidth,
              std::vector<PermutedRun>& runs)
{
    const int length = RunLength(unit);
    const bool masked = unit == VectorUnit::Avx2;
    runs.clear();
    int i = masked ? first : aligned;
    for (; i < aligned; i += length) {
        runs.push_back(PlanRun<Bytes>(unit, sourceColumns, i, std::min(length, aligned - i), sourceWidth));
        runs.back().masked = true;
    }
    for (i = aligned; i + length <= last; i += length)
        runs.push_back(PlanRun<Bytes>(unit, sourceColumns, i, length, sourceWidth));
    if (masked && i < last) {
        runs.push_back(PlanRun<Bytes>(unit, sourceColumns, i, last - i, sourceWidth));
        runs.back().masked = true;
    }
}

template <int Bytes> void CopyPlain(QRgb* out, const uchar* in, const int* sourceColumns, int from, int to)
{
    for (int i = from; i < to; ++i)
        out[i] = Pixel<Bytes>(in, sourceColumns[i]);
}

#if defined(__x86_64__)
// The runs of one row. With stream set their targets are whole aligned lines, written past the
// caches.
template <int Bytes>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void CopyRuns512(QRgb* out, const uchar* in,
                                                                        const int* sourceColumns,
                                                                        const std::vector<PermutedRun>& runs,
                                                                        bool stream)
{
    const __m512i opaque = _mm512_set1_epi32((int)0xFF000000u);
    for (const PermutedRun& run : runs) {
        if (run.base[0] < 0) {
            CopyPlain<Bytes>(out, in, sourceColumns, run.first, run.first + run.columns);
            continue;
        }
        const uchar* from = in + (size_t)run.base[0] * Bytes;
        __m512i pixels;
        if constexpr (Bytes == 4)
            pixels = _mm512_permutex2var_epi32(_mm512_loadu_si512(from), _mm512_load_si512(run.index),
                                               _mm512_loadu_si512(from + 64));
        else  // blue, green and red bytes spread into opaque words
            pixels = _mm512_or_si512(_mm512_permutex2var_epi8(_mm512_loadu_si512(from), _mm512_load_si512(run.index),
                                                              _mm512_loadu_si512(from + 64)),
                                     opaque);
        if (stream)
            _mm512_stream_si512(reinterpret_cast<__m512i*>(out + run.first), pixels);
        else
            _mm512_storeu_si512(out + run.first, pixels);
    }
}

template <int Bytes>
__attribute__((target("avx2"))) void CopyRuns256(QRgb* out, const uchar* in, const int* sourceColumns,
                                                 const std::vector<PermutedRun>& runs, bool stream)
{
    const __m256i opaque = _mm256_set1_epi32((int)0xFF000000u);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (const PermutedRun& run : runs) {
        if (run.base[0] < 0) {
            CopyPlain<Bytes>(out, in, sourceColumns, run.first, run.first + run.columns);
            continue;
        }
        const __m256i index = _mm256_load_si256(reinterpret_cast<const __m256i*>(run.index));
        __m256i pixels;
        if constexpr (Bytes == 4) {
            // Each word from the first eight columns or the next eight.
            const __m256i* from = reinterpret_cast<const __m256i*>(in + (size_t)run.base[0] * 4);
            pixels = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(_mm256_loadu_si256(from), index),
                                        _mm256_permutevar8x32_epi32(_mm256_loadu_si256(from + 1), index),
                                        _mm256_load_si256(reinterpret_cast<const __m256i*>(run.index + 32)));
        } else {
            const __m256i bytes = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(in + (size_t)run.base[1] * 3),
                                                      reinterpret_cast<const __m128i*>(in + (size_t)run.base[0] * 3));
            pixels = _mm256_or_si256(_mm256_shuffle_epi8(bytes, index), opaque);
        }
        if (run.masked)
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + run.first),
                                   _mm256_cmpgt_epi32(_mm256_set1_epi32(run.columns), lanes), pixels);
        else if (stream)
            _mm256_stream_si256(reinterpret_cast<__m256i*>(out + run.first), pixels);
        else
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + run.first), pixels);
    }
}
#endif

// The widest unit the runs can use.
VectorUnit RunUnit()
{
    if (VectorUnitUsable(VectorUnit::Avx512))
        return VectorUnit::Avx512;
    return VectorUnitUsable(VectorUnit::Avx2) ? VectorUnit::Avx2 : VectorUnit::Plain;
}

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
    int aligned = first;
    if (stream)
        while (aligned < last && reinterpret_cast<uintptr_t>(firstRow + aligned) % 64 != 0)
            ++aligned;
    // The runs are planned once for all rows (kept for the thread, so a copy allocates nothing
    // once they have grown).
    thread_local std::vector<PermutedRun> runs;
    const VectorUnit unit = RunUnit();
    const bool permuted = allInside && !(contiguous && Bytes == 4) && unit != VectorUnit::Plain &&
                          last - first >= RunLength(unit);
    if (permuted)
        PlanRuns<Bytes>(unit, sourceColumns, first, aligned, last, from.Width(), runs);
    const bool planned = permuted && !runs.empty();
    const int runsBegin = planned ? runs.front().first : last;
    const int runsEnd = planned ? runs.back().first + runs.back().columns : last;
    // The source is read in the order its rows lie in memory, which the caches fetch ahead.
    for (int k = 0; k < bottom - top; ++k) {
        const int row = from.BottomUp() ? bottom - 1 - k : top + k;
        QRgb* out = reinterpret_cast<QRgb*>(toBits + row * toStride) + xTarget;
        const uchar* in = from.Row(row - shift);
        if (Bytes == 4 && allInside && contiguous) {
            std::memcpy(out + first, in + (size_t)sourceColumns[first] * Bytes, (size_t)(last - first) * sizeof(QRgb));
        } else if (permuted) {
            CopyPlain<Bytes>(out, in, sourceColumns, first, runsBegin);
#if defined(__x86_64__)
            if (unit == VectorUnit::Avx512)
                CopyRuns512<Bytes>(out, in, sourceColumns, runs, stream);
            else
                CopyRuns256<Bytes>(out, in, sourceColumns, runs, stream);
#endif
            CopyPlain<Bytes>(out, in, sourceColumns, runsEnd, last);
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
