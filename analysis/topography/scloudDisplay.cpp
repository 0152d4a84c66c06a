// The display objects of the topography window and its renders: the full-width topography,
// the topography beside the diagram with the navigation line, the legend, and the switch
// between the two layouts. Renders draw into memory contexts; the screen gets one copy.
#include <algorithm>
#include <iterator>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "resources/Velcora/TopographyIds.h"

// Builds the windows, memory bitmaps and image engines of both topography layouts and renders into
// them. Each engine draws its picture in a fixed order of region rows, impedance, pressure cloud,
// isobars and overlays, and the finished bitmap is then copied to the screen. CreateDisplayObjects
// must run first, as it fills the shared m_links and prepares the delayed creation of the engine
// beside the diagram. Switching layouts changes the plot width, so the scroll position is
// recomputed to keep the same first sample. RedrawShownPage picks the redraw that suits the
// visible page.
void scloud::CreateDisplayObjects()
{
    const int sw = m_screenWidth, sh = m_screenHeight;
    CWnd* full = Control(IDC_CLOUD_FULL);
    CWnd* diagram = Control(IDC_DIAGRAM);
    CWnd* beside = Control(IDC_CLOUD_DIAGRAM);
    full->MoveWindow(m_leftMargin, m_clientRect.top, m_plotWidth, m_clientRect.bottom - m_clientRect.top);
    full->GetClientRect(&m_cloudRect);
    // The view beside the diagram takes 700/1024 of the screen width and the diagram the rest: at
    // 1920 that is 1312 pixels. LayoutDiagramView uses the same fraction, and the two must agree
    // for the panes to meet.
    diagram->MoveWindow(m_leftMargin + sw * 700 / 1024, m_clientRect.top,
                        m_clientRect.right - (m_leftMargin + sw * 700 / 1024), m_clientRect.bottom - m_clientRect.top);
    diagram->GetClientRect(&m_diagramRect);
    diagram->ShowWindow(SW_HIDE);
    beside->MoveWindow(m_leftMargin, m_clientRect.top, sw * 700 / 1024, m_clientRect.bottom - m_clientRect.top);
    beside->GetClientRect(&m_diagCloudRect);
    m_diagCloudWidth = m_diagCloudRect.right;
    m_diagCloudHeight = m_diagCloudRect.bottom;
    beside->ShowWindow(SW_HIDE);

    const int n = m_channelCount;
    // The + 1 counts both end rows: sensors from row 1 to row 350 span 350 rows. Without channels
    // the count stays 0 and the sensor table is not read.
    const int rows = n > 0 ? (int)(g_cloudSensorRows[n - 1] - g_cloudSensorRows[0] + 1.0f) : 0;
    // Must stay exactly rows times width, because DrawDiagram divides the size by the width to get
    // the row count.
    m_diagValues.assign((size_t)std::max(rows, 0) * std::max(m_diagCloudWidth, 0), 0);
    static_assert(sizeof m_levelBands == kBandTableSize * sizeof(int));
    // An existing object is refilled and not replaced, so pointers to it stay valid. It holds raw
    // addresses of m_legendRows and m_diagValues; reallocating either vector later means filling
    // it again.
    if (!m_links)
        m_links = new cloudrefs();
    *m_links = cloudrefs{m_legendRows.data(), &m_cursorRow1, &m_cursorRow2, &m_cursorRow3, m_levelBands,
                         m_diagValues.data()};

    const std::vector<int>* samples = g_pressureVectors.empty() ? nullptr : g_pressureVectors.data();
    const int tz = (int)g_tzPosition;
    MakeMemoryDC(m_dcDiagCloud, m_bmpDiagCloud, m_diagCloudRect.Width(), m_diagCloudRect.Height());
    // The view beside the diagram gets its engine when first drawn, made as it would be now.
    m_makeDiagramImage = [=, links = m_links, shown = m_channelShown.data(), rect = m_diagCloudRect,
                          width = m_diagCloudWidth, length = m_legendLength] {
        return new CCloudImage(rect, samples, width, rows, n, length, sw, sh, links, tz, shown);
    };
    m_pCloudFull = new CCloudImage(m_cloudRect, samples, m_plotWidth, rows, n, m_legendLength, sw, sh, m_links, tz,
                                   m_channelShown.data());
    m_imageWidth = m_plotWidth;
    // Three bytes per pixel, rounded up to a multiple of 4 as a DIB row requires: width 701 needs
    // 2103 bytes and gets 2104.
    m_imageStride = (3 * m_imageWidth + 3) / 4 * 4;
    m_imageRows = rows;

    MakeMemoryDC(m_dcCloud, m_bmpCloud, m_cloudRect.Width(), m_cloudRect.Height());
    RedrawCloud();
    MakeMemoryDC(m_dcLegend, m_bmpLegend, m_legendClientRect.Width(), m_legendClientRect.Height());
    DrawLegend();
}

