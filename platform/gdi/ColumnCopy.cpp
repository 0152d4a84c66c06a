#include "platform/gdi/ColumnCopy.h"

#include <QImage>
#include <algorithm>
#include <cstring>

void CopyColumns(CDC* target, int xTarget, int width, int y, int height, CDC* source, const int* sourceColumns)
{
    if (!target || !source || !target->GetSurface() || !source->GetSurface() || width <= 0 || height <= 0)
        return;
    QImage& to = *target->GetSurface();
    const QImage& from = *source->GetSurface();
    if (&to == &from)
        return;
    const int top = std::max(y, 0);
    const int bottom = std::min({y + height, to.height(), from.height()});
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
    for (int row = top; row < bottom; ++row) {
        QRgb* out = reinterpret_cast<QRgb*>(toBits + row * toStride) + xTarget;
        const QRgb* in = reinterpret_cast<const QRgb*>(fromBits + row * fromStride);
        if (allInside && contiguous) {
            std::memcpy(out + first, in + sourceColumns[first], (size_t)(last - first) * sizeof(QRgb));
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
