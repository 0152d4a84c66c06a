/*
 * Turns a marker row into an impedance maximum by linear interpolation within five bands.
 */
#include "common/ImpedanceScale.h"

float ImpedanceScaleAt(int y, int top, int bottom)
{
    const float T = (float)top, B = (float)bottom;
    const float h = (B - T) / 2;
    if (y <= T || y > B || h <= 0)
        return 0.1f;
    if (y <= T + h)
        return 0.1f + (y - T) * 0.9f / h;
    // For rows 0 to 160, h is 80 and row 100 gives 1 + 20 / 40 = 1.5.
    if (y <= T + 1.5f * h)
        return 1 + (y - T - h) / (h / 2);
    if (y <= T + 1.75f * h)
        return 2 + (y - T - 1.5f * h) * 2 / (h / 4);
    if (y <= T + 1.875f * h)
        return 4 + (y - T - 1.75f * h) * 4 / (h / 8);
    return 8 + (y - T - 1.875f * h) * 2 / (B - (T + 1.875f * h));
}
