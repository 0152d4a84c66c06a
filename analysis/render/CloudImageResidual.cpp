// The measurements of an analysed oesophageal mark over the topography: the contraction
// markers of the body channels, the UES residual line, the IRP window with its 80 samples and
// the intrabolus band with its two sample sets. The active mark publishes its draggable
// brackets and line to the topography window.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"

namespace {

// Maps sample t to a view column, for T samples in all, N per window and width W. A study that
// fits the window is aligned right: t 100, T 600, N 1000, W 1000 give 100 + 1000 - 600 = 500. A
// longer one is scaled and scrolled: t 3000, N 1000, W 500, firstColumn 1200 give 300.
int ColumnOf(double t, int T, int N, int W, int firstColumn)
{
    if (N <= 0)
        return 0;
    const double x = T <= N ? t * 1.0 / N * W + W - T * 1.0 / N * W : t * 1.0 / N * W - firstColumn;
    // Limited before the cast, because converting a double outside the range of int is undefined.
    return (int)std::clamp(x, -1e9, 1e9);
}

float RowBase(int bottom, int k)
{
    // Callers pass the channel count minus a row, which for row 0 can be one past the last entry,
    // so the index is held inside the table.
    k = std::clamp(k, 0, (int)kCloudSensorRowCount - 1);
    return bottom - (g_cloudSensorRows[k] - g_cloudSensorRows[0]);
}

// An 80-sample set between two heights: dots at both ends of every sample, a line at the first
// sample and at the ends of runs of consecutive samples. The set's last sample has no
// neighbour after it and counts as the end of its run.
template <class Column>
void DrawStrip(CDC* dc, const int* S, int yFrom, int yEnd, COLORREF dot, const Column& x)
{
    const int n = CESOProperty::kSampleList;
    for (int k = 0; k < n; ++k) {
        const int xs = x(S[k]);
        dc->SetPixel(xs, yEnd, dot);
        dc->SetPixel(xs, yFrom, dot);
        bool line = k == 0;
        if (k > 0) {
            // With samples 10, 11, 12, 20, 21 the lines fall at 10, 12, 20 and 21, while 11 gets
            // dots only. The absolute difference treats descending runs alike. After the first
            // sample, one equal to a neighbour gets no line.
            const int prev = std::abs(S[k] - S[k - 1]);
            const int next = k + 1 < n ? std::abs(S[k + 1] - S[k]) : 2;
            line = (prev == 1 && next > 1) || (prev > 1 && next == 1) || (prev > 1 && next > 1);
        }
        if (line) {
            dc->MoveTo(xs, yFrom);
            dc->LineTo(xs, yEnd);
        }
    }
}

}  // namespace

// Draws with the pen and brush the caller has selected; the ellipse is filled, so the brush must
// be hollow for the picture to show through. The tick sets the peak apart from onset and end.
void CCloudImage::DrawCrossMarker(CDC* dc, int x, int y, bool tick)
{
    dc->Ellipse(x - 8, y - 8, x + 8, y + 8);
    if (tick) {
        dc->MoveTo(x, y - 3);
        dc->LineTo(x, y + 3);
    }
    // Places the ends of the cross on the circle: 8 - 5.656 = 2.344, so the diagonals reach about
    // 5.66 pixels from the centre each way, which is the radius of 8 at 45 degrees.
    const float d = 8 - 4 * 1.414f;
    dc->MoveTo((int)(x - 8 + d), (int)(y - 8 + d));
    dc->LineTo((int)(x + 8 - d), (int)(y + 8 - d));
    dc->MoveTo((int)(x - 8 + d), (int)(y + 8 - d));
    dc->LineTo((int)(x + 8 - d), (int)(y - 8 + d));
}

