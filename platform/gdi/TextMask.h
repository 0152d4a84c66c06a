#pragma once
// The coverage mask of a text in a font: its glyphs filled with antialiasing, one after the
// other, into a cell as wide as the text's advance and as high as the font, padded on every
// side. Each character's glyph is filled once per font, column and thread, and a text's mask is
// put together from those, blending as the raster engine blends one fill over another, so a
// text never drawn before (a new time label) allocates nothing once its characters have been
// drawn at their columns.
#include <cstdint>

#include "platform/gdi/FontEngine.h"

struct TextMask {
    static const int kPad = 2;

    int width = 0;                      // advance width in pixels
    int maskWidth = 0, maskHeight = 0;  // width and font height, plus the padding
    const uint8_t* bits = nullptr;      // maskHeight rows of maskWidth coverage values

    // The mask of a text; valid until the thread's next call.
    static TextMask Of(const FontEngine::Font& font, const char* text, int length);
    // The same with the whole text filled into one picture, as texts were drawn before the
    // glyph cells; used where a character does not decode alone (invalid GBK).
    static TextMask Plain(const FontEngine::Font& font, const char* text, int length);
    // The advance width alone.
    static int Width(const FontEngine::Font& font, const char* text, int length);
};
