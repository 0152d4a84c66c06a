// The acquisition window's bars, pane geometry, depth tables, back buffers, palette and
// renderers, and the window commands that belong to no view.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/CloudPane.h"
#include "acquisition/display/ColorBar.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/display/ScrollCloudImage.h"
#include "acquisition/display/ScrollWavePane.h"
#include "acquisition/display/StatusPaneWidths.h"
#include "acquisition/display/ToolTipText.h"
#include "acquisition/display/WavePane.h"
#include "common/CloudPalette.h"
#include "platform/ui/ControlBarTypes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowFont.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

namespace {

// Builds the fixed parts of the acquisition window in steps that depend on each other. CreateBars
// measures what the bars leave free in m_viewRect and sets the plot area; CreateChannelResources
// turns sensor spacings into depths and pixel rows, and LayoutPanes places the panes. BuildViews
// then needs those rows and rectangles to size the back buffers, and has BuildColorBar make the
// palette before it creates the renderers. The remaining methods keep the status bar, the mark
// panel and the guidance text up to date.
constexpr int kLegendFill = 0xEDE9EB;
constexpr int kWhite = 0xFFFFFF;

bool Solid()
{
    return g_perfusionType == "固态";
}

bool LowerGut()
{
    return g_testType == "肛直肠测压" || g_testType == "结肠测压";
}

// The depth span between the first and the last entry of a table, at least 1 cm, so that a
// catheter of one sensor or of sensors at one depth still gets its rows.
float DepthSpan(const float* depths, int count)
{
    // The sign is kept, because depths that fall from entry to entry give a negative span and the
    // row formulas divide by it.
    const float span = count > 1 ? depths[count - 1] - depths[0] : 0.0f;
    if (std::fabs(span) >= 1.0f)
        return span;
    // A short span becomes 1 with its own sign: 0.4 gives 1 and -0.4 gives -1. Zero gives -1, the
    // direction of depths that fall from the catheter depth, so nothing divides by zero.
    return span < 0.0f ? -1.0f : (span > 0.0f ? 1.0f : -1.0f);
}

// A sensor without an entry gets spacing 0 and so lies at the depth of its neighbour.
float Spacing(int i)
{
    return i >= 0 && i < (int)g_sensorSpacing.size() ? g_sensorSpacing[i] : 0.0f;
}

} // namespace

