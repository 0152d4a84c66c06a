// Left-button presses on the waveform page: the label column (a channel's shown flag, its
// position text), the amplitude scales beside the plot and the ruler along the plot.
#include <algorithm>

#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace {

// Width of the amplitude scale left of the plot (its values stand at 25 pixels from the plot).
constexpr int kScaleWidth = 25;
// Height of one text line of the page's labels.
constexpr int kTextHeight = 16;
// The depth stands one line under its channel's label (or one above it at the page's bottom).
constexpr int kLineHeight = 15;

bool Between(float low, int y, float high) { return low < y && y < high; }

// The label column of the waveform page where the page draws it. Entry k counts from the top:
// entry k of the shown flags and of the position labels, drawn in the renderer's channel
// n - 1 - k. Equal rows from the page's bottom up for 24 channels and more, rows weighted by
// depth below that.
class WaveColumn {
public:
    WaveColumn(const scloud& w, CDC& dc) : m_w(w), m_dc(dc), m_n(w.m_channelCount)
    {
        m_rowHeight = static_cast<int>(w.m_waveChannelHeight);
        m_weighted = m_n < 24 && (int)w.m_leadRowBottoms.size() >= m_n && (int)w.m_leadRowHeights.size() >= m_n;
    }

    // The rows of entry k.
    CRect Row(int k) const
    {
        const int right = m_w.m_waveLeft;
        if (!m_weighted) {
            const int top = m_w.m_waveBottom - (m_n - k) * m_rowHeight;
            return CRect(0, top, right, top + m_rowHeight);
        }
        const int i = m_n - 1 - k;
        const int top = i + 1 < m_n ? static_cast<int>(m_w.m_leadRowBottoms[i + 1]) : 0;
        return CRect(0, top, right, static_cast<int>(m_w.m_leadRowBottoms[i]));
    }

    // The channel's label ("P1" at the bottom of an oesophageal page); with equal rows every
    // fifth channel has one. Empty when there is none.
    CRect Label(int k) const
    {
        const int i = m_n - 1 - k;
        if (!m_weighted && i % 5)
            return CRect();
        CString text;
        text.Format("P%d", Anorectal() ? m_n - i : i + 1);
        return Box(U5(), LabelY(k), text);
    }

    // The depth written with the label, where it shows: in its own row where the rows carry
    // colour bands, since below its row it falls on the next row's band.
    CRect Depth(int k) const
    {
        const CRect label = Label(k);
        if (label.IsRectEmpty())
            return label;
        const int i = m_n - 1 - k;
        const int y = label.top + 2 * kLineHeight > m_w.m_waveBottom ? label.top - kLineHeight : label.top + kLineHeight;
        CString text;
        text.Format("%d cm", static_cast<int>(g_displayDepths[Anorectal() ? m_n - 1 - i : i]));
        const CRect depth = Box(U5(), y, text);
        const CRect row = Row(k);
        if (m_weighted && (depth.top < row.top || depth.bottom > row.bottom))
            return CRect();
        return depth;
    }

    // The position text: at the top of an equal row, halfway down a weighted one. An empty
    // text keeps a square to click.
    CRect Position(int k) const
    {
        const CRect row = Row(k);
        const int y = m_weighted ? static_cast<int>(row.top + m_w.m_leadRowHeights[m_n - 1 - k] * 0.5) : row.top;
        return Box(static_cast<int>(m_w.m_waveLeft * 0.5 - 20), y, g_pressureSensorPositions[k]);
    }

    // Where a click flips the shown flag besides the label: the whole equal row, or the colour
    // band along the top of a weighted row.
    CRect Band(int k) const
    {
        CRect band = Row(k);
        if (m_weighted)
            band.bottom = std::min<int>(band.bottom, band.top + kTextHeight);
        return band;
    }

private:
    bool Anorectal() const { return g_testType == "肛直肠测压"; }
    int U5() const { return m_w.m_screenWidth * 5 / 1024; }
    int LabelY(int k) const
    {
        const int i = m_n - 1 - k;
        if (m_weighted)
            return static_cast<int>(m_w.m_leadRowBottoms[i]) - 15;
        return m_w.m_waveBottom - i * m_rowHeight - m_rowHeight / 2 - m_rowHeight / 4;
    }
    CRect Box(int x, int y, const CString& text) const
    {
        const CSize size = m_dc.GetTextExtent(text);
        return CRect(x, y, x + std::max<int>(size.cx, kTextHeight), y + std::max<int>(size.cy, kTextHeight));
    }

    const scloud& m_w;
    CDC& m_dc;
    int m_n;
    int m_rowHeight = 0;
    bool m_weighted = false;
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
    const int n = std::min(m_channelCount, (int)m_channelShown.size());
    CFont* oldFont = m_dcWave.SelectObject(&g_listFont);
    const WaveColumn column(*this, m_dcWave);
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
    m_dcWave.SelectObject(oldFont);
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