void scloud::DrawLegend()
{
    // Skips the draw until both the colour bar and the legend's memory context exist.
    if (!m_pColorBar || !m_dcLegend.GetSafeHdc())
        return;
    m_pColorBar->DrawFull(&m_dcLegend, m_legendRows.data(), m_markDraw, m_pressureMax, m_pressureMin,
                          m_impedanceHandle, m_legendMarkerShape);
    if (CWnd* legend = Control(IDC_LEGEND)) {
        CDC* dc = legend->GetDC();
        dc->BitBlt(0, 0, m_legendClientRect.Width(), m_legendClientRect.Height(), &m_dcLegend, 0, 0, SRCCOPY);
        legend->ReleaseDC(dc);
    }
}

// The isobars of the visible legend markers, in array order.
static void DrawMarkerIsobars(CCloudImage* engine, const markdrawitem* markers, int length, std::vector<int>& rows,
                              int markerCount)
{
    if (markerCount <= 0)
        return;
    // Packs the levels of the shown markers at the front of rows. The engine is passed only their
    // count, so rows has to be the legend buffer whose address m_links holds. The loop stops at
    // whichever comes first of length, slot count and buffer size.
    int count = 0;
    for (int i = 0; i < length && i < kLegendMarkerSlots && count < (int)rows.size(); ++i)
        if (markers[i].shown)
            rows[count++] = markers[i].level;
    engine->DrawIsobar30(count, 1, g_contourRow, 0);
}

// Rows of the marks' region lines from their depths, for the lines not being moved.
void scloud::UpdateRegionRows()
{
    // At least 1, so the index n - 1 is valid even without channels. With a single entry both
    // depths are equal, and the return below avoids a division by zero.
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries);
    const float d0 = g_displayDepths[0], dn = g_displayDepths[n - 1];
    if (dn == d0)
        return;
    // The region table has a fixed size, while g_marks can grow beyond it.
    const int count = std::min((int)g_marks.size(), kMarkRecordCount);
    for (int i = 0; i < count; ++i)
        for (regionline& line : g_eventRegions[i].m_regionLines)
            if (!line.m_moved && line.m_depth != 0)
                line.m_viewPosition =
                    (int)(m_plotBottom - (line.m_depth - d0) / (dn - d0) * (m_plotBottom - m_plotTop));
}

void scloud::PlaceLandmarkLines()
{
    const int count = std::min((int)g_marks.size(), kMarkRecordCount);
    for (int i = 0; i < count; ++i)
        g_eventRegions[i].FollowLandmarks(g_outerLandmarkDepth);
}

// The steps build on one another: the rows must be current before the overlays use them, and the
// isobars must be in the picture before DrawOverlays copies it into dc. Nothing reaches dc before
// that call.
void scloud::RenderCloud(CDC* dc)
{
    if (!m_pCloudFull)
        return;
    UpdateRegionRows();
    if (g_hasImpedance)
        m_pCloudFull->DrawImpedanceCloud(m_scrollPos, m_windowLength);
    m_pCloudFull->DrawCloud(m_scrollPos, m_sampleCount, m_windowLength, m_diagramShown, m_pressureMax, m_pressureMin,
                            m_palette.empty() ? nullptr : m_palette.data());
    DrawMarkerIsobars(m_pCloudFull, m_markDraw, m_legendLength, m_legendRows, m_legendMarkerCount);
    m_pCloudFull->DrawOverlays(dc, m_scrollPos, m_sampleCount, m_windowLength, g_marks, m_pressureMax, m_pressureMin,
                               0);
    ComputeDepthScale();
}

