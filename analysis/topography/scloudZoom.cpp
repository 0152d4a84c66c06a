// The time window of the topography window: zoom in and out, one sample per pixel, windows
// in minutes, the centre kept across a change, the scroll bars and the scroll handler. The
// scroll bars carry at most 32767 positions; longer studies are scaled onto them.
#include <algorithm>
#include <cmath>

#include "analysis/render/CloudImage.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/MessageBox.h"

namespace {

// The last position a standard scroll bar reaches is its maximum less the page plus one, here
// 32816 - 50 + 1 = 32767, which is kScrollTop. The three constants and the 49 in UncappedMaximum
// must change together.
const int kScrollCap = 32816;
const int kScrollTop = 32767;
const int kScrollPage = 50;

// Maximum of the scroll information for a window of length w over a plot of p pixels.
int UncappedMaximum(int samples, int plot, int length)
{
    if (length <= 0)
        return 0;
    // The view moves over the study's width in pixels less one plot. The 49 is the page less one,
    // which the bar takes off again: 24000 samples, a 1000-pixel plot and a 12000-sample window
    // give 1049, so the last position is 1000.
    return (int)((double)samples * plot / length - plot + 49);
}

}  // namespace

int scloud::ScrollMaximum() const
{
    const int length = m_cloudPage ? m_windowLength : m_waveWindowLength;
    const int plot = m_cloudPage ? m_plotWidth : m_wavePlotWidth;
    // A window much longer than the study gives a negative value, which becomes 0.
    return std::max(std::min(UncappedMaximum(m_sampleCount, plot, length), kScrollCap), 0);
}

void scloud::SetScrollInfoFor(CScrollBar* control, int position)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = ScrollMaximum();
    info.nPage = kScrollPage;
    info.nPos = position;
    // The window's own bar is set along with the control because OnHScroll reads the current
    // position back from it.
    SetScrollInfo(SB_HORZ, &info, TRUE);
    if (control && control->GetSafeHwnd())
        control->SetScrollInfo(&info, TRUE);
}

// Changes no state: it returns the view position in pixels that keeps the old centre sample in the
// centre. Callers must store the old length as the previous length before changing it. Position
// 500 with 12000 samples on 1000 pixels has its centre at sample 12000; with 6000 samples the
// result is 1500.
int scloud::UpdateScrollRange()
{
    const bool cloud = m_cloudPage;
    const int W = cloud ? m_windowLength : m_waveWindowLength;
    const int W0 = cloud ? m_prevWindowLength : m_wavePrevWindowLength;
    const int P = cloud ? m_plotWidth : m_wavePlotWidth;
    const int p = cloud ? m_scrollPos : m_waveScrollPos;
    if (P <= 0 || W <= 0)
        return 0;
    int centre = (int)((double)p * W0 / P + W0 / 2);
    // Near the end the centre is pulled back so that the window stops at the last sample.
    if (W / 2 + centre >= m_sampleCount)
        centre = m_sampleCount - W / 2;
    const int result = (int)((double)centre * P / W - P / 2);
    return std::max(result, 0);
}

void scloud::OnZoomIn()
{
    // 400 samples is the floor. The length held before it is saved on the first hit only: 700
    // becomes 400 with 700 saved, and a further press keeps the 700 because the flag is set.
    auto halve = [](int& length, int& previous, int& saved, bool& floorHit) {
        previous = length;
        if (length / 2 <= 400) {
            if (!floorHit) {
                saved = length;
                floorHit = true;
            }
            length = 400;
        } else {
            floorHit = false;
            length /= 2;
        }
    };
    static int waveSaved = 0;
    static bool waveFloor = false;
    // Both pages are halved whichever is shown, while OnZoomOut changes the shown page alone.
    halve(m_windowLength, m_prevWindowLength, m_savedWindowLength, m_zoomFloorHit);
    halve(m_waveWindowLength, m_wavePrevWindowLength, waveSaved, waveFloor);
    int position = 0;
    if (m_cloudPage) {
        int p = UpdateScrollRange();
        // Going through a whole sample number drops the fraction: position 1001 with 400 samples
        // on 1000 pixels is sample 400.4, cut to 400, which gives 1000.
        if (m_windowLength > 0 && m_plotWidth > 0)
            p = (int)((double)(int)((double)p / m_plotWidth * m_windowLength) * m_plotWidth / m_windowLength);
        m_scrollPos = p;
        position = p;
    } else {
        if (UncappedMaximum(m_sampleCount, m_wavePlotWidth, m_waveWindowLength) <= kScrollCap) {
            m_waveScrollPos = UpdateScrollRange();
            position = m_waveScrollPos;
        } else {
            // When the study is too wide for the bar, the view goes to the middle of the study
            // instead of keeping its centre; 16383 is half of 32767, cut.
            m_waveScrollPos = (int)(((double)m_sampleCount * m_wavePlotWidth / m_waveWindowLength - m_wavePlotWidth) / 2.0);
            position = 16383;
        }
    }
    SetScrollInfoFor(m_diagramShown ? &m_scrollDiagram : &m_scrollFull, position);
    RedrawShownPage();
}

