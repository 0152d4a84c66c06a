// The left-button press of the topography window: the regions of the page tested in a fixed
// order (open analysis frame, navigation line, labels, measuring tools, panning, impedance
// handle, mark bar, mark placing, legend), and the colour legend's clicks.
#include <algorithm>

#include "analysis/render/CloudImage.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/Cursor.h"
#include "resources/Velcora/TopographyIds.h"

namespace {

// The values index m_legendRegions, so the order is fixed; region 6, the impedance handle, is
// addressed by its bare number in OnLButtonDown.
enum { kArrowBottomDown, kArrowBottomUp, kArrowTopDown, kArrowTopUp, kColourBand, kLabelStrip };

// The caller repeats the first point at the end: the region closes itself, but Polyline draws only
// the segments it is given.
void FillOutline(CDC& dc, const POINT* points, int count, COLORREF color)
{
    CRgn region;
    region.CreatePolygonRgn(points, count, ALTERNATE);
    CBrush brush(color);
    dc.FillRgn(&region, &brush);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&black);
    dc.Polyline(points, count);
    // The old pen goes back before black is destroyed, because a GDI pen must not be deleted while
    // a device context still has it selected.
    dc.SelectObject(old);
}

}  // namespace

BOOL scloud::PreTranslateMessage(MSG* msg)
{
    // TRUE marks the message as handled, so Escape does not reach the CDialog default that would
    // cancel the dialog.
    if ((msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) || msg->wParam == VK_RETURN)
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void scloud::OnLButtonDown(UINT, CPoint point)
{
    const int x = point.x, y = point.y;
    const int L = m_leftMargin, W = m_plotWidth;
    // On the waveform page PlaceMark leaves the drawing to its caller, so the page is redrawn
    // before DefineMarkValue opens a dialog and the new mark is already visible behind it. With a
    // result of 0 nothing is pending and DefineMarkValue returns at once.
    if (!m_cloudPage) {
        BeginZoomDrag(point);
        PressWavePage(point);
        const int placed = PlaceMark(point);
        DrawWaveform();
        if (placed >= 0)
            DefineMarkValue();
        return;
    }
    BeginZoomDrag(point);
    GrabFramePart(point);
    if (m_diagramShown && x > L + W)
        GrabLandmark(point);
    // At most one drag starts inside this chain: the navigation line wins over a label, a label
    // over the tools, and panning takes what is left.
    if (x >= L && x < L + W) {
        if (g_normalMouseMode && x > L + m_navLineX - 1 && x < L + m_navLineX + 1) {
            g_navLineDragging = true;
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
        } else if (HitMarkLabels(point) < 0) {
            if (g_smartMouseOn) {
                // The start is kept at least 2 pixels below the top of the plot, even when the
                // press lands above it.
                m_smartStart = CPoint(x, std::max(y, m_clientRect.top + m_plotTop + 2));
                m_smartEnd = point;
                m_smartDragging = true;
            } else if (g_waterfallOn && y >= m_plotTop + m_clientRect.top) {
                m_waterfallStart = m_waterfallEnd = point;
                m_waterfallDragging = true;
            } else if (m_localPlayArmed) {
                m_localRangeStart = m_localRangeEnd = point;
                // Panning also gives way to a frame edge that is already being dragged.
                m_localRangeDragging = 1;
            } else if (!m_panning && !m_dragFrameEnd && !m_dragFrameStart) {
                m_panning = true;
                m_panPoint = point;
            }
        }
    }
    DrawMarks();

    if (x < L && g_hasImpedance) {
        // The legend regions are kept relative to the top of m_clientRect, so the press is shifted
        // before the hit test.
        const CPoint p(x, y - m_clientRect.top);
        if (m_legendRegions[6].PtInRegion(p)) {
            // m_landmarkDragging is shared with the legend's isobar marker; m_dragImpedance and
            // g_isobarMarkerDragging tell the two drags apart and have to be set as opposites.
            m_landmarkDragging = true;
            m_dragImpedance = true;
            m_impedanceAnchor = p;
            g_isobarMarkerDragging = false;
        }
    }

    const int B = m_cloudRect.bottom + m_toolBarHeight;
    m_markBarClick = false;
    const int right = m_diagramShown ? m_cloudRect.right - m_diagramRect.left : m_cloudRect.right;
    if (x > m_legendClientRect.left && x <= right) {
        // Rows B+21 to B+41 are the mark bar (action 1000); in the diagram layout rows B+42 to
        // B+101 are the picture strip (1500). The press is only recorded here: DrawMarks finds the
        // circle, arrow or picture under m_markBarPoint and sets the action to 500 once it has
        // acted.
        int action = 0;
        if (y > B + 20 && y <= B + 41)
            action = 1000;
        else if (m_diagramShown && y > B + 41 && y <= B + 101)
            action = 1500;
        if (action) {
            m_markBarClick = true;
            m_markBarPoint = point;
            m_markBarRedraw = 1;
            m_markBarAction = action;
            DrawMarks();
        }
    }

    // A result of 0, when no mark is being placed or the press misses the plot, carries on to the
    // legend. The result -1 also covers a full mark table.
    if (PlaceMark(point) < 0)
        return;  // refused for spacing: no value step
    if (x < L)
        PressLegend(point);
    DefineMarkValue();
}

void scloud::PressLegend(CPoint point)
{
    const CPoint p(point.x, point.y - m_clientRect.top);
    bool changed = false;
    // The arrows move a limit by 5 and stop at -100 and 20 for the lower one, 30 and 500 for the
    // upper one. Limits inside these bounds stay at least 10 apart, which keeps the divisions by
    // their difference valid. A lower limit of 17 steps up to 20, not 22.
    if (m_legendRegions[kArrowBottomDown].PtInRegion(p)) {
        m_pressureMin = m_pressureMin > -95 ? m_pressureMin - 5 : -100;
        changed = true;
    } else if (m_legendRegions[kArrowBottomUp].PtInRegion(p)) {
        m_pressureMin = m_pressureMin < 15 ? m_pressureMin + 5 : 20;
        changed = true;
    } else if (m_legendRegions[kArrowTopDown].PtInRegion(p)) {
        m_pressureMax = m_pressureMax > 35 ? m_pressureMax - 5 : 30;
        changed = true;
    } else if (m_legendRegions[kArrowTopUp].PtInRegion(p)) {
        m_pressureMax = m_pressureMax < 495 ? m_pressureMax + 5 : 500;
        changed = true;
    }

    // A pending marker beside the band; the markers placed before go.
    if (m_legendRegions[kColourBand].PtInRegion(p) && !g_legendIsobarDrag && !g_isobarMarkerDragging &&
        (m_legendMarkerShape[0].x < 0 || m_legendMarkerShape[0].x > 1000)) {
        // No marker is pending while the x of the first point lies outside 0 to 1000; the label
        // strip puts it back to -1. Offsets scale from a 1024 x 768 screen: at a height of 1080, d
        // is 1080 * 3 / 768 = 4, so the marker is 8 pixels high.
        const int sw = m_screenWidth;
        const int a = m_legendX1 + m_legendX2 + sw / 1024;
        const int b = m_legendX1 + m_legendX2 + m_legendX3 + 4 + sw / 1024;
        const int d = m_screenHeight * 3 / 768;
        const POINT shape[5] = {{a - 5, p.y - d}, {b, p.y - d}, {b, p.y + d}, {a - 5, p.y + d}, {a - 5, p.y - d}};
        std::copy(shape, shape + 5, m_legendMarkerShape);
        if (m_dcLegend.GetSafeHdc())
            FillOutline(m_dcLegend, m_legendMarkerShape, 5, RGB(0, 255, 255));
        g_legendIsobarDrag = true;
        m_legendMarkerAnchor = p;
        for (markdrawitem& marker : m_markDraw)
            marker.shown = false;
        m_legendMarkerCount = 0;
        changed = true;
    }
    // The hit region is rebuilt from the current shape on each legend press, after the old handle
    // is released. A marker created just above is tested too, so a single press can both place it
    // and start dragging it.
    m_rgnLegendMarker.DeleteObject();
    m_rgnLegendMarker.CreatePolygonRgn(m_legendMarkerShape, 5, ALTERNATE);
    if (g_legendIsobarDrag && m_rgnLegendMarker.PtInRegion(p)) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        g_isobarMarkerDragging = true;
        m_landmarkDragging = true;
        m_legendMarkerAnchor = p;
        m_dragImpedance = false;
    }
    m_rgnLegendMarker.DeleteObject();

    // The label strip ends the pending marker and works as a toggle: removal is tried first, and
    // only a press that hits no placed marker commits a new one.
    if (m_legendRegions[kLabelStrip].PtInRegion(p)) {
        g_legendIsobarDrag = false;
        changed = true;
        m_legendMarkerShape[0].x = -1;
        if (!RemoveLegendMarkerAt(p.x, p.y))
            CommitLegendMarker(p);
        else
            RedrawColorBarAndCloud();
    }
    if (changed) {
        RedrawColorBar();
        RedrawShownPage();
    }
}