void scloud::RedrawCloud()
{
    if (!m_pCloudFull)
        return;
    RenderCloud(&m_dcCloud);
    CWnd* control = Control(IDC_CLOUD_FULL);
    CDC* dc = control->GetDC();
    dc->BitBlt(0, 0, m_cloudRect.Width(), m_cloudRect.Height(), &m_dcCloud, 0, 0, SRCCOPY);
    control->ReleaseDC(dc);
}

// Creates the engine on first use and returns the same one afterwards. The result is null while
// CreateDisplayObjects has not supplied the factory, so callers test it.
CCloudImage* scloud::DiagramImage()
{
    if (!m_pCloudDiag && m_makeDiagramImage)
        m_pCloudDiag = m_makeDiagramImage();
    return m_pCloudDiag;
}

void scloud::RenderDiagramCloud(CDC* dc)
{
    if (!DiagramImage())
        return;
    UpdateRegionRows();
    if (g_hasImpedance)
        m_pCloudDiag->DrawImpedanceCloud(m_scrollPos, m_windowLength);
    m_pCloudDiag->DrawCloud(m_scrollPos, m_sampleCount, m_windowLength, m_diagramShown, m_pressureMax, m_pressureMin,
                            m_palette.empty() ? nullptr : m_palette.data());
    DrawMarkerIsobars(m_pCloudDiag, m_markDraw, m_legendLength, m_legendRows, m_legendMarkerCount);
    // The first active mark is enough, as the index only tells whether an analysis box is open.
    int active = -1;
    for (int i = 0; i < kMarkRecordCount; ++i)
        if (g_markAnalysisActive[i]) {
            active = i;
            break;
        }
    // The isobars go into the picture, which the overlays copy into dc.
    if (active >= 0) {
        // The 30 and 20 isobars belong to an open analysis box. Without one, dragging a legend
        // marker previews the isobar of its level instead.
        if (g_showIsobar30 == 1)
            m_pCloudDiag->DrawIsobar(nullptr, 30);
        if (g_showIsobar20 == 1)
            m_pCloudDiag->DrawIsobar(nullptr, 20);
    } else if (g_legendIsobarDrag && m_legendBottom != m_legendTop) {
        // The marker's middle row is turned into a pressure, with the maximum at the top: for a
        // legend from row 0 to 200 and pressures 100 to 0, row 50 gives 75. The test for unequal
        // legend ends prevents a division by zero.
        const int r = (m_legendMarkerShape[0].y + m_legendMarkerShape[3].y) / 2;
        const int level = (int)(m_pressureMax - (double)(r - m_legendTop) * (m_pressureMax - m_pressureMin) /
                                                    (m_legendBottom - m_legendTop));
        m_pCloudDiag->DrawIsobar(nullptr, level);
    }
    // A picture request goes before a thumbnail request, and each is cleared once served. If both
    // are set, the thumbnail waits for the next render.
    if (g_savePicture) {
        m_pCloudDiag->DrawOverlays(dc, m_scrollPos, m_sampleCount, m_windowLength, g_marks, m_pressureMax,
                                   m_pressureMin, 1);
        g_savePicture = 0;
    } else if (g_colonThumbnailRequest) {
        m_pCloudDiag->DrawOverlays(dc, m_scrollPos, m_sampleCount, m_windowLength, g_marks, m_pressureMax,
                                   m_pressureMin, 2);
        g_colonThumbnailRequest = 0;
    } else {
        m_pCloudDiag->DrawOverlays(dc, m_scrollPos, m_sampleCount, m_windowLength, g_marks, m_pressureMax,
                                   m_pressureMin, 0);
        // Reached only in an ordinary render, so saved pictures and thumbnails carry no navigation
        // line.
        if (g_normalMouseMode && !g_navLineDragging && m_diagCloudWidth > 0) {
            const int x = g_navLineX;
            // Pixels become samples and then seconds at 20 samples each: scroll 700 plus x 350 on
            // a width of 700 is 1.5 windows, which at 600 samples per window is 900 samples or 45
            // seconds.
            const unsigned seconds =
                (unsigned)(((double)(m_scrollPos + x) / m_diagCloudWidth) * m_windowLength / 20.0);
            const int index = m_scrollPos + x;
            if (index >= 0 && index < m_sampleCount - 1) {
                // Bounded by the sensor count, the channels present and 160. A channel too short
                // for the index keeps its previous reading.
                const int sensors = std::min({g_pressureSensorCount, (int)g_pressureVectors.size(), 160});
                for (int c = 0; c < sensors; ++c)
                    if (index < (int)g_pressureVectors[c].size())
                        m_navValues[c] = (float)g_pressureVectors[c][index];
            }
            DrawNavigationLine(dc, x, m_plotTop, m_plotBottom, seconds);
        }
    }
    // During playback the diagram follows each render of the picture beside it.
    if ((g_playbackRunning || m_localPlayRunning) && m_diagramShown)
        DrawDiagram();
}

