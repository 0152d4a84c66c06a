// View navigation of the acquisition window: pause for review, the frozen panes and their
// scrolling, 100 %, and the catheter depth with the sensor depths and rows it gives.
#include <algorithm>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/CloudPane.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/display/SetColor.h"
#include "acquisition/display/WavePane.h"
#include "platform/base/Library.h"
#include "platform/ui/ControlBarTypes.h"
#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"

namespace {

constexpr int kScrollPage = 50;

} // namespace

// Scroll positions are pixels at the current zoom: the width of the whole recording less one pane,
// plus 49. With 6000 samples, a span of 1000 and a pane of 500 pixels this is 3000 - 500 + 49 =
// 2549. Windows stops the thumb at nMax - nPage + 1, here 2500, which is exactly the recording
// less one pane. A recording shorter than the pane can give a negative range.
int CDrawDlg::FrozenScrollRange() const
{
    // At least 1, as it is a divisor below.
    const int span = std::max((int)m_visibleSpan, 1);
    const int width = m_cloudView ? m_paneWidth : m_plotWidth;
    return (int)((double)m_frozenEndSample / span * width - width + 49);
}

void CDrawDlg::SetFrozenScrollBar(int position)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = FrozenScrollRange();
    info.nPage = kScrollPage;
    info.nPos = position;
    SetScrollInfo(SB_HORZ, &info, TRUE);
}

// The index follows the layout: 2 with wave pane and diagram, 0 with the wave pane alone, 1 with
// neither. With the diagram alone there is no cloud pane, and callers must expect null.
CCloudPane* CDrawDlg::LayoutCloudPane()
{
    if (m_wavePaneShown && m_diagramShown)
        return m_pCloudPanes[2];
    if (m_wavePaneShown)
        return m_pCloudPanes[0];
    if (!m_diagramShown)
        return m_pCloudPanes[1];
    return nullptr;
}

void CDrawDlg::DrawFrozenCloud()
{
    // The mutex is recursive because RedrawFrozenView already holds it when it calls this method.
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    CRect rect;
    CBackBuffer* buffer = LayoutBuffer(nullptr, &rect);
    CCloudPane* pane = LayoutCloudPane();
    if (!buffer || !pane)
        return;
    pane->Draw(&buffer->dc, m_frozenEndSample, m_scrollPos, std::max((int)m_visibleSpan, 1));
    BlitToControl(IDC_CLOUD_PANE, *buffer, 0, 0, rect.Width(), rect.Height());
}

void CDrawDlg::RedrawFrozenView(bool atEnd)
{
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    const int range = FrozenScrollRange();
    // At the end, a range of 2549 gives position 2499; a range below one page gives 0 instead of a
    // negative position.
    m_scrollPos = atEnd ? std::max(range - kScrollPage, 0) : 0;
    SetFrozenScrollBar(atEnd ? range : 0);
    if (m_cloudView) {
        BlitToControl(IDC_SIDE_PANE, g_legend, m_paneRects[0].left, m_paneRects[0].top, m_paneRects[0].Width(),
                      m_paneRects[0].Height());
        DrawFrozenCloud();
    } else if (m_pWavePane) {
        // At the end of a recording that still fits into one span the wave is not drawn anew; the
        // current content of g_liveWave is copied to the control as it is.
        if (!atEnd || m_frozenEndSample > m_visibleSpan)
            m_pWavePane->Draw(&g_liveWave.dc, m_frozenEndSample, m_scrollPos, std::max((int)m_visibleSpan, 1));
        BlitToControl(IDC_LIVE_WAVE, g_liveWave, 0, 0, m_viewRect.right, m_viewRect.Height());
    }
}

// The view stands still for review, with the window's scroll bar to move along the recording,
// which goes on behind it; pressed again, the view follows the recording again.
void CDrawDlg::OnPause()
{
    if (!m_displayStarted) {
        ResumeLiveView();
        return;
    }
    // Must be set before RedrawFrozenView, which derives the scroll range and the drawn section
    // from it. It stays fixed while m_readPos moves on with the recording.
    m_frozenEndSample = m_readPos;
    m_displayStarted = 0;
    ShowFrozenScrollBar(true);
    RedrawFrozenView(true);
}

void CDrawDlg::ResumeLiveView()
{
    m_scrollPos = 0;
    m_displayStarted = 1;
    ShowFrozenScrollBar(false);
    // The first live frame copies the legend and the controls again.
    m_cloudRepainted = 0;
}

// The bar stands along the window's bottom edge, the status bar above it; the pause button
// stays pressed while the view is frozen.
void CDrawDlg::ShowFrozenScrollBar(bool show)
{
    // Without a window the flag is left unchanged, so a later call with the same value still takes
    // effect.
    if (m_frozenBarShown == show || !GetSafeHwnd())
        return;
    m_frozenBarShown = show;
    ShowScrollBar(SB_HORZ, show);
    // Showing or hiding the bar changes the client area, so the control bars have to be laid out
    // again.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    if (m_toolBar.GetSafeHwnd())
        for (UINT id : {ID_DRAW_PAUSE, ID_DRAW_PAUSE_WATER})
            m_toolBar.GetToolBarCtrl().CheckButton(id, show);
}

