#pragma once
// A copy that leaves out the source pixels of one colour, as the system's TransparentBlt does
// (no stretching here: the source size must equal the target size).
#include "platform/gdi/CDC.h"

BOOL TransparentBlt(CDC* target, int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                    int widthSource, int heightSource, COLORREF transparent);
