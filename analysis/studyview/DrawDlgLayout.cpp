// The study view's sensor layout, panes and palette, its zoom commands and the hand-over of an
// opened study to the topography window.
#include <algorithm>

#include "analysis/render/StudyViewRender.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyview/DrawDlg.h"
#include "analysis/studyview/StudyViewHandOver.h"
#include "common/CloudPalette.h"
#include "resources/Velcora/StudyViewIds.h"

namespace {

// Makes or remakes a surface, filled white. The old context goes first because GDI does not delete
// a bitmap that is still selected into one. Sizes below 1 are raised to 1, so an empty pane
// rectangle still yields a usable surface.
void CreateSurface(viewsurface& s, int width, int height) {
    s.dc.DeleteDC();
    s.bitmap.DeleteObject();
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
    s.dc.CreateCompatibleDC(nullptr);
    s.bitmap.CreateCompatibleBitmap(&s.dc, s.width, s.height);
    s.dc.SelectObject(&s.bitmap);
    s.dc.FillSolidRect(0, 0, s.width, s.height, RGB(255, 255, 255));
}

// Row of each depth-axis entry for a plot of h rows; a zero depth span puts every entry on row 0.
void DepthRows(float* rows, const float* depths, int n, float h) {
    // Depths fall along the table, so the span is negative and the rows count from an arbitrary
    // origin; callers use differences. With h 300 and depths from 50 to 20, the first row is -500
    // and the last sensor's is -200, which are 300 apart. The loop also fills entry n, one past
    // the last sensor.
    const float span = n > 0 ? depths[n - 1] - depths[0] : 0.0f;
    for (int k = 0; k <= n && k < (int)kCloudSensorRowCount; ++k)
        rows[k] = span != 0.0f ? h * depths[k] / span : 0.0f;
}

} // namespace

// The depth tables from the catheter depth D at the nostril or the anus, channel by channel
// from the last, in the spacing mode of the display settings.
void CDrawDlg::LayOutDepths(float D) {
    // For spacings 1, 2, 3 and D 40, the uneven mode gives 40, 37, 35, 34 in the three tables. The
    // even mode spreads the display depths as 40, 38, 36, 34 and keeps the real values in
    // g_sensorDepths. Both end at the same depth.
    const int n = m_channelCount;
    // A channel without an entry in the spacing list counts as spacing 0, so its depth repeats the
    // previous one.
    auto spacing = [](int c) { return c < (int)g_sensorSpacing.size() ? g_sensorSpacing[c] : 0.0f; };
    g_displayDepths[0] = g_displayDepths2[0] = g_sensorDepths[0] = D;
    if (!g_hrmDisplay.evenSpacing) {
        float s = 0.0f;
        // Channel c runs down while table index k runs up; the bound on k + 1 stops the writing at
        // the table's end when there are more channels than rows.
        for (int c = n - 1, k = 0; c >= 0 && k + 1 < (int)kCloudSensorRowCount; --c, ++k) {
            s += spacing(c);
            g_displayDepths[k + 1] = g_displayDepths2[k + 1] = g_sensorDepths[k + 1] = D - s;
        }
    } else {
        float sum = 0.0f;
        for (int c = 0; c < n; ++c)
            sum += spacing(c);
        const float a = n > 0 ? sum / n : 0.0f;
        float s = 0.0f, r = 0.0f;
        for (int c = n - 1, k = 0; c >= 0 && k + 1 < (int)kCloudSensorRowCount; --c, ++k) {
            s += a;
            r += spacing(c);
            g_displayDepths[k + 1] = g_displayDepths2[k + 1] = D - s;
            g_sensorDepths[k + 1] = D - r;
        }
    }
    // One entry less than the table holds, because the loop below writes up to index z. These
    // depths use the individual spacings in either mode.
    const int z = std::clamp(g_impedanceChannelCount, 0, (int)kCloudSensorRowCount - 1);
    g_impedanceDepths[0] = D;
    float zs = 0.0f;
    for (int c = z - 1, k = 0; c >= 0; --c, ++k) {
        zs += c < (int)g_impedanceSensorSpacing.size() ? g_impedanceSensorSpacing[c] : 0.0f;
        g_impedanceDepths[k + 1] = D - zs;
    }
}