// m_viewRect starts as the whole client area and shrinks as each bar takes its part, so the order
// of the steps decides the final geometry.
void CDrawDlg::CreateBars()
{
    GetClientRect(&m_viewRect);
    static const UINT indicators[] = {ID_DRAW_INDICATOR_PATIENT, ID_DRAW_INDICATOR_TANK,  ID_DRAW_INDICATOR_BLANK,
                                      ID_DRAW_INDICATOR_HINT,    ID_DRAW_INDICATOR_TIME, ID_DRAW_INDICATOR_PROGRESS};
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(indicators, 6)) {
        std::fputs("Failed to create status bar/n", stderr);
        AfxMessageBox("建立状态栏 失败");
    }
    // Narrower than this, the six panes' texts need two rows of the bar.
    constexpr int kOneRowWidth = 1280;
    m_statusRows = m_viewRect.right < kOneRowWidth ? 2 : 1;
    m_statusBar.SetMinHeight(m_statusRows * CStatusBar::kRowHeight);
    CRect free;
    // reposQuery only measures: no bar moves, and free receives what they leave over.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &free);
    // This sum and the next come to free.left and free.bottom - 20.
    m_viewRect.left += free.left - m_viewRect.left;
    m_viewRect.bottom += free.bottom - m_viewRect.bottom - 20;
    m_statusBar.SetPaneText(4, CTime::GetCurrentTime().Format("%H:%M:%S"));
    // With two rows each pane gets a third of the width instead of a sixth: 1024 pixels give 341.
    m_statusPaneShare = m_viewRect.right * m_statusRows / 6;
    m_statusPaneNeeds.clear();
    for (int i = 0; i < 6; ++i)
        m_statusBar.SetPaneInfo(i, indicators[i], 0, m_statusPaneShare);
    SetStatusText(0, "患者信息：" + g_patientId + g_patientName);

    const UINT toolBar = Solid() ? IDR_DRAW_TOOLBAR_SOLID : IDR_DRAW_TOOLBAR_WATER;
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                CBRS_SIZE_DYNAMIC,
                            CRect(0, 0, 0, 0)) ||
        !m_toolBar.LoadToolBar(toolBar)) {
        std::fputs("Failed to create toolbar\n", stderr);
    } else {
        // Test code 3 keeps the pictures that came with the toolbar resource.
        if (g_testCode != 3) {
            const bool lower = LowerGut();
            if (Solid())
                m_toolBar.LoadImages(35, lower ? IDB_DRAW_SOLID_ANO : IDB_DRAW_SOLID_ESO,
                                     lower ? IDB_DRAW_SOLID_ANO : IDB_DRAW_SOLID_ESO,
                                     lower ? IDB_DRAW_SOLID_ANO_DISABLED : IDB_DRAW_SOLID_ESO_DISABLED);
            else
                m_toolBar.LoadImages(35, lower ? IDB_DRAW_WATER_ANO : IDB_DRAW_WATER_ESO,
                                     lower ? IDB_DRAW_WATER_ANO : IDB_DRAW_WATER_ESO,
                                     lower ? IDB_DRAW_WATER_ANO_DISABLED : IDB_DRAW_WATER_ESO_DISABLED);
        }
        CToolBarCtrl& bar = m_toolBar.GetToolBarCtrl();
        // The disabled ids are also in the hidden list of the same catheter kind.
        static const UINT solidDisabled[] = {33085, 33086};
        static const UINT solidHidden[] = {33085, 33086, 33007, 33008, 33009};
        static const UINT waterDisabled[] = {33057, 33087};
        static const UINT waterHidden[] = {33087, 33057, 32956, 32950, 32949, 32787, 32984};
        if (Solid()) {
            for (UINT id : solidDisabled)
                bar.EnableButton(id, FALSE);
            for (UINT id : solidHidden)
                bar.HideButton(id);
        } else {
            for (UINT id : waterDisabled)
                bar.EnableButton(id, FALSE);
            for (UINT id : waterHidden)
                bar.HideButton(id);
        }
    }
    CRect q;
    // Measured again now that the toolbar exists; the left and top edges of the views come from
    // this result, while the bottom was settled above.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &q);
    if (CWnd* diagram = GetDlgItem(IDC_DIAGRAM_PANE)) {
        CRect r;
        diagram->GetClientRect(&r);
        m_diagramPaneWidth = r.Width();
    }
    // The control panel: a strip along the bottom of the views.
    if (m_controlPanel.Create(IDD_CONTROL_PANEL, this)) {
        // Sizes are given for a screen of 1024 x 768 and scaled to the window: at a height of 1080
        // the strip is 63 pixels high.
        const int height = m_windowHeight * 45 / 768;
        // Reduced before the move, since the strip starts at the new bottom edge of the views.
        m_viewRect.bottom -= height;
        m_controlPanel.MoveWindow(q.left + 5, m_viewRect.bottom, q.right - q.left - 5, height);
        m_controlPanel.FitWidth(q.right - q.left - 5);
        m_controlPanel.ShowWindow(SW_SHOW);
    }
    m_viewRect.left += q.left - m_viewRect.left;
    m_viewRect.top += q.top - m_viewRect.top;
    // This call really moves the bars; the two before it only measured.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);

    if (CWnd* wave = GetDlgItem(IDC_LIVE_WAVE)) {
        wave->MoveWindow(&m_viewRect);
        wave->GetClientRect(&m_paneRects[3]);
    }
    m_plotLeft = (m_sideWidth + 100) * m_windowWidth / 1024;
    m_plotRight = m_viewRect.right;
    m_plotWidth = m_plotRight - m_plotLeft;
    m_visibleSpan = std::max(m_plotWidth, 1);
    // Makes the next CreateChannelResources create the pens anew from the styles set below.
    m_pensCreated = 0;
    m_zoomedIn = 0;
    m_headerHeight = m_windowHeight * 40 / 768;
    static const int colours[3][3] = {{0, 0, 168}, {168, 0, 168}, {0, 168, 0}};
    // The three colours repeat along the channels: blue, purple, green, then blue again for the
    // fourth.
    for (int i = 0; i < kStyleCount; ++i)
        m_channelStyles[i] = {i + 1, colours[i % 3][0], colours[i % 3][1], colours[i % 3][2], 1};
    m_plotArea[0] = m_viewRect.left + m_plotLeft;
    m_plotArea[1] = 0;
    m_plotArea[2] = m_viewRect.right;
    // The bottom is counted from the top of the view, to match the 0 above, and leaves out the
    // header.
    m_plotArea[3] = m_viewRect.bottom - m_headerHeight - m_viewRect.top;

    if (CWnd* wave = GetDlgItem(IDC_LIVE_WAVE)) {
        CDC* dc = wave->GetDC();
        g_liveWave.Create(dc, std::max((int)m_paneRects[3].right, 1), std::max((int)m_paneRects[3].bottom, 1), kWhite);
        wave->ReleaseDC(dc);
    }
}

