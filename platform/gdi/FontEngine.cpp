/*
 * Turns a font request into loaded Qt raw fonts with GDI-style metrics, and lays GBK text out as
 * glyphs at whole-pixel positions. Resolve looks in a short per-thread list of requests; on a
 * miss, ResolveFile picks a file by face, weight and slant and looks in a second per-thread cache.
 * If that misses too, it loads a probe font, computes the em size from it and loads the final
 * fonts at that size. File bytes are shared by all threads under a mutex. Layout works from the
 * resulting Font.
 */
#include "platform/gdi/FontEngine.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/base/Gbk.h"
#include "platform/gdi/GuiApplication.h"

namespace {

const char* const kLiberationFolders[] = {
    "/usr/share/fonts/truetype/liberation/",
    "/usr/share/fonts/truetype/liberation2/",
};
const char kChineseFile[] = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

bool SameFace(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower((unsigned char)*a) != std::tolower((unsigned char)*b)) return false;
    // Both must end together, so a name that is only the start of the other does not match.
    return *a == *b;
}

bool AnyFace(const char* face, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (SameFace(face, name)) return true;
    return false;
}

std::string LiberationFile(const char* family, int weight, bool italic) {
    const char* style = weight >= FW_SEMIBOLD ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
    std::string first;
    for (const char* folder : kLiberationFolders) {
        std::string path = std::string(folder) + "Liberation" + family + "-" + style + ".ttf";
        if (QFile::exists(QString::fromStdString(path))) return path;
        if (first.empty()) first = path;
    }
    // With no file found, the first folder's path still comes back, giving the cache a steady key.
    return first;
}

// The bytes of each font file, read once for the process.
QByteArray FileData(const std::string& path) {
    static std::mutex lock;
    static std::map<std::string, QByteArray> files;
    std::lock_guard<std::mutex> guard(lock);
    auto it = files.find(path);
    if (it != files.end()) return it->second;
    QByteArray data;
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::ReadOnly)) data = file.readAll();
    // A failed read is stored too, as empty bytes, so it is not tried again in this process.
    files.emplace(path, data);
    return data;
}

QRawFont LoadFont(const std::string& path, int pixelSize) {
    QRawFont raw;
    const QByteArray data = FileData(path);
    if (!data.isEmpty()) raw.loadFromData(data, pixelSize, QFont::PreferFullHinting);
    return raw;
}

int BigEndian16(const QByteArray& table, int offset, bool isSigned) {
    const int v = ((unsigned char)table[offset] << 8) | (unsigned char)table[offset + 1];
    // The bytes FF FE give 65534 unsigned and -2 signed.
    return isSigned && v >= 0x8000 ? v - 0x10000 : v;
}

int Round(double v) { return (int)(v < 0 ? v - 0.5 : v + 0.5); }

// Cell metrics as the class library's text functions give them: the cell is the font's
// Windows ascent plus descent, scaled to the requested height.
void ComputeMetrics(FontEngine::Font& font, const QRawFont& probe, int height, int weight) {
    const int unitsPerEm = std::max(1, (int)probe.unitsPerEm());
    int winAscent = Round(probe.ascent() * unitsPerEm / probe.pixelSize());
    int winDescent = Round(probe.descent() * unitsPerEm / probe.pixelSize());
    int avgWidth = unitsPerEm / 2;
    const QByteArray os2 = probe.fontTable("OS/2");
    // The last field read takes bytes 76 and 77; a shorter table leaves the estimates above in
    // place.
    if (os2.size() >= 78) {
        avgWidth = BigEndian16(os2, 2, true);
        winAscent = BigEndian16(os2, 74, false);
        winDescent = BigEndian16(os2, 76, false);
    }
    const int cellUnits = std::max(1, winAscent + winDescent);
    TEXTMETRIC& tm = font.metrics;
    if (height > 0) {
        // A positive height is the whole cell. With 2048 units per em, ascent 1854 and descent
        // 434, height 20 gives em size 18, ascent 16 and descent 4; taking the descent as the
        // remainder keeps the sum exact.
        font.pixelSize = std::max(1, Round((double)height * unitsPerEm / cellUnits));
        tm.tmHeight = height;
        tm.tmAscent = Round((double)height * winAscent / cellUnits);
        tm.tmDescent = height - tm.tmAscent;
    } else {
        // A negative height gives the em size itself: with the same font, -16 gives ascent 14,
        // descent 3 and height 17.
        font.pixelSize = std::max(1, -height);
        tm.tmAscent = Round((double)font.pixelSize * winAscent / unitsPerEm);
        tm.tmDescent = Round((double)font.pixelSize * winDescent / unitsPerEm);
        tm.tmHeight = tm.tmAscent + tm.tmDescent;
    }
    tm.tmInternalLeading = std::max(0, (int)tm.tmHeight - font.pixelSize);
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = Round((double)font.pixelSize * avgWidth / unitsPerEm);
    tm.tmWeight = weight;
}

}  // namespace

