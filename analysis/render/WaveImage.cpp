/*
 * Draws one page of a recording with its label column, bands, curves and time ticks. Configure
 * picks the channels to show; Draw then computes the bands with ComputeYScale, paints the column,
 * and hands the same gaps and zero lines to m_wave, which builds the polylines. ValueY and
 * DrawPageDuration rely on what the last Draw left. Time labels pass through the global
 * g_timeLabel, so each is used before the next one is formatted. Band i counts from the bottom,
 * the shown list from the top.
 */
#include "analysis/render/WaveImage.h"

#include <algorithm>

#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/StaticWavePoints.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBrush.h"

// The box is drawn while both flags are set; a corner whose sample is 0 gets no time label.
bool g_zoomBoxShown = false;
bool g_zoomBoxDragging = false;
CPoint g_zoomBoxStart, g_zoomBoxEnd;
int g_zoomBoxStartSample = 0, g_zoomBoxEndSample = 0;

namespace {

const COLORREF kGrey = RGB(204, 204, 204);

// White on a dark band, black on a light one.
COLORREF Contrasting(COLORREF band)
{
    // The weights add up to 1000, so 128000 is a brightness of 128: pure red gives 255 * 299 =
    // 76245 and takes white text.
    return GetRValue(band) * 299 + GetGValue(band) * 587 + GetBValue(band) * 114 < 128000 ? RGB(255, 255, 255)
                                                                                           : RGB(0, 0, 0);
}

}  // namespace

CWaveImage::CWaveImage(int left, int top, int right, int bottom, int screenWidth, int screenHeight,
                       const std::vector<int>& channelShown, int gain, int showPositions,
                       const std::vector<int>& channelVisible)
{
    Configure(left, top, right, bottom, screenWidth, screenHeight, channelShown, gain, showPositions, channelVisible);
}

void CWaveImage::Configure(int left, int top, int right, int bottom, int screenWidth, int screenHeight,
                           const std::vector<int>& channelShown, int gain, int showPositions,
                           const std::vector<int>& channelVisible)
{
    m_screenHeight = screenHeight;
    m_screenWidth = screenWidth;
    m_rect = CRect(left, top, right, bottom);
    m_gain = gain;
    m_showPositions = showPositions;
    m_depthLayout = 1;
    const int sensors = std::min<int>(g_pressureSensorCount, static_cast<int>(channelVisible.size()));
    bool allVisible = true;
    for (int i = 0; i < sensors; ++i)
        allVisible = allVisible && channelVisible[i] != 0;
    // One hidden sensor makes channelVisible replace channelShown altogether; the two lists are
    // not combined. A channelVisible shorter than the sensor count is checked as far as it goes.
    m_channelShown = allVisible ? channelShown : channelVisible;
}

bool CWaveImage::Shown(int entry) const
{
    // An entry past the end of the list counts as not shown.
    return entry >= 0 && entry < static_cast<int>(m_channelShown.size()) && m_channelShown[entry] != 0;
}

double CWaveImage::GetRowHeight(int hi, int lo, int count)
{
    if (hi <= lo || count <= 0)
        return -1.0;
    // The division is done in integers: 100 over 30 gives 3.0, not 3.33.
    return static_cast<double>((hi - lo) / count);
}

void CWaveImage::FormatTimeLabel(int seconds, int noWrap)
{
    CCloudImage::FormatTimeLabel(seconds, noWrap);
}

// Band i weighs the depth step to the next channel; channel 0 lies at the bottom.
void CWaveImage::ComputeYScale(int bottom, int top, int n)
{
    // The loops read depth entry i + 1, so n stays below kDisplayAxisEntries.
    n = std::clamp(n, 0, kDisplayAxisEntries - 1);
    const float span = static_cast<float>(bottom - top);
    m_rowGaps.assign(n, 0.0f);
    m_baselines.assign(n, 0.0f);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += g_displayDepths[i] - g_displayDepths[i + 1];
    float used = 0.0f;
    // Depths 10, 6 and 4 over 300 pixels weigh 4 and 2 out of 6, so the gaps are 200 and 100 and
    // the zero lines lie at 300 and 100. If the first and last depths are equal, sum is 0 and the
    // rows are made equal instead.
    for (int i = 0; i < n; ++i) {
        const float w = g_displayDepths[i] - g_displayDepths[i + 1];
        m_rowGaps[i] = sum != 0.0f ? w * span / sum : span / n;
        m_baselines[i] = span - used;
        used += m_rowGaps[i];
    }
}