void scloud::DrawNavigationLine(CDC* dc, int x, int top, int bottom, unsigned seconds)
{
    const CString text = FormatTimeText(seconds);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&red);
    dc->SetBkMode(OPAQUE);
    dc->MoveTo(x, top);
    dc->LineTo(x, bottom);
    dc->SetBkColor(RGB(255, 255, 0));
    const CSize size = dc->GetTextExtent(text);
    // Half the text width is subtracted to centre the time on the line.
    dc->TextOut(x - size.cx / 2, top, text);
    // The pen is a local object, so it must leave the context before it is destroyed.
    dc->SelectObject(old);
}

// The boxes of the measuring tools and the local playback that are on, over the picture.
void scloud::DrawMeasureOverlays(CDC* dc)
{
    if (g_smartMouseOn && g_smartMouseBoxShown)
        DrawSmartMouseBox(dc, m_smartStart, m_smartEnd);
    if (g_waterfallOn)
        DrawWaterfall(dc, m_waterfallStart, m_waterfallEnd);
    if (m_localPlayRunning)
        DrawPlaybackCursor(dc, m_localRangeStart, m_localRangeEnd);
}

// Renders off screen, copies the result and then draws the measuring boxes on the screen only. The
// memory picture stays free of them, so the next copy wipes the old boxes and RedrawCursorCurves
// can reuse the bitmap. A pending click on a mark's class is handled last.
void scloud::RedrawDiagramCloud()
{
    if (!DiagramImage())
        return;
    CWnd* control = Control(IDC_CLOUD_DIAGRAM);
    CDC* dc = control->GetDC();
    RenderDiagramCloud(&m_dcDiagCloud);
    dc->BitBlt(0, 0, m_diagCloudWidth, m_diagCloudHeight, &m_dcDiagCloud, 0, 0, SRCCOPY);
    DrawMeasureOverlays(dc);
    if (g_markClassClick && m_activeMark >= 0 && m_activeMark < MarkRecordLimit()) {
        const int i = m_activeMark;
        if (g_testType == "食管测压") {
            // Steps through the codes 100 to 104 and wraps: 104 becomes 105 and returns to 100,
            // and any value outside the range also starts at 100. Clearing the click flag makes
            // one click advance one step, however many redraws follow.
            ++m_activeMarkClass;
            if (m_activeMarkClass < 100 || m_activeMarkClass > 104)
                m_activeMarkClass = 100;
            g_esoResults[i].m_contractionCode = m_activeMarkClass;
            g_esoResults[i].m_uesAnalysed = true;
            g_markClassClick = 0;
        } else if (g_testType == "肛直肠测压") {
            // Only report mode 3 lets the click change the exclusion; in other modes the click is
            // still used up.
            if (g_analysisSetup.reportMode == 3)
                g_anoResults[i].m_excluded = g_anoResults[i].m_excluded ? 0 : 1;
            g_markClassClick = 0;
        } else if (g_testType == "结肠测压") {
            CCOLProperty& c = g_colResults[i];
            if (c.m_kind == "HAPCs") {
                // This kind cycles through 100 to 103, while the other one below only flips
                // between 100 and 103 and stores a different starting value unchanged.
                ++m_activeMarkClass;
                if (m_activeMarkClass < 100 || m_activeMarkClass > 103)
                    m_activeMarkClass = 100;
                c.m_resultCode = m_activeMarkClass;
            } else if (c.m_kind == "LAPCs") {
                if (m_activeMarkClass == 100)
                    m_activeMarkClass = 103;
                else if (m_activeMarkClass == 103)
                    m_activeMarkClass = 100;
                c.m_resultCode = m_activeMarkClass;
            }
            g_markClassClick = 0;
        }
    }
    control->ReleaseDC(dc);
}