// Computes the depth tables, sensor rows and pane rectangles that BuildViews then reads, so it has
// to run first. The plot rectangle, the widths, the channel count and the channel colours must
// already be set.
void CDrawDlg::UpdateSensorLayout() {
    const int n = m_channelCount;
    const float D = m_catheterDepth;
    const int W = m_workWidth;
    const int H = m_workHeight;
    m_paused = true;
    m_layoutDone = true;
    // The pens are made once and kept while the flag stands; a different channel count needs the
    // flag cleared first. Colours repeat after kCloudSensorRowCount channels.
    if (!m_pensBuilt) {
        m_channelPens = std::make_unique<CPen[]>(std::max(n, 1));
        for (int c = 0; c < std::max(n, 1); ++c) {
            const channelcolor& color = m_channelColors[c % kCloudSensorRowCount];
            m_channelPens[c].CreatePen(PS_SOLID, 1, RGB(color.red, color.green, color.blue));
        }
        m_pensBuilt = true;
    }

    LayOutDepths(D);

    // At a screen height of 768 this leaves 35 rows free below the axis, and the cloud starts at
    // row 15.
    m_axisHeight = m_plotRect.bottom - H * 35 / 768 - m_plotRect.top;
    m_cloudTop = m_cloudTop2 = H * 10 / 768 + 5;
    const float h = (float)(m_axisHeight - m_cloudTop);
    DepthRows(g_viewSensorRows, g_displayDepths2, n, h);
    DepthRows(g_viewRealSensorRows, g_sensorDepths, n, h);
    const float realSpan = n > 0 ? g_sensorDepths[0] - g_sensorDepths[n - 1] : 0.0f;
    // Converts the impedance spacing from depth to rows: with h 600, a sensor span of 30 and a
    // spacing of 2 the offset is 40 rows.
    g_cloudRowOffset = realSpan != 0.0f ? (int)(h * g_impedanceSpacing / realSpan) : 0;
    const int last = std::max(n - 1, 0);
    // The difference of the two rows comes to h, so the cloud fills the axis: top 15 and h 600
    // give bottom 616. With a zero span the bottom lies one row below the top.
    m_cloudBottom = (int)(m_cloudTop + g_viewSensorRows[last] - g_viewSensorRows[0] + 1.0);
    m_cloudBottom2 = (int)(m_cloudTop2 + g_viewRealSensorRows[last] - g_viewRealSensorRows[0] + 1.0);
    // The impedance rows of the study view go to a table of their own: g_depthScale holds depths.
    const float span = n > 0 ? g_displayDepths2[n - 1] - g_displayDepths2[0] : 0.0f;
    const int z = std::clamp(g_impedanceChannelCount, 0, (int)kCloudSensorRowCount - 1);
    for (int k = 0; k <= z; ++k)
        g_viewImpedanceRows[k] = span != 0.0f ? h * g_displayDepths2[k] / span : 0.0f;

    const int t = m_plotRect.top, b = m_plotRect.bottom, r = m_plotRect.right;
    // These sizes stand in when the dialog has no cloud control; otherwise the narrow one is
    // replaced by the measured client area.
    m_cloudRectNarrow = CRect(0, 0, m_cloudWidth, b - t);
    m_cloudRectFull = CRect(0, 0, W, b - t);
    // The cloud pane is moved twice to measure both of its sizes: first narrow, with the anatomy
    // pane placed to its right, then stretched to the plot's right edge. It ends in the wide form,
    // which covers the anatomy column.
    if (CWnd* cloud = GetDlgItem(IDC_CLOUD_PANE)) {
        cloud->MoveWindow(m_cloudLeft, t, m_cloudWidth, b - t);
        cloud->GetClientRect(&m_cloudRectNarrow);
    }
    if (CWnd* anatomy = GetDlgItem(IDC_ANATOMY_PANE)) {
        anatomy->MoveWindow(m_cloudLeft + m_cloudWidth, t, r - m_cloudLeft - m_cloudWidth, b - t);
        anatomy->GetClientRect(&m_anatomyRect);
    }
    if (CWnd* cloud = GetDlgItem(IDC_CLOUD_PANE)) {
        cloud->MoveWindow(m_cloudLeft, t, r - m_cloudLeft, b - t);
        cloud->GetClientRect(&m_cloudRectLegend);
    }
    // The placing above needs the earlier width, so this has to stay after it. From here on the
    // value is the cloud image's width, as BuildViews takes it.
    m_cloudWidth = m_waveWidth;
    // UpdateSensorLayout can run again, and the bars are created once. The first spans the wide
    // cloud and is shown; the second fits the narrow one.
    if (!m_scrollBar1.GetSafeHwnd()) {
        m_scrollBar1.Create(WS_CHILD | SBS_HORZ, CRect(m_cloudLeft, b, r, b + 20), this, IDC_SCROLLBAR1);
        m_scrollBar2.Create(WS_CHILD | SBS_HORZ, CRect(m_cloudLeft, b, m_cloudLeft + m_cloudRectNarrow.right, b + 20),
                            this, IDC_SCROLLBAR2);
    }
    m_scrollBar1.ShowWindow(SW_SHOW);
    m_scrollBar2.ShowWindow(SW_HIDE);
}