void CDrawDlg::SetStatusText(int pane, const CString& text)
{
    // An unchanged text returns early, which spares measuring all the panes again.
    if (!m_statusBar.GetSafeHwnd() || m_statusBar.GetPaneText(pane) == text)
        return;
    m_statusBar.SetPaneText(pane, text);
    FitStatusPanes();
}

// Each pane as wide as its text needs, within its row of the bar; the progress pane keeps room
// for its bar.
void CDrawDlg::FitStatusPanes()
{
    constexpr int kPanes = 6, kProgressPane = 5;
    constexpr int kProgressWidth = 80;  // the progress bar's least width
    constexpr int kTextBorder = 12;     // the pane's frame and the room before and after the text
    constexpr int kPaneGap = 2;         // the bar's room between two panes
    CFont font;
    if (!m_statusBar.GetSafeHwnd() || !GetWindowFont(m_statusBar, font))
        return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* oldFont = dc.SelectObject(&font);
    // The progress pane keeps this starting value, since its text is not measured.
    std::vector<int> needs(kPanes, kProgressWidth);
    for (int i = 0; i < kPanes; ++i)
        if (i != kProgressPane)
            needs[i] = dc.GetTextExtent(m_statusBar.GetPaneText(i)).cx + kTextBorder;
    dc.SelectObject(oldFont);

    CRect bar;
    m_statusBar.GetClientRect(&bar);
    // Holds the widest need seen so far for each pane; CreateBars empties it, and new entries
    // start at 0.
    m_statusPaneNeeds.resize(kPanes, 0);
    const int perRow = kPanes / std::max(m_statusRows, 1);
    for (int first = 0; first < kPanes; first += perRow) {
        const int last = std::min(first + perRow, kPanes);
        int kept = 0;
        for (int i = first; i < last; ++i)
            kept += std::max(m_statusPaneNeeds[i], needs[i]) + kPaneGap;
        std::vector<int> row;
        for (int i = first; i < last; ++i) {
            // A pane does not shrink when its text gets shorter, so its neighbours stay in place:
            // a need of 100 stays 100 when the next text needs 90. Only when the remembered widths
            // no longer fit the row do the present needs replace them.
            m_statusPaneNeeds[i] = kept <= bar.Width() ? std::max(m_statusPaneNeeds[i], needs[i]) : needs[i];
            row.push_back(m_statusPaneNeeds[i]);
        }
        const std::vector<int> widths = FitStatusPaneWidths(row, m_statusPaneShare, bar.Width(), kPaneGap);
        for (int i = first; i < last; ++i) {
            UINT id = 0, style = 0;
            int width = 0;
            m_statusBar.GetPaneInfo(i, id, style, width);
            if (width != widths[i - first])
                m_statusBar.SetPaneInfo(i, id, style, widths[i - first]);
        }
    }
    // The progress bar is a window of its own and has to follow its pane.
    if (m_progress.GetSafeHwnd()) {
        CRect r;
        m_statusBar.GetItemRect(kProgressPane, &r);
        m_progress.MoveWindow(&r);
    }
}

