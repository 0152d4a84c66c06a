#pragma once
// The pictures of the 35 x 35 tool-bar cells that the windows' strips share, each drawn into
// cell `b` of a strip: zooms, saving, the views, analysis, marks, printing, paging, recording
// and the device buttons.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "resources/common/ToolBarIcons.h"

namespace toolbaricons {

namespace colours {
inline constexpr Rgb kDark{50, 50, 50}, kBlue{40, 90, 190}, kRed{210, 30, 30}, kGreen{40, 150, 60},
    kWhite{250, 250, 250}, kPink{225, 130, 140}, kYellow{240, 200, 40}, kGlass{200, 230, 250}, kGrey{120, 120, 120},
    kGround{192, 192, 192}, kWater{60, 150, 230};
inline constexpr Rgb kBands[5] = {{30, 60, 200}, {40, 170, 220}, {60, 190, 70}, {240, 220, 40}, {220, 40, 30}};
}  // namespace colours

inline void Magnifier(Strip& s, int b)
{
    using namespace colours;
    s.Line(b, 20, 20, 31, 31, 5, kDark);
    s.Disc(b, 14, 14, 11, kDark);
    s.Disc(b, 14, 14, 8.5, kGlass);
}

inline void Arrow(Strip& s, int b, double x0, double y0, double x1, double y1, Rgb c)
{
    s.Line(b, x0, y0, x1, y1, 3, c);
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = dx * dx + dy * dy > 0 ? std::sqrt(dx * dx + dy * dy) : 1;
    const double ux = dx / len, uy = dy / len;
    s.Polygon(b, {{x1 + 2 * ux, y1 + 2 * uy}, {x1 - 7 * ux + 5 * uy, y1 - 7 * uy - 5 * ux},
                  {x1 - 7 * ux - 5 * uy, y1 - 7 * uy + 5 * ux}},
              c);
}

inline void Page(Strip& s, int b)
{
    using namespace colours;
    s.Box(b, 7, 3, 28, 32, kDark);
    s.Box(b, 8, 4, 27, 31, kWhite);
}

inline void ZoomIn(Strip& s, int b)
{
    Magnifier(s, b);
    s.Box(b, 9, 13, 20, 16, colours::kRed);
    s.Box(b, 13, 9, 16, 20, colours::kRed);
}

inline void ZoomOut(Strip& s, int b)
{
    Magnifier(s, b);
    s.Box(b, 9, 13, 20, 16, colours::kBlue);
}

inline void Zoom100(Strip& s, int b)
{
    Magnifier(s, b);
    s.Box(b, 9, 10, 20, 12, colours::kDark);
    s.Box(b, 9, 16, 20, 18, colours::kDark);
}

// The vertical arrows apart and a plus; together and a minus.
inline void YZoomIn(Strip& s, int b)
{
    using namespace colours;
    Arrow(s, b, 17, 17, 17, 3, kBlue);
    Arrow(s, b, 17, 17, 17, 31, kBlue);
    s.Box(b, 24, 16, 33, 19, kRed);
    s.Box(b, 27, 13, 30, 22, kRed);
}

inline void YZoomOut(Strip& s, int b)
{
    using namespace colours;
    Arrow(s, b, 17, 2, 17, 14, kBlue);
    Arrow(s, b, 17, 32, 17, 20, kBlue);
    s.Box(b, 24, 16, 33, 19, kRed);
}

inline void Disk(Strip& s, int b)
{
    using namespace colours;
    s.Box(b, 4, 4, 31, 31, kBlue);
    s.Box(b, 10, 4, 25, 13, kWhite);
    s.Box(b, 20, 6, 23, 11, kBlue);
    s.Box(b, 8, 18, 27, 31, kWhite);
    s.Box(b, 11, 22, 24, 24, kGrey);
    s.Box(b, 11, 26, 24, 28, kGrey);
}

// The gullet with the stomach, or the anorectum.
inline void Diagram(Strip& s, int b, bool lower)
{
    using namespace colours;
    if (lower) {
        s.Ring(b, 17, 18, 6, 12, kPink);
        s.Ring(b, 17, 18, 10, 12, kRed);
        s.Line(b, 17, 2, 17, 33, 3, kBlue);
    } else {
        s.Line(b, 13, 2, 15, 22, 7, kPink);
        s.Disc(b, 20, 26, 8, kPink);
        s.Line(b, 13, 2, 15, 22, 2, kRed);
    }
}

// Colour bands with a swallow's hot spot.
inline void Topography(Strip& s, int b)
{
    using namespace colours;
    for (int k = 0; k < 5; ++k)
        s.Box(b, 4, 4 + 5 * k, 31, 9 + 5 * k, kBands[(k * 3) % 5]);
    s.Box(b, 12, 9, 23, 19, kBands[4]);
}

// Three pressure traces.
inline void Waveform(Strip& s, int b)
{
    using namespace colours;
    for (int row = 0; row < 3; ++row) {
        const double y = 8 + 9 * row;
        s.Line(b, 3, y, 10, y, 2, kBlue);
        s.Line(b, 10, y, 14, y - 5, 2, kBlue);
        s.Line(b, 14, y - 5, 18, y + 3, 2, kBlue);
        s.Line(b, 18, y + 3, 21, y, 2, kBlue);
        s.Line(b, 21, y, 32, y, 2, kBlue);
    }
}

// A trace and a check mark.
inline void AutoAnalysis(Strip& s, int b)
{
    using namespace colours;
    s.Line(b, 3, 26, 10, 26, 2, kBlue);
    s.Line(b, 10, 26, 14, 10, 2, kBlue);
    s.Line(b, 14, 10, 18, 26, 2, kBlue);
    s.Line(b, 18, 26, 24, 26, 2, kBlue);
    s.Line(b, 20, 18, 25, 24, 4, kGreen);
    s.Line(b, 25, 24, 33, 8, 4, kGreen);
}

// A pencil.
inline void ManualAnalysis(Strip& s, int b)
{
    using namespace colours;
    s.Line(b, 8, 27, 27, 8, 7, kYellow);
    s.Line(b, 24, 11, 29, 6, 7, kRed);
    s.Polygon(b, {{4, 31}, {6, 24}, {11, 29}}, kDark);
}

inline void Flag(Strip& s, int b)
{
    s.Box(b, 8, 3, 11, 32, colours::kDark);
    s.Polygon(b, {{11, 4}, {30, 10}, {11, 17}}, colours::kRed);
}

// A table of results.
inline void Results(Strip& s, int b)
{
    using namespace colours;
    Page(s, b);
    for (int k = 0; k < 5; ++k)
        s.Box(b, 10, 7 + 5 * k, 25, 9 + 5 * k, k == 0 ? kBlue : kGrey);
    s.Box(b, 16, 7, 17, 29, kGrey);
}

// A printer with its sheet.
inline void Printer(Strip& s, int b)
{
    using namespace colours;
    s.Box(b, 9, 3, 26, 14, kWhite);
    s.Box(b, 3, 13, 32, 26, kGrey);
    s.Box(b, 9, 21, 26, 32, kWhite);
    s.Box(b, 11, 24, 24, 25, kDark);
    s.Box(b, 11, 28, 24, 29, kDark);
    s.Disc(b, 28, 17, 1.5, kGreen);
}

// A page with a picture and lines.
inline void FeatureReport(Strip& s, int b)
{
    using namespace colours;
    Page(s, b);
    s.Box(b, 10, 6, 25, 16, kBands[1]);
    s.Box(b, 14, 9, 20, 13, kBands[4]);
    for (int k = 0; k < 3; ++k)
        s.Box(b, 10, 19 + 4 * k, 25, 21 + 4 * k, kGrey);
}

inline void PreviousPage(Strip& s, int b) { Arrow(s, b, 30, 17, 5, 17, colours::kGreen); }
inline void NextPage(Strip& s, int b) { Arrow(s, b, 5, 17, 30, 17, colours::kGreen); }

// An empty frame.
inline void Spare(Strip& s, int b)
{
    s.Box(b, 8, 8, 27, 27, colours::kGrey);
    s.Box(b, 10, 10, 25, 25, colours::kGround);
}

// A folder.
inline void Folder(Strip& s, int b)
{
    using namespace colours;
    s.Box(b, 3, 8, 14, 12, Rgb{200, 150, 40});
    s.Box(b, 3, 11, 31, 29, Rgb{200, 150, 40});
    s.Polygon(b, {{7, 16}, {34, 16}, {30, 29}, {3, 29}}, kYellow);
}

// Recording: start, pause and stop.
inline void Play(Strip& s, int b) { s.Polygon(b, {{9, 5}, {29, 17.5}, {9, 30}}, colours::kGreen); }

inline void Pause(Strip& s, int b)
{
    s.Box(b, 9, 6, 15, 29, colours::kBlue);
    s.Box(b, 20, 6, 26, 29, colours::kBlue);
}

inline void Stop(Strip& s, int b) { s.Box(b, 8, 8, 27, 27, colours::kRed); }

// The catheter with its sensors and a ruler beside it.
inline void CatheterDistance(Strip& s, int b)
{
    using namespace colours;
    s.Line(b, 10, 3, 10, 32, 3, kBlue);
    for (int k = 0; k < 5; ++k)
        s.Disc(b, 10, 6 + 6 * k, 2, kDark);
    s.Box(b, 20, 3, 24, 32, kYellow);
    for (int k = 0; k < 6; ++k)
        s.Box(b, 20, 4 + 5 * k, k % 2 ? 22 : 23, 5 + 5 * k, kDark);
}

// A plug and its socket.
inline void Plug(Strip& s, int b)
{
    using namespace colours;
    s.Box(b, 6, 12, 18, 24, kDark);
    s.Box(b, 18, 14, 26, 16, kGrey);
    s.Box(b, 18, 20, 26, 22, kGrey);
    s.Line(b, 2, 18, 6, 18, 3, kDark);
    s.Box(b, 27, 10, 32, 26, kGreen);
}

// A valve (two triangles tip to tip) with its number, open in green or closed in red.
inline void Valve(Strip& s, int b, int number, bool open)
{
    using namespace colours;
    const Rgb c = open ? kGreen : kRed;
    s.Polygon(b, {{4, 9}, {17, 17}, {4, 25}}, c);
    s.Polygon(b, {{30, 9}, {17, 17}, {30, 25}}, c);
    s.Box(b, 16, 5, 18, 17, kDark);
    s.Box(b, 12, 3, 22, 6, kDark);
    // The number as one or two short bars.
    for (int k = 0; k < number; ++k)
        s.Box(b, 13 + 6 * k, 27, 16 + 6 * k, 33, kDark);
}

// A zero: a ring with an arrow onto the base line.
inline void Zero(Strip& s, int b)
{
    using namespace colours;
    s.Ring(b, 17, 14, 5, 9, kBlue);
    s.Box(b, 4, 28, 31, 31, kDark);
    Arrow(s, b, 17, 23, 17, 27, kRed);
}

// A dial with its needle.
inline void Gauge(Strip& s, int b)
{
    using namespace colours;
    s.Disc(b, 17, 19, 14, kDark);
    s.Disc(b, 17, 19, 12, kWhite);
    for (int k = 0; k < 5; ++k) {
        const double a = 3.14159 * (0.9 + 0.3 * k);
        s.Line(b, 17 + 9 * std::cos(a), 19 + 9 * std::sin(a), 17 + 11 * std::cos(a), 19 + 11 * std::sin(a), 2, kDark);
    }
    s.Line(b, 17, 19, 25, 11, 2.5, kRed);
    s.Disc(b, 17, 19, 2, kDark);
}

// A drop of water under pressure.
inline void Flush(Strip& s, int b)
{
    using namespace colours;
    s.Polygon(b, {{13, 4}, {21, 18}, {5, 18}}, kWater);
    s.Disc(b, 13, 21, 8, kWater);
    Arrow(s, b, 28, 30, 28, 6, kRed);
}

// A trace settling onto its base line.
inline void Baseline(Strip& s, int b)
{
    using namespace colours;
    s.Box(b, 3, 24, 32, 26, kRed);
    s.Line(b, 3, 10, 10, 12, 2, kBlue);
    s.Line(b, 10, 12, 17, 18, 2, kBlue);
    s.Line(b, 17, 18, 24, 22, 2, kBlue);
    s.Line(b, 24, 22, 32, 23, 2, kBlue);
}

// A scale with its two calibration points, low and high.
inline void Calibrate(Strip& s, int b)
{
    using namespace colours;
    s.Box(b, 6, 3, 11, 32, kYellow);
    for (int k = 0; k < 6; ++k)
        s.Box(b, 6, 4 + 5 * k, k % 2 ? 9 : 11, 5 + 5 * k, kDark);
    Arrow(s, b, 31, 9, 14, 9, kRed);
    Arrow(s, b, 31, 26, 14, 26, kBlue);
}

// The tank with its air let out at the top.
inline void TankVent(Strip& s, int b)
{
    using namespace colours;
    s.Box(b, 6, 16, 29, 33, kGrey);
    s.Box(b, 8, 22, 27, 31, kWater);
    s.Box(b, 15, 12, 20, 16, kDark);
    Arrow(s, b, 17.5, 11, 17.5, 2, kRed);
}

// Variants of the pictures with their arguments fixed, for the lists below.
inline void DiagramUpper(Strip& s, int b) { Diagram(s, b, false); }
inline void DiagramLower(Strip& s, int b) { Diagram(s, b, true); }
inline void Valve1Open(Strip& s, int b) { Valve(s, b, 1, true); }
inline void Valve1Closed(Strip& s, int b) { Valve(s, b, 1, false); }
inline void Valve2Open(Strip& s, int b) { Valve(s, b, 2, true); }
inline void Valve2Closed(Strip& s, int b) { Valve(s, b, 2, false); }

using Picture = void (*)(Strip&, int);

// The first cells of every window's strip: zoom in, out and 100%, Y zoom in and out, save.
inline const std::vector<Picture> kZoomAndSave = {ZoomIn, ZoomOut, Zoom100, YZoomIn, YZoomOut, Disk};

// A strip of 35 x 35 cells holding the pictures of the lists one after the other.
inline std::vector<unsigned char> StripOf(bool disabled, std::initializer_list<std::vector<Picture>> lists)
{
    int cells = 0;
    for (const auto& list : lists)
        cells += (int)list.size();
    Strip s(disabled, 35, cells, 35);
    int b = 0;
    for (const auto& list : lists)
        for (Picture draw : list)
            draw(s, b++);
    return s.Bmp();
}

}  // namespace toolbaricons
