// The two timers of the topography window: the first render, then automatic playback and
// the sweep of the local-playback cursor; and the clock text of a time in seconds.
#include <cmath>

#include "analysis/engine/TimeText.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"

void scloud::OnTimer(UINT_PTR id)
{
    if (id == 1) {
        if (m_cloudPage) {
            CreateDisplayObjects();
            m_displayReady = true;
        } else {
            DrawWaveform();
        }
        KillTimer(1);
        return;
    }
    if (id != 2 || !m_displayReady)
        return;
    if (g_playbackRunning)
        StepPlayback();
    if (m_localPlayRunning) {
        if (m_localPlayX < m_localRangeEnd.x - m_leftMargin)
            m_localPlayX += 2;
        else
            m_localPlayRunning = false;
        RedrawShownPage();
    }
}

void scloud::StepPlayback()
{
    if (m_windowLength != m_plotWidth) {
        OnZoom100();
        return;
    }
    g_playbackPosition += g_playbackSpeed;
    if (g_playbackPosition + m_plotWidth > m_sampleCount)
        g_playbackPosition = 10;
    m_scrollPos = g_playbackPosition;
    RedrawShownPage();
}

void scloud::StartPlayback() { g_playbackRunning = true; }

void scloud::StopPlayback() { g_playbackRunning = false; }

CString scloud::FormatTimeText(double t)
{
    return ::FormatTimeText((float)t);
}
