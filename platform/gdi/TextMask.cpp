#include "platform/gdi/TextMask.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/Gbk.h"

namespace {

// Glyph outlines by font and glyph, kept for the thread's life. The fonts live as long as the
// thread's font cache.
const QPainterPath& GlyphPath(const QRawFont* font, quint32 glyph) {
    thread_local std::map<std::pair<const QRawFont*, quint32>, QPainterPath> paths;
    auto it = paths.find({font, glyph});
    if (it == paths.end())
        it = paths.emplace(std::make_pair(font, glyph), font->pathForGlyph(glyph)).first;
    return it->second;
}

void FillGlyph(QPainter& painter, const FontEngine::PlacedGlyph& g, int x, int y) {
    const QPainterPath& path = GlyphPath(g.font, g.glyph);
    if (!path.isEmpty()) painter.fillPath(path.translated(x, y), QBrush(Qt::white));
}

int MaskHeight(const FontEngine::Font& font) { return std::max(0, (int)font.metrics.tmHeight) + 2 * TextMask::kPad; }

// The bytes of the character at text[i]: a lead byte takes the byte after it.
int CharBytes(const char* text, int length, int i) {
    return IsGbkLeadByte((unsigned char)text[i]) && i + 1 < length ? 2 : 1;
}

unsigned CharCode(const char* bytes, int count) {
    const unsigned first = (unsigned char)bytes[0];
    return count == 2 ? first * 256 + (unsigned char)bytes[1] : first;
}

bool DecodesAlone(const char* bytes, int count) {
    const unsigned char first = (unsigned char)bytes[0];
    if (count == 1 && first > 0x80) return false;  // a lead byte without its trail, or 0xFF
    if (count == 2) {
        const unsigned char trail = (unsigned char)bytes[1];
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
    }
    const std::u16string units = GbkToUtf16(std::string_view(bytes, count));
    return units.size() == 1 && (units[0] != u'?' || (count == 1 && first == '?'));
}

// A character of a font: whether it decodes alone, its advance and its glyph.
struct CharInfo {
    bool alone = false;
    int advance = 0;
    bool hasGlyph = false;
    FontEngine::PlacedGlyph glyph{};
};

// The coverage of a character's glyph over the rows of a text's mask, filled with the pen at
// one column of the mask. The raster engine flattens curves in floating point, so a glyph's
// coverage may differ by a step from one place to the other: each place has its own. Texts
// drawn again and again (labels, axes) put their characters at the same places, and every
// time label of a format puts the same digits at the same columns.
struct CharCell {
    int left = 0;  // the coverage's first column, from the pen
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;
};

struct CharKey {
    const FontEngine::Font* font;
    unsigned code;  // the byte, or lead byte * 256 + trail byte
    int pen;        // the pen's column for a cell; 0 for the character's information
    bool operator==(const CharKey& o) const { return font == o.font && code == o.code && pen == o.pen; }
};
struct CharKeyHash {
    size_t operator()(const CharKey& k) const {
        return (std::hash<const void*>()(k.font) * 31 + k.code) * 1009 + (size_t)k.pen;
    }
};

const CharInfo& InfoOf(const FontEngine::Font& font, const char* bytes, int count) {
    thread_local std::unordered_map<CharKey, CharInfo, CharKeyHash> infos;
    const CharKey key{&font, CharCode(bytes, count), 0};
    auto it = infos.find(key);
    if (it != infos.end()) return it->second;
    CharInfo info;
    info.alone = DecodesAlone(bytes, count);
    if (info.alone) {
        std::vector<FontEngine::PlacedGlyph> glyphs;
        info.advance = FontEngine::Layout(font, bytes, count, &glyphs);
        info.hasGlyph = glyphs.size() == 1;
        if (info.hasGlyph) info.glyph = glyphs[0];
    }
    return infos.emplace(key, info).first->second;
}

CharCell MakeCell(const FontEngine::Font& font, const CharInfo& info, int pen) {
    CharCell cell;
    cell.height = MaskHeight(font);
    const QPainterPath& path = GlyphPath(info.glyph.font, info.glyph.glyph);
    if (path.isEmpty()) return cell;
    // A picture as high as a text's mask and wide enough from its left edge for the glyph,
    // which is filled where a text puts it.
    const int right = std::max(pen + (int)std::ceil(path.boundingRect().right()) + 2, 1);
    QImage image(right, cell.height, QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        FillGlyph(painter, info.glyph, pen, TextMask::kPad + font.metrics.tmAscent);
    }
    // Only the columns the glyph covers are kept.
    int first = right, last = -1;
    for (int v = 0; v < cell.height; ++v) {
        const uchar* row = image.constScanLine(v);
        for (int u = 0; u < right; ++u)
            if (row[u]) {
                first = std::min(first, u);
                last = std::max(last, u);
            }
    }
    if (last < first) return cell;
    cell.left = first - pen;
    cell.width = last + 1 - first;
    cell.coverage.resize((size_t)cell.width * cell.height);
    for (int v = 0; v < cell.height; ++v)
        std::memcpy(cell.coverage.data() + (size_t)v * cell.width, image.constScanLine(v) + first, cell.width);
    return cell;
}

const CharCell& CellOf(const FontEngine::Font& font, const char* bytes, int count, const CharInfo& info, int pen) {
    thread_local std::unordered_map<CharKey, CharCell, CharKeyHash> cells;
    const CharKey key{&font, CharCode(bytes, count), pen};
    auto it = cells.find(key);
    if (it != cells.end()) return it->second;
    // A thread that has drawn very many texts starts afresh; no caller keeps a cell across
    // calls.
    if (cells.size() > 50000) cells.clear();
    return cells.emplace(key, MakeCell(font, info, pen)).first->second;
}

// The advance width from the characters; -1 when one of them does not decode alone.
int CharsWidth(const FontEngine::Font& font, const char* text, int length) {
    int width = 0;
    for (int i = 0; i < length;) {
        const int count = CharBytes(text, length, i);
        const CharInfo& info = InfoOf(font, text + i, count);
        if (!info.alone) return -1;
        width += info.advance;
        i += count;
    }
    return width;
}

// The mask buffer of the thread, grown as texts need and kept.
uint8_t* MaskBuffer(TextMask& mask, const FontEngine::Font& font, int width) {
    thread_local std::vector<uint8_t> buffer;
    mask.width = width;
    mask.maskWidth = width + 2 * TextMask::kPad;
    mask.maskHeight = MaskHeight(font);
    buffer.assign((size_t)mask.maskWidth * mask.maskHeight, 0);
    mask.bits = buffer.data();
    return buffer.data();
}

// x * a / 255 as the raster engine rounds it.
inline unsigned ByteMul(unsigned x, unsigned a) {
    const unsigned t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

// A solid opaque fill of coverage c over the value d, as the raster engine blends it into a
// grey picture: the colour scaled by the coverage plus the rest of the destination.
inline uint8_t Blend(unsigned d, unsigned c) { return (uint8_t)(ByteMul(255, c) + ByteMul(d, 255 - c)); }

}  // namespace

TextMask TextMask::Plain(const FontEngine::Font& font, const char* text, int length) {
    thread_local std::vector<FontEngine::PlacedGlyph> glyphs;
    glyphs.clear();
    TextMask mask;
    const int width = std::max(0, FontEngine::Layout(font, text, length, &glyphs));
    uint8_t* bits = MaskBuffer(mask, font, width);
    QImage image(mask.maskWidth, mask.maskHeight, QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const FontEngine::PlacedGlyph& g : glyphs)
            FillGlyph(painter, g, kPad + g.x, kPad + font.metrics.tmAscent);
    }
    for (int v = 0; v < mask.maskHeight; ++v)
        std::memcpy(bits + (size_t)v * mask.maskWidth, image.constScanLine(v), mask.maskWidth);
    return mask;
}