// Fills the depth tables from the spacings, then the row tables from the depths. Pens are created
// only while m_pensCreated is 0. With keepPanes the tables are renewed and the panes stay where
// they are.
void CDrawDlg::CreateChannelResources(bool keepPanes)
{
    m_channelResourcesCreated = 1;
    // The loops below also write entry count, so it must stay inside the tables.
    const int count = std::clamp(m_channelCount, 1, kSensorTableSize - 1);
    if (!m_pensCreated) {
        m_channelPens = std::make_unique<CPen[]>(count);
        for (int i = 0; i < count; ++i) {
            const channelstyle& s = m_channelStyles[i];
            m_channelPens[i].CreatePen(PS_SOLID, 1, RGB(s.red, s.green, s.blue));
        }
        m_pensCreated = 1;
    }

    float mean = 0.0f;
    for (int i = 0; i < count; ++i)
        mean += Spacing(i);
    mean /= (float)count;
    g_displayDepths[0] = g_displayDepths2[0] = g_sensorDepths[0] = g_catheterDepth;
    float sum = 0.0f;
    for (int k = 1; k <= count; ++k) {
        // Spacings are taken from the last to the first. Depth 40 with spacings 1, 2, 3 gives 40,
        // 37, 35, 34; with even spacing shown, the mean of 2 gives 40, 38, 36, 34 for display,
        // while g_sensorDepths keeps the true depths.
        sum += Spacing(count - k);
        g_sensorDepths[k] = g_catheterDepth - sum;
        g_displayDepths[k] = g_displayDepths2[k] = g_evenSensorSpacing ? g_catheterDepth - (float)k * mean
                                                                        : g_catheterDepth - sum;
    }
    const int impedance = std::clamp(g_impedanceChannelCount, 0, kSensorTableSize - 1);
    g_impedanceDepths[0] = g_catheterDepth;
    sum = 0.0f;
    for (int k = 1; k <= impedance; ++k) {
        const int i = impedance - k;
        sum += i < (int)g_impedanceSensorSpacing.size() ? g_impedanceSensorSpacing[i] : 0.0f;
        g_impedanceDepths[k] = g_catheterDepth - sum;
    }
    // The last loop of the method overwrites the entries up to the impedance channel count; those
    // above it keep these values.
    if (g_evenSensorSpacing)
        for (int k = 0; k <= 18; ++k)
            g_impedanceRows[k] = (int)(g_catheterDepth - 2.0f * (float)k);

    m_bandBottom = m_viewRect.bottom - m_windowHeight * 35 / 768 - m_viewRect.top;
    m_spanTop = m_actualSpanTop = m_windowHeight * 10 / 768 + 5;
    // The height in pixels over which the sensors are spread.
    const float span = (float)(m_bandBottom - m_spanTop);
    const float displaySpan = DepthSpan(g_displayDepths2, count);
    const float actualSpan = DepthSpan(g_sensorDepths, count);
    for (int i = 0; i <= count; ++i) {
        // Rows are stored from index 1 and only their differences matter. Depths 40, 37, 35 with a
        // span of 600 pixels divide by -5 and give -4800, -4440, -4200: falling depth means rising
        // rows, and first and last lie 600 apart.
        g_sensorRows[i + 1 < kSensorTableSize ? i + 1 : kSensorTableSize - 1] = span * g_displayDepths2[i] / displaySpan;
        // Stored from index 0, unlike g_sensorRows, which is why the two span bottoms below use
        // different indexes.
        g_sensorRowsActual[i] = span * g_sensorDepths[i] / actualSpan;
    }
    // The minus sign offsets the negative span of falling depths: a spacing of 2 over -5 with 600
    // pixels gives 240.
    g_impedanceRowOffset = (int)(span * g_impedanceSpacing / -actualSpan);
    m_spanBottom = (int)(m_spanTop + g_sensorRows[count] - g_sensorRows[1] + 1);
    m_actualSpanBottom = (int)(m_actualSpanTop + g_sensorRowsActual[count - 1] - g_sensorRowsActual[0] + 1);
    for (int i = 0; i <= impedance; ++i)
        g_impedanceRows[i] = (int)(span * g_impedanceDepths[i] / displaySpan);
    if (!keepPanes)
        LayoutPanes();
}

