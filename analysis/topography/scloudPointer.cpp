// The pointer handler of the topography window: the pointer shape, the drags the presses
// started (frame parts, handles beside the legend, navigation line, pan, local-playback
// range, measuring boxes, zoom selection) and the live readouts over the plot.
#include <algorithm>
#include <cstdlib>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/Cursor.h"
#include "resources/Velcora/TopographyIds.h"

namespace {

// Answers each pointer move by passing it down a fixed chain in which an earlier step can end the
// move: waveform page, landmark drag, cursor shapes, frame drags, plot, and last the handles
// beside the legend. Presses set the flags and anchors; the moves here turn them into offsets, and
// the button release clears or applies them. Inside the plot, MoveInPlot picks one tool and draws
// its overlay directly on the control, after copying the stored picture from m_dcDiagCloud over
// the previous overlay. The crosshair and tracking line also leave their column in m_localPlayX.
int FrameLength(int i)
{
    if (g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压")
        return g_esoResults[i].m_windowLength;
    if (g_testType == "肛直肠测压")
        return g_anoResults[i].m_windowLength;
    if (g_testType == "结肠测压")
        return g_colResults[i].m_windowLength;
    // Negative means the test type has no frames; HoverFrame then skips the mark.
    return -1;
}

// The dashed box between two client points, on the topography whose top left is `origin`.
void DrawBox(CDC* dc, CPoint a, CPoint b, CPoint origin)
{
    CPen pen(PS_DASH, 1, RGB(255, 0, 255));
    CPen* old = dc->SelectObject(&pen);
    // Client points become positions on the control; both are copies, so the caller's corners keep
    // their client coordinates.
    a -= origin;
    b -= origin;
    const POINT points[5] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}};
    dc->Polyline(points, 5);
    dc->SelectObject(old);
}

}  // namespace