void CDrawDlg::OnZoom100()
{
    if (m_displayStarted) {
        // As many samples as the plot has pixels, so one sample per pixel column; at least 1
        // because the span is used as a divisor.
        m_visibleSpan = std::max(m_plotWidth, 1);
        m_zoomedIn = 0;
        return;
    }
    OnZoomIn();
}

void CDrawDlg::OnHScroll(UINT code, UINT pos, CScrollBar*)
{
    if (code != SB_THUMBTRACK || m_displayStarted)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    GetScrollInfo(SB_HORZ, &info, SIF_ALL);
    // std::clamp requires a lower bound not above the upper one, and the range of a short
    // recording may be negative, hence the inner max.
    const int position = std::clamp((int)pos, info.nMin, std::max(info.nMin, info.nMax));
    SetScrollPos(SB_HORZ, position, TRUE);
    m_scrollPos = position;
    if (m_cloudView) {
        DrawFrozenCloud();
    } else if (m_pWavePane) {
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        m_pWavePane->Draw(&g_liveWave.dc, m_frozenEndSample, m_scrollPos, std::max((int)m_visibleSpan, 1));
        BlitToControl(IDC_LIVE_WAVE, g_liveWave, 0, 0, m_paneRects[3].Width(), m_paneRects[3].Height());
    }
}

void CDrawDlg::OnCatheterDepth()
{
    setcolor dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    // OK counts as an answer even with a depth of zero or less, so DrawRight::Request stops
    // asking. Such a depth is neither recorded nor applied.
    m_catheterDepthSet = 1;
    if (g_catheterDepth <= 0.0f)
        return;
    RecordCatheterDepth(m_readPos - 1, g_catheterDepth);
    ShowCatheterDepth(g_catheterDepth);
}

// The sensors at the depth; the diagram shows them at once where no live frame draws it.
void CDrawDlg::ShowCatheterDepth(float depth)
{
    ApplyCatheterDepth(depth, false);
    if (!m_pAnatomyDiagram)
        return;
    m_pAnatomyDiagram->Invalidate();
    if (!m_threadsRunning || !m_displayStarted) {
        DrawDiagram();
        BlitToControl(IDC_DIAGRAM_PANE, g_diagram, 0, 0, m_paneRects[1].Width(), m_paneRects[1].Height());
    }
}

// Fills depths from the given depth towards smaller values, adding up the spacings from the last
// to the first. Three channels with spacings 1, 2, 3 at depth 40 give 40, 37, 35, 34 and the
// result 4. The array needs room for one entry more than there are channels, which the clamp keeps
// within kSensorTableSize. A missing spacing counts as 0.
int CDrawDlg::SensorDepths(float depth, float* depths) const
{
    const int count = std::clamp(m_channelCount, 1, kSensorTableSize - 1);
    depths[0] = depth;
    float sum = 0.0f;
    for (int i = count - 1; i >= 0; --i) {
        sum += i < (int)g_sensorSpacing.size() ? g_sensorSpacing[i] : 0.0f;
        depths[count - i] = depth - sum;
    }
    return count + 1;
}

void CDrawDlg::ApplyCatheterDepth(float depth, bool positionsOnly)
{
    if (depth <= 0.0f)
        return;
    const int count = SensorDepths(depth, g_displayDepths) - 1;
    if (positionsOnly)
        return;
    for (int j = 0; j <= count; ++j)
        g_displayDepths2[j] = g_displayDepths[j];
    m_bandBottom = m_viewRect.Height() - m_windowHeight * 35 / 768;
    m_spanTop = m_windowHeight * 10 / 768 + 5;
    const float H = (float)(m_bandBottom - m_spanTop);
    // Depths fall with the index, so the span is normally negative: 35 - 40 = -5 for the three
    // channels above. Spans smaller than 1 are widened to 1 with their sign kept, which also
    // avoids a division by zero with a single channel.
    float span = g_displayDepths[count - 1] - g_displayDepths[0];
    if (span > -1.0f && span < 1.0f)
        span = span < 0.0f ? -1.0f : 1.0f;
    // The rows are scaled depths, not screen positions; their differences are what counts. With
    // depths 40, 37, 35 and span -5 they are -8H, -7.4H and -7H, so the first and last channel lie
    // H apart and m_spanBottom ends one pixel below m_bandBottom.
    for (int j = 0; j <= count && j + 1 < kSensorTableSize; ++j)
        g_sensorRows[j + 1] = H * g_displayDepths[j] / span;
    m_spanBottom = (int)(m_spanTop + g_sensorRows[count] - g_sensorRows[1] + 1);
}