// Places the cloud and diagram panes and records their client rectangles for BuildViews, which
// takes the buffer sizes from them.
void CDrawDlg::LayoutPanes()
{
    const int viewHeight = m_viewRect.Height();
    // These values stand if the controls are missing; entry 4, as wide as the window, is not
    // measured later.
    m_paneRects[5] = CRect(0, 0, m_paneWidth, viewHeight);
    m_paneRects[4] = CRect(0, 0, m_windowWidth, viewHeight);
    CWnd* cloud = GetDlgItem(IDC_CLOUD_PANE);
    CWnd* diagram = GetDlgItem(IDC_DIAGRAM_PANE);
    if (!cloud || !diagram)
        return;
    cloud->MoveWindow(m_paneLeft, m_viewRect.top, m_paneWidth, viewHeight);
    cloud->GetClientRect(&m_paneRects[5]);
    diagram->MoveWindow(m_paneLeft + m_paneWidth, m_viewRect.top, m_viewRect.right - m_paneLeft - m_paneWidth,
                        viewHeight);
    diagram->GetClientRect(&m_paneRects[1]);
    // The cloud pane is moved a second time, now across the diagram's place as well. The first,
    // narrow position served to measure entry 5, and this one gives entry 2.
    cloud->MoveWindow(m_paneLeft, m_viewRect.top, m_viewRect.right - m_paneLeft, viewHeight);
    cloud->GetClientRect(&m_paneRects[2]);
    // Changed only after the moves, which still need the earlier width; BuildViews takes the image
    // width from the new one.
    m_paneWidth = m_plotWidth;
}

