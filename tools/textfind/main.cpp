// textfind [--font FACE HEIGHT WEIGHT | --window=#RRGGBB | --controls] SCREENSHOT X Y W H COLOUR
// TEXT...: where each text, written in the programs' list font (Arial, height 15; or the font
// named) and the colour (#RRGGBB), stands whole in the rectangle
// of the screenshot (a PNG): one line "TEXT<tab>x<tab>y<tab>width<tab>height" per place, x and y
// where the text was written, width and height its extent. A place counts when every pixel the
// text covers fully has the colour there; what else the screenshot holds around the glyphs does
// not count. Of places that overlap, the text covering the most pixels stands (a "3" lies inside
// an "8"). With --window the texts are those of the windows' own controls (labels, status-bar
// panes, message boxes) on the given background: the windows' default font, smoothed as they
// draw it, and a place counts when every pixel the text touches is the very colour it draws
// there; a text a control wraps counts when its lines follow each other from the same left
// edge (the place is then the first line's, as high as all lines). With --controls the texts are
// labels and buttons of the windows on any background: a pixel the text inks at least half
// counts, and it must be nearer the colour than half the scale in each channel.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "platform/base/Gbk.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CImage.h"
#include "platform/gdi/GuiApplication.h"
#include "platform/gdi/LayerFont.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

struct Mask {
    int width = 0, height = 0;
    std::vector<POINT> covered;     // pixels the text covers fully
    std::vector<COLORREF> colours;  // for a window text: the colour of each of them
};

struct Face {
    const char* name = "Arial";
    int height = 15, weight = 400;
};

Mask MaskOf(const CString& text, const Face& face)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    font.CreateFont(face.height, 0, 0, 0, face.weight, 0, 0, 0, 0, 0, 0, 0, 0x20, face.name);
    CFont* oldFont = dc.SelectObject(&font);
    const CSize size = dc.GetTextExtent(text);
    Mask mask;
    mask.width = size.cx;
    mask.height = size.cy;
    CBitmap bitmap;
    bitmap.CreateBitmap(std::max(size.cx, 1), std::max(size.cy, 1), 1, 32, nullptr);
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(0, 0, text);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            if (dc.GetPixel(x, y) == RGB(0, 0, 0))
                mask.covered.push_back({x, y});
    dc.SelectObject(oldBitmap);
    dc.SelectObject(oldFont);
    return mask;
}

// The text as a control draws it on the background: the application's font, smoothed; the
// mask holds every pixel the text touches, with the colour it has there.
Mask WindowMaskOf(const QString& text, COLORREF colour, COLORREF background)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    Mask mask;
    mask.width = metrics.horizontalAdvance(text);
    mask.height = metrics.height();
    const QRgb back = qRgb(GetRValue(background), GetGValue(background), GetBValue(background));
    QImage image(std::max(mask.width, 1), std::max(mask.height, 1), QImage::Format_RGB32);
    image.fill(back);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    painter.drawText(0, metrics.ascent(), text);
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb p = image.pixel(x, y); p != back) {
                mask.covered.push_back({x, y});
                mask.colours.push_back(RGB(qRed(p), qGreen(p), qBlue(p)));
            }
    return mask;
}

// The text as a label of a window draws it: the pixels it inks at least half, black on white.
Mask ControlMaskOf(const QString& text)
{
    Mask mask = WindowMaskOf(text, RGB(0, 0, 0), RGB(255, 255, 255));
    std::vector<POINT> inked;
    for (size_t k = 0; k < mask.covered.size(); ++k)
        if (GetRValue(mask.colours[k]) < 128)
            inked.push_back(mask.covered[k]);
    mask.covered = std::move(inked);
    mask.colours.clear();
    return mask;
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) < 128 && std::abs(GetGValue(a) - GetGValue(b)) < 128 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 128;
}

// NEAR: each pixel need only be near the colour (a control's smoothed text).
bool WholeAt(const CImage& screen, const Mask& mask, int x, int y, COLORREF colour, bool near = false)
{
    for (size_t k = 0; k < mask.covered.size(); ++k) {
        const POINT& p = mask.covered[k];
        const COLORREF c = screen.GetPixel(x + p.x, y + p.y);
        if (near ? !Near(c, colour) : c != (mask.colours.empty() ? colour : mask.colours[k]))
            return false;
    }
    return true;
}

// Window texts found on a screenshot, each of its lines' masks made once.
class WindowTexts {
public:
    WindowTexts(const CImage& screen, int bottom, COLORREF colour, COLORREF background)
        : m_screen(screen), m_bottom(bottom), m_colour(colour), m_background(background),
          m_lineSpacing(QFontMetrics(QApplication::font()).lineSpacing())
    {
    }

