#pragma once
// Boxes with rounded corners and ellipses filled span by span, each row's span worked out once.
#include "platform/gdi/Raster.h"

namespace gdi {

struct RoundBoxPaint {
    bool hasPen = false;
    int penWidth = 1;
    COLORREF pen = 0;
    bool hasBrush = false;
    COLORREF brush = 0;
};

// The box (normalised here) with corners of radii rx, ry, at most half the box: without a pen
// the brush fills one pixel less to the right and bottom; a one-pixel outline holds the pixels
// of a row without both neighbours inside the shape, a wider one the rim of the pen's width.
void DrawRoundBox(const PixelView& view, RECT box, double rx, double ry, const RoundBoxPaint& paint);

}  // namespace gdi