// Creates the back buffers and replaces all renderers, so it can run again after the geometry has
// changed. CreateChannelResources must have run before it. Returns false if a pane, the palette or
// one of the two main buffers is missing.
bool CDrawDlg::BuildViews()
{
    CWnd* cloud = GetDlgItem(IDC_CLOUD_PANE);
    CWnd* side = GetDlgItem(IDC_SIDE_PANE);
    CWnd* diagram = GetDlgItem(IDC_DIAGRAM_PANE);
    if (!cloud || !side || !diagram)
        return false;
    // Held to the end, so code that takes the same lock cannot meet a deleted renderer or a
    // half-built set.
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    CDC* dc = cloud->GetDC();
    auto size = [](const CRect& r, int& w, int& h) {
        // Client rectangles start at 0, so right and bottom are the width and height; at least 1
        // keeps an empty pane from asking for an empty bitmap.
        w = std::max((int)r.right, 1);
        h = std::max((int)r.bottom, 1);
    };
    int w = 0, h = 0;
    size(m_paneRects[5], w, h);
    g_paneDiagram.Create(dc, w, h, kWhite);
    size(m_paneRects[2], w, h);
    g_paneSide.Create(dc, w, h, kWhite);
    g_liveFrame.Create(dc, w, h, kWhite);
    size(m_paneRects[4], w, h);
    g_paneFull.Create(dc, w, h, kWhite);

    const int count = std::clamp(m_channelCount, 1, kSensorTableSize - 1);
    m_imageWidth = std::max(m_paneWidth, 1);
    // Three bytes a pixel, rounded up to a multiple of four: a width of 101 needs 303 bytes and
    // gets 304.
    m_imageStride = (m_imageWidth * 3 + 3) & ~3;
    // One image row for each pixel from the first to the last sensor, both included.
    m_imageRows = std::max(1, (int)(g_sensorRows[count] - g_sensorRows[1] + 1.0f));
    g_strip.Create(dc, m_imageWidth, m_imageRows, -1);
    cloud->ReleaseDC(dc);
    g_rowColours.assign(m_imageRows, 0);
    g_channelNewest.assign(m_channelCount, 0);
    m_viewsBuilt = 1;
    // Comes after m_imageRows, which decides the palette's length, and before the renderers and
    // the legend, which use the colour range set there.
    if (!BuildColorBar())
        return false;

    // Until this point has been reached once the pointer is null, and Open3DView refuses to open.
    delete m_pScrollCloud;
    const CRect& r = m_paneRects[2];
    m_pScrollCloud = new CScrollCloudImage(r.left, r.top, r.right, r.bottom, m_channelCount, m_readStep,
                                           &m_displayBuffers, &m_colorRangeMax, &m_colorRangeMin, g_paletteLength,
                                           m_windowWidth, m_windowHeight);

    const CRect* paneRects[3] = {&m_paneRects[2], &m_paneRects[4], &m_paneRects[5]};
    for (int k = 0; k < 3; ++k) {
        delete m_pCloudPanes[k];
        const CRect& p = *paneRects[k];
        m_pCloudPanes[k] = new CCloudPane(p.left, p.top, p.right, p.bottom, m_channelCount, m_readStep,
                                          &m_displayBuffers, &m_colorRangeMax, &m_colorRangeMin, g_paletteLength,
                                          m_windowWidth, m_windowHeight);
    }

    CRect sideRect;
    side->GetClientRect(&sideRect);
    dc = side->GetDC();
    g_legend.Create(dc, std::max((int)sideRect.right, 1), std::max((int)sideRect.bottom, 1), kLegendFill);
    side->ReleaseDC(dc);
    if (m_pColorBar && g_legend.IsCreated())
        m_pColorBar->DrawBasic(&g_legend.dc, m_colorRangeMax, m_colorRangeMin);

    CRect diagramRect;
    diagram->GetClientRect(&diagramRect);
    dc = diagram->GetDC();
    // As many rows as g_strip, so that both strips match row for row.
    g_diagramStrip.Create(dc, std::max(m_windowWidth * 10 / 1024, 1), m_imageRows, -1);
    g_diagram.Create(dc, std::max((int)diagramRect.right, 1), std::max((int)diagramRect.bottom, 1), kWhite);
    g_diagramSpare.Create(dc, std::max((int)diagramRect.right, 1), std::max((int)diagramRect.bottom, 1), kWhite);
    diagram->ReleaseDC(dc);
    delete m_pAnatomyDiagram;
    m_pAnatomyDiagram = new CAnatomyDiagram({diagramRect, m_windowWidth, m_windowHeight, m_spanTop, m_spanBottom,
                                             m_actualSpanTop, m_actualSpanBottom, m_channelCount, m_imageWidth,
                                             m_imageRows, m_landmarkHandles},
                                            {m_lineDragging, m_landmarkLineShown, m_lineDragDelta, &m_pipWindowLow,
                                             &m_pipWindowHigh, &m_matrixRows});
    DrawDiagram();

    const CRect& wr = m_paneRects[3];
    delete m_pScrollWavePane;
    // Both wave renderers get the raw pen array owned by m_channelPens. Making new pens frees the
    // old array, so the renderers must be rebuilt after that.
    m_pScrollWavePane = new CScrollWavePane(wr.left, wr.top, wr.right, wr.bottom, &m_displayBuffers, m_windowWidth,
                                            m_windowHeight, m_channelCount, m_channelPens.get(), m_channelStyles,
                                            20, false);
    delete m_pWavePane;
    m_pWavePane = new CWavePane(wr.left, wr.top, wr.right, wr.bottom, &m_displayBuffers, m_windowWidth,
                                m_windowHeight, m_channelCount, m_channelPens.get(), m_channelStyles);
    // The diagram starts hidden, as LayoutPanes left the cloud pane spread over its place.
    diagram->ShowWindow(SW_HIDE);
    return g_strip.IsCreated() && g_liveFrame.IsCreated() && g_cloudPalette;
}

