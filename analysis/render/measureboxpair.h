#pragma once
// The two brackets of a measurement box of the open analysis frame, and the UES residual
// line, as last drawn in image coordinates; the topography window hit-tests and drags them.
#include "platform/base/CPoint.h"
#include "platform/base/Types.h"

struct measurebracket {
    BYTE grabbed = 0;
    CPoint top;
    CPoint bottom;
    int offset = 0;  // horizontal drag offset in pixels
};

struct measureboxpair {
    measurebracket half[2];
};

struct residualline {
    BYTE grabbed = 0;
    CPoint p1;
    CPoint p2;
};