void CWaveImage::Draw(CDC* dc, const std::vector<std::vector<int>>& samples, int startColumn, int totalSamples,
                      int pageSamples, int leftMargin, int bottomMargin, int n, std::vector<CPen>& pens,
                      const std::vector<positioncolor>& positionColors, const std::vector<COLORREF>& labelColors)
{
    dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
    CFont* oldFont = dc->SelectObject(&g_listFont);
    n = std::clamp(n, 0, kDisplayAxisEntries - 1);
    const int L = m_rect.left + leftMargin;
    const int T = m_rect.top;
    const int W = std::max(m_rect.right - L, 1);
    const int B = m_rect.bottom - bottomMargin;
    const int rowH = n > 0 ? (B - T) / n : 0;
    ComputeYScale(B, T, n);
    // Units per pixel when a row stands for 100: rowH 50 gives 2. A row of no height gives -1 and
    // one above 100 pixels gives 0, and both fall back to 1.2.
    double unitsPerPixel = GetRowHeight(100, 0, rowH);
    if (unitsPerPixel <= 0)
        unitsPerPixel = 1.2;

    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&black);
    dc->MoveTo(L, B);
    dc->LineTo(L, T);
    dc->MoveTo(L, B);
    dc->LineTo(L + W, B);
    dc->MoveTo(L + W, T);
    dc->LineTo(L + W, B);

    CPen dotted(PS_DOT, 1, kGrey);
    dc->SelectObject(&dotted);
    dc->SetBkMode(TRANSPARENT);
    // Below 24 channels the bands follow the depths, from 24 up the rows are equal; the flag also
    // tells m_wave which zero lines to use.
    m_depthLayout = n < 24 ? 1 : 0;
    m_plotLeft = L;
    m_plotWidth = W;
    m_plotBottom = B;
    m_channels = n;
    LayOutColumn(dc, n, L, B, rowH, unitsPerPixel);
    size_t value = 0;
    for (int i = 0; i < n; ++i) {
        const wavecolumnentry& e = m_column[i];
        const bool shown = Shown(n - 1 - i);
        if (shown) {
            if (!m_depthLayout) {
                const int y = B - i * rowH;
                dc->MoveTo(L, y);
                dc->LineTo(L + W, y);
                // Every fifth line runs on through the label margin.
                if (i % 5 == 0) {
                    dc->MoveTo(L - leftMargin, y);
                    dc->LineTo(L + W, y);
                }
            } else {
                const int y0 = static_cast<int>(m_baselines[i]);
                dc->MoveTo(L - leftMargin, y0);
                dc->LineTo(L + W, y0);
            }
        }
        if (shown && !e.label.IsRectEmpty())
            dc->TextOut(e.label.left, e.label.top, e.labelText);
        if (shown && !e.depthOnBand)
            DrawDepth(dc, e, dc->GetTextColor());
        const COLORREF colour = i < static_cast<int>(labelColors.size()) ? labelColors[i] : RGB(0, 0, 0);
        const COLORREF markColour = !shown ? kGrey : m_depthLayout ? colour : RGB(255, 0, 0);
        dc->FillSolidRect(&e.mark, markColour);
        // Text on the band comes after the fill, which would otherwise cover it.
        if (shown && e.depthOnBand)
            DrawDepth(dc, e, Contrasting(markColour));
        // Position names are written for hidden channels too. The colour set here stays on the
        // context until black is set before the time ticks.
        if (m_showPositions && n - 1 - i < kMaxSensorLabels) {
            if (i < static_cast<int>(positionColors.size()))
                dc->SetTextColor(RGB(positionColors[i].red, positionColors[i].green, positionColors[i].blue));
            dc->TextOut(e.position.left, e.position.top, g_pressureSensorPositions[n - 1 - i]);
        }
        if (m_depthLayout) {
            // One tick per 10 units: a gap of 60 pixels at 2 units per pixel gives 12 ticks, 5
            // pixels apart when rowH is 50.
            const int count = static_cast<int>(m_rowGaps[i] * unitsPerPixel / 10);
            const float perUnit = rowH / 100.0f;
            for (int k = 0; k < count; ++k) {
                const int yk = static_cast<int>(m_baselines[i] - 10 * k * perUnit);
                dc->MoveTo(k % 5 == 0 ? L - 5 : L - 3, yk);
                dc->LineTo(L, yk);
            }
            // value moves forward once over the whole loop, so m_scaleValues must be in ascending
            // channel order; an entry out of order would hold back those after it.
            for (; value < m_scaleValues.size() && m_scaleValues[value].channel == i; ++value)
                dc->TextOut(m_scaleValues[value].at.x, m_scaleValues[value].at.y, m_scaleValues[value].text);
        }
    }
    dc->TextOut(U(5), B, "time");

    m_wave.Reset(B, W, startColumn, n, pageSamples, totalSamples, L, m_gain);
    m_wave.SetChannelScales(m_rowGaps, m_baselines, m_depthLayout);
    m_wave.SetChannelRanges(m_ranges);
    m_wave.BuildPoints(samples, totalSamples);
    const auto& points = m_wave.GetPoints();
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (!Shown(n - 1 - i) || points[i].empty())
            continue;
        // With fewer pens than channels, the remaining curves keep the pen selected last.
        if (i < static_cast<int>(pens.size()))
            dc->SelectObject(&pens[i]);
        dc->Polyline(points[i].data(), static_cast<int>(points[i].size()));
    }

    dc->SelectObject(&black);
    dc->SetTextColor(RGB(0, 0, 0));
    DrawTimeTicks(dc, L, B, W, startColumn, pageSamples, leftMargin);
    DrawZoomBox(dc);
    DrawPageDuration(dc, pageSamples);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}

