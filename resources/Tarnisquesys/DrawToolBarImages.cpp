// Images of the acquisition window's tool bar: 35 x 35 cells in the order of its buttons
// (zoom in, zoom out, 100%, save, start, pause, stop, topography, waveform and, on the water
// bar, the catheter depth). The oesophageal and the lower-gut strips are the same drawing.
#include "platform/ui/ResourceTable.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"
#include "resources/common/ToolBarIcons.h"

namespace {

using toolbaricons::Rgb;
using toolbaricons::Strip;

const Rgb kInk{45, 45, 45}, kLens{210, 235, 250}, kBlue{35, 85, 185}, kRed{200, 35, 35}, kGreen{35, 145, 55},
    kWhite{250, 250, 250}, kGrey{125, 125, 125}, kOrange{230, 140, 30};

// A lens with its handle towards the lower left and a trace behind the glass.
void Lens(Strip& s, int b)
{
    s.Line(b, 6, 29, 15, 20, 5, kInk);
    s.Disc(b, 21, 14, 10, kInk);
    s.Disc(b, 21, 14, 7.5, kLens);
    s.Line(b, 14, 16, 18, 16, 1.5, kBlue);
    s.Line(b, 18, 16, 21, 9, 1.5, kBlue);
    s.Line(b, 21, 9, 24, 18, 1.5, kBlue);
    s.Line(b, 24, 18, 28, 14, 1.5, kBlue);
}

void Zoom(Strip& s, int b, bool in)
{
    Lens(s, b);
    s.Box(b, 26, 27, 35, 30, in ? kRed : kBlue);
    if (in)
        s.Box(b, 29, 24, 32, 33, kRed);
}

// 100%: a frame with the arrows of its two ends.
void FullSpan(Strip& s, int b)
{
    s.Box(b, 3, 8, 32, 27, kInk);
    s.Box(b, 5, 10, 30, 25, kWhite);
    s.Line(b, 9, 17.5, 26, 17.5, 2, kGreen);
    s.Polygon(b, {{7, 17.5}, {12, 13}, {12, 22}}, kGreen);
    s.Polygon(b, {{28, 17.5}, {23, 13}, {23, 22}}, kGreen);
}

// Save: a floppy disk.
void Disk(Strip& s, int b)
{
    s.Polygon(b, {{5, 4}, {27, 4}, {31, 8}, {31, 31}, {5, 31}}, kBlue);
    s.Box(b, 10, 4, 25, 12, kWhite);
    s.Box(b, 20, 5, 23, 11, kInk);
    s.Box(b, 9, 17, 27, 31, kWhite);
    for (int k = 0; k < 3; ++k)
        s.Box(b, 11, 20 + 3 * k, 25, 21 + 3 * k, kGrey);
}

void Start(Strip& s, int b)
{
    s.Disc(b, 17.5, 17.5, 14, kGreen);
    s.Polygon(b, {{13, 9}, {13, 26}, {26, 17.5}}, kWhite);
}

void Pause(Strip& s, int b)
{
    s.Disc(b, 17.5, 17.5, 14, kOrange);
    s.Box(b, 11, 10, 16, 26, kWhite);
    s.Box(b, 19, 10, 24, 26, kWhite);
}

void Stop(Strip& s, int b)
{
    s.Disc(b, 17.5, 17.5, 14, kRed);
    s.Box(b, 11, 11, 24, 24, kWhite);
}

// The topography: pressure bands with a contraction across them.
void Topography(Strip& s, int b)
{
    const Rgb bands[4] = {{30, 60, 200}, {50, 180, 220}, {70, 190, 70}, {30, 60, 200}};
    for (int k = 0; k < 4; ++k)
        s.Box(b, 3, 4 + 7 * k, 32, 11 + 7 * k, bands[k]);
    s.Polygon(b, {{8, 4}, {14, 4}, {28, 32}, {22, 32}}, Rgb{235, 215, 40});
    s.Polygon(b, {{10, 4}, {12, 4}, {26, 32}, {24, 32}}, Rgb{215, 40, 30});
}

// The waveform: three traces, each with a swallow wave later than the one above.
void Waveform(Strip& s, int b)
{
    for (int row = 0; row < 3; ++row) {
        const double y = 9 + 9 * row, x = 7 + 7 * row;
        s.Line(b, 3, y, x, y, 2, kBlue);
        s.Line(b, x, y, x + 3, y - 6, 2, kBlue);
        s.Line(b, x + 3, y - 6, x + 6, y, 2, kBlue);
        s.Line(b, x + 6, y, 32, y, 2, kBlue);
    }
}

// The catheter depth: a ruler beside a catheter with its sensors.
void CatheterDepth(Strip& s, int b)
{
    s.Box(b, 5, 3, 13, 32, Rgb{240, 215, 120});
    for (int k = 0; k < 7; ++k)
        s.Box(b, 5, 5 + 4 * k, k % 2 ? 9 : 11, 6 + 4 * k, kInk);
    s.Line(b, 23, 3, 23, 32, 3, kBlue);
    for (int k = 0; k < 4; ++k)
        s.Disc(b, 23, 7 + 7 * k, 2, kInk);
}

std::vector<unsigned char> DrawStrip(bool disabled, bool water)
{
    Strip s(disabled, 35, water ? 10 : 9, 35);
    Zoom(s, 0, true);
    Zoom(s, 1, false);
    FullSpan(s, 2);
    Disk(s, 3);
    Start(s, 4);
    Pause(s, 5);
    Stop(s, 6);
    Topography(s, 7);
    Waveform(s, 8);
    if (water)
        CatheterDepth(s, 9);
    return s.Bmp();
}

void AddDrawToolBarImages()
{
    static const std::vector<unsigned char> strips[4] = {DrawStrip(false, true), DrawStrip(true, true),
                                                         DrawStrip(false, false), DrawStrip(true, false)};
    const struct {
        UINT id;
        int strip;
    } bitmaps[] = {{IDB_DRAW_WATER_ESO, 0}, {IDB_DRAW_WATER_ANO, 0}, {IDB_DRAW_WATER_ESO_DISABLED, 1},
                   {IDB_DRAW_WATER_ANO_DISABLED, 1}, {IDB_DRAW_SOLID_ESO, 2}, {IDB_DRAW_SOLID_ANO, 2},
                   {IDB_DRAW_SOLID_ESO_DISABLED, 3}, {IDB_DRAW_SOLID_ANO_DISABLED, 3}};
    for (const auto& b : bitmaps)
        ResourceTable::AddBitmap(b.id, strips[b.strip].data(), strips[b.strip].size());
}

const ResourceRegistration registration(AddDrawToolBarImages);

} // namespace
