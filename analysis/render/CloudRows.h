#pragma once
// One picture row of the topography between two sensors: the interpolated pressure of every
// column and its palette colour as blue, green and red bytes (and, for the view beside the
// diagram, as a colour). The plain form is the reference
// the fast one is held to, value for value and byte for byte.
#include <cstdint>

#include "platform/base/Types.h"

struct cloudrow {
    const int* lower = nullptr;  // per column: the lower sensor's sample less the reference
    const int* rise = nullptr;   // per column: the upper sensor's sample less the lower one (both less the reference)
    int step = 0;                // picture rows above the lower sensor
    float span = 1.0f;           // picture rows between the sensors
    int max = 0, min = 0;        // colour range, max > min
    int paletteLength = 0;
    // thresholds[k]: the least pressure coloured by entry k or above (paletteLength + 1 entries).
    const float* thresholds = nullptr;
    int limit = 0;                      // the highest palette entry there is
    const COLORREF* colors = nullptr;   // the palette
    COLORREF* diagram = nullptr;        // when not null, each column's palette colour goes here too
    // The palette as blue, green and red byte planes (PalettePlanes), or null.
    const BYTE* planes = nullptr;
};

// Byte planes of a palette: tables of 128 entries, as many as `count` entries take, blue first.
const int kPaletteTableEntries = 128;
const int kPaletteTablesMax = 5;
inline int PaletteTables(int count) { return (count + kPaletteTableEntries - 1) / kPaletteTableEntries; }
// planes: 3 * kPaletteTableEntries * PaletteTables(count) bytes.
void PalettePlanes(const COLORREF* colors, int count, BYTE* planes);

// The palette entry of a pressure: 0 at or below min, length - 1 at or above max.
int ExactPaletteIndex(float value, int max, int min, int length);

// thresholds[k] (length + 1 entries): the least pressure at entry k or above, for max > min;
// entries 0 and length stand below and above every pressure.
void PaletteThresholds(int max, int min, int length, float* thresholds);

void CloudRowPlain(const cloudrow& row, float* values, BYTE* pixels, int count);
// The same with the processor's widest vector unit; false when it has none that fits, and
// nothing is written then.
bool CloudRowFast(const cloudrow& row, float* values, BYTE* pixels, int count);