void scloud::UpdateZoomCursor()
{
    // Zoom-out wins if both tools are on. On the topography page without a zoom tool the shape is
    // left alone, so a hand or sizing cursor set earlier in the same move stays.
    if (g_zoomOutTool)
        SetCursor(LoadCursor(nullptr, reinterpret_cast<LPCTSTR>(IDC_CURSOR_ZOOM_OUT)));
    else if (g_zoomInTool)
        SetCursor(LoadCursor(nullptr, reinterpret_cast<LPCTSTR>(IDC_CURSOR_ZOOM_IN)));
    else if (!m_cloudPage)
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

// The frame part under the pointer names the mark whose frame a drag changes.
void scloud::HoverFrame(int x, int y)
{
    const int L = m_leftMargin;
    // A recording that fits the window is shown whole, and the scroll position then plays no part.
    const bool whole = m_sampleCount <= m_windowLength;
    // Scrolled columns become samples: scroll 300 in a 600-column plot with a 1200-sample window
    // starts at sample 600 and ends at 1800.
    const int first = whole || m_plotWidth <= 0 ? 0 : (int)((double)m_scrollPos / m_plotWidth * m_windowLength);
    const int last = whole ? m_sampleCount : first + m_windowLength;
    // The index also reaches the per-mark flags and results, so the number of marks alone is not a
    // sufficient limit.
    const int count = std::min((int)g_marks.size(), MarkRecordLimit());
    for (int i = 0; i < count; ++i) {
        const markitem& mark = g_marks[i];
        if (!mark.m_inUse || !g_markAnalysisActive[i] || mark.m_sample < first || mark.m_sample > last)
            continue;
        const int length = FrameLength(i);
        if (length < 0)
            continue;
        // B is the frame's start and A its end, in client x. The measuring lines further down are
        // stored relative to the plot and need L added.
        const int B = SampleToX(mark.m_sample), A = SampleToX(mark.m_sample + length);
        // Only records which mark is under the pointer and shows the sizing cursor; no drag starts
        // here. The first hit ends the search, so a lower mark index wins where frames touch.
        auto grab = [&] {
            SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
            g_frameDragMark = i;
        };
        if ((A - 1 <= x && x <= A + 1) || (B - 1 <= x && x <= B))
            return grab();
        // A hit on an analysis line ends the search without naming this mark here.
        if (HitTestAnalysisLine(x, y, A, B, i, true))
            return;
        const residualline& r = g_uesResidualLine;
        // A line already grabbed is not tested again, so its own drag cannot set the mark anew.
        // The tolerance is one pixel either side.
        if (!r.grabbed && OnBandRows(y, r.p1.y, r.p2.y) && std::abs(x - (L + r.p1.x)) < 2)
            return grab();
        for (const measureboxpair* box : {&g_uesBoxes, &g_lesBoxes}) {
            const measurebracket& b0 = box->half[0];
            // The first bracket's rows and grabbed flag stand for the pair; the second adds only
            // its x.
            if (!b0.grabbed && OnBandRows(y, b0.top.y, b0.bottom.y) &&
                (std::abs(x - (L + b0.top.x)) < 2 || std::abs(x - (L + box->half[1].top.x)) < 2))
                return grab();
        }
        for (const CPoint& p : {g_cfvLine.p1, g_cfvLine.p2})
            if (NearFrontEnd(y, p, 4) && std::abs(x - (L + p.x)) < 4)
                return grab();
    }
}

void scloud::OnMouseMove(UINT flags, CPoint point)
{
    const int x = point.x, y = point.y;
    const int L = m_leftMargin, W = m_plotWidth, T = m_clientRect.top;
    // Set before the page split, so the waveform page gets this shape too; the zoom tools keep
    // their own.
    if (!g_zoomInTool && !g_zoomOutTool && (g_placeMarkMode || m_panning))
        SetCursor(LoadCursor(nullptr, reinterpret_cast<LPCTSTR>(IDC_CURSOR_POINT)));
    if (!m_cloudPage) {
        MoveOnWavePage(point);
        return;
    }
    if (!m_displayReady)
        return;
    // A landmark drag takes the whole move: no hover test, frame drag or plot readout runs after
    // it.
    if (DragLandmark(point))
        return;
    if (m_localPlayArmed)
        SetCursor(LoadCursor(nullptr, IDC_HAND));
    if (x >= L && x < L + W) {
        int index = -1;
        if (HandleMarkClick(x, y, &index, ""))
            SetCursor(LoadCursor(nullptr, IDC_HAND));
    }
    // Runs after the hand cursors are set, so the sizing cursor over a frame part replaces them.
    HoverFrame(x, y);

    bool redraw = false;
    if (m_dragFrameEnd) {
        // The frame's end can go at most 200 columns left of the anchor, with no limit to the
        // right: anchor 500 and pointer 250 give -200, not -250.
        g_frameEndDrag = std::max(x - m_dragAnchorX, -200);
        redraw = true;
    }
    if (m_dragFrameStart) {
        // The mirror case: the frame's start can go at most 200 columns to the right.
        g_frameStartDrag = std::min(x - m_dragAnchorX, 200);
        redraw = true;
    }
    for (int i = 0; i < kMarkRecordCount; ++i) {
        CRegionProperty& region = g_eventRegions[i];
        if (std::any_of(std::begin(region.m_regionLines), std::end(region.m_regionLines),
                        [](const regionline& l) { return l.m_moved != 0; })) {
            // Region lines move vertically, so the offset comes from y. Only the first region with
            // a moved line takes it, because the loop stops there.
            region.m_dragOffset = y - m_dragAnchorY;
            redraw = true;
            break;
        }
    }
    if (g_uesResidualLine.grabbed) {
        g_uesResidualDrag = x - m_dragAnchorX;
        redraw = true;
    }
    for (measureboxpair* box : {&g_uesBoxes, &g_lesBoxes})
        for (measurebracket& bracket : box->half)
            if (bracket.grabbed) {
                // Brackets move sideways only, measured from the same press anchor as the frame
                // ends.
                bracket.offset = x - m_dragAnchorX;
                redraw = true;
            }
    // One end of the line moves at a time, and the second end goes first if both are flagged.
    // Unlike the brackets, an end moves in both directions.
    if (g_cfvLine.grabbed2) {
        g_cfvDragX2 = x - m_dragAnchorX;
        g_cfvDragY2 = y - m_dragAnchorY;
        redraw = true;
    } else if (g_cfvLine.grabbed1) {
        g_cfvDragX1 = x - m_dragAnchorX;
        g_cfvDragY1 = y - m_dragAnchorY;
        redraw = true;
    }
    // All drags above share one redraw, with the marks drawn after the page.
    if (redraw) {
        RedrawShownPage();
        DrawMarks();
    }

    if (m_diagramShown) {
        // m_plotTop and m_plotBottom count from the control's top, so T is added to compare them
        // with the client y.
        const bool inPlot = x >= L && x < L + W && y >= m_plotTop + T && y <= m_plotBottom + T;
        if (inPlot) {
            MoveInPlot(flags, point);
            return;
        }
        // Wipes the overlay once as the pointer leaves; the flag stops later moves outside from
        // copying the picture again.
        if (m_mouseInPlot) {
            m_mouseInPlot = false;
            ClearOverlays();
        }
    }

    if (g_hasImpedance && m_dragImpedance && m_landmarkDragging) {
        const int dy = (y - T) - m_impedanceAnchor.y;
        const int top = m_impedanceHandle[0].y + dy;
        // A step that would leave the legend is dropped along with its anchor update. With the
        // handle at 100 and the legend's top at 90, a move of -15 is refused, and coming back to
        // -5 then puts the handle at 95.
        if (top >= m_legendTop && top <= m_legendBottom) {
            for (POINT& p : m_impedanceHandle)
                p.y += dy;
            m_impedanceAnchor = CPoint(x, y - T);
            RedrawColorBar();
            RedrawShownPage();
        }
    }
    if (g_isobarMarkerDragging && m_landmarkDragging) {
        const int dy = (y - T) - m_legendMarkerAnchor.y;
        const int top = m_legendMarkerShape[0].y + dy;
        // The first corner alone is tested against the legend, then the whole shape moves by the
        // same step.
        if (top >= m_legendTop && top <= m_legendBottom) {
            for (POINT& p : m_legendMarkerShape)
                p.y += dy;
            m_legendMarkerAnchor = CPoint(x, y - T);
            RedrawColorBar();
            RedrawShownPage();
        }
    }
}

void scloud::ClearOverlays()
{
    CWnd* control = Control(IDC_CLOUD_DIAGRAM);
    CDC* dc = control->GetDC();
    // The overlays exist only on the control, so copying the stored picture back removes them.
    dc->BitBlt(0, 0, m_diagCloudWidth, m_diagCloudHeight, &m_dcDiagCloud, 0, 0, SRCCOPY);
    control->ReleaseDC(dc);
}

// The pointer over the topography beside the diagram.
void scloud::MoveInPlot(UINT flags, CPoint point)
{
    const int x = point.x, L = m_leftMargin, W = m_plotWidth;
    const CPoint origin(L, m_clientRect.top);
    // OnMouseMove reads this flag to notice when the pointer leaves the plot.
    m_mouseInPlot = true;
    m_mousePoint = point;
    m_localPlayRunning = false;
    UpdateZoomCursor();
    CWnd* control = Control(IDC_CLOUD_DIAGRAM);
    CDC* dc = control->GetDC();
    // Must run before each new overlay is drawn, or the one from the last move stays visible under
    // it.
    auto restore = [&] { dc->BitBlt(0, 0, W, m_clientRect.bottom, &m_dcDiagCloud, 0, 0, SRCCOPY); };
    auto secondsAt = [&](int column) {
        return m_diagCloudWidth > 0 ? (unsigned)((double)(m_scrollPos + column) * m_windowLength / m_diagCloudWidth / 20.0)
                                    : 0u;
    };
    if (g_zoomInTool || g_zoomOutTool) {
        // The height is fixed at the plot's bottom: a zoom selects time only, so just x follows
        // the pointer.
        g_zoomDragEnd = CPoint(x - L, m_plotBottom);
        // Kept current even before a drag begins.
        g_zoomEndSample = SampleAtZoomX(g_zoomDragEnd);
        if (!g_zoomDragging) {
            // Leaves early, so the context is released here as well; the diagram is not redrawn on
            // this path.
            control->ReleaseDC(dc);
            return;
        }
        restore();
        CPen pen(PS_DOT, 2, RGB(0, 204, 255));
        CPen* old = dc->SelectObject(&pen);
        const POINT box[5] = {{g_zoomDragStart.x, m_plotTop},
                              {g_zoomDragEnd.x, m_plotTop},
                              {g_zoomDragEnd.x, m_plotBottom},
                              {g_zoomDragStart.x, m_plotBottom},
                              {g_zoomDragStart.x, m_plotTop}};
        dc->Polyline(box, 5);
        dc->SelectObject(old);
        if (g_zoomStartSample > 0)
            dc->TextOut(g_zoomDragStart.x, g_zoomDragStart.y, FormatTimeText(g_zoomStartSample / 20));
        if (g_zoomEndSample > 0)
            dc->TextOut(g_zoomDragEnd.x, g_zoomDragEnd.y, FormatTimeText(g_zoomEndSample / 20));
    } else {
        if (g_normalMouseMode && x == L + m_navLineX)
            SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        if (g_navLineDragging && g_normalMouseMode && !g_playbackRunning) {
            // The member and the global are set together; the time label just below reads the
            // global.
            m_navLineX = g_navLineX = x - L;
            restore();
            // With the tracking line on, m_localPlayX belongs to DrawTrackingLine and is left
            // alone.
            if (!g_mouseTrackLine)
                m_localPlayX = x - L;
            DrawNavigationLine(dc, x - L, m_plotTop, m_plotBottom, secondsAt(g_navLineX));
        } else if (m_localPlayArmed && m_localRangeDragging) {
            m_localRangeEnd = point;
            m_localRangeX = x - L;
            restore();
            DrawBox(dc, m_localRangeStart, m_localRangeEnd, origin);
        } else if (m_crosshairOn) {
            DrawCrosshair(dc, point, restore);
        } else {
            // The tracking line gives way to both measuring tools, whose boxes need the same
            // restored picture.
            if (!g_smartMouseOn && !g_waterfallOn && g_mouseTrackLine)
                DrawTrackingLine(dc, point, restore);
            if (g_waterfallOn && m_waterfallDragging) {
                m_waterfallEnd = point;
                restore();
                DrawBox(dc, m_waterfallStart, m_waterfallEnd, origin);
            }
            if (g_smartMouseOn && m_smartDragging) {
                g_smartMouseBoxShown = true;
                m_smartEnd = point;
                restore();
                DrawBox(dc, m_smartStart, m_smartEnd, origin);
            }
            if (m_panning && !IsMarkEditable()) {
                if (flags & MK_LBUTTON) {
                    // Pans by the step since the last move and then moves the reference point:
                    // from 400 to 390 passes 10, and on to 385 passes 5. Without the update the
                    // steps would add up.
                    PanBy(m_panPoint.x - x);
                    m_panPoint = point;
                } else {
                    // The button is already up although the pan flag is still set, so the pan ends
                    // here instead of following a free pointer.
                    m_panning = false;
                    SetCursor(LoadCursor(nullptr, IDC_ARROW));
                }
            }
        }
    }
    // Released before the diagram is drawn; both the crosshair and the measuring branches come
    // through here.
    control->ReleaseDC(dc);
    DrawDiagram();
}

void scloud::DrawTrackingLine(CDC* dc, CPoint point, const std::function<void()>& restore)
{
    const int L = m_leftMargin;
    m_localPlayX = point.x - L;
    restore();
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&black);
    dc->MoveTo(m_localPlayX, m_plotBottom);
    dc->LineTo(m_localPlayX, m_plotTop);
    dc->SelectObject(old);
    const double column = m_scrollPos + m_localPlayX;
    // Column to sample: 300 of 600 columns in a 1200-sample window is sample 600, shown as 30 s. A
    // width of 0 gives sample 0.
    const int sample = m_diagCloudWidth > 0 ? (int)(column * m_windowLength / m_diagCloudWidth) : 0;
    const CString time = FormatTimeText((unsigned)(sample / 20.0));
    CString second;
    second.Format("x=%d,y=%d,索引号=%d", point.x, point.y, m_scrollPos + m_localPlayX);
    // The pointer can lie past the recorded temperatures; the position text set above then stays.
    if (g_temperatureSensorCount > 0 && sample >= 0 && sample < (int)g_catheterTemperature.size()) {
        // The second series has its own length. Where it is shorter, the main temperature is shown
        // alone.
        if (g_temperatureSensorCount == 2 && sample < (int)g_temperatureSeries.size())
            second.Format("体温=%.1f主,%.1f", g_catheterTemperature[sample], g_temperatureSeries[sample]);
        else
            second.Format("体温=%.1f", g_catheterTemperature[sample]);
    }
    dc->SetBkColor(RGB(255, 255, 0));
    dc->TextOut(m_localPlayX, 10, time + "  " + second);
}