// A marker at the legend row of p; levels outside the marker table get none.
void scloud::CommitLegendMarker(CPoint p)
{
    if (m_legendLength <= 0)
        return;
    // The row is turned into a level, multiplying before dividing to keep precision. With the
    // bottom at 400, a length of 300 and limits of -10 and 100, row 250 gives 150 * 110 / 300 - 10
    // = 45, stored in slot 145. The offset of 100 makes room for levels down to -100.
    const int v = (m_legendBottom - p.y) * (m_pressureMax - m_pressureMin) / m_legendLength + m_pressureMin;
    if (v < -100 || v + 100 >= kLegendMarkerSlots)
        return;
    ++m_legendMarkerCount;
    m_markDraw[v + 100] = {true, p.y, v};
    CCloudImage* engine = m_diagramShown ? DiagramImage() : m_pCloudFull;
    CDC& dc = m_diagramShown ? m_dcDiagCloud : m_dcCloud;
    // Without an engine the marker stays recorded and only the drawing is left out.
    if (!engine)
        return;
    engine->DrawIsobar(&dc, v);
    // The event marks are drawn after the isobar so that its line does not cover them.
    engine->DrawEventMarks(&dc, m_scrollPos, m_sampleCount, m_windowLength, g_marks);
    CWnd* control = Control(m_diagramShown ? IDC_CLOUD_DIAGRAM : IDC_CLOUD_FULL);
    CDC* screen = control->GetDC();
    const CRect& r = m_diagramShown ? m_diagCloudRect : m_cloudRect;
    screen->BitBlt(0, 0, r.Width(), r.Height(), &dc, 0, 0, SRCCOPY);
    control->ReleaseDC(screen);
}

