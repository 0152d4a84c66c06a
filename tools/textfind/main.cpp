// textfind [--font FACE HEIGHT WEIGHT] SCREENSHOT X Y W H COLOUR TEXT...: where each text, written
// in the programs' list font (Arial, height 15; or the font named) and the colour (#RRGGBB),
// stands whole in the rectangle of the screenshot
// (a PNG): one line "TEXT<tab>x<tab>y<tab>width<tab>height" per place, x and y where the text
// was written, width and height its extent. A place counts when every pixel the text covers
// fully has the colour there; what else the screenshot holds around the glyphs does not count.
// Of places that overlap, the text covering the most pixels stands (a "3" lies inside an "8").
#include <cstdio>
#include <cstdlib>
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

namespace {

struct Mask {
    int width = 0, height = 0;
    std::vector<POINT> covered;  // pixels the text covers fully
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
    if (argc < 8 || argv[6][0] != '#' || std::string(argv[6]).size() != 7) {
        std::fprintf(stderr, "usage: textfind [--font FACE HEIGHT WEIGHT] SCREENSHOT X Y W H #RRGGBB TEXT...\n");
        return 2;
    }
    EnsureGuiApplication();
    CImage screen;
    if (FAILED(screen.Load(argv[1]))) {
        std::fprintf(stderr, "textfind: cannot read %s\n", argv[1]);
        return 1;
    }
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]);
    const int right = std::min(left + std::atoi(argv[4]), screen.GetWidth());
    const int bottom = std::min(top + std::atoi(argv[5]), screen.GetHeight());
    const long rgb = std::strtol(argv[6] + 1, nullptr, 16);
    const COLORREF colour = RGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
    struct Place {
        const char* text;
        CRect at;
        size_t covered;
    };
    std::vector<Place> places;
    for (int a = 7; a < argc; ++a) {
        const Mask mask = MaskOf(CString(Utf8ToGbk(argv[a]).c_str()), face);
        if (mask.covered.empty())
            continue;
        for (int y = top; y + mask.height <= bottom; ++y)
            for (int x = left; x + mask.width <= right; ++x) {
                bool whole = true;
                for (const POINT& p : mask.covered)
                    if (screen.GetPixel(x + p.x, y + p.y) != colour) {
                        whole = false;
                        break;
                    }
                if (whole)
                    places.push_back({argv[a], CRect(x, y, x + mask.width, y + mask.height), mask.covered.size()});
            }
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