void scloud::OnZoomOut()
{
    int& length = m_cloudPage ? m_windowLength : m_waveWindowLength;
    int& previous = m_cloudPage ? m_prevWindowLength : m_wavePrevWindowLength;
    const int plot = m_cloudPage ? m_plotWidth : m_wavePlotWidth;
    previous = length;
    if (length < plot) {
        // Doubling 400 would pass the end of a study under 800 samples, so the length saved by
        // OnZoomIn comes back.
        if (length == 400 && m_sampleCount < 800 && m_cloudPage && m_zoomFloorHit)
            length = m_savedWindowLength;
        else
            length *= 2;
    } else {
        length = 2 * length <= m_sampleCount ? 2 * length : m_sampleCount;
    }
    ApplyTimeWindow();
}

void scloud::OnZoom100()
{
    // This comes before the plot width is read, so a width changed by the call is the one used.
    if (m_cloudPage && !m_diagramShown)
        OnShowHideDiagram();
    const bool cloud = m_cloudPage;
    int& length = cloud ? m_windowLength : m_waveWindowLength;
    int& scroll = cloud ? m_scrollPos : m_waveScrollPos;
    const int plot = cloud ? m_plotWidth : m_wavePlotWidth;
    (cloud ? m_prevWindowLength : m_wavePrevWindowLength) = length;
    length = plot;
    int position;
    if (UncappedMaximum(m_sampleCount, plot, length) <= kScrollCap) {
        scroll = UpdateScrollRange();
        position = scroll;
    } else {
        scroll = (int)((m_sampleCount - plot) / 2.0);
        position = 16383;
    }
    if (!cloud) {
        SetScrollInfoFor(&m_scrollFull, position);
        DrawWaveform();
        return;
    }
    SetScrollInfoFor(&m_scrollDiagram, position);
    RedrawDiagramCloud();
    CreateFeaturePictures();
}

void scloud::SetTimeWindow(int minutes)
{
    if (minutes == 0)
        return;
    int& length = m_cloudPage ? m_windowLength : m_waveWindowLength;
    int& previous = m_cloudPage ? m_prevWindowLength : m_wavePrevWindowLength;
    const int plot = m_cloudPage ? m_plotWidth : m_wavePlotWidth;
    previous = length;
    length = minutes * 1200;
    // At 1200 samples a minute, 5 minutes are 6000 samples. A window shorter than the plot is wide
    // is not cut to the study.
    if (length >= plot && length > m_sampleCount)
        length = m_sampleCount;
    ApplyTimeWindow();
}

// Expects the old and new lengths to be stored already. With a zoom tool on, the middle of the
// marked samples becomes the centre: marks at 8000 and 10000, with 3000 samples on 1000 pixels,
// give position 2500.
void scloud::ApplyTimeWindow()
{
    const int length = m_cloudPage ? m_windowLength : m_waveWindowLength;
    const int plot = m_cloudPage ? m_plotWidth : m_wavePlotWidth;
    int p;
    if ((g_zoomInTool || g_zoomOutTool) && length > 0) {
        const int m = (g_zoomStartSample + g_zoomEndSample) / 2;
        p = (int)((double)m * plot / length - plot / 2);
    } else {
        p = UpdateScrollRange();
    }
    p = std::max(p, 0);
    (m_cloudPage ? m_scrollPos : m_waveScrollPos) = p;
    int position = p;
    // The view stays in pixels and only the bar position is scaled: with a span of 79000, view
    // 39500 puts the bar at 16383.
    if (UncappedMaximum(m_sampleCount, plot, length) > kScrollCap) {
        const double span = length > 0 ? (double)m_sampleCount * plot / length - plot : 0;
        position = span > 0 ? (int)(p * (double)kScrollTop / span) : 0;
    }
    SetScrollInfoFor(m_diagramShown ? &m_scrollDiagram : &m_scrollFull, position);
    RedrawShownPage();
}

// Hands the view of one page to the other. The previous length is set equal to the current one, so
// the next centring starts from the copied view. Afterwards both pages hold the same length and
// width, so ScrollMaximum agrees whichever page is flagged.
void scloud::ResetViewForMode(bool toWaveform)
{
    if (toWaveform) {
        m_waveWindowLength = m_windowLength;
        m_wavePrevWindowLength = m_windowLength;
        m_wavePlotWidth = m_plotWidth;
        m_waveScrollPos = m_scrollPos;
    } else {
        m_windowLength = m_waveWindowLength;
        m_prevWindowLength = m_waveWindowLength;
        m_plotWidth = m_wavePlotWidth;
        m_scrollPos = m_waveScrollPos;
        RedrawShownPage();
    }
    const int length = toWaveform ? m_waveWindowLength : m_windowLength;
    const int plot = toWaveform ? m_wavePlotWidth : m_plotWidth;
    const int p = toWaveform ? m_waveScrollPos : m_scrollPos;
    int position = p;
    if (UncappedMaximum(m_sampleCount, plot, length) > kScrollCap) {
        const double span = (double)m_sampleCount * plot / length - plot;
        position = span > 0 ? (int)(p * (double)kScrollTop / span) : 0;
    }
    SetScrollInfoFor(m_diagramShown ? &m_scrollDiagram : &m_scrollFull, position);
}