// Works out the legend's geometry, resets the colour range to -5 to 150, builds the palette and
// places the side pane and the mark panel.
bool CDrawDlg::BuildColorBar()
{
    m_legendHeight = CloudPaletteLength(m_imageRows);
    // Centres the legend in the view: a view 700 high and a legend of 600 give a top of 50 and a
    // bottom of 650.
    m_legendTop = (m_viewRect.bottom - m_legendHeight - m_viewRect.top) / 2;
    m_legendBottom = m_legendTop + m_legendHeight;
    const int a = m_windowWidth * 15 / 1024, b = m_windowWidth * 25 / 1024, c = m_windowWidth * 10 / 1024,
              d = m_windowWidth * 10 / 1024;
    // The right edge of the legend's four strips, from which arrows and marker are placed; 60 at a
    // window width of 1024.
    const int X = a + b + c + d, T = m_legendTop, B = m_legendBottom;
    m_legendWidths[0] = a;
    m_legendWidths[1] = b;
    m_legendWidths[2] = c;
    m_legendWidths[3] = d;
    // At the bottom edge the first arrow points up to the legend and the second down, away from
    // it; at the top edge the third points down to it and the fourth up.
    const POINT arrows[4][3] = {{{X, B + 10}, {X + 20, B + 10}, {X + 10, B}},
                                {{X, B + 13}, {X + 20, B + 13}, {X + 10, B + 23}},
                                {{X, T - 10}, {X + 20, T - 10}, {X + 10, T}},
                                {{X, T - 13}, {X + 20, T - 13}, {X + 10, T - 23}}};
    for (int k = 0; k < 4; ++k)
        for (int p = 0; p < 3; ++p)
            m_rangeArrows[k][p] = arrows[k][p];
    // The first corner is repeated to close the outline.
    const POINT marker[5] = {{X + 35, B}, {X + 55, B}, {X + 55, B + 10}, {X + 35, B + 10}, {X + 35, B}};
    std::copy(std::begin(marker), std::end(marker), m_impedanceMarker);
    m_colorRangeMin = -5;
    m_colorRangeMax = 150;
    BuildCloudPalette(g_cloudPaletteStore, m_legendHeight);
    // Taken again after each build, because filling the store can move its memory.
    g_cloudPalette = g_cloudPaletteStore.data();
    BuildColorRamp();
    if (CWnd* side = GetDlgItem(IDC_SIDE_PANE)) {
        // Stops short of m_paneLeft by m_sideWidth + 20, exactly the width ShowMarkPanel gives the
        // mark panel.
        side->MoveWindow(m_viewRect.left, m_viewRect.top, m_paneLeft - m_sideWidth - 20 - m_viewRect.left,
                         m_viewRect.Height());
        side->GetClientRect(&m_paneRects[0]);
    }
    ShowMarkPanel(m_paneRects[0]);
    const CRect& r = m_paneRects[0];
    const colorbarstruct layout{r.left, r.top, r.right, r.bottom, m_windowWidth, m_windowHeight,
                                {m_rangeArrows[0], m_rangeArrows[1], m_rangeArrows[2], m_rangeArrows[3]},
                                m_impedanceMarker, a, b, c, d, 20, 10, m_legendHeight, m_legendTop,
                                m_legendBottom, m_colorRangeMin, m_colorRangeMax, g_cloudPalette};
    delete m_pColorBar;
    m_pColorBar = new CColorBar(&layout);
    return true;
}

// Creates the panel once, at the right edge of the side pane; later calls only show it and ignore
// the rectangle.
void CDrawDlg::ShowMarkPanel(CRect r)
{
    if (m_markPanelCreated) {
        m_markPanel.ShowWindow(SW_SHOW);
        return;
    }
    if (!m_markPanel.Create(IDD_DRAWRIGHT, this))
        return;
    m_markPanel.MoveWindow(r.right, r.top + 43, m_sideWidth + 20, r.bottom + 5 - r.top);
    m_markPanel.ShowWindow(SW_SHOW);
    m_markPanelCreated = 1;
}

