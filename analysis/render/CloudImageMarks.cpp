// Propagation annotations of analysed marks, each measured by the analysis: the contraction
// front of a swallow with its distal latency, the pharyngeal front above the UES, and the
// front of a colonic propagated contraction. Display row r shows data channel n - 1 - r.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/engine/SwallowGeometry.h"
#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"

using namespace swallow;

namespace {

// Column of sample t; a study shorter than the window is drawn right-aligned. 0 (outside
// every view) for a window without samples.
int ColumnOf(double t, int T, int N, int W, int firstColumn)
{
    if (N <= 0)
        return 0;
    const double x = T <= N ? t * 1.0 / N * W + W - T * 1.0 / N * W : t * 1.0 / N * W - firstColumn;
    return (int)std::clamp(x, -1e9, 1e9);
}

// Entry k of the display axis, cut to the table.
float AxisDepth2(int k)
{
    return g_displayDepths2[std::clamp(k, 0, (int)kDisplayAxisEntries - 1)];
}

float PixelsPerCm(int top, int bottom, int n)
{
    return (bottom - top) / std::fabs(AxisDepth2(n - 1) - AxisDepth2(0));
}

// y of axis point k (counted from the bottom sensor), cut to the n sensors.
int RowY(int bottom, int k, int n)
{
    k = std::clamp(k, 0, std::max(n - 1, 0));
    return (int)(bottom - (g_cloudSensorRows[k] - g_cloudSensorRows[0]) - 8.0);
}

void Circle(CDC* dc, int x, int y)
{
    dc->Ellipse(x - 4, y - 4, x + 4, y + 4);
}

// A front line in red with a circle at each end, and its text at (tx, ty).
void DrawFront(CDC* dc, int x1, int y1, int x2, int y2, const CString& text, int tx, int ty)
{
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    Circle(dc, x1, y1);
    Circle(dc, x2, y2);
    dc->TextOut(tx, ty, text);
    dc->SelectObject(oldPen);
}

bool IsNotSwallow(const CESOProperty& e)
{
    return e.m_contractionCode >= 104 || KindIs(e.m_markKind, "Rest Pressure") || KindIs(e.m_markKind, "Define Mark") ||
           KindIs(e.m_markKind, "Deep Breathe") || KindIs(e.m_markKind, "UES Manometry");
}

}  // namespace

void CCloudImage::DrawSwallowMark(CDC* dc, int T, int N, int i, int firstColumn)
{
    // The analysis has measured the front (its samples, end points, DL and CFV): this only
    // places and shows it.
    if (i < 0 || i >= kMarkRecordCount)
        return;
    CESOProperty& e = g_esoResults[i];
    const CRegionProperty& region = g_eventRegions[i];
    if (IsNotSwallow(e))
        return;
    const int n = Positions();
    if (std::min(m_channelCount, n) < 2)
        return;
    const int W = m_width;
    const float pxPerCm = PixelsPerCm(m_imageTop, m_imageBottom, n);
    const regionline& tzLine = region.m_regionLines[CRegionProperty::kTransitionZone];
    const regionline& lesUpper = region.m_regionLines[CRegionProperty::kLesUpperEdge];
    const regionline& uesLower = region.m_regionLines[CRegionProperty::kUesLowerEdge];

    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (e.m_uesAnalysed && e.m_cfvLineX1 != 0 && e.m_cfvLineX2 != 0) {
        // The line set by hand, at its own heights or, with the whole study in view, at
        // heights from the region lines.
        if (T <= N) {
            const int hi = (int)(lesUpper.m_viewPosition - pxPerCm * 2.0);
            y2 = hi;
            y1 = hi - (int)((int)((lesUpper.m_depth - 2.0 - uesLower.m_depth) / 2.0) * pxPerCm);
        } else if (e.m_cfvLineY1 == 0 && e.m_cfvLineY2 == 0) {
            // Heights not yet placed by hand: those the front was measured at.
            y1 = RowY(m_imageBottom, e.m_cfvStartAxis, n);
            y2 = RowY(m_imageBottom, e.m_cfvEndAxis, n);
        } else {
            y1 = e.m_cfvLineY1;
            y2 = e.m_cfvLineY2;
        }
        x1 = ColumnOf(e.m_cfvLineX1, T, N, W, firstColumn);
        x2 = ColumnOf(e.m_cfvLineX2, T, N, W, firstColumn);
        if (g_markAnalysisActive[i]) {
            g_cfvLine.p1 = CPoint(x1 + g_cfvDragX1, y1 + g_cfvDragY1);
            g_cfvLine.p2 = CPoint(x2 + g_cfvDragX2, y2 + g_cfvDragY2);
        }
    } else {
        y1 = RowY(m_imageBottom, e.m_cfvStartAxis, n);
        y2 = RowY(m_imageBottom, e.m_cfvEndAxis, n);
        x1 = ColumnOf(e.m_cfvLineX1, T, N, W, firstColumn);
        x2 = ColumnOf(e.m_cfvLineX2, T, N, W, firstColumn);
        if (x1 < 1 || x1 > 2000 || x2 < 1 || x2 > 2000)
            return;
    }

    const int xa = ColumnOf(e.m_windowStart, T, N, W, firstColumn);
    const int xb = ColumnOf((double)e.m_windowStart + e.m_windowLength, T, N, W, firstColumn);
    if (x1 < xa || x2 > xb)
        return;
    CString text;
    text.Format("CFV=%2.1fcm/s", e.m_cfvLineVelocity);
    const int tzY = tzLine.m_viewPosition;
    DrawFront(dc, x1, y1, x2, y2, text, (x1 + x2) / 2 - 50, (lesUpper.m_viewPosition - tzY) / 2 + tzY);

    const int xo = ColumnOf(e.m_uesRelaxOnset, T, N, W, firstColumn);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(xo, y2);
    dc->LineTo(x2 - 5, y2);
    dc->SelectObject(oldPen);
    text.Format("DL=%.1fs", e.m_distalLatency);
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(RGB(255, 0, 255));
    dc->SetTextColor(RGB(0, 0, 0));
    dc->TextOut(xo + (x2 - xo) / 2 - 20, y2 - 7, text);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
}

