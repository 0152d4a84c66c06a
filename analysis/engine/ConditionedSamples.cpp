/*
 * Corrects one sample in both pressure copies: Set turns its target into a difference for Shift,
 * which ignores indices outside the analysed copy.
 */
#include "analysis/engine/ConditionedSamples.h"

#include <algorithm>

namespace conditioned {

int RowLength(int c)
{
    return c >= 0 && c < (int)g_pressureVectors.size() ? (int)g_pressureVectors[c].size() : 0;
}

void Shift(int c, int t, int delta)
{
    if (t < 0 || t >= RowLength(c))
        return;
    g_pressureVectors[c][t] += delta;
    // The recorded copy can be smaller, so it has its own bounds test.
    if (c < (int)g_pressureData.size() && t < (int)g_pressureData[c].size())
        g_pressureData[c][t] += delta;
}

void Set(int c, int t, int value)
{
    if (t >= 0 && t < RowLength(c))
        Shift(c, t, value - g_pressureVectors[c][t]);
}

}  // namespace conditioned
