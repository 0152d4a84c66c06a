// The live display: the render thread's two jobs, the composition of the topography pane,
// painting, and the view commands (waveform or topography, zoom, diagram).
#include <algorithm>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/display/ScrollCloudImage.h"
#include "acquisition/display/ScrollWavePane.h"
#include "acquisition/display/WavePane.h"
#include "platform/gdi/ColumnCopy.h"
#include "platform/ui/CPaintDC.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"

namespace {

const DWORD kSmoothProgress = 0x01;

} // namespace

void CDrawDlg::BlitToControl(UINT id, CBackBuffer& buffer, int x, int y, int width, int height)
{
    CWnd* control = GetDlgItem(id);
    if (!control || !buffer.IsCreated())
        return;
    CDC* dc = control->GetDC();
    if (!dc)
        return;
    dc->BitBlt(x, y, width, height, &buffer.dc, 0, 0, SRCCOPY);
    control->ReleaseDC(dc);
    control->InvalidateRect(nullptr, FALSE);
}

CBackBuffer* CDrawDlg::LayoutBuffer(int* width, CRect* rect)
{
    CBackBuffer* buffer = nullptr;
    int index = 0;
    if (m_wavePaneShown && !m_diagramShown) {
        buffer = &g_paneSide;
        index = 2;
    } else if (!m_wavePaneShown && !m_diagramShown) {
        buffer = &g_paneFull;
        index = 4;
    } else if (m_wavePaneShown && m_diagramShown) {
        buffer = &g_paneDiagram;
        index = 5;
    }
    if (buffer && width)
        *width = buffer->width;
    if (buffer && rect)
        *rect = m_paneRects[index];
    return buffer;
}

void CDrawDlg::DrawWaveView()
{
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    if (!m_pScrollWavePane || !m_pScrollCloud)
        return;
    // The pane draws its whole buffer: drawn into the spare picture, the buffer is shared with
    // its control, not copied.
    CWnd* control = GetDlgItem(IDC_LIVE_WAVE);
    const CRect& r = m_paneRects[3];
    const bool whole = control && m_composeFromStrip && r.left == 0 && r.top == 0 && r.Width() == g_liveWave.width &&
                       r.Height() == g_liveWave.height;
    if (whole)
        m_waveShared.TakeSpare(&g_liveWave.dc);
    m_pScrollWavePane->Draw(&g_liveWave.dc, m_readPos, m_visibleSpan);
    if (!whole || !m_waveShared.ShowChanged(control, &g_liveWave.dc, r, {}))
        BlitToControl(IDC_LIVE_WAVE, g_liveWave, 0, 0, r.Width(), r.Height());
    if (g_hasImpedance)
        m_pScrollCloud->InterpolateImpedance(m_readPos);
    m_pScrollCloud->Interpolate(m_readPos, false);
}

void CDrawDlg::DrawCloudView()
{
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    if (!m_pScrollCloud)
        return;
    // The control keeps what it was given, so the legend is copied only after it changed.
    if (m_wavePaneShown && (m_legendChanged || m_cloudRepainted == 0)) {
        BlitToControl(IDC_SIDE_PANE, g_legend, m_paneRects[0].left, m_paneRects[0].top, m_paneRects[0].Width(),
                      m_paneRects[0].Height());
        m_legendChanged = 0;
    }
    // A diagram drawn whole is drawn into the spare picture and shared with its control.
    const bool diagram = g_testCode == 1 || g_testCode == 2 || g_testCode == 4 || g_testCode == 5 || g_testCode == 6;
    const bool whole = m_diagramShown && m_composeFromStrip && diagram && m_pAnatomyDiagram && g_diagram.IsCreated() &&
                       m_paneRects[1].left == 0 && m_paneRects[1].top == 0 &&
                       m_paneRects[1].Width() == g_diagram.width && m_paneRects[1].Height() == g_diagram.height &&
                       m_pAnatomyDiagram->DrawsWhole(g_diagram.width, g_diagram.height);
    if (m_diagramShown) {
        if (whole)
            m_diagramShared.TakeSpare(&g_diagram.dc);
        DrawDiagram();
    }
    RenderLiveFrame();
    // The diagram is shown right after the pane, so that the window paints both at once.
    if (m_diagramShown) {
        // Over the picture shown before, the box of where the live parts of either drew; all
        // of it when that picture is not known. The box is painted without comparing pixels:
        // putting it on the screen costs less than the comparison.
        CWnd* control = GetDlgItem(IDC_DIAGRAM_PANE);
        m_diagramKnown = whole && m_pAnatomyDiagram->ChangedSince(m_diagramShared.SpareKey(), &m_diagramChanged);
        if (!m_diagramKnown)
            m_diagramChanged = CRect(0, 0, g_diagram.width, g_diagram.height);
        if (!whole || !control || !m_diagramShared.ShowChanged(control, &g_diagram.dc, m_diagramChanged, {}))
            BlitToControl(IDC_DIAGRAM_PANE, g_diagram, m_paneRects[1].left, m_paneRects[1].top,
                          m_paneRects[1].Width(), m_paneRects[1].Height());
    }
    if (m_cloudRepainted == 0) {
        Invalidate(TRUE);
        m_cloudRepainted = 1;
    }
}