// View position of a scroll-bar position: scaled when the study is wider than the bar.
void scloud::OnHScroll(UINT code, UINT position, CScrollBar*)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    GetScrollInfo(SB_HORZ, &info, SIF_ALL);
    const bool cloud = m_cloudPage;
    const int length = cloud ? m_windowLength : m_waveWindowLength;
    const int plot = cloud ? m_plotWidth : m_wavePlotWidth;
    int& view = cloud ? m_scrollPos : m_waveScrollPos;
    const double span = length > 0 ? (double)m_sampleCount * plot / length - plot : 0;
    const bool scaled = UncappedMaximum(m_sampleCount, plot, length) > kScrollCap;
    // Takes a bar position, turns it into a view position, moves the bar, limits the view to the
    // span and redraws. When the window covers exactly the whole study, the bar is left alone.
    auto apply = [&](int pos, bool fromBar) {
        if (m_sampleCount != length && length > 0) {
            if (scaled)
                view = fromBar ? (int)(pos / (double)kScrollTop * span)
                               : (int)(pos / (double)kScrollTop * ((double)m_sampleCount * plot / length));
            else
                view = pos;
            if (cloud && scaled)
                m_waveScrollPos = view;
            SetScrollInfoFor(m_diagramShown ? &m_scrollDiagram : &m_scrollFull, pos);
        }
        view = std::clamp(view, 0, std::max((int)span, 0));
        if (cloud) {
            RedrawShownPage();
        } else {
            m_wavePointerInPlot = false;
            DrawWaveform();
        }
    };
    switch (code) {
    // The line codes move by a whole plot width, the page codes by 10 bar positions. On a scaled
    // bar the view is converted to a bar position and back, so with a span of 79000 view 1000
    // becomes 414 and then 998.
    case SB_LINELEFT:
        view = std::max(view - plot, 0);
        apply(scaled && span > 0 ? (int)(view * (double)kScrollTop / span) : view, true);
        break;
    case SB_LINERIGHT:
        view = std::min(view + plot, std::max((int)span, 0));
        apply(scaled && span > 0 ? (int)(view * (double)kScrollTop / span) : view, true);
        break;
    case SB_PAGELEFT:
        apply(std::max(info.nPos - 10, 0), true);
        break;
    case SB_PAGERIGHT:
        apply(std::min(info.nPos + 10, kScrollTop), true);
        break;
    case SB_THUMBTRACK:
        apply((int)position, true);
        break;
    // Other codes, such as the end of scrolling, neither move nor redraw the view.
    default:
        return;
    }
    g_smartMouseBoxShown = false;
}

// The pan of the view by a pointer movement of dx pixels; it stops at both ends of the study.
void scloud::PanBy(int dx)
{
    if (m_plotWidth <= 0 || m_windowLength <= 0)
        return;
    // 50 pixels on a 1000-pixel plot showing 6000 samples are 300 samples; a positive dx moves to
    // later samples.
    const int dS = (int)((double)dx / m_plotWidth * m_windowLength);
    int first = (int)((double)m_scrollPos * m_windowLength / m_plotWidth + dS);
    if (first < 0)
        first = 0;
    else if (first + m_windowLength > m_sampleCount)
        first = std::max(m_sampleCount - m_windowLength, 0);
    const double p = (double)m_plotWidth / m_windowLength;
    const bool scaled = UncappedMaximum(m_sampleCount, m_plotWidth, m_windowLength) > kScrollCap;
    int position;
    if (scaled)
        position = m_sampleCount > 0 ? (int)((double)first * kScrollTop / m_sampleCount) : 0;
    else if (m_sampleCount - first < m_windowLength)
        position = (int)((m_sampleCount - m_windowLength) * p);
    else
        position = (int)(first * p);
    if (m_sampleCount != m_windowLength) {
        // The position was scaled by the sample count, not by the span, so the way back must use
        // the sample count too.
        m_scrollPos = scaled ? (int)(position / (double)kScrollTop * m_sampleCount * p) : position;
        SetScrollInfoFor(m_diagramShown ? &m_scrollDiagram : &m_scrollFull, position);
    }
    // Also brings back to 0 the negative position that a window longer than the study produces.
    m_scrollPos = std::clamp(m_scrollPos, 0, std::max((int)(m_sampleCount * p) - m_plotWidth, 0));
    RedrawShownPage();
}
