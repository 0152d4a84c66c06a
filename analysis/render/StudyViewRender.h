#pragma once
// Process-wide values of the study view that its panes and its anatomy views read and write,
// and the small helpers the panes share.
#include <vector>

#include "analysis/render/RenderSettings.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

const int kAnorectalProfileRecords = 1000;

// Picture row of each depth-axis entry in the study view's panes, from the display depths
// and from the real sensor depths (fractional pixels, entry 0 at the bottom).
extern float g_viewSensorRows[kCloudSensorRowCount];
extern float g_viewRealSensorRows[kCloudSensorRowCount];
// Picture row of each impedance sensor in the study view; kept apart from g_depthScale,
// which holds depths in cm.
extern float g_viewImpedanceRows[kCloudSensorRowCount];

// Written by the scrolling strip at every interpolation.
extern std::vector<int> g_latestChannelValues;     // newest sample of each channel, mmHg
extern std::vector<COLORREF> g_latestRowColors;    // colours of the newest column, bottom row first
extern float g_anorectalProfile[kAnorectalProfileRecords][5];
extern int g_anorectalProfileLast;
extern int g_stripSampleCount;  // samples already in the scrolling strip
extern int g_stripFullRedraw;   // rebuild the strip's visible window at the next step
extern COLORREF g_zeroPressureColor;
// Amplitude multiplier of the waveform panes, at least 1.
extern int g_waveScale;

// The font of the panes' texts, the main window's list font; set by the study view.
extern CFont* g_paneFont;

// The scrolling strip's surface, made by the study view (image width x image rows).
extern CDC* g_stripMemDC;
extern CBitmap* g_stripBitmap;

// Colour of a pressure in the study view's palette g_cloudPalette: entry 0 at or below the
// lower bound, the last of paletteLength at or above the upper one, else proportional.
COLORREF StudyViewColor(float value, int upper, int lower, int paletteLength);

// "hh:mm:ss" of whole seconds, each part with two digits.
CString FormatPaneTimeLabel(int seconds);

// Sample s of channel c, clamped to what the channel holds; 0 for a channel without samples.
inline int PaneSample(const std::vector<std::vector<int>>& channels, int c, long long s) {
    if (c < 0 || c >= (int)channels.size() || channels[c].empty())
        return 0;
    const std::vector<int>& v = channels[c];
    if (s < 0)
        s = 0;
    if (s >= (long long)v.size())
        s = (long long)v.size() - 1;
    return v[(size_t)s];
}

// One pixel of a 24-bit DIB row: blue, green, red.
inline void PutDibPixel(unsigned char* p, COLORREF color) {
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
}

struct markstruct;
// The text of a mark entry over a pane at x: in the mark colour, on the entry's line.
void DrawEntryText(CDC* dc, int x, const markstruct& entry, const CString& text);

// A 24-bit bottom-up bitmap header of width x height.
void FillPaneBitmapInfo(BITMAPINFO& info, int width, int height, int stride);