void CDrawDlg::DrawDiagram()
{
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    if (!m_pAnatomyDiagram || !g_diagram.IsCreated())
        return;
    if (g_testCode == 1 || g_testCode == 4 || g_testCode == 5)
        m_pAnatomyDiagram->DrawEsophagus(&g_diagram.dc, &g_diagramSpare.dc);
    else if (g_testCode == 2 || g_testCode == 6)
        m_pAnatomyDiagram->DrawAnorectum(&g_diagram.dc, &g_diagramSpare.dc, g_catheterDepth);
}

void CDrawDlg::RenderLiveFrame()
{
    int W = 0;
    CRect paneRect;
    CBackBuffer* pane = LayoutBuffer(&W, &paneRect);
    if (!pane || !pane->IsCreated())
        return;
    const int pos = m_readPos;
    const int span = std::max((int)m_visibleSpan, 1);
    const int H = paneRect.Height();
    const int WA = g_paneSide.width;
    const bool layoutC = pane == &g_paneDiagram;
    if (layoutC && g_channelSelectionChanged) {
        m_pScrollCloud->Rebuild(pos);
        g_channelSelectionChanged = 0;
    }
    // A pane composed of the frame takes the frame's image rows straight from the strip, so the
    // frame does not scroll them first.
    const bool composed = layoutC || span < W;
    m_pScrollCloud->SkipFrameImage(composed && m_composeFromStrip && m_pScrollCloud->Width() == g_liveFrame.width);
    m_pScrollCloud->Draw(&g_liveFrame.dc, m_pipDragging, m_pipWindowHigh, m_pipWindowLow, nullptr, nullptr, pos);

    PaneDrawn drawn;
    // Column x of the pane shows column source(x) of the live frame, all in one copy.
    if ((int)m_composeColumns.size() < W)
        m_composeColumns.resize(W);
    auto compose = [&] {
        const int x0 = pos <= span ? std::max(0, (int)(W - (double)pos / span * W)) : 0;
        bool inside = true;
        for (int x = x0; x < W; ++x) {
            const int c = pos <= span ? (int)((WA - pos) + (double)(x - x0) / W * span)
                                      : (int)((WA - span) + (double)x / W * span);
            m_composeColumns[x] = c;
            inside = inside && c >= 0 && c < g_liveFrame.width;
        }
        // A pane whose every pixel is drawn here is drawn into the spare picture, so that the
        // pixels its control still shows need no copy.
        m_paneDrawnWhole = inside && H == pane->height && H <= g_liveFrame.height;
        if (m_paneDrawnWhole)
            m_paneSpare.TakeSpare(&pane->dc);
        drawn = PaneDrawn{0, pane, W, H, pos <= span ? x0 : 0, layoutC ? g_zeroPressureColour : RGB(255, 255, 255), {}};
        if (pos <= span)
            FillLeftOfFirstSample(pane, drawn);
        const int* columns = m_composeColumns.data() + x0;
        if (!m_pScrollCloud->FrameImageSkipped()) {
            CopyColumns(&pane->dc, x0, W - x0, 0, H, &g_liveFrame.dc, columns);
            return;
        }
        const int bottom = std::min(H, g_liveFrame.height);
        const int imageTop = std::min(m_pScrollCloud->LabelBand(), bottom);
        const int imageBottom = std::clamp(imageTop + m_pScrollCloud->Rows(), imageTop, bottom);
        CopyColumns(&pane->dc, x0, W - x0, 0, imageTop, &g_liveFrame.dc, columns);
        m_pScrollCloud->ComposeImage(&pane->dc, x0, W - x0, imageTop, imageBottom, columns);
        CopyColumns(&pane->dc, x0, W - x0, imageBottom, H - imageBottom, &g_liveFrame.dc, columns);
    };
    auto showPane = [&] {
        if (m_paneDrawnWhole && m_composeFromStrip) {
            ShowPaneChanged(pane, drawn);
        } else if (!m_paneDrawnWhole || !CSharedPicture::Show(GetDlgItem(IDC_CLOUD_PANE), &pane->dc)) {
            BlitToControl(IDC_CLOUD_PANE, *pane, 0, 0, W, H);
            m_paneDrawn[0] = m_paneDrawn[1] = {};
        } else if (CWnd* control = GetDlgItem(IDC_CLOUD_PANE)) {
            control->InvalidateRect(nullptr, FALSE);
            m_paneDrawn[0] = m_paneDrawn[1] = {};
        }
        m_paneDrawnWhole = false;
    };
    // The overlays of the layout: the side-pane layout shows the time band and the marks, the
    // others the countdown bar and the status texts as well.
    auto overlays = [&](CDC* dc, int width) {
        const bool all = pane != &g_paneSide;
        dc->RecordTouched(&drawn.touched);
        DrawTimeAxis(dc, pos, span, width);
        if (all)
            DrawMarkCountdownBar(dc, pos, span, width);
        DrawTopographyMarks(dc, pos, span, width);
        if (all) {
            DrawCalibrationCountdown(dc, pos, span, width);
            DrawAutoPrepStatus(dc, pos, span, width);
        }
        dc->RecordTouched(nullptr);
    };
    if (pane == &g_paneSide) {
        if (span == W) {
            overlays(&g_liveFrame.dc, WA);
            m_pScrollCloud->ForgetFrame();
            BlitToControl(IDC_CLOUD_PANE, g_liveFrame, 0, 0, m_imageWidth, H);
        } else if (span < W) {
            compose();
            overlays(&pane->dc, W);
            showPane();
        }
    } else if (pane == &g_paneFull) {
        if (span == W) {
            BlitToControl(IDC_CLOUD_PANE, g_liveFrame, 0, 0, m_imageWidth, H);
        } else if (span < W) {
            compose();
            overlays(&pane->dc, W);
            showPane();
        }
    } else {
        compose();
        overlays(&pane->dc, W);
        showPane();
    }
}

