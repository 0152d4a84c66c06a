#include "platform/gdi/ColumnCopy.h"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// A run of 16 target columns whose sources lie in the 32 columns from `base`: each row's run
// is one permutation of two loads. Runs that do not fit (a source column behind the first, a
// spread of 32 or more, the row's end) take the plain loop.
struct PermutedRun {
    int first = 0;  // the run's first target column
    int base = -1;  // -1: copied pixel by pixel
    int index[16] = {};
};

bool WidePermutes()
{
#if defined(__x86_64__)
    static const bool supported = (__builtin_cpu_init(), __builtin_cpu_supports("avx512f"));
    return supported;
#else
    return false;
#endif
}

void PlanRuns(const int* sourceColumns, int first, int last, int sourceWidth, std::vector<PermutedRun>& runs)
{
    runs.clear();
    for (int i = first; i + 16 <= last; i += 16) {
        PermutedRun run;
        run.first = i;
        const int base = sourceColumns[i];
        bool fits = base + 32 <= sourceWidth;
        for (int k = 0; k < 16 && fits; ++k) {
            const int offset = sourceColumns[i + k] - base;
            fits = offset >= 0 && offset < 32;
            run.index[k] = offset;
        }
        run.base = fits ? base : -1;
        runs.push_back(run);
    }
}

#if defined(__x86_64__)
__attribute__((target("avx512f"))) void CopyRowPermuted(QRgb* out, const QRgb* in, const int* sourceColumns,
                                                        int first, int last, const std::vector<PermutedRun>& runs)
{
    int i = first;
    for (const PermutedRun& run : runs) {
        if (run.base >= 0) {
            const __m512i low = _mm512_loadu_si512(in + run.base);
            const __m512i high = _mm512_loadu_si512(in + run.base + 16);
            const __m512i index = _mm512_loadu_si512(run.index);
            _mm512_storeu_si512(out + run.first, _mm512_permutex2var_epi32(low, index, high));
        } else {
            for (int k = run.first; k < run.first + 16; ++k)
                out[k] = in[sourceColumns[k]];
        }
        i = run.first + 16;
    }
    for (; i < last; ++i)
        out[i] = in[sourceColumns[i]];
}
#endif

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
    QImage& to = *target->GetSurface();
    const QImage& from = *source->GetSurface();
    if (&to == &from)
        return;
    // Target rows; source row = target row - shift.
    const int shift = y - ySource;
    const int top = std::max({y, 0, shift});
    const int bottom = std::min({y + height, to.height(), from.height() + shift});
    // The columns that lie inside both surfaces.
    int first = std::max(0, -xTarget), last = std::min(width, to.width() - xTarget);
    for (; first < last && (sourceColumns[first] < 0 || sourceColumns[first] >= from.width()); ++first) {
    }
    for (; last > first && (sourceColumns[last - 1] < 0 || sourceColumns[last - 1] >= from.width()); --last) {
    }
    if (top >= bottom || first >= last)
        return;
    uchar* toBits = to.bits();
    const uchar* fromBits = from.constBits();
    const qsizetype toStride = to.bytesPerLine(), fromStride = from.bytesPerLine();
    const int fromWidth = from.width();
    bool allInside = true, contiguous = true;
    for (int i = first; i < last && allInside; ++i) {
        allInside = sourceColumns[i] >= 0 && sourceColumns[i] < fromWidth;
        contiguous = contiguous && sourceColumns[i] == sourceColumns[first] + (i - first);
    }
    // The runs are planned once for all rows (kept for the thread, so a copy allocates nothing
    // once they have grown).
    thread_local std::vector<PermutedRun> runs;
    const bool permuted = allInside && !contiguous && WidePermutes() && last - first >= 16;
    if (permuted)
        PlanRuns(sourceColumns, first, last, fromWidth, runs);
    for (int row = top; row < bottom; ++row) {
        QRgb* out = reinterpret_cast<QRgb*>(toBits + row * toStride) + xTarget;
        const QRgb* in = reinterpret_cast<const QRgb*>(fromBits + (row - shift) * fromStride);
        if (allInside && contiguous) {
            std::memcpy(out + first, in + sourceColumns[first], (size_t)(last - first) * sizeof(QRgb));
        } else if (allInside && permuted) {
#if defined(__x86_64__)
            CopyRowPermuted(out, in, sourceColumns, first, last, runs);
#endif
        } else if (allInside) {
            for (int i = first; i < last; ++i)
                out[i] = in[sourceColumns[i]];
        } else {
            for (int i = first; i < last; ++i) {
                const int s = sourceColumns[i];
                if (s >= 0 && s < fromWidth)
                    out[i] = in[s];
            }
        }
    }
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