void CWaveImage::DrawDepth(CDC* dc, const wavecolumnentry& e, COLORREF colour)
{
    if (e.depth.IsRectEmpty())
        return;
    CFont* old = e.depthSmall ? dc->SelectObject(&SmallFont()) : nullptr;
    const COLORREF previous = dc->SetTextColor(colour);
    dc->TextOut(e.depth.left, e.depth.top, e.depthText);
    dc->SetTextColor(previous);
    if (old)
        dc->SelectObject(old);
}

CRect CWaveImage::DrawPageDuration(CDC* dc, int pageSamples) const
{
    // At 20 samples to the second, a page of 1200 samples reads as one minute.
    FormatTimeLabel(pageSamples / 20, 1);
    thread_local CString text;  // kept between repaints
    text = "整屏时间=[";
    text += g_timeLabel;
    text += "]";
    dc->TextOut(m_plotLeft, 0, text);
    const CSize size = dc->GetTextExtent(text);
    return CRect(m_plotLeft, 0, m_plotLeft + size.cx, size.cy);
}

// The scales of the last drawing are those of its point builder.
int CWaveImage::ValueY(int channel, int value) const { return m_wave.ValueY(channel, value); }

void CWaveImage::DrawTimeTicks(CDC* dc, int L, int B, int W, int startColumn, int pageSamples, int leftMargin)
{
    const float spp = static_cast<float>(pageSamples) / W;
    if (spp >= 1) {
        // c is a column counted from the start of the recording, so ticks move with the page. At 2
        // samples per column, column 300 is 300 / 20 * 2 = 30 seconds.
        for (int c = startColumn; c < startColumn + W; ++c) {
            if (c % 20 != 0)
                continue;
            const int x = L + c - startColumn;
            if (c % 100 == 0) {
                FormatTimeLabel(static_cast<int>(c / 20.0f * spp), 0);
                dc->TextOut(x - 30, B + V(10), g_timeLabel);
                dc->MoveTo(x, B + V(8));
            } else {
                dc->MoveTo(x, B + V(3));
            }
            dc->LineTo(x, B);
        }
        return;
    }
    const int first = static_cast<int>(startColumn * spp);
    // With fewer samples than columns, ticks go by sample, and the inclusive end allows one on the
    // right edge. 400 samples over 900 columns put ticks 45 pixels apart.
    for (int s = first; s <= first + pageSamples; ++s) {
        if (s % 20 != 0)
            continue;
        const int x = leftMargin + (s - first) * W / std::max(pageSamples, 1);
        dc->MoveTo(x, B);
        if (s % 100 == 0) {
            dc->LineTo(x, B + 10);
            FormatTimeLabel(s / 20, 0);
            dc->TextOut(x, B + 18, g_timeLabel);
        } else {
            dc->LineTo(x, B + 5);
        }
    }
}

void CWaveImage::DrawZoomBox(CDC* dc)
{
    if (!g_zoomBoxShown || !g_zoomBoxDragging)
        return;
    CPen pen(PS_DOT, 2, RGB(0, 204, 255));
    CPen* old = dc->SelectObject(&pen);
    const CPoint a = g_zoomBoxStart, b = g_zoomBoxEnd;
    // The box is drawn as four lines from corner to corner, so it looks the same whichever way it
    // was dragged.
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, a.y);
    dc->LineTo(b.x, b.y);
    dc->LineTo(a.x, b.y);
    dc->LineTo(a.x, a.y);
    if (g_zoomBoxStartSample > 0) {
        FormatTimeLabel(g_zoomBoxStartSample / 20, 0);
        dc->TextOut(a.x, a.y, g_timeLabel);
    }
    if (g_zoomBoxEndSample > 0) {
        FormatTimeLabel(g_zoomBoxEndSample / 20, 0);
        dc->TextOut(b.x, b.y, g_timeLabel);
    }
    dc->SelectObject(old);
}