// The crosshair with the pressure, depth and time under the pointer; the index into the last
// picture is checked before it is read.
void scloud::DrawCrosshair(CDC* dc, CPoint point, const std::function<void()>& restore)
{
    const int x = point.x, y = point.y, L = m_leftMargin, W = m_plotWidth;
    const int n = std::clamp(m_channelCount, 1, (int)kCloudSensorRowCount);
    // Both end rows count, hence the + 1: sensor rows 0 to 399 give 400.
    const int rows = (int)(g_cloudSensorRows[n - 1] - g_cloudSensorRows[0] + 1.0f);
    m_localPlayX = x - L;
    // The pointer's row on the topography, whose picture starts m_plotTop rows below its top.
    const int row = CloudRow(y);
    // Returns before the restore, so a pointer above or below the picture leaves the last
    // crosshair standing. It also keeps rows from being 0 in the depth division.
    if (row <= m_plotTop || row > rows + m_plotTop || rows <= 0)
        return;
    restore();
    CPen grey(PS_DASH, 1, RGB(200, 200, 200));
    CPen* old = dc->SelectObject(&grey);
    dc->MoveTo(x - L, m_plotBottom);
    dc->LineTo(x - L, m_plotTop);
    dc->MoveTo(0, row);
    dc->LineTo(W, row);
    dc->SelectObject(old);
    const unsigned t =
        m_diagCloudWidth > 0 ? (unsigned)((double)(m_scrollPos + m_localPlayX) * m_windowLength / m_diagCloudWidth / 20.0) : 0;
    const int r = row - m_plotTop;
    // The last channel's depth lies at the top and the first channel's at r = rows: with 10 and 50
    // over 400 rows, r = 100 gives 20.
    const float depth = g_displayDepths[n - 1] + r * (g_displayDepths[0] - g_displayDepths[n - 1]) / rows;
    // Bottom row first, as in PictureValue: r = rows reads the buffer's first row. r is at least 1
    // here.
    const long k = (long)(rows - r) * W + (x - L);
    // The shared buffer may belong to the diagram's picture or the full one; the limits must come
    // from its owner. The test below catches a buffer that belongs to neither.
    const CCloudImage* engine = m_pCloudDiag && g_interpolatedCloud == m_pCloudDiag->m_values ? m_pCloudDiag : m_pCloudFull;
    // The lines are already drawn by now, so a failed check leaves a crosshair without figures.
    if (!g_interpolatedCloud || !engine || g_interpolatedCloud != engine->m_values || k < 0 ||
        k >= (long)engine->m_width * engine->m_rows)
        return;
    CString text;
    text.Format("%.1f mmHg,%.1f cm", g_interpolatedCloud[k], depth);
    dc->SetBkColor(RGB(255, 255, 0));
    dc->TextOut(m_localPlayX, row - 15, FormatTimeText(t) + "  " + text);
}