void scloud::RedrawCursorCurves()
{
    // Outside the cursor-curve mode the full redraw takes over, so callers need not check the
    // mode.
    if (!m_cursorCurvesMode || !DiagramImage()) {
        RedrawDiagramCloud();
        return;
    }
    CWnd* control = Control(IDC_CLOUD_DIAGRAM);
    CDC* dc = control->GetDC();
    // Drawn onto the existing bitmap without rendering the cloud again, which keeps dragging a
    // marker cheap.
    m_pCloudDiag->DrawCursorCurves(&m_dcDiagCloud, m_sampleCount);
    dc->BitBlt(0, 0, m_diagCloudWidth, m_diagCloudHeight, &m_dcDiagCloud, 0, 0, SRCCOPY);
    control->ReleaseDC(dc);
}

void scloud::RedrawShownPage()
{
    if (!m_cloudPage)
        DrawWaveform();
    else if (m_diagramShown)
        RedrawDiagramCloud();
    else
        RedrawCloud();
}

void scloud::LayoutDiagramView()
{
    // Taken before the plot width and scroll position change, as the scroll is in pixels and means
    // another sample at another width.
    const int first = FirstShownSample();
    Control(IDC_CLOUD_FULL)->ShowWindow(SW_HIDE);
    m_plotWidth = m_screenWidth * 700 / 1024;
    Control(IDC_DIAGRAM)->ShowWindow(SW_SHOW);
    Control(IDC_CLOUD_DIAGRAM)->ShowWindow(SW_SHOW);
    // Puts the same sample back at the left edge: sample 600 with a 1200-sample window on 700
    // pixels gives scroll 350.
    m_scrollPos = m_windowLength > 0 ? (int)((double)first * m_plotWidth / m_windowLength) : 0;
    m_scrollFull.ShowWindow(SW_HIDE);
    m_scrollDiagram.ShowWindow(SW_SHOW);
    SetScrollInfoFor(&m_scrollDiagram, m_scrollPos);
    Control(IDC_DIAGRAM)->MoveWindow(m_leftMargin + m_plotWidth, m_clientRect.top,
                                     m_clientRect.right - (m_leftMargin + m_plotWidth),
                                     m_clientRect.bottom - m_clientRect.top);
    Control(IDC_DIAGRAM)->GetClientRect(&m_diagramRect);
    RedrawDiagramCloud();
    DrawDiagram();
}

// Arranges the window for m_diagramShown, which the caller has already set. Both branches keep the
// first shown sample, swap the scroll bars and redraw; the marks are drawn last because they
// belong to both layouts.
void scloud::LayoutDiagram()
{
    if (m_diagramShown) {
        LayoutDiagramView();
    } else {
        const int first = FirstShownSample();
        Control(IDC_DIAGRAM)->ShowWindow(SW_HIDE);
        Control(IDC_CLOUD_DIAGRAM)->ShowWindow(SW_HIDE);
        Control(IDC_CLOUD_FULL)->ShowWindow(SW_SHOW);
        // Without the diagram the plot reaches the right edge of the client area, so the scroll
        // below is recomputed for the wider plot.
        m_plotWidth = m_clientRect.right - m_leftMargin;
        if (m_channelCount > 0)
            m_imageRows = (int)(g_cloudSensorRows[m_channelCount - 1] - g_cloudSensorRows[0] + 1.0f);
        m_scrollPos = m_windowLength > 0 ? (int)((double)first * m_plotWidth / m_windowLength) : 0;
        m_scrollDiagram.ShowWindow(SW_HIDE);
        m_scrollFull.ShowWindow(SW_SHOW);
        SetScrollInfoFor(&m_scrollFull, m_scrollPos);
        RedrawCloud();
    }
    DrawMarks();
}

void scloud::OnShowHideDiagram()
{
    m_diagramShown = !m_diagramShown;
    // The "all landmarks" state flips with the layout and overwrites every single flag, so
    // individual choices from the landmark menu do not survive the switch. The flags are set
    // before the layout because its DrawDiagram reads them.
    m_showAllLandmarks = !m_showAllLandmarks;
    for (bool& shown : m_showLandmarks)
        shown = m_showAllLandmarks;
    LayoutDiagram();
}