// Draws a bracket at each side, its ends turned 3 pixels inward, with a small handle at half
// height. Only the active mark writes its corners to the record, so other marks drawn in the same
// pass do not replace the draggable ones.
void CCloudImage::DrawBracketPair(CDC* dc, int xLeft, int yTop, int xRight, int height, int i, measureboxpair& record)
{
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&black);
    const int yBottom = yTop + height, yHandle = yTop + height / 2 - 4;
    const bool active = i >= 0 && i < kColonMarkRecordCount && g_markAnalysisActive[i];
    const int xs[2] = {xLeft, xRight};
    for (int side = 0; side < 2; ++side) {
        const int x = xs[side], inward = side == 0 ? 3 : -3;
        const POINT bracket[4] = {{x + inward, yTop}, {x, yTop}, {x, yBottom}, {x + inward, yBottom}};
        dc->Polyline(bracket, 4);
        dc->Rectangle(x - 2, yHandle, x + 2, yHandle + 4);
        if (active) {
            // The caller has already added the drag offset to x, so the record follows the bracket
            // as it is shown.
            record.half[side].top = CPoint(x, yTop);
            record.half[side].bottom = CPoint(x, yBottom);
        }
    }
    dc->SelectObject(old);
}

// DrawRestPressureAnalysis uses this for the IRP window at the LES, so g_uesBoxes holds that
// window's brackets.
void CCloudImage::DrawUesBox(CDC* dc, int xLeft, int yTop, int xRight, int height, int i)
{
    DrawBracketPair(dc, xLeft, yTop, xRight, height, i, g_uesBoxes);
}

// Used for the intrabolus band above the LES; its brackets go to g_lesBoxes.
void CCloudImage::DrawLesBox(CDC* dc, int xLeft, int yTop, int xRight, int height, int i)
{
    DrawBracketPair(dc, xLeft, yTop, xRight, height, i, g_lesBoxes);
}

// Rows of the "UES" or "LES" labels of record i: the smallest and the largest display row.
static bool BandRows(int i, int C, const char* label, int& top, int& bottom)
{
    // Starts with top below bottom, so no match leaves them crossed and the result false. The rows
    // must then not be used.
    top = 1000;
    bottom = 0;
    for (int r = 0; r < C && r < kMaxAnalysisChannels; ++r)
        if (g_eventRegions[i].m_regionLabels[r] == label) {
            top = std::min(top, r);
            bottom = std::max(bottom, r);
        }
    return top <= bottom;
}

// Returns the band's heights in y1 and y2. False means that no line was drawn, either for lack of
// a band or because the mark is neither active nor shown; DrawRestPressureAnalysis then stops.
bool CCloudImage::DrawResidualLine(CDC* dc, int firstColumn, int i, int T, int N, int& y1, int& y2)
{
    const int C = m_channelCount, bottom = m_imageBottom;
    const CESOProperty& r = g_esoResults[i];
    const regionline* lines = g_eventRegions[i].m_regionLines;
    int uesTop = 0, uesBottom = 0;
    const bool uesRows = BandRows(i, C, "UES", uesTop, uesBottom);
    // Placed region edges take precedence. A view position of 0 counts as not placed, and then the
    // labelled rows give the band.
    if (lines[CRegionProperty::kUesUpperEdge].m_viewPosition && lines[CRegionProperty::kUesLowerEdge].m_viewPosition) {
        y1 = lines[CRegionProperty::kUesUpperEdge].m_viewPosition;
        y2 = lines[CRegionProperty::kUesLowerEdge].m_viewPosition;
    } else if (uesRows) {
        // Display rows count from the top and RowBase from the bottom, hence the subtraction.
        y1 = (int)RowBase(bottom, C - uesTop);
        y2 = (int)RowBase(bottom, C - uesBottom);
    } else {
        return false;  // no band to draw at
    }
    const bool active = g_markAnalysisActive[i];
    if (!g_showAnalysisMarks && !active)
        return false;
    // The nadir and residual as the analysis and the line's release measured them.
    int xr = ColumnOf(r.m_uesNadirSample, T, N, m_width, firstColumn);
    // During a drag only the drawn column moves; the sample and the pressure text keep their
    // stored values.
    if (g_uesResidualLine.grabbed && active)
        xr += g_uesResidualDrag;
    dc->MoveTo(xr, y1);
    dc->LineTo(xr, y2);
    thread_local CString text;  // kept between repaints
    text.Format("UES残余压:%.1fmmHg", r.m_uesResidualPressure);
    dc->TextOut(xr, (y1 + y2) / 2, text);
    // Published with the drag offset included, and for the active mark only, so the line that can
    // be grabbed is the one on screen.
    if (active) {
        g_uesResidualLine.p1 = CPoint(xr, y1);
        g_uesResidualLine.p2 = CPoint(xr, y2);
    }
    return true;
}