void CDrawDlg::FillLeftOfFirstSample(CBackBuffer* pane, const PaneDrawn& drawn)
{
    CDC& dc = pane->dc;
    // A picture left as it was when shown two ticks ago holds the colour there already, but
    // where its overlays drew and in the columns it filled fewer of.
    const PaneDrawn* before = nullptr;
    for (const PaneDrawn& p : m_paneDrawn)
        if (m_composeFromStrip && m_paneDrawnWhole && p.key == dc.SurfaceKey() && p.Like(drawn))
            before = &p;
    if (!before) {
        dc.FillSolidRect(0, 0, drawn.filled, drawn.height, drawn.colour);
        return;
    }
    dc.SetBkColor(drawn.colour);
    if (drawn.filled > before->filled)
        dc.FillSolidRect(before->filled, 0, drawn.filled - before->filled, drawn.height, drawn.colour);
    for (const CRect& r : before->touched)
        if (r.left < drawn.filled)
            dc.FillSolidRect(r.left, r.top, std::min((int)r.right, drawn.filled) - r.left, r.Height(), drawn.colour);
}

void CDrawDlg::ShowPaneChanged(CBackBuffer* pane, PaneDrawn& drawn)
{
    CWnd* control = GetDlgItem(IDC_CLOUD_PANE);
    if (!control)
        return;
    drawn.key = pane->dc.SurfaceKey();
    // Against the picture shown last: the columns from the first sample on, and where the
    // overlays of either drew left of them.
    const PaneDrawn& last = m_paneDrawn[0];
    const bool like = last.key != 0 && last.key == m_paneSpare.SpareKey() && last.Like(drawn);
    const int left = like ? std::min(drawn.filled, last.filled) : 0;
    m_paneChanged.clear();
    const std::vector<CRect>* both[] = {&drawn.touched, &last.touched};
    for (const std::vector<CRect>* touched : both)
        for (const CRect& r : *touched)
            if (like && r.left < left)
                m_paneChanged.push_back(CRect(r.left, r.top, std::min((int)r.right, left), r.bottom));
    if (!m_paneSpare.ShowChanged(control, &pane->dc, CRect(left, 0, drawn.width, drawn.height), m_paneChanged)) {
        BlitToControl(IDC_CLOUD_PANE, *pane, 0, 0, drawn.width, drawn.height);
        m_paneDrawn[0] = m_paneDrawn[1] = {};
        return;
    }
    m_paneDrawn[1] = std::move(m_paneDrawn[0]);
    m_paneDrawn[0] = std::move(drawn);
}

