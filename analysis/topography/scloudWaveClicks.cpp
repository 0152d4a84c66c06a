// Left-button presses on the waveform page: the label column (a channel's shown flag, its
// position text), the amplitude scales beside the plot and the ruler along the plot.
#include <algorithm>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace {

// Width of the amplitude scale left of the plot (its values stand at 25 pixels from the plot).
constexpr int kScaleWidth = 25;
// Height of the colour band along the top of a weighted row that a click flips by.
constexpr int kBandHeight = 16;

bool Between(float low, int y, float high) { return low < y && y < high; }

// The label column as the page last drew it. Entry k counts from the top: entry k of the shown
// flags and of the position labels, drawn in the renderer's channel n - 1 - k.
class WaveColumn {
public:
    explicit WaveColumn(const scloud& w)
        : m_column(w.m_waveImage.Column()),
          m_n(std::min<int>(w.m_channelCount, static_cast<int>(m_column.size()))),
          m_weighted(w.m_waveImage.DepthLayout() != 0)
    {
    }

    int Count() const { return m_n; }
    const CRect& Label(int k) const { return Of(k).label; }
    const CRect& Depth(int k) const { return Of(k).depth; }
    const CRect& Position(int k) const { return Of(k).position; }
    // Where a click flips the shown flag besides the texts: the whole equal row, or the colour
    // band along the top of a weighted row.
    CRect Band(int k) const
    {
        CRect band = Of(k).row;
        if (m_weighted)
            band.bottom = std::min<int>(band.bottom, band.top + kBandHeight);
        return band;
    }

private:
    const wavecolumnentry& Of(int k) const { return m_column[m_n - 1 - k]; }

    const std::vector<wavecolumnentry>& m_column;
    int m_n;
    bool m_weighted;
};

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

// Band i from the top is the row the page draws channel n - 1 - i in: equal rows stand on the
// plot's bottom, so a square at the top of a band lies in its channel's row.
float scloud::WaveBandTop(int i) const
{
    const int n = m_channelCount;
    if (n >= 24)
        return m_waveBottom - (n - i) * m_waveChannelHeight;
    if (i <= 0 || n - i >= (int)m_leadRowBottoms.size())
        return 0.0f;
    return m_leadRowBottoms[n - i];
}

float scloud::WaveBandHeight(int i) const
{
    const int n = m_channelCount, row = n - 1 - i;
    if (n >= 24 || row < 0 || row >= (int)m_leadRowHeights.size())
        return m_waveChannelHeight;
    return m_leadRowHeights[row];
}

// A position text opens its dialog wherever it is drawn, also where it reaches over the
// amplitude scale; the rest of the label column flips shown flags.
void scloud::PressWavePage(CPoint point)
{
    if (PressWaveLabelColumn(point))
        OpenChannelPositionDialog(m_positionChannel);
    else if (m_rgnWaveTop.GetSafeHandle() && m_rgnWaveTop.PtInRegion(point) && PressWaveAmplitudeScale(point))
        OpenWaveAmplitudeDialog();
    PressWaveRuler(point);
}

// The texts decide where they are drawn: a position text sets m_positionChannel (true is
// returned), a label or its depth flips its channel's shown flag; elsewhere in the column the
// row's band flips it.
bool scloud::PressWaveLabelColumn(CPoint point)
{
    m_positionChannel = -1;
    const CPoint p(point.x - m_wavePageRect.left, point.y - m_wavePageRect.top);
    if (p.x < 0 || p.x >= m_waveLeft || p.y < 0 || p.y >= m_waveBottom)
        return false;
    const WaveColumn column(*this);
    const int n = std::min(column.Count(), (int)m_channelShown.size());
    int flip = -1;
    for (int k = 0; k < n && m_showLeadPositions && k < kMaxSensorLabels && m_positionChannel < 0; ++k)
        if (column.Position(k).PtInRect(p))
            m_positionChannel = k;
    const bool inColumn = m_rgnWaveRuler.GetSafeHandle() && m_rgnWaveRuler.PtInRegion(point);
    for (int k = 0; k < n && inColumn && m_positionChannel < 0 && flip < 0; ++k)
        if (column.Label(k).PtInRect(p) || column.Depth(k).PtInRect(p))
            flip = k;
    for (int k = 0; k < n && inColumn && m_positionChannel < 0 && flip < 0; ++k)
        if (column.Band(k).PtInRect(p))
            flip = k;
    if (flip >= 0)
        m_channelShown[flip] = m_channelShown[flip] ? 0 : 1;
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