int TextMask::Width(const FontEngine::Font& font, const char* text, int length) {
    if (!font.primary.isValid() || length <= 0) return 0;
    const int width = CharsWidth(font, text, length);
    return width >= 0 ? width : FontEngine::Layout(font, text, length, nullptr);
}

TextMask TextMask::Of(const FontEngine::Font& font, const char* text, int length) {
    const bool drawn = font.primary.isValid() && length > 0;
    const int width = drawn ? CharsWidth(font, text, length) : 0;
    if (width < 0) return Plain(font, text, length);
    TextMask mask;
    uint8_t* bits = MaskBuffer(mask, font, width);
    int pen = kPad;
    for (int i = 0; drawn && i < length;) {
        const int count = CharBytes(text, length, i);
        const CharInfo& info = InfoOf(font, text + i, count);
        if (info.hasGlyph) {
            const CharCell& cell = CellOf(font, text + i, count, info, pen);
            const int x0 = pen + cell.left;
            const int u0 = std::max(0, -x0), u1 = std::min(cell.width, mask.maskWidth - x0);
            for (int v = 0; v < cell.height && u0 < u1; ++v) {
                const uint8_t* from = cell.coverage.data() + (size_t)v * cell.width;
                uint8_t* to = bits + (size_t)v * mask.maskWidth + x0;
                for (int u = u0; u < u1; ++u)
                    if (from[u]) to[u] = Blend(to[u], from[u]);
            }
        }
        pen += info.advance;
        i += count;
    }
    return mask;
}
