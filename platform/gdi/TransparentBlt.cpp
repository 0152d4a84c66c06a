/*
 * Copies a rectangle between two surfaces, leaving the target as it is where the source holds the
 * key colour. Differing sizes or a shared surface give FALSE; a rectangle clipped away entirely
 * still gives TRUE.
 */
#include "platform/gdi/TransparentBlt.h"

#include <QImage>
#include <algorithm>

BOOL TransparentBlt(CDC* target, int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                    int widthSource, int heightSource, COLORREF transparent)
{
    if (!target || !source || !target->GetSurface() || !source->GetSurface() || width != widthSource ||
        height != heightSource)
        return FALSE;
    QImage& to = *target->GetSurface();
    const QImage& from = *source->GetSurface();
    if (&to == &from)
        return FALSE;
    // Clip against both surfaces.
    int dx = x, dy = y, sx = xSource, sy = ySource, w = width, h = height;
    // Cutting one side moves the other along, keeping pixels paired: xSource -3, x 10, width 20
    // become 0, 13, 17.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min({w, (int)from.width() - sx, (int)to.width() - dx});
    h = std::min({h, (int)from.height() - sy, (int)to.height() - dy});
    if (w > 0 && h > 0)
        target->Touch(dx, dy, dx + w, dy + h);
    // The top byte is masked off here and in the comparison, so only the colour decides.
    const QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent)) & 0xFFFFFF;
    for (int row = 0; row < h; ++row) {
        QRgb* out = reinterpret_cast<QRgb*>(to.scanLine(dy + row)) + dx;
        const QRgb* in = reinterpret_cast<const QRgb*>(from.constScanLine(sy + row)) + sx;
        for (int i = 0; i < w; ++i)
            if ((in[i] & 0xFFFFFF) != key)
                out[i] = in[i];
    }
    return TRUE;
}
