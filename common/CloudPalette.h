#pragma once
// The pressure palette of both windows: 8 linear segments between 9 anchor colours, the
// last segment taking the remainder; and the magenta-to-white ramp.
#include <vector>

#include "platform/base/Types.h"

const int kColorRampSize = 256;

// Each program defines these with its own windows' process-wide objects.
extern COLORREF* g_cloudPalette;  // the palette the pictures read
extern int g_paletteLength;       // its length without the remainder
extern COLORREF* g_colorRamp;     // the 256-entry magenta-to-white ramp; null until built

// Palette length L for a topography picture of `height` rows: height - 20 below 600 rows,
// else 600; never under 8, so every segment has an entry.
int CloudPaletteLength(int height);

// Fills `palette` with `length` entries (at least 8) and sets g_paletteLength to 8 x (length / 8).
void BuildCloudPalette(std::vector<COLORREF>& palette, int length);

// The entry of g_cloudPalette for a pressure in the display range minimum .. maximum (mmHg)
// with `length` entries: the last at or above the maximum, entry 0 at or below the minimum,
// else trunc((value - minimum) x length / (maximum - minimum)); black without a palette.
COLORREF PaletteColour(float value, int maximum, int minimum, int length);

// Points g_colorRamp at the 256-entry ramp RGB(255, i, 255); FreeColorRamp sets it to null.
void BuildColorRamp();
void FreeColorRamp();
