#pragma once
// Fonts by face name and height, loaded from the font files of the Debian packages, so text
// extents are the same on every machine. "Arial" is Liberation Sans, "Times New Roman"
// Liberation Serif, "Courier New" Liberation Mono, the Chinese faces WenQuanYi Zen Hei;
// characters a Latin face lacks come from the Chinese face.
#include <QRawFont>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

class FontEngine {
public:
    struct Font {
        QRawFont primary;
        QRawFont fallback;  // invalid when the primary is the Chinese face
        int pixelSize = 0;  // em size
        TEXTMETRIC metrics{};
    };

    // The font of a request, cached per thread; never null (an empty font when no file loads).
    static const Font& Resolve(const LOGFONT& request);

    struct PlacedGlyph {
        const QRawFont* font;
        quint32 glyph;
        int x;  // left end of the glyph's advance, from the text's start
    };

    // The glyphs of a GBK text on whole-pixel advances; returns the advance width in pixels.
    static int Layout(const Font& font, const char* text, int length, std::vector<PlacedGlyph>* glyphs);

    // The file that serves a face, weight and slant.
    static std::string FileForFace(const char* faceName, int weight, bool italic);

private:
    // The font of a face, height, weight and slant, cached per thread by its file.
    static Font& ResolveFile(const char* faceName, int height, int weight, bool italic);
};
