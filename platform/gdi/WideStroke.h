#pragma once
// The pixels an aliased wide stroke covers, drawn once by QPainter and kept by image size,
// pen width, closure and path: a shape drawn again is filled from its spans without a painter.
#include <QSize>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace gdi {

struct StrokeSpan {
    int y;
    int x0;
    int x1;  // exclusive
};

// The spans a solid pen of `width` with round caps and joins covers along `points` on an
// image of `size`, clipped to it.
const std::vector<StrokeSpan>& WideStrokeSpans(QSize size, const POINT* points, int count, bool closed, int width);

}  // namespace gdi