// Needs m_cloudImageHeight, from which the palette length follows; it sets the legend rectangle
// that BuildViews uses for the legend surface.
void CDrawDlg::BuildColorBar() {
    const int W = m_workWidth;
    // Each term is cut to a whole pixel by itself, so the sum may differ from a single W * 60 /
    // 1024: a width of 1024 gives 60, but 1000 gives 56 and not 58.
    const int a = W * 15 / 1024 + W * 25 / 1024 + W * 10 / 1024 + W * 10 / 1024;
    m_legendColumnWidth = W * 10 / 1024;
    const int w = 20, s = 10;
    m_legendLength = CloudPaletteLength(m_cloudImageHeight);
    const int L = m_legendLength;
    // Centres the colour column in the plot: a plot 700 high with a length of 500 gives top 100
    // and bottom 600.
    m_legendTop = (m_plotRect.bottom - L - m_plotRect.top) / 2;
    m_legendBottom = m_legendTop + L;
    const int t = m_legendTop, b = m_legendBottom;
    auto arrow = [](CRgn& region, POINT p0, POINT p1, POINT p2) {
        const POINT points[3] = {p0, p1, p2};
        // The regions are global and may still hold the shape of an earlier layout, which must be
        // released before a new one is created.
        region.DeleteObject();
        region.CreatePolygonRgn(points, 3, ALTERNATE);
    };
    // The base arrows lie below the column and the maximum arrows mirror them above it. The up
    // arrow takes b to b + 10 and, after a gap of 3, the down arrow takes b + 13 to b + 23.
    arrow(g_baseDownArrowRgn, {a, b + 3 + s}, {a + w, b + 3 + s}, {a + w / 2, b + 2 * s + 3});
    arrow(g_baseUpArrowRgn, {a, b + s}, {a + w, b + s}, {a + w / 2, b});
    arrow(g_maxDownArrowRgn, {a, t - s}, {a + w, t - s}, {a + w / 2, t});
    arrow(g_maxUpArrowRgn, {a, t - s - 3}, {a + w, t - s - 3}, {a + w / 2, t - 2 * s - 3});
    const int x0 = a + 15 + w;
    const POINT outline[5] = {{x0, b}, {x0 + 20, b}, {x0 + 20, b + 10}, {x0, b + 10}, {x0, b}};
    std::copy(outline, outline + 5, m_pointer);
    m_legendX = a;
    m_colorBase = -5;
    m_colorMax = 150;
    BuildCloudPalette(g_studyViewPalette, L);
    // Must be taken again after each rebuild, since resizing the vector can move its storage.
    g_cloudPalette = g_studyViewPalette.data();
    if (CWnd* legend = GetDlgItem(IDC_LEGEND_PANE)) {
        legend->MoveWindow(m_plotRect.left, m_plotRect.top, m_cloudLeft, m_plotRect.Height());
        legend->GetClientRect(&m_legendRect);
    }
}