void CDrawDlg::PrepareViews()
{
    if (m_viewsBuilt)
        return;
    if (!m_channelResourcesCreated)
        CreateChannelResources(false);
    BuildViews();
}

void CDrawDlg::OnPaint()
{
    CPaintDC paint(this);
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    const bool frozen = m_channelResourcesCreated && !m_displayStarted;
    if (frozen || !m_threadsRunning) {
        CRect paneRect;
        CBackBuffer* pane = LayoutBuffer(nullptr, &paneRect);
        if (m_cloudView || !frozen) {
            if (m_wavePaneShown || !frozen)
                BlitToControl(IDC_SIDE_PANE, g_legend, m_paneRects[0].left, m_paneRects[0].top,
                              m_paneRects[0].Width(), m_viewRect.bottom);
            if (pane)
                BlitToControl(IDC_CLOUD_PANE, *pane, 0, 0, paneRect.Width(), paneRect.Height());
            if (m_diagramShown)
                BlitToControl(IDC_DIAGRAM_PANE, g_diagram, m_paneRects[1].left, m_paneRects[1].top,
                              m_paneRects[1].Width(), m_viewRect.bottom);
        } else {
            BlitToControl(IDC_LIVE_WAVE, g_liveWave, 0, 0, m_viewRect.right, m_viewRect.bottom);
        }
    }
    if (m_statusBar.GetSafeHwnd()) {
        CRect r;
        m_statusBar.GetItemRect(5, &r);
        // The position is the recording's, set by the timer: a repaint leaves it.
        if (m_progress.GetSafeHwnd()) {
            m_progress.MoveWindow(&r);
        } else {
            m_progress.Create(WS_CHILD | WS_VISIBLE | kSmoothProgress, r, &m_statusBar, ID_DRAW_INDICATOR_PROGRESS);
            m_progress.SetRange(0, 6000);
            m_progress.SetStep(1);
            m_progress.SetPos(m_progressPos);
        }
    }
}

void CDrawDlg::OnWaveform()
{
    m_cloudView = 0;
    ShowViewControls();
}

void CDrawDlg::OnCloud()
{
    m_cloudView = 1;
    ShowViewControls();
}

// The waveform control covers the whole view area; the legend, the topography pane and the
// diagram stand over it in the topography view, so only one view's controls are shown.
void CDrawDlg::ShowViewControls()
{
    const bool cloud = m_cloudView != 0;
    if (m_markPanelCreated)
        m_markPanel.ShowWindow(cloud ? SW_SHOW : SW_HIDE);
    const struct { UINT id; bool shown; } controls[] = {{IDC_SIDE_PANE, cloud && m_wavePaneShown},
                                                        {IDC_CLOUD_PANE, cloud},
                                                        {IDC_DIAGRAM_PANE, cloud && m_diagramShown},
                                                        {IDC_LIVE_WAVE, !cloud}};
    for (const auto& c : controls)
        if (CWnd* control = GetDlgItem(c.id))
            control->ShowWindow(c.shown ? SW_SHOW : SW_HIDE);
}

void CDrawDlg::OnZoomIn()
{
    const int span = m_visibleSpan;
    if (span / 2 > kMinZoomSpan) {
        m_visibleSpan = span / 2;
        m_zoomedIn = 0;
    } else {
        if (!m_zoomedIn) {
            m_savedSpan = span;
            m_zoomedIn = 1;
        }
        m_visibleSpan = kMinZoomSpan;
    }
    if (!m_displayStarted)
        RedrawFrozenView(false);
}

void CDrawDlg::OnZoomOut()
{
    const int span = m_visibleSpan;
    if (m_plotWidth < 2 * span)
        m_visibleSpan = m_plotWidth;
    else
        m_visibleSpan = span == kMinZoomSpan && m_savedSpan > 0 ? m_savedSpan : 2 * span;
    if (!m_displayStarted)
        RedrawFrozenView(false);
}

void CDrawDlg::OnShowHideSchematic()
{
    CWnd* diagram = GetDlgItem(IDC_DIAGRAM_PANE);
    CWnd* cloud = GetDlgItem(IDC_CLOUD_PANE);
    if (!diagram || !cloud)
        return;
    const CRect& r = m_diagramShown ? m_paneRects[2] : m_paneRects[5];
    m_diagramShown = !m_diagramShown;
    diagram->ShowWindow(m_diagramShown && m_cloudView ? SW_SHOW : SW_HIDE);
    cloud->MoveWindow(m_paneLeft + r.left, m_viewRect.top, r.right, m_viewRect.Height());
    m_paneWidth = r.right;
}

// The colour legend is always drawn with the side pane.
void CDrawDlg::OnShowHideColorBar() {}
