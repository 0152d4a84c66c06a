/*
 * Builds the pressure palette and the magenta ramp and looks up pressure colours.
 * BuildCloudPalette fills the caller's vector and sets g_paletteLength, but g_cloudPalette must be
 * pointed at the entries elsewhere before PaletteColour returns anything but black.
 */
#include "common/CloudPalette.h"

#include <algorithm>

namespace {

const int kMinPaletteLength = 8;

const BYTE kAnchors[9][3] = {
    {0, 0, 190}, {55, 205, 219}, {63, 231, 30}, {198, 250, 17}, {251, 184, 18},
    {247, 76, 10}, {234, 15, 19}, {154, 5, 105}, {78, 23, 66},
};

std::vector<COLORREF> g_rampStorage;

}  // namespace

int CloudPaletteLength(int height) {
    const int length = height < 600 ? height - 20 : 600;
    return std::max(length, kMinPaletteLength);
}

void BuildCloudPalette(std::vector<COLORREF>& palette, int length) {
    length = std::max(length, kMinPaletteLength);
    palette.assign(length, 0);
    const int n = length / 8;
    g_paletteLength = 8 * n;
    for (int k = 0; k < 8; ++k) {
        // With 585 entries n is 73, so the last segment takes 585 - 511 = 74, while
        // g_paletteLength stays 584 and keeps lookups off the remainder.
        const int count = k < 7 ? n : length - 7 * n;
        for (int j = 0; j < count; ++j) {
            int c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = (kAnchors[k][i] + (j * (kAnchors[k + 1][i] - kAnchors[k][i])) / n) & 0xFF;
            palette[k * n + j] = RGB(c[0], c[1], c[2]);
        }
    }
}

COLORREF PaletteColour(float value, int maximum, int minimum, int length) {
    const int used = std::min(length, g_paletteLength);
    if (!g_cloudPalette || used <= 0) return RGB(0, 0, 0);
    if (value >= (float)maximum) return g_cloudPalette[used - 1];
    if (value <= (float)minimum) return g_cloudPalette[0];
    // The returns above leave maximum > minimum, so the divisor is positive; 50 in 0 to 100 with
    // 600 entries gives 300.
    const int index = (int)((value - (float)minimum) * (float)length / (float)(maximum - minimum));
    return g_cloudPalette[std::clamp(index, 0, used - 1)];
}

void BuildColorRamp() {
    g_rampStorage.resize(kColorRampSize);
    for (int i = 0; i < kColorRampSize; ++i) g_rampStorage[i] = RGB(255, i, 255);
    g_colorRamp = g_rampStorage.data();
}

// Only the pointer is cleared; the storage stays for the next BuildColorRamp.
void FreeColorRamp() { g_colorRamp = nullptr; }