// Works from the contraction markers to the residual line, the IRP window and the intrabolus band.
// Each later part needs the earlier one: without a residual line or an LES band the rest is left
// out.
void CCloudImage::DrawRestPressureAnalysis(CDC* dc, int firstColumn, int i, int T, int N)
{
    if (i < 0 || i >= kMarkRecordCount)
        return;
    const CESOProperty& r = g_esoResults[i];
    // Only the beginning of the kind is compared, so names with something appended are skipped
    // too. Each length must match its text.
    if (r.m_markKind.Left(13) == "Rest Pressure" || r.m_markKind.Left(12) == "Deep Breathe" ||
        r.m_markKind.Left(11) == "Define Mark")
        return;
    const int C = std::min(m_channelCount, (int)kMaxAnalysisChannels), bottom = m_imageBottom, W = m_width;
    auto x = [&](int t) { return ColumnOf(t, T, N, W, firstColumn); };
    const bool active = g_markAnalysisActive[i];
    CPen markerPen(PS_SOLID, 1, GetColor(30.0f, m_maxPressure, m_minPressure, m_palette));
    CBrush hollow;
    hollow.CreateHollowBrush();
    CPen* oldPen = dc->SelectObject(&markerPen);
    CBrush* oldBrush = dc->SelectObject(&hollow);
    if (g_showAnalysisMarks || active) {
        for (int c = 0; c < C; ++c) {
            // Channel 0 is at the bottom and row 0 at the top, so the label index runs the other
            // way.
            const int row = C - 1 - c;
            // Needs a found onset, a body label and an amplitude of at least 20 after truncation;
            // 19.9 becomes 19 and is skipped.
            if (r.m_contractionStart[c] <= 0 || g_eventRegions[i].m_regionLabels[row] != "食管体部" ||
                (int)r.m_peakAmplitude[c] < 20)
                continue;
            const int onset = r.m_contractionStart[c];
            // The duration is in seconds at 20 samples each: 3.5 s puts the end 70 samples after
            // the onset.
            const int end = (int)(onset + 20 * r.m_contractionDuration[c]);
            const int y = (int)(RowBase(bottom, c) - 8.0);
            DrawCrossMarker(dc, x(onset), y + 8, false);
            DrawCrossMarker(dc, x(end), y + 8, false);
            DrawCrossMarker(dc, x(r.m_peakSample[c]), y + 8, true);
        }
    }
    CPen cyan(PS_SOLID, 2, RGB(0, 255, 255));
    dc->SelectObject(&cyan);
    int y1 = 0, y2 = 0;
    // Every exit from here on has to restore pen and brush first, because the local ones are
    // destroyed on return.
    if (!DrawResidualLine(dc, firstColumn, i, T, N, y1, y2)) {
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
        return;
    }

    const regionline* lines = g_eventRegions[i].m_regionLines;
    int lesTop = 0, lesBottom = 0;
    const bool lesRows = BandRows(i, m_channelCount, "LES", lesTop, lesBottom);
    int yA, yB;
    if (lines[CRegionProperty::kLesUpperEdge].m_viewPosition && lines[CRegionProperty::kLesLowerEdge].m_viewPosition) {
        yA = lines[CRegionProperty::kLesUpperEdge].m_viewPosition;
        yB = lines[CRegionProperty::kLesLowerEdge].m_viewPosition;
    } else if (lesRows) {
        yA = (int)RowBase(bottom, m_channelCount - lesTop);
        yB = (int)RowBase(bottom, m_channelCount - lesBottom);
    } else {
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
        return;
    }
    // Pixels per centimetre, from the height of the LES band on screen and its depth. The band's
    // upper limit yI lies 2 cm above the LES: 60 pixels for 3 cm give 20 per cm, so yI is 40
    // pixels above yA. Equal depths keep the small default and avoid a division by zero.
    float scale = 0.1f;
    const float span = std::fabs(lines[CRegionProperty::kLesLowerEdge].m_depth - lines[CRegionProperty::kLesUpperEdge].m_depth);
    if (span > 0)
        scale = std::abs(yB - yA) / span;
    const int yI = (int)(yA - scale * 2.0f);

    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    dc->SelectObject(&white);
    int xL = x(r.m_uesMarkerSample), xR = x(r.m_uesMarkerSample2);
    // For a short study this divides in integers, each term cut separately, and can differ from
    // ColumnOf by a pixel: s 7, W 1000, N 3000, T 2000 give 2 + 1000 - 666 = 336 against 335.
    auto irpColumn = [&](int s) { return T <= N && N > 0 ? s * W / N + W - T * W / N : x(s); };
    DrawStrip(dc, r.m_irpSamples, yA, yB, RGB(255, 255, 255), irpColumn);
    // The IRP text starts 40 samples, or 2 seconds, after the nadir.
    const int xt = x(r.m_uesNadirSample + 40);
    // One bracket moves at a time, and only for the active mark. The offset is in pixels and
    // leaves the stored samples alone.
    if (active && g_uesBoxes.half[0].grabbed)
        xL += g_uesBoxes.half[0].offset;
    else if (active && g_uesBoxes.half[1].grabbed)
        xR += g_uesBoxes.half[1].offset;
    DrawUesBox(dc, xL, yA, xR, yB - yA, i);
    thread_local CString text;  // kept between repaints
    // The string survives from the previous call, so without this a standard not listed below
    // would show the value of another mark.
    text.Empty();
    if (g_diagnosisStandard == 2012)
        text.Format("%.2fmmHg", r.m_irp2012);
    else if (g_diagnosisStandard == 2014 || g_diagnosisStandard == 2022)
        text.Format("%.2fmmHg", r.m_irp);
    dc->TextOut(xt, yB, text);

    CPen yellow(PS_SOLID, 1, RGB(255, 255, 0));
    dc->SelectObject(&yellow);
    int xL2 = x(r.m_residualLineX1), xR2 = x(r.m_residualLineX2);
    text.Format("食团内压:%3.1f,  %3.1f", r.m_ibp, r.m_ibpMax);
    dc->TextOut(x(r.m_ibpLowSamples[0]), yI + 5, text);
    // This set is shifted 2 pixels down and the high set 1 pixel up, so that their dots do not
    // fall on each other.
    DrawStrip(dc, r.m_ibpLowSamples, yA + 2, yI + 2, RGB(255, 255, 255), x);
    if (active && g_lesBoxes.half[0].grabbed)
        xL2 += g_lesBoxes.half[0].offset;
    else if (active && g_lesBoxes.half[1].grabbed)
        xR2 += g_lesBoxes.half[1].offset;
    DrawLesBox(dc, xL2, yI, xR2, yA - yI, i);
    CPen blue(PS_SOLID, 1, RGB(51, 255, 255));
    dc->SelectObject(&blue);
    DrawStrip(dc, r.m_ibpHighSamples, yA - 1, yI - 1, RGB(51, 255, 255), x);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// The residual line alone, without the check of the mark's kind. The heights and the result are
// not needed here.
void CCloudImage::DrawUesResidual(CDC* dc, int firstColumn, int i, int T, int N)
{
    if (i < 0 || i >= kMarkRecordCount)
        return;
    CPen cyan(PS_SOLID, 2, RGB(0, 255, 255));
    CPen* old = dc->SelectObject(&cyan);
    int y1 = 0, y2 = 0;
    DrawResidualLine(dc, firstColumn, i, T, N, y1, y2);
    dc->SelectObject(old);
}