// Creates surfaces, tables and painters from the rectangles and rows of UpdateSensorLayout. The
// order matters: the image height comes before the colour bar and the tables, and both surfaces of
// the schematic before it is drawn.
void CDrawDlg::BuildViews() {
    CreateSurface(g_cloudSurfaceNarrow, m_cloudRectNarrow.Width(), m_cloudRectNarrow.Height());
    CreateSurface(g_cloudSurfaceLegend, m_cloudRectLegend.Width(), m_cloudRectLegend.Height());
    CreateSurface(g_cloudSurfaceFull, m_cloudRectFull.Width(), m_cloudRectFull.Height());
    CreateSurface(g_anatomyCloudSurface, m_cloudRectLegend.Width(), m_cloudRectLegend.Height());
    CreateSurface(g_waveSurface, m_waveClientRect.Width(), m_waveClientRect.Height());

    const int n = std::max(m_channelCount, 1);
    m_cloudImageWidth = m_cloudWidth;
    // Three bytes per pixel, rounded up to a multiple of four as bitmap rows require: a width of
    // 401 gives 1203 and so 1204.
    m_cloudStride = (m_cloudImageWidth * 3 + 3) / 4 * 4;
    // Takes the distance between the first and last sensor rows, counting both ends; the minimum
    // of 1 keeps the row tables from being empty.
    m_cloudImageHeight = std::max((int)(g_viewSensorRows[n - 1] - g_viewSensorRows[0] + 1.0), 1);
    CreateSurface(g_scrollCloudSurface, m_cloudImageWidth, m_cloudImageHeight);
    g_stripMemDC = &g_scrollCloudSurface.dc;
    g_stripBitmap = &g_scrollCloudSurface.bitmap;
    g_cloudRowTable.assign(m_cloudImageHeight, 0);
    g_channelRowTable.assign(n, 0);
    g_latestChannelValues.assign(n, 0);
    g_latestRowColors.assign(m_cloudImageHeight, RGB(255, 255, 255));
    g_stripSampleCount = 0;
    g_stripFullRedraw = 0;
    g_paneFont = &g_listFont;

    BuildColorBar();
    const int W = m_workWidth, H = m_workHeight;
    const CRect& l = m_cloudRectLegend;
    m_scrollCloud = std::make_unique<CScrollCloudImage>(l.left, l.top, l.right, l.bottom, m_channelCount, m_viewKind,
                                                        &m_channelBuffers, &m_colorMax, &m_colorBase, g_paletteLength,
                                                        W, H, m_channelSelected.data());
    auto pane = [&](const CRect& r) {
        return std::make_unique<CCloudPane>(r.left, r.top, r.right, r.bottom, m_channelCount, m_viewKind,
                                            &m_channelBuffers, &m_colorMax, &m_colorBase, g_paletteLength, W, H);
    };
    m_cloudPaneLegend = pane(m_cloudRectLegend);
    m_cloudPaneFull = pane(m_cloudRectFull);
    m_cloudPaneNarrow = pane(m_cloudRectNarrow);

    CreateSurface(g_legendSurface, m_legendRect.Width(), m_plotRect.Height());
    PaintLegend();
    CreateSurface(g_anatomyLabelSurface, m_legendColumnWidth, m_cloudImageHeight);
    CreateSurface(g_anatomySurface, m_anatomyRect.Width(), m_anatomyRect.Height());
    // Comes after the value and colour vectors were assigned, because the schematic's link state
    // keeps pointers into them.
    CreateAnatomy();
    DrawAnatomy();

    const CRect& v = m_waveClientRect;
    m_scrollWave = std::make_unique<CScrollWavePane>(v.left, v.top, v.right, v.bottom, &m_channelBuffers, W, H,
                                                     m_channelCount, m_channelPens.get(), m_channelColors.data(),
                                                     0, m_channelSelected.data());
    m_wavePane = std::make_unique<CWavePane>(v.left, v.top, v.right, v.bottom, &m_channelBuffers, W, H, m_channelCount,
                                             m_channelPens.get(), m_channelColors.data());
    if (CWnd* anatomy = GetDlgItem(IDC_ANATOMY_PANE))
        anatomy->ShowWindow(SW_HIDE);
    m_viewsBuilt = true;
}

// Halves the number of samples in the window, with 400 as the floor. The size left behind is saved
// on the first step to the floor: 1000 goes to 500, then to 400 with 500 saved, and a further call
// does not overwrite it.
void CDrawDlg::OnZoomInWave() {
    int& N = m_windowSamples;
    if (N / 2 <= 400) {
        if (!m_zoomedIn) {
            m_savedWindowSamples = N;
            m_zoomedIn = true;
        }
        N = 400;
    } else {
        m_zoomedIn = false;
        N = N / 2;
    }
}

void CDrawDlg::OnZoomIn() {
    OnZoomInWave();
}

// Doubles the window up to the wave width. From 400 it returns to the saved size instead, so 1000,
// 500, 400 is retraced as 500, 1000; if 800 exceeds the wave width, it goes straight to that
// width.
void CDrawDlg::OnZoomOutWave() {
    int& N = m_windowSamples;
    if (2 * N <= m_waveWidth)
        N = N == 400 ? m_savedWindowSamples : 2 * N;
    else
        N = m_waveWidth;
}

void CDrawDlg::OnZoom100() {
    m_windowSamples = m_waveWidth;
    m_zoomedIn = false;
}

void CDrawDlg::OnStaticCloud() {
    m_threadsEnabled = false;
    m_scrollCloud.reset();
    m_cloudShown = true;
    RunTopographyWindow(this);
    // The topography window laid the depth tables out from its own start depth: the view's
    // axis and its landmark depths take the catheter depth in force again, on the same rows.
    if (g_catheterDepth > 0.0f)
        m_catheterDepth = g_catheterDepth;
    // A depth of zero or less in g_catheterDepth leaves the view's own depth in force for this
    // layout.
    LayOutDepths(m_catheterDepth);
    // The landmarks may have moved in the topography window.
    if (m_viewsBuilt) {
        // Built anew rather than just redrawn, because the landmarks are placed during creation;
        // it follows LayOutDepths so that the restored depths are used.
        CreateAnatomy();
        RedrawAnatomy();
    }
}
