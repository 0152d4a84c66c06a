#pragma once
// The contraction-front line of the active mark as last drawn, in image coordinates; the
// topography window hit-tests its ends and drags them.
#include "platform/base/CPoint.h"
#include "platform/base/Types.h"

struct measureline {
    BYTE grabbed1 = 0;  // the left button holds end 1
    BYTE grabbed2 = 0;
    CPoint p1;
    CPoint p2;
};
