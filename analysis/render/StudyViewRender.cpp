/*
 * Holds the state that the study view's panes share, together with their helpers for palette
 * colours, time labels, bitmap headers and mark texts; the font, surface and bitmap pointers start
 * null until they are set.
 */
#include "analysis/render/StudyViewRender.h"

#include <cstring>

#include "common/markstruct.h"

float g_viewSensorRows[kCloudSensorRowCount] = {};
float g_viewRealSensorRows[kCloudSensorRowCount] = {};
float g_viewImpedanceRows[kCloudSensorRowCount] = {};
std::vector<int> g_latestChannelValues;
std::vector<COLORREF> g_latestRowColors;
float g_anorectalProfile[kAnorectalProfileRecords][5] = {};
int g_anorectalProfileLast = 0;
int g_stripSampleCount = 0;
int g_stripFullRedraw = 0;
COLORREF g_zeroPressureColor = RGB(255, 255, 255);
int g_waveScale = 1;
CFont* g_paneFont = nullptr;
CDC* g_stripMemDC = nullptr;
CBitmap* g_stripBitmap = nullptr;

COLORREF StudyViewColor(float value, int upper, int lower, int paletteLength) {
    if (!g_cloudPalette || g_paletteLength < 1)
        return RGB(0, 0, 0);
    // Tested before the upper <= lower case, so with equal bounds a value on the bound takes the
    // last entry.
    if (value >= (float)upper)
        return g_cloudPalette[g_paletteLength - 1];
    if (value <= (float)lower || upper <= lower)
        return g_cloudPalette[0];
    // paletteLength comes from the caller and may exceed the loaded palette, hence the clamp
    // below. With bounds 0 and 100 and a length of 256, a value of 50 gives index 128.
    int index = (int)((value - (float)lower) * (float)paletteLength / (float)(upper - lower));
    if (index >= g_paletteLength)
        index = g_paletteLength - 1;
    return g_cloudPalette[index < 0 ? 0 : index];
}

CString FormatPaneTimeLabel(int seconds) {
    const int h = seconds / 3600;
    const int m = (seconds - h * 3600) / 60;
    const int s = seconds - h * 3600 - m * 60;
    CString text;
    text.Format("%02d:%02d:%02d", h, m, s);
    return text;
}

void FillPaneBitmapInfo(BITMAPINFO& info, int width, int height, int stride) {
    std::memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height means that rows run bottom-up; DIB rows are padded to 4 bytes, so 101
    // pixels need a stride of 304.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = stride * height;
}

void DrawEntryText(CDC* dc, int x, const markstruct& entry, const CString& text) {
    const COLORREF old = dc->SetTextColor(RGB(100, 150, 200));
    // Entry 2 with a label height of 16 sits at y = 32.
    dc->TextOut(x, entry.m_index * entry.m_labelHeight, text);
    dc->SetTextColor(old);
}
