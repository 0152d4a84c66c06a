// Left-button presses on the waveform page: the label column (a channel's shown flag, its
// position text), the amplitude scales beside the plot and the ruler along the plot.
#include <algorithm>

#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace {

// Width of the amplitude scale left of the plot (its values stand at 25 pixels from the plot).
constexpr int kScaleWidth = 25;
// Height of one text line of the page's labels.
constexpr int kTextHeight = 16;

bool Between(float low, int y, float high) { return low < y && y < high; }

}  // namespace

// The label column left of the amplitude scales and the scales themselves, over the plot's
// height, in window client coordinates.
void scloud::MakeWaveRegions()
{
    const CRect& page = m_wavePageRect;
    const int split = page.left + std::max(m_waveLeft - kScaleWidth, 0);
    const int bottom = page.top + m_waveBottom;
    m_rgnWaveRuler.DeleteObject();
    m_rgnWaveTop.DeleteObject();
    m_rgnWaveRuler.CreateRectRgn(page.left, page.top, split, bottom);
    m_rgnWaveTop.CreateRectRgn(split, page.top, page.left + m_waveLeft, bottom);
}

float scloud::WaveBandTop(int i) const
{
    const int n = m_channelCount;
    if (n >= 24 || i <= 0 || n - i >= (int)m_leadRowBottoms.size())
        return n >= 24 ? i * m_waveChannelHeight : 0.0f;
    return m_leadRowBottoms[n - i];
}

float scloud::WaveBandHeight(int i) const
{
    const int n = m_channelCount, row = n - 1 - i;
    if (n >= 24 || row < 0 || row >= (int)m_leadRowHeights.size())
        return m_waveChannelHeight;
    return m_leadRowHeights[row];
}

void scloud::PressWavePage(CPoint point)
{
    if (m_rgnWaveRuler.GetSafeHandle() && m_rgnWaveRuler.PtInRegion(point) && PressWaveLabelColumn(point))
        OpenChannelPositionDialog(m_positionChannel);
    if (m_rgnWaveTop.GetSafeHandle() && m_rgnWaveTop.PtInRegion(point) && PressWaveAmplitudeScale(point))
        OpenWaveAmplitudeDialog();
    PressWaveRuler(point);
}

// Bands are counted from the top: band i holds entry i of the shown flags and of the
// position labels (the renderer's channel n - 1 - i). True when a position text was hit.
bool scloud::PressWaveLabelColumn(CPoint point)
{
    const int y = point.y - m_wavePageRect.top;
    const int x = point.x - m_wavePageRect.left;
    const int n = std::min(m_channelCount, (int)m_channelShown.size());
    m_positionChannel = -1;
    CFont* oldFont = m_dcWave.SelectObject(&g_listFont);
    for (int i = 0; i < n; ++i) {
        const float top = WaveBandTop(i), height = WaveBandHeight(i);
        // The position text of band i, where the renderer writes it.
        if (m_showLeadPositions && i < kMaxSensorLabels) {
            const float textTop = n >= 24 ? top : top + height * 0.5f;
            const int textLeft = (int)(m_waveLeft * 0.5 - 20);
            const int textWidth = std::max(m_dcWave.GetTextExtent(g_pressureSensorPositions[i]).cx, kTextHeight);
            if (Between(textTop, y, textTop + kTextHeight) && x >= textLeft && x < textLeft + textWidth) {
                m_positionChannel = i;
                break;
            }
        }
        // The channel's label row: its colour mark and its label.
        const bool label = n >= 24 ? Between(top + 2, y, top + height + 2) : Between(top, y, top + kTextHeight);
        if (label) {
            m_channelShown[i] = m_channelShown[i] ? 0 : 1;
            break;
        }
    }
    m_dcWave.SelectObject(oldFont);
    return m_positionChannel >= 0;
}

// The upper bound of band i near its top, the lower bound near its bottom; either opens the
// amplitude dialog on the pair of the channel drawn in that band.
bool scloud::PressWaveAmplitudeScale(CPoint point)
{
    const int y = point.y - m_wavePageRect.top;
    const int n = std::min(m_channelCount, (int)m_waveRangeFlags.size() / 2);
    for (int i = 0; i < n; ++i) {
        const float top = WaveBandTop(i), bottom = top + WaveBandHeight(i);
        int entry = -1;
        if (Between(top + 2, y, top + 2 + 15))
            entry = 2 * i;
        else if (Between(bottom + 2 - 15, y, bottom + 2))
            entry = 2 * i + 1;
        if (entry < 0)
            continue;
        m_waveRangeFlags[entry] = m_waveRangeFlags[entry] ? 0 : 1;
        m_waveSelChannel = entry;
        m_waveRangeIndex = 2 * (n - 1 - i);
        return true;
    }
    return false;
}

void scloud::PressWaveRuler(CPoint point)
{
    const int x = point.x - m_wavePageRect.left, y = point.y - m_wavePageRect.top;
    if (x < m_waveLeft || x >= m_waveLeft + m_wavePlotWidth || y < 0 || y > m_waveBottom || !g_normalMouseMode)
        return;
    if (y <= 10) {
        m_rulerLocked = m_rulerLocked ? 0 : 1;
        m_menuMain.CheckMenuItem(ID_CLOUD_LOCK_RULER, MF_BYCOMMAND | (m_rulerLocked ? MF_CHECKED : MF_UNCHECKED));
    }
    if (x > m_waveRulerX - 1 && x < m_waveRulerX + 1)
        m_waveRulerDrag = true;
}