void CCloudImage::DrawUesMark(CDC* dc, int T, int N, int i, int firstColumn)
{
    // The analysis has measured the front; this places and shows it.
    if (i < 0 || i >= kMarkRecordCount || !KindIs(g_esoResults[i].m_markKind, "UES Manometry"))
        return;
    const CESOProperty& e = g_esoResults[i];
    if (e.m_pharyngealFrontEnd <= e.m_pharyngealFrontStart)
        return;
    const int n = Positions();
    const int k = e.m_pharyngealUesRow;
    const float sp = std::fabs(AxisDepth2(n - k - 1) - AxisDepth2(n - k));
    const float pxPerCm = PixelsPerCm(m_imageTop, m_imageBottom, n);
    const int y8 = (int)(m_imageTop + (k - e.m_pharyngealSensors8 - 1) * sp * pxPerCm);
    const int y5 = (int)(m_imageTop + (k - e.m_pharyngealSensors5 - 1) * sp * pxPerCm);
    const int x8 = ColumnOf(e.m_pharyngealFrontStart, T, N, m_width, firstColumn);
    const int x5 = ColumnOf(e.m_pharyngealFrontEnd, T, N, m_width, firstColumn);
    if (x8 < 1 || x5 < 1)
        return;
    CString text;
    text.Format("FV=%2.1fcm/s", e.m_uesValue7);
    DrawFront(dc, x8, y8, x5, y5, text, x8, (y8 + y5) / 2);
}

void CCloudImage::DrawColonMark(CDC* dc, int T, int N, int i, int firstColumn)
{
    if (i < 0 || i >= kColonMarkRecordCount)
        return;
    const CCOLProperty& col = g_colResults[i];
    if (!col.m_included || (col.m_kind != "HAPCs" && col.m_kind != "胃结肠反射" && col.m_kind != "晨起反射" &&
                            col.m_kind != "LAPCs"))
        return;
    // Channels outside the catheter have no height.
    const int n = g_pressureSensorCount;
    if (col.m_firstChannel < 0 || col.m_firstChannel >= n || col.m_lastChannel < 0 || col.m_lastChannel >= n)
        return;
    const float pxPerCm = PixelsPerCm(m_imageTop, m_imageBottom, n);
    const int y1 = (int)(std::fabs(AxisDepth2(n - 1 - col.m_firstChannel) - AxisDepth2(0)) * pxPerCm + m_imageTop);
    const int y2 = (int)(std::fabs(AxisDepth2(n - 1 - col.m_lastChannel) - AxisDepth2(0)) * pxPerCm + m_imageTop);
    if (col.m_contractionStart >= col.m_contractionEnd)
        return;
    const int x1 = ColumnOf(col.m_contractionStart, T, N, m_width, firstColumn);
    const int x2 = ColumnOf(col.m_contractionEnd, T, N, m_width, firstColumn);
    if (x2 < 1 || x2 <= x1)
        return;
    CString text;
    text.Format("FV=%2.1fmm/s", col.m_velocity);
    DrawFront(dc, x1, y1, x2, y2, text, x1, (y1 + y2) / 2);
}
