// Images of the topography window's tool bar: 35 x 35 cells in the order of its buttons (zoom
// in, zoom out, 100%, Y zoom in and out, save as, diagram, topography, waveform, automatic
// and manual analysis, add mark, results, print, feature report, previous and next page,
// spare, open). The lower-gut strips show the anorectum in the diagram cell.
#include <cmath>

#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/TopographyIds.h"
#include "resources/common/ToolBarIcons.h"

namespace {

using toolbaricons::Rgb;
using toolbaricons::Strip;

const Rgb kDark{50, 50, 50}, kBlue{40, 90, 190}, kRed{210, 30, 30}, kGreen{40, 150, 60}, kWhite{250, 250, 250},
    kPink{225, 130, 140}, kYellow{240, 200, 40}, kGlass{200, 230, 250}, kGrey{120, 120, 120};

void Magnifier(Strip& s, int b)
{
    s.Line(b, 20, 20, 31, 31, 5, kDark);
    s.Disc(b, 14, 14, 11, kDark);
    s.Disc(b, 14, 14, 8.5, kGlass);
}

void Arrow(Strip& s, int b, double x0, double y0, double x1, double y1, Rgb c)
{
    s.Line(b, x0, y0, x1, y1, 3, c);
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = dx * dx + dy * dy > 0 ? std::sqrt(dx * dx + dy * dy) : 1;
    const double ux = dx / len, uy = dy / len;
    s.Polygon(b, {{x1 + 2 * ux, y1 + 2 * uy}, {x1 - 7 * ux + 5 * uy, y1 - 7 * uy - 5 * ux},
                  {x1 - 7 * ux - 5 * uy, y1 - 7 * uy + 5 * ux}},
              c);
}

void Page(Strip& s, int b)
{
    s.Box(b, 7, 3, 28, 32, kDark);
    s.Box(b, 8, 4, 27, 31, kWhite);
}

std::vector<unsigned char> TopographyStrip(bool disabled, bool lower)
{
    Strip s(disabled, 35, 19, 35);
    // Zoom in, zoom out, 100%.
    Magnifier(s, 0);
    s.Box(0, 9, 13, 20, 16, kRed);
    s.Box(0, 13, 9, 16, 20, kRed);
    Magnifier(s, 1);
    s.Box(1, 9, 13, 20, 16, kBlue);
    Magnifier(s, 2);
    s.Box(2, 9, 10, 20, 12, kDark);
    s.Box(2, 9, 16, 20, 18, kDark);
    // Y zoom in and out: the vertical arrows apart and together.
    Arrow(s, 3, 17, 17, 17, 3, kBlue);
    Arrow(s, 3, 17, 17, 17, 31, kBlue);
    s.Box(3, 24, 16, 33, 19, kRed);
    s.Box(3, 27, 13, 30, 22, kRed);
    Arrow(s, 4, 17, 2, 17, 14, kBlue);
    Arrow(s, 4, 17, 32, 17, 20, kBlue);
    s.Box(4, 24, 16, 33, 19, kRed);
    // Save as: a disk.
    s.Box(5, 4, 4, 31, 31, kBlue);
    s.Box(5, 10, 4, 25, 13, kWhite);
    s.Box(5, 20, 6, 23, 11, kBlue);
    s.Box(5, 8, 18, 27, 31, kWhite);
    s.Box(5, 11, 22, 24, 24, kGrey);
    s.Box(5, 11, 26, 24, 28, kGrey);
    // Diagram: the gullet with the stomach, or the anorectum.
    if (lower) {
        s.Ring(6, 17, 18, 6, 12, kPink);
        s.Ring(6, 17, 18, 10, 12, kRed);
        s.Line(6, 17, 2, 17, 33, 3, kBlue);
    } else {
        s.Line(6, 13, 2, 15, 22, 7, kPink);
        s.Disc(6, 20, 26, 8, kPink);
        s.Line(6, 13, 2, 15, 22, 2, kRed);
    }
    // Topography: colour bands; waveform: traces.
    const Rgb bands[5] = {{30, 60, 200}, {40, 170, 220}, {60, 190, 70}, {240, 220, 40}, {220, 40, 30}};
    for (int k = 0; k < 5; ++k)
        s.Box(7, 4, 4 + 5 * k, 31, 9 + 5 * k, bands[(k * 3) % 5]);
    s.Box(7, 12, 9, 23, 19, bands[4]);
    for (int row = 0; row < 3; ++row) {
        const double y = 8 + 9 * row;
        s.Line(8, 3, y, 10, y, 2, kBlue);
        s.Line(8, 10, y, 14, y - 5, 2, kBlue);
        s.Line(8, 14, y - 5, 18, y + 3, 2, kBlue);
        s.Line(8, 18, y + 3, 21, y, 2, kBlue);
        s.Line(8, 21, y, 32, y, 2, kBlue);
    }
    // Automatic analysis: a trace and a check mark; manual analysis: a pencil.
    s.Line(9, 3, 26, 10, 26, 2, kBlue);
    s.Line(9, 10, 26, 14, 10, 2, kBlue);
    s.Line(9, 14, 10, 18, 26, 2, kBlue);
    s.Line(9, 18, 26, 24, 26, 2, kBlue);
    s.Line(9, 20, 18, 25, 24, 4, kGreen);
    s.Line(9, 25, 24, 33, 8, 4, kGreen);
    s.Line(10, 8, 27, 27, 8, 7, kYellow);
    s.Line(10, 24, 11, 29, 6, 7, kRed);
    s.Polygon(10, {{4, 31}, {6, 24}, {11, 29}}, kDark);
    // Add mark: a flag.
    s.Box(11, 8, 3, 11, 32, kDark);
    s.Polygon(11, {{11, 4}, {30, 10}, {11, 17}}, kRed);
    // Analysis results: a table.
    Page(s, 12);
    for (int k = 0; k < 5; ++k)
        s.Box(12, 10, 7 + 5 * k, 25, 9 + 5 * k, k == 0 ? kBlue : kGrey);
    s.Box(12, 16, 7, 17, 29, kGrey);
    // Print: a printer with its sheet.
    s.Box(13, 9, 3, 26, 14, kWhite);
    s.Box(13, 3, 13, 32, 26, kGrey);
    s.Box(13, 9, 21, 26, 32, kWhite);
    s.Box(13, 11, 24, 24, 25, kDark);
    s.Box(13, 11, 28, 24, 29, kDark);
    s.Disc(13, 28, 17, 1.5, kGreen);
    // Feature report: a page with a picture and lines.
    Page(s, 14);
    s.Box(14, 10, 6, 25, 16, bands[1]);
    s.Box(14, 14, 9, 20, 13, bands[4]);
    for (int k = 0; k < 3; ++k)
        s.Box(14, 10, 19 + 4 * k, 25, 21 + 4 * k, kGrey);
    // Previous and next page.
    Arrow(s, 15, 30, 17, 5, 17, kGreen);
    Arrow(s, 16, 5, 17, 30, 17, kGreen);
    // Spare: an empty frame; open: a folder.
    s.Box(17, 8, 8, 27, 27, kGrey);
    s.Box(17, 10, 10, 25, 25, Rgb{192, 192, 192});
    s.Box(18, 3, 8, 14, 12, Rgb{200, 150, 40});
    s.Box(18, 3, 11, 31, 29, Rgb{200, 150, 40});
    s.Polygon(18, {{7, 16}, {34, 16}, {30, 29}, {3, 29}}, kYellow);
    return s.Bmp();
}

void AddTopographyToolBarImages()
{
    static const std::vector<unsigned char> strips[4] = {TopographyStrip(false, true), TopographyStrip(false, false),
                                                         TopographyStrip(true, true), TopographyStrip(true, false)};
    const UINT ids[4] = {IDB_SCLOUD_TOOLBAR_LOWER, IDB_SCLOUD_TOOLBAR, IDB_SCLOUD_TOOLBAR_LOWER_DISABLED,
                         IDB_SCLOUD_TOOLBAR_DISABLED};
    for (int k = 0; k < 4; ++k)
        ResourceTable::AddBitmap(ids[k], strips[k].data(), strips[k].size());
}

const ResourceRegistration registration(AddTopographyToolBarImages);

}  // namespace