// Ends every drag, clears the distances dragged and hides the landmark lines.
void CDrawDlg::ResetLandmarkState()
{
    m_dragActive = 0;
    std::fill(std::begin(m_lineDragging), std::end(m_lineDragging), 0);
    m_impedanceMarkerDragging = 0;
    m_pipDragging = 0;
    std::fill(std::begin(m_lineDragDelta), std::end(m_lineDragDelta), 0);
    m_impedanceMarkerDelta = 0;
    std::fill(std::begin(m_landmarkLineShown), std::end(m_landmarkLineShown), 0);
}

void CDrawDlg::RequestMark(const CString& name)
{
    // The name is stored before the flag, so code that sees the request finds the name belonging
    // to it.
    g_pendingMarkName = name;
    g_markRequested = 1;
}

void CDrawDlg::EnableMarkPanelButtons(bool enable)
{
    // Does nothing before the panel exists, and the wish is not remembered for its creation.
    if (m_markPanelCreated)
        m_markPanel.EnableMarkButtons(enable);
}

void CDrawDlg::ShowOperatorGuidance(int step)
{
    // Kept in the window even without a control panel; the panel's guidanceText hook returns it
    // from here.
    m_guidanceText = GuidanceText(step);
    if (m_controlPanel.GetSafeHwnd()) {
        m_controlPanel.m_guidanceText = m_guidanceText;
        m_controlPanel.UpdateData(FALSE);
    }
}

// Steps 2009 to 2015 pick the anorectal texts. Others count from 1000 into the solid or water
// table, so 1002 is entry 2 and 1013 exists for water only. A step outside the tables gives an
// empty text.
CString CDrawDlg::GuidanceText(int step) const
{
    static const char* const anorectal[7] = {
        "导管位置确定后，固定导管。让患者适应2分钟，并坚持30秒内处于放松状态，点击“静息压”",
        "3次提肛操作：患者准备好，每次提肛前，10秒内肛门无自主收缩；提肛时，让患者使劲收缩肛门，处于连续保持收缩状态，点击“提肛”",
        "患者在做提肛/排便动作，等待压力明显下降或持续提肛/排便超过10s，让患者放松。请点击“放松”",
        "RAIR操作：给患者体内球囊快速充放气，观察内括约肌压力变化。点击“RAIR”，并输入当前充气容积。依次10，20...60，直至内括约肌压力明显下降",
        "感觉测试：给患者体内球囊缓慢充气，并依次询问患者“有感觉”、“有便意”，“窘迫感”，“最大承受”感觉，点击相应按钮，并输入注射容积（此次充气，直至最后最大承受，才释放气体）",
        "请继续做肛直肠动力操作。",
        "测定完毕，请移除患者体内导管，然后点击“停止”"};
    if (step >= 2009 && step <= 2015)
        return anorectal[step - 2009];
    const int index = step - 1000;
    if (g_perfusionType == "固态")
        return index >= 0 && index < 13 ? m_guidanceSolid[index] : CString();
    return index >= 0 && index < 14 ? m_guidanceWater[index] : CString();
}

BOOL CDrawDlg::OnToolTipText(UINT id, NMHDR* header, LRESULT* result)
{
    FillToolTipText(id, header, result);
    return TRUE;
}

void CDrawDlg::OnToggleImpedance()
{
    if (g_impedanceChannelCount <= 0) {
        AfxMessageBox("当前导管配置不支持阻抗显示.");
        return;
    }
    g_impedanceShown = !g_impedanceShown;
    m_mainMenu.CheckMenuItem(ID_DRAW_IMPEDANCE, MF_BYCOMMAND | (g_impedanceShown ? MF_CHECKED : MF_UNCHECKED));
    // BuildViews replaces m_pScrollCloud under this lock, so test and use of the pointer stay
    // together inside it.
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    if (m_pScrollCloud)
        m_pScrollCloud->FillPixels(m_readPos);
}