    // How many lines the text takes where it stands from (x, y) on, on one line or going on over
    // the next lines from the same left edge; 0 where it does not stand.
    int LinesAt(const QString& text, int x, int y)
    {
        if (Stands(text, x, y)) {
            m_lastLineTop = y;
            return 1;
        }
        for (qsizetype k = text.size() - 1; k > 0; --k) {
            if (!Stands(text.left(k), x, y))
                continue;
            // A line broken at a space goes on with the next word.
            const QString rest = text.mid(k).trimmed();
            if (rest.isEmpty())
                return 1;
            // The next line lies lower by the height of the fonts its signs take.
            for (int next = y + m_lineSpacing / 2; next <= y + 2 * m_lineSpacing; ++next)
                if (const int lines = LinesAt(rest, x, next)) {
                    m_lastLineTop = std::max(m_lastLineTop, next);
                    return lines + 1;
                }
        }
        return 0;
    }

    // Where the last line of the text found last begins.
    int LastLineTop() const { return m_lastLineTop; }

private:
    bool Stands(const QString& line, int x, int y)
    {
        auto found = m_masks.find(line);
        if (found == m_masks.end())
            found = m_masks.emplace(line, WindowMaskOf(line, m_colour, m_background)).first;
        const Mask& mask = found->second;
        return !mask.covered.empty() && y + mask.height <= m_bottom && x + mask.width <= m_screen.GetWidth() &&
               WholeAt(m_screen, mask, x, y, m_colour);
    }

    const CImage& m_screen;
    const int m_bottom;
    const COLORREF m_colour, m_background;
    const int m_lineSpacing;
    std::map<QString, Mask> m_masks;
    int m_lastLineTop = 0;
};

COLORREF ParseColour(const char* text)
{
    const long rgb = std::strtol(text + 1, nullptr, 16);
    return RGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
}

bool IsColour(const std::string& text)
{
    return text.size() == 7 && text[0] == '#';
}

}  // namespace

int main(int argc, char** argv)
{
    Face face;
    if (argc > 4 && std::string(argv[1]) == "--font") {
        face = {argv[2], std::atoi(argv[3]), std::atoi(argv[4])};
        argv[4] = argv[0];
        argv += 4;
        argc -= 4;
    }
    const std::string option = argc > 1 ? argv[1] : "";
    const bool window = option.rfind("--window=", 0) == 0 && IsColour(option.substr(9));
    const bool controls = option == "--controls";
    if (window || controls) {
        --argc;
        ++argv;
    }
    if (argc < 8 || !IsColour(argv[6])) {
        std::fprintf(stderr, "usage: textfind [--font FACE HEIGHT WEIGHT | --window=#RRGGBB | --controls] SCREENSHOT X Y W H #RRGGBB TEXT...\n");
        return 2;
    }
    EnsureGuiApplication();
    if (window)
        UseLayerFont();
    CImage screen;
    if (FAILED(screen.Load(argv[1]))) {
        std::fprintf(stderr, "textfind: cannot read %s\n", argv[1]);
        return 1;
    }
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]);
    const int right = std::min(left + std::atoi(argv[4]), screen.GetWidth());
    const int bottom = std::min(top + std::atoi(argv[5]), screen.GetHeight());
    const COLORREF colour = ParseColour(argv[6]);
    const COLORREF background = window ? ParseColour(option.c_str() + 9) : 0;
    struct Place {
        const char* text;
        CRect at;
        size_t covered;
    };
    std::vector<Place> places;
    WindowTexts windowTexts(screen, bottom, colour, background);
    for (int a = 7; a < argc; ++a) {
        if (window) {
            const QString text = QString::fromUtf8(argv[a]);
            const QFontMetrics metrics(QApplication::font());
            for (int y = top; y + metrics.height() <= bottom; ++y)
                for (int x = left; x < right; ++x)
                    if (const int lines = windowTexts.LinesAt(text, x, y)) {
                        const int width = lines == 1 ? metrics.horizontalAdvance(text) : right - x;
                        places.push_back({argv[a], CRect(x, y, x + width, windowTexts.LastLineTop() + metrics.height()),
                                          (size_t)text.size()});
                    }
            continue;
        }
        const Mask mask = controls ? ControlMaskOf(QString::fromUtf8(argv[a])) : MaskOf(CString(Utf8ToGbk(argv[a]).c_str()), face);
        if (mask.covered.empty())
            continue;
        for (int y = top; y + mask.height <= bottom; ++y)
            for (int x = left; x + mask.width <= right; ++x)
                if (WholeAt(screen, mask, x, y, colour, controls))
                    places.push_back({argv[a], CRect(x, y, x + mask.width, y + mask.height), mask.covered.size()});
    }
    for (const Place& p : places) {
        bool inside = false;
        for (const Place& o : places) {
            CRect common;
            inside = inside || (o.covered > p.covered && common.IntersectRect(&o.at, &p.at));
        }
        if (!inside)
            std::printf("%s\t%d\t%d\t%d\t%d\n", p.text, (int)p.at.left, (int)p.at.top, (int)p.at.Width(),
                        (int)p.at.Height());
    }
    return 0;
}
