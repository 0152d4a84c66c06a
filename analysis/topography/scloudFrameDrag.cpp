// Grabbing the parts of the open analysis frame (its edges, the measurement brackets, the UES
// residual line, the contraction-front ends and the region lines) and applying the drag
// offsets to the mark's record when the button is released.
#include <algorithm>
#include <cstdlib>

#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/Cursor.h"

namespace {

// The frame of record i of the study type; null for types without one.
struct Frame {
    int* start;
    int* length;
};

Frame FrameRecord(int i)
{
    if (g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压")
        return {&g_esoResults[i].m_windowStart, &g_esoResults[i].m_windowLength};
    if (g_testType == "肛直肠测压")
        return {&g_anoResults[i].m_windowStart, &g_anoResults[i].m_windowLength};
    if (g_testType == "结肠测压")
        return {&g_colResults[i].m_windowStart, &g_colResults[i].m_windowLength};
    return {nullptr, nullptr};
}

// Region lines in hit-test order: UES upper, UES lower, transition zone, LES upper, LES lower.
const int kLineOrder[5] = {CRegionProperty::kUesUpperEdge, CRegionProperty::kUesLowerEdge,
                           CRegionProperty::kTransitionZone, CRegionProperty::kLesUpperEdge,
                           CRegionProperty::kLesLowerEdge};

}  // namespace

// The painters give rows of the topography, which starts below the tool bars at the top of the
// client area. A bracket or the UES residual line is grabbed on the rows of its band moved 7
// rows up, an end of the front line within reach of the row 2 above it.
bool scloud::OnBandRows(int y, int top, int bottom) const
{
    const int row = y - m_clientRect.top;
    return top - 7 < row && row < bottom - 7;
}

bool scloud::NearFrontEnd(int y, CPoint end, int reach) const
{
    return std::abs(y - m_clientRect.top - (end.y - 2)) < reach;
}

bool scloud::HitTestAnalysisLine(int x, int y, int A, int B, int i, bool hover)
{
    if (i < 0 || i >= kMarkRecordCount || !(B < x && x < A))
        return false;
    regionline* lines = g_eventRegions[i].m_regionLines;
    // The rows are those of the topography, which starts at the top of the client area below
    // the tool bars.
    const int row = y - m_clientRect.top;
    for (int k : kLineOrder) {
        if (lines[k].m_viewPosition == row) {
            if (hover) {
                SetCursor(LoadCursor(nullptr, IDC_SIZENS));
            } else {
                lines[k].m_moved = 1;
                // Nothing moved yet: a release without a move leaves the line where it was.
                g_eventRegions[i].m_dragOffset = 0;
            }
            return true;
        }
    }
    return false;
}

BOOL scloud::GrabFramePart(CPoint point)
{
    const int x = point.x, y = point.y, L = m_leftMargin;
    const bool whole = m_sampleCount <= m_windowLength;
    const int first = whole || m_plotWidth <= 0 ? 0 : (int)((double)m_scrollPos / m_plotWidth * m_windowLength);
    const int last = whole ? m_sampleCount : first + m_windowLength;
    const int count = std::min((int)g_marks.size(), MarkRecordLimit());
    for (int i = 0; i < count; ++i) {
        const markitem& mark = g_marks[i];
        const Frame frame = FrameRecord(i);
        if (!frame.start || !mark.m_inUse || !g_markAnalysisActive[i] || mark.m_sample < first || mark.m_sample > last)
            continue;
        const int A = SampleToX(mark.m_sample + *frame.length);
        const int B = SampleToX(mark.m_sample);
        // The press names the mark its drag changes, whether or not a hover did before it.
        if (x - 2 <= A && A <= x + 2) {
            m_dragFrameEnd = true;
            m_dragAnchorX = A;
            g_frameDragMark = i;
        }
        if (whole ? (x - 2 < B && B <= x + 2) : (x - 2 <= B && B < x + 2)) {
            m_dragFrameStart = true;
            m_dragAnchorX = B;
            g_frameDragMark = i;
        }
        for (measureboxpair* box : {&g_uesBoxes, &g_lesBoxes}) {
            if (!OnBandRows(y, box->half[0].top.y, box->half[0].bottom.y))
                continue;
            for (measurebracket& bracket : box->half)
                if (L + bracket.top.x - 2 < x && x < L + bracket.top.x + 2) {
                    bracket.grabbed = 1;
                    m_dragAnchorX = x;
                    g_frameDragMark = i;
                    return TRUE;
                }
        }
        const residualline& r = g_uesResidualLine;
        if (OnBandRows(y, r.p1.y, r.p2.y) && L + r.p1.x - 2 < x && x < L + r.p1.x + 2) {
            g_uesResidualLine.grabbed = 1;
            m_dragAnchorX = x;
            g_frameDragMark = i;
            return TRUE;
        }
        for (int end = 0; end < 2; ++end) {
            const CPoint p = end == 0 ? g_cfvLine.p1 : g_cfvLine.p2;
            if (NearFrontEnd(y, p, 8) && L + p.x - 8 < x && x < L + p.x + 8) {
                (end == 0 ? g_cfvLine.grabbed1 : g_cfvLine.grabbed2) = 1;
                m_dragAnchorX = x;
                m_dragAnchorY = y;
                g_frameDragMark = i;
                return TRUE;
            }
        }
        if (HitTestAnalysisLine(x, y, A, B, i, false)) {
            m_dragAnchorY = y;
            return TRUE;
        }
    }
    return m_dragFrameEnd || m_dragFrameStart;
}

void scloud::ApplyAnalysisLineDrag(int i)
{
    if (i < 0 || i >= (int)g_marks.size() || i >= kMarkRecordCount)
        return;
    CRegionProperty& region = g_eventRegions[i];
    // A line pressed and let go without a move is no drag: it keeps its row and depth.
    for (regionline& line : region.m_regionLines)
        if (region.m_dragOffset == 0)
            line.m_moved = 0;
        else if (line.m_moved)
            line.m_viewPosition += region.m_dragOffset;
    region.m_dragOffset = 0;
}

// The offsets of the frame drags go into the record of the dragged mark; every grab ends.
void scloud::ReleaseFrameDrag()
{
    const int k = g_frameDragMark;
    if (k >= 0 && k < std::min((int)g_marks.size(), MarkRecordLimit())) {
        const Frame frame = FrameRecord(k);
        if (frame.start) {
            *frame.length += g_frameEndDrag - g_frameStartDrag;
            *frame.start += g_frameStartDrag;
            if (g_testType == "食管测压" || g_testType == "ODDIS测压")
                g_marks[k].m_sample = *frame.start;
        }
        if (g_testType == "食管测压") {
            CESOProperty& r = g_esoResults[k];
            if (g_uesBoxes.half[0].grabbed)
                r.m_uesMarkerSample += g_uesBoxes.half[0].offset;
            if (g_uesBoxes.half[1].grabbed)
                r.m_uesMarkerSample2 += g_uesBoxes.half[1].offset;
            if (g_lesBoxes.half[0].grabbed)
                r.m_residualLineX1 += g_lesBoxes.half[0].offset;
            if (g_lesBoxes.half[1].grabbed)
                r.m_residualLineX2 += g_lesBoxes.half[1].offset;
            // A line not yet placed by hand is moved from the heights it was drawn at; a press
            // without a move leaves it.
            const bool moved = (g_cfvLine.grabbed1 && (g_cfvDragX1 || g_cfvDragY1)) ||
                               (g_cfvLine.grabbed2 && (g_cfvDragX2 || g_cfvDragY2));
            if (moved && r.m_cfvLineY1 == 0 && r.m_cfvLineY2 == 0) {
                r.m_cfvLineY1 = g_cfvLine.p1.y - g_cfvDragY1;
                r.m_cfvLineY2 = g_cfvLine.p2.y - g_cfvDragY2;
            }
            if (g_cfvLine.grabbed1) {
                r.m_cfvLineX1 += g_cfvDragX1;
                r.m_cfvLineY1 += g_cfvDragY1;
            }
            if (g_cfvLine.grabbed2) {
                r.m_cfvLineX2 += g_cfvDragX2;
                r.m_cfvLineY2 += g_cfvDragY2;
            }
            // A line moved by hand has its distal latency and velocity measured again.
            if (g_cfvLine.grabbed1 || g_cfvLine.grabbed2)
                m_deal.CalcContractionFront(k, CDataDeal::FrontPixelsPerCm(m_plotTop, m_plotBottom));
            if (g_uesResidualLine.grabbed) {
                r.m_uesNadirSample += g_uesResidualDrag;
                if (r.m_uesAnalysed)
                    m_deal.AnalyzeUesSwallow(r.m_uesNadirSample, r.m_uesNadirSample + 40, k);
            }
        }
    }
    m_dragFrameEnd = m_dragFrameStart = false;
    m_dragAnchorX = m_dragAnchorY = 0;
    g_frameEndDrag = g_frameStartDrag = 0;
    g_frameDragMark = -1;
    for (measureboxpair* box : {&g_uesBoxes, &g_lesBoxes})
        for (measurebracket& bracket : box->half) {
            bracket.grabbed = 0;
            bracket.offset = 0;
        }
    g_cfvLine.grabbed1 = g_cfvLine.grabbed2 = 0;
    g_cfvDragX1 = g_cfvDragY1 = g_cfvDragX2 = g_cfvDragY2 = 0;
    g_uesResidualLine.grabbed = 0;
    g_uesResidualDrag = 0;
}