// Reverses the conversion of CommitLegendMarker with the present limits, so markers are found
// where the current scale puts them. A marker whose level falls outside the legend cannot be hit,
// and one call removes at most one marker.
BOOL scloud::RemoveLegendMarkerAt(int, int y)
{
    if (m_pressureMax == m_pressureMin)
        return FALSE;
    // The tolerance is 7 pixels at a screen height of 768; the strict comparisons accept up to 6
    // rows either way.
    const int h = m_screenHeight * 7 / 768;
    for (int i = 0; i < m_legendLength && i < kLegendMarkerSlots; ++i) {
        markdrawitem& marker = m_markDraw[i];
        if (!marker.shown)
            continue;
        const int r = m_legendBottom - (marker.level - m_pressureMin) * m_legendLength / (m_pressureMax - m_pressureMin);
        if (r > m_legendTop && r <= m_legendBottom && y > r - h && y < r + h) {
            marker.shown = false;
            --m_legendMarkerCount;
            return TRUE;
        }
    }
    return FALSE;
}

void scloud::RedrawColorBar() { DrawLegend(); }

void scloud::RedrawColorBarAndCloud()
{
    DrawLegend();
    RedrawShownPage();
}

// Expects x relative to the plot on the topography page but a client x on the waveform page;
// BeginZoomDrag prepares it accordingly. With 1200 samples over 600 pixels, a scroll of 300 and x
// = 100 the result is 800. It is limited at the upper end only, and is -1 without a zoom tool.
int scloud::SampleAtZoomX(CPoint point) const
{
    if (!g_zoomInTool && !g_zoomOutTool)
        return -1;
    int sample = 0;
    if (m_cloudPage) {
        const double r = m_plotWidth > 0 ? (double)m_windowLength / m_plotWidth : 0;
        sample = (int)((m_scrollPos + point.x) * r);
    } else {
        // x is a client x; the plot starts at m_wavePlotLeft.
        const double r = m_wavePlotWidth > 0 ? (double)m_waveWindowLength / m_wavePlotWidth : 0;
        sample = (int)((m_waveScrollPos + point.x - m_wavePlotLeft) * r);
    }
    return std::min(sample, m_sampleCount - 1);
}

void scloud::BeginZoomDrag(CPoint point)
{
    if (!g_zoomInTool && !g_zoomOutTool)
        return;
    g_zoomDragStart = CPoint(m_cloudPage ? point.x - m_leftMargin : point.x, 0);
    g_zoomDragging = 1;
    g_zoomStartSample = SampleAtZoomX(g_zoomDragStart);
}

void scloud::EndZoomDrag()
{
    if (!g_zoomDragging || (!g_zoomInTool && !g_zoomOutTool))
        return;
    // Zooming in takes the dragged span as the new window, in either direction; zooming out
    // doubles the window. Both are held to at least 400 samples, so a span of 150 still shows 400.
    // The old length must be saved before it is overwritten.
    const int n = std::abs(g_zoomEndSample - g_zoomStartSample);
    int& length = m_cloudPage ? m_windowLength : m_waveWindowLength;
    int& previous = m_cloudPage ? m_prevWindowLength : m_wavePrevWindowLength;
    previous = length;
    length = std::max(g_zoomInTool ? n : 2 * length, 400);
    ApplyTimeWindow();
}