std::string FontEngine::FileForFace(const char* faceName, int weight, bool italic) {
    const char* face = faceName ? faceName : "";
    if (AnyFace(face, {"宋体", "新宋体", "黑体", "楷体", "仿宋", "微软雅黑", "SimSun", "NSimSun", "SimHei",
                       "Microsoft YaHei", "KaiTi", "FangSong"}))
        return kChineseFile;
    if (AnyFace(face, {"Times New Roman", "Times"})) return LiberationFile("Serif", weight, italic);
    if (AnyFace(face, {"Courier New", "Courier", "Lucida Console", "Consolas"}))
        return LiberationFile("Mono", weight, italic);
    return LiberationFile("Sans", weight, italic);
}

const FontEngine::Font& FontEngine::Resolve(const LOGFONT& request) {
    // Requests seen before, by their fields: a text drawn again finds its font without
    // building names.
    struct Request {
        char faceName[LF_FACESIZE + 1];
        int height;
        int weight;
        bool italic;
        bool operator==(const Request& o) const {
            return height == o.height && weight == o.weight && italic == o.italic &&
                   std::strcmp(faceName, o.faceName) == 0;
        }
    };
    thread_local std::vector<std::pair<Request, Font*>> requests;
    Request seen{};
    // The extra byte stays zero, so a name filling all 32 bytes is still terminated for strcmp.
    std::copy(request.lfFaceName, request.lfFaceName + LF_FACESIZE, seen.faceName);
    // Defaults go in before the search, so heights 0 and -16 share one entry.
    seen.height = request.lfHeight == 0 ? -16 : request.lfHeight;
    seen.weight = request.lfWeight == 0 ? FW_NORMAL : request.lfWeight;
    seen.italic = request.lfItalic != 0;
    for (const auto& [known, font] : requests)
        if (known == seen) return *font;
    Font& font = ResolveFile(seen.faceName, seen.height, seen.weight, seen.italic);
    // Past 256 entries, new requests still resolve through ResolveFile's cache, and the linear
    // search above stays bounded.
    if (requests.size() < 256) requests.emplace_back(seen, &font);
    return font;
}

FontEngine::Font& FontEngine::ResolveFile(const char* faceName, int height, int weight, bool italic) {
    thread_local std::unordered_map<std::string, Font*> cache;  // kept for the thread's life
    const std::string file = FileForFace(faceName, weight, italic);
    // Slant needs no part in the key: it changes the Latin file's name, and the Chinese file is
    // the same either way. Weight does, as it is copied into the metrics.
    std::string key = file + '|' + std::to_string(height) + '|' + std::to_string(weight);
    auto it = cache.find(key);
    if (it != cache.end()) return *it->second;

    EnsureGuiApplication();
    Font* font = new Font;
    const QRawFont probe = LoadFont(file, 64);
    if (probe.isValid()) {
        ComputeMetrics(*font, probe, height, weight);
        font->primary = LoadFont(file, font->pixelSize);
        if (file != kChineseFile) font->fallback = LoadFont(kChineseFile, font->pixelSize);
        font->metrics.tmMaxCharWidth = (LONG)(font->primary.maxCharWidth() + 0.5);
    }
    // A font whose file failed to load is cached as well, with zero metrics; Layout gives it width
    // 0.
    cache.emplace(std::move(key), font);
    return *font;
}

int FontEngine::Layout(const Font& font, const char* text, int length, std::vector<PlacedGlyph>* glyphs) {
    if (!font.primary.isValid() || length <= 0) return 0;
    const std::u16string utf16 = GbkToUtf16(std::string_view(text, length));
    int x = 0;
    for (char16_t unit : utf16) {
        const QChar ch(unit);
        // The fallback is used only when it has the character; one missing from both stays with
        // the primary.
        const bool fallback =
            font.fallback.isValid() && !font.primary.supportsCharacter(ch) && font.fallback.supportsCharacter(ch);
        const QRawFont& raw = fallback ? font.fallback : font.primary;
        quint32 glyph = 0;
        int count = 1;
        if (!raw.glyphIndexesForChars(&ch, 1, &glyph, &count) || count != 1) continue;
        QPointF advance;
        raw.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics);
        if (glyphs) glyphs->push_back(PlacedGlyph{&raw, glyph, x});
        // Each advance is rounded by itself: three of 8.4 pixels make 24, not 25.
        x += Round(advance.x());
    }
    return x;
}
