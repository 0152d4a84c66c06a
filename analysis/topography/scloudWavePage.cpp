// The waveform page of the topography window: its set-up, drawing with the mark labels,
// vertical zoom, page turning and the switches between topography and waveform page.
#include <algorithm>

#include "analysis/render/MarkRecordCopy.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/StaticWavemmHg.h"
#include "analysis/render/TextFit.h"
#include "analysis/render/WaveImage.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/TopographyIds.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace {

const COLORREF kTracePalette[3] = {RGB(0, 0, 168), RGB(168, 0, 168), RGB(0, 168, 0)};

// The label of an annotation, written into text (whose storage is reused).
void MarkLabel(const markitem& mark, const markstruct& note, CString& text)
{
    // An anorectal "RAIR" note with ordinal 2, volume 30 and value kind 1 becomes "RAIR[2]-30ml
    // YES"; any value kind other than 1 or 2 ends after the volume. In other study types these
    // kinds keep the plain form.
    text.Format("%s[%d]", note.m_kind.GetString(), note.m_ordinal);
    const CString& kind = note.m_kind;
    if (g_testType == "肛直肠测压" && (kind == "Sensation1" || kind == "Sensation2" || kind == "Sensation3" ||
                                       kind == "Sensation4" || kind == "RAIR")) {
        CString volume;
        volume.Format("-%dml ", mark.m_volume);
        text += volume;
        if (mark.m_valueKind == 1)
            text += "YES";
        else if (mark.m_valueKind == 2)
            text += "NO";
    } else if (kind == "其它" || kind == "Define Mark") {
        text += "-" + mark.m_text;
    } else if (kind == "UES Manometry") {
        // Formatted afresh instead of appended to, since here the mark's text stands before the
        // ordinal.
        text.Format("%s-%s[%d]", kind.GetString(), mark.m_text.GetString(), note.m_ordinal);
    }
}

}  // namespace

// Sets up the page for the current study and returns it to an unscrolled view of the whole
// recording. The order matters: the left and bottom edges must be known before the regions and
// rows are computed from them.
void scloud::CreatePensAndRegions()
{
    m_channelCount = g_recordedChannelCount;
    m_sampleCount = g_sampleCount;
    m_wavePens.clear();
    m_wavePens = std::vector<CPen>(std::max(m_channelCount, 0));
    m_waveColors.assign(std::max(m_channelCount, 0), 0);
    for (int i = 0; i < m_channelCount; ++i) {
        m_waveColors[i] = kTracePalette[i % 3];
        m_wavePens[i].CreatePen(PS_SOLID, 1, m_waveColors[i]);
    }
    m_waveLeft = m_screenWidth * 100 / 1024;
    m_wavePlotLeft = m_waveClientRect.left + m_waveLeft;
    // At least one pixel, because the plot width is a divisor when samples per pixel are worked
    // out, as in DrawWaveMarkLabels.
    m_wavePlotWidth = std::max(m_waveClientRect.right - m_waveLeft, 1);
    m_waveWindowLength = m_sampleCount;
    m_waveAxisHeight = m_screenHeight * 45 / 768;
    m_waveBottom = m_waveClientRect.bottom - m_waveAxisHeight;
    m_waveScrollPos = 0;
    m_wavePointerInPlot = false;
    m_wavePointer = CPoint(0, 0);
    // Only a starting place: DrawWaveMarks moves a free ruler right to the plot's edge if the
    // label column is wider than this.
    m_waveRulerX = 200;
    m_waveRulerDrag = false;
    MakeMemoryDC(m_dcWave, m_bmpWave, m_waveClientRect.Width(), m_waveClientRect.Height());
    // The division is done in whole pixels before the cast, so equal rows have no fractional
    // height.
    m_waveChannelHeight = m_channelCount > 0 ? (float)((m_waveBottom - m_waveClientRect.top) / m_channelCount) : 0;
    MakeWaveRegions();
    // These rows serve until DrawWaveform takes over the renderer's own.
    ComputeWaveYScale(m_waveBottom, m_waveClientRect.top, m_channelCount);
}

// Lead-label rows weighted 5, 10, 10, 10, then 5 for every further row; row 0 at the bottom.
void scloud::ComputeWaveYScale(int bottomY, int topY, int n)
{
    n = std::max(n, 0);
    const float height = static_cast<float>(bottomY - topY);
    auto weight = [](int row) { return row >= 1 && row <= 3 ? 10.0f : 5.0f; };
    float sum = 0;
    for (int i = 0; i < n; ++i)
        sum += weight(i);
    m_leadRowHeights.assign(n, 0.0f);
    m_leadRowBottoms.assign(n, 0.0f);
    float used = 0;
    for (int i = 0; i < n; ++i) {
        // Five rows weigh 5 + 10 + 10 + 10 + 5 = 40, so a height of 400 gives rows of 50, 100,
        // 100, 100 and 50, with bottoms at 400, 350, 250, 150 and 50 measured from the top. With
        // no rows the loop is skipped and sum, still 0, never divides.
        m_leadRowHeights[i] = weight(i) * height / sum;
        m_leadRowBottoms[i] = height - used;
        used += m_leadRowHeights[i];
    }
}

// Builds the whole page in the memory DC and copies it to the control in one step at the end, so
// half-drawn states are not seen. Later layers cover earlier ones: traces, mark labels, duration,
// then pointer lines.
void scloud::DrawWaveform()
{
    if (!m_dcWave.GetSafeHdc())
        return;
    // The renderer draws the zoom selection the mouse handlers keep.
    g_zoomBoxShown = g_zoomInTool || g_zoomOutTool;
    g_zoomBoxDragging = g_zoomDragging != 0;
    g_zoomBoxStart = g_zoomDragStart;
    g_zoomBoxEnd = g_zoomDragEnd;
    g_zoomBoxStartSample = g_zoomStartSample;
    g_zoomBoxEndSample = g_zoomEndSample;
    // The renderer and its tables are kept from one drawing to the next, so a repaint allocates nothing.
    CWaveImage& image = m_waveImage;
    image.Configure(m_waveClientRect.left, m_waveClientRect.top, m_waveClientRect.right, m_waveClientRect.bottom,
                    m_screenWidth, m_screenHeight, m_channelShown, m_waveYZoom, m_showLeadPositions, g_channelVisible);
    image.SetRanges(m_waveRanges);
    m_wavePositions.resize(m_channelCount);
    for (int i = 0; i < m_channelCount; ++i)
        m_wavePositions[i] = {i, GetRValue(m_waveColors[i]), GetGValue(m_waveColors[i]), GetBValue(m_waveColors[i])};
    image.Draw(&m_dcWave, g_pressureVectors, m_waveScrollPos, m_sampleCount, m_waveWindowLength, m_waveLeft,
               m_waveAxisHeight, m_channelCount, m_wavePens, m_wavePositions, m_waveColors);
    m_waveWeightedRows = 1;
    // The label rows that clicks are tested against are the rows the renderer drew.
    if (image.DepthLayout() && (int)image.RowGaps().size() == m_channelCount) {
        // Taken over only when there is one row per channel; otherwise the earlier rows stay, so
        // WaveColumn and the amplitude scales keep tables of a usable size.
        m_leadRowHeights = image.RowGaps();
        m_leadRowBottoms = image.Baselines();
    }
    DrawWaveMarkLabels(&m_dcWave, image);
    // The page's duration stays readable over the labels and the pointer's lines.
    auto drawDuration = [&] {
        CFont* oldFont = m_dcWave.SelectObject(&g_listFont);
        const int oldMode = m_dcWave.SetBkMode(OPAQUE);
        const COLORREF oldBack = m_dcWave.SetBkColor(RGB(255, 255, 255));
        // The returned rectangle is kept because DrawWaveMarks moves its times and lock marker
        // below it.
        m_waveDurationRect = image.DrawPageDuration(&m_dcWave, m_waveWindowLength);
        m_dcWave.SetBkColor(oldBack);
        m_dcWave.SetBkMode(oldMode);
        m_dcWave.SelectObject(oldFont);
    };
    // Drawn before the pointer's lines to give them the current rectangle, and again after them
    // because they may cross the text.
    drawDuration();
    if (m_wavePointerInPlot) {
        DrawWaveMarks(&m_dcWave, image.Baselines());
        drawDuration();
    }
    if (CWnd* page = Control(IDC_WAVE_PAGE)) {
        CDC* dc = page->GetDC();
        dc->BitBlt(0, 0, m_waveClientRect.Width(), m_waveClientRect.Height(), &m_dcWave, 0, 0, SRCCOPY);
        page->ReleaseDC(dc);
    }
}

// Where the page's mark labels start and their rows (slots), for clipping and hit tests.
void scloud::CollectWaveLabelStarts()
{
    const bool paged = m_waveWindowLength < m_sampleCount;
    const double s = static_cast<double>(m_waveWindowLength) / std::max(m_wavePlotWidth, 1);
    // The scroll position is in pixels: 500 at 2 samples per pixel makes sample 1000 the first one
    // shown.
    const int first = paged ? static_cast<int>(m_waveScrollPos * s) : 0;
    const int last = first + m_waveWindowLength;
    m_waveLabels = 0;
    for (const markitem& mark : g_marks) {
        // The mark's own sample decides whether it belongs to the page; each annotation is then
        // placed by its own sample. DrawWaveMarkLabels applies the same tests, and the two must
        // stay alike so that the table describes the labels drawn.
        if (!mark.m_inUse || mark.m_sample < first || mark.m_sample > last)
            continue;
        for (const markstruct& note : mark.m_annotations) {
            const int x = WaveMarkX(note.m_sample);
            // Labels beyond the table's capacity are left out of it but are still drawn; they just
            // no longer limit the text of their neighbours.
            if (x > 0 && x > m_waveClientRect.left + m_waveLeft && m_waveLabels < kMaxWaveLabels) {
                m_waveLabelX[m_waveLabels] = x;
                m_waveLabelRow[m_waveLabels++] = note.m_index;
            }
        }
    }
}

// The inverse of the pointer's conversion in DrawWaveMarks. With 1000 pixels for 2000 samples,
// sample 3000 at scroll 1000 falls 1500 - 1000 = 500 pixels right of the label column.
int scloud::WaveMarkX(int sample) const
{
    if (m_waveWindowLength < m_sampleCount) {
        const double p = static_cast<double>(m_wavePlotWidth) / m_waveWindowLength;
        return static_cast<int>(sample * p - m_waveScrollPos + m_waveLeft);
    }
    const double p = static_cast<double>(m_wavePlotWidth) / std::max(m_waveWindowLength, 1);
    // Aligns the recording to the plot's right edge. With 800 samples in a window of 1000 over
    // 1000 pixels, sample 0 stands at 200 and sample 800 at 1000; when window and recording are
    // equally long the shift is zero.
    return static_cast<int>(sample * p + m_wavePlotWidth - m_sampleCount * p + m_waveLeft);
}

void scloud::DrawWaveMarkLabels(CDC* dc, const CWaveImage& image)
{
    const bool paged = m_waveWindowLength < m_sampleCount;
    const double s = static_cast<double>(m_waveWindowLength) / m_wavePlotWidth;
    const int first = paged ? static_cast<int>(m_waveScrollPos * s) : 0;
    const int last = first + m_waveWindowLength;
    const COLORREF colour = paged ? RGB(240, 60, 30) : RGB(140, 33, 108);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(colour);
    const bool esophageal = g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压";
    const int records = MarkRecordLimit();
    // Must come before the loop, since a label's text is limited by the start of another one,
    // which may belong to a mark later in the list.
    CollectWaveLabelStarts();
    for (int i = 0; i < (int)g_marks.size(); ++i) {
        const markitem& mark = g_marks[i];
        if (!mark.m_inUse || mark.m_sample < first || mark.m_sample > last)
            continue;
        for (const markstruct& note : mark.m_annotations) {
            // Done before the position test, so annotations that fall outside the plot are copied
            // to the record as well.
            if (i < records)
                CopyMarkToRecord(i, mark, note.m_kind);
            const int x = WaveMarkX(note.m_sample);
            if (x <= 0 || x <= m_waveClientRect.left + m_waveLeft)
                continue;
            const int y = note.m_index * note.m_labelHeight;
            const int next = NextLabelStart(m_waveLabelX, m_waveLabelRow, m_waveLabels, x, note.m_index);
            MarkLabel(mark, note, m_waveLabelText);
            TextOutUpTo(dc, x, y, m_waveLabelText, next);
            // Assigned and extended in the member string rather than built from temporaries, in
            // keeping with a repaint that allocates nothing.
            m_waveLabelText = "[";
            m_waveLabelText += FormatTimeText(note.m_sample / 20);
            m_waveLabelText += "]";
            TextOutUpTo(dc, x, y + 12, m_waveLabelText, next);
        }
        // The results are looked up by the mark's index, so marks past the last record get no
        // points.
        if (g_analysed && esophageal && i < kMarkRecordCount)
            DrawWaveAnalysisPoints(dc, image, i);
    }
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

// Onset, end and peak of each body channel's contraction of mark i, on the channel's curve.
void scloud::DrawWaveAnalysisPoints(CDC* dc, const CWaveImage& image, int i)
{
    const CESOProperty& r = g_esoResults[i];
    const int n = std::min(m_channelCount, (int)CESOProperty::kChannels);
    const int plotLeft = m_waveClientRect.left + m_waveLeft;
    const COLORREF oldColour = dc->SetTextColor(RGB(0, 0, 0));
    for (int c = 0; c < n; ++c) {
        // Results count channels from the bottom, position texts and visible flags from the top:
        // with 8 channels, result 0 belongs to sensor 7.
        const int sensor = m_channelCount - 1 - c;
        // An onset of 0 or less means there is no contraction to draw. The bounds tests stand
        // before the lookups they protect, so their order must be kept.
        if (r.m_contractionStart[c] <= 0 || sensor >= kMaxSensorLabels ||
            g_pressureSensorPositions[sensor] != "食管体部" || sensor >= (int)g_channelVisible.size() ||
            !g_channelVisible[sensor])
            continue;
        const int xo = WaveMarkX(r.m_contractionStart[c]);
        const int yo = image.ValueY(c, r.m_startPressure[c]);
        if (xo > plotLeft)
            dc->Ellipse(xo, yo, xo + 3, yo + 3);
        // The duration is in seconds at 20 samples each: an onset at 1000 lasting 3.5 seconds ends
        // at sample 1070.
        const int xe = WaveMarkX((int)(r.m_contractionStart[c] + 20 * r.m_contractionDuration[c]));
        const int ye = image.ValueY(c, r.m_endPressure[c]);
        if (xe > plotLeft)
            dc->Ellipse(xe, ye, xe + 3, ye + 3);
        // The peak with its amplitude, the value the result report gives as "波幅峰值".
        const int xp = WaveMarkX(r.m_peakSample[c]);
        const int yp = image.ValueY(c, (int)r.m_peakAmplitude[c]);
        if (xp > plotLeft) {
            CString peak;
            peak.Format("%3.1f", r.m_peakAmplitude[c]);
            // Shifted left by one pixel per character, not by the text's width, and set above the
            // peak's dot.
            dc->TextOut(xp - peak.GetLength(), yp - 25, peak);
            dc->Ellipse(xp, yp - 10, xp + 3, yp - 7);
        }
    }
    dc->SetTextColor(oldColour);
}

int scloud::ChannelAtY(int y) const
{
    // Equal rows are assumed, numbered from 1 at the bottom. With a bottom of 600 and 6 channels,
    // y 550 is channel 1 and y 450 channel 2. Without channels, or with rows under one pixel, the
    // answer is 1.
    const int row = m_channelCount > 0 ? m_waveBottom / m_channelCount : 0;
    return row > 0 ? (m_waveBottom - y) / row + 1 : 1;
}

void scloud::OnWaveYZoomIn()
{
    ++m_waveYZoom;
    DrawWaveform();
}

void scloud::OnWaveYZoomOut()
{
    // The factor stays at 1 or above when zooming out; zooming in has no upper limit here.
    if (m_waveYZoom <= 1)
        return;
    --m_waveYZoom;
    DrawWaveform();
}

void scloud::OnNextPage()
{
    TurnPage(1);
}

void scloud::OnPreviousPage()
{
    TurnPage(0);
}

// Turns either page by one window length with the same arithmetic, on that page's own length,
// width and scroll position. Page starts are reckoned in samples and converted back to pixels for
// scrolling.
void scloud::TurnPage(int forward)
{
    const bool wave = m_wavePage;
    const double N = m_sampleCount;
    const double L = wave ? m_waveWindowLength : m_windowLength;
    const double W = wave ? m_wavePlotWidth : m_plotWidth;
    const double P = wave ? m_waveScrollPos : m_scrollPos;
    if (L <= 0 || W <= 0)
        return;
    const double s = L / W, p = W / L;
    const int start = static_cast<int>(P * s);
    if (!forward && start == 0) {
        AfxMessageBox("已经是最前页!");
        return;
    }
    if (forward && start + 100 >= N) {
        AfxMessageBox("已经是最后页");
        return;
    }
    int next;
    // A backward turn stops at sample 0: from 1200 with a window of 3000 it goes to 0. A forward
    // turn whose target would reach the end starts at N - L instead, so the window ends with the
    // recording.
    if (!forward)
        next = start - L > 0 ? static_cast<int>(start - L) : 0;
    else
        next = start + L < N ? static_cast<int>(start + L) : static_cast<int>(N - L);
    // While the scrollable width fits, the bar counts pixels directly. Beyond that its position is
    // a share of 32767: sample 500000 of 1000000 gives 16383, and at half a pixel per sample this
    // converts back to scroll 249992, so the picture follows the bar's rounded position.
    const bool fits = N * p - W + 49 <= 32816;
    const int range = fits ? static_cast<int>(N * p - W + 49) : 32816;
    const int pos = fits ? static_cast<int>(W * next / L) : static_cast<int>(next / N * 32767);
    if (!wave) {
        m_scrollPos = fits ? pos : static_cast<int>(pos * N * p / 32767);
        SetScrollInfoFor(m_diagramShown ? &m_scrollDiagram : &m_scrollFull, std::min(pos, range));
        RedrawShownPage();
        Invalidate();
        return;
    }
    SetScrollInfoFor(&m_scrollFull, std::min(pos, range));
    // The page under the pointer changes, so its lines stay away until the mouse moves again.
    m_wavePointerInPlot = false;
    m_waveScrollPos = fits ? pos : static_cast<int>(pos * N * p / 32767);
    // Keeps the window from running past the last sample. With 10000 samples, a window of 3000 and
    // 1500 pixels, a turn from 6000 asks for scroll 4500, whose right edge would be sample 12000;
    // the scroll becomes 3499.
    if ((m_waveScrollPos + W) * s > N - 1)
        m_waveScrollPos = static_cast<int>((N - 1) * p - W);
    DrawWaveform();
}

// The waveform page covers the plots and the band; the scroll bar moves below it there.
void scloud::ShowWaveControls(bool wave)
{
    for (UINT id : {IDC_CLOUD_FULL, IDC_LEGEND, IDC_BAND})
        if (CWnd* w = Control(id))
            w->ShowWindow(wave ? SW_HIDE : SW_SHOW);
    if (CWnd* w = Control(IDC_WAVE_PAGE))
        w->ShowWindow(wave ? SW_SHOW : SW_HIDE);
    if (!m_scrollFull.GetSafeHwnd())
        return;
    // On the waveform page the bar starts at the plot's left edge, so it lines up with the traces
    // and not with the label column.
    const CRect bar = wave ? CRect(m_wavePageRect.left + m_waveLeft, m_wavePageRect.bottom, m_wavePageRect.right,
                                   m_wavePageRect.bottom + kWaveScrollHeight)
                           : m_scrollRect;
    m_scrollFull.MoveWindow(&bar);
    if (wave) {
        m_scrollDiagram.ShowWindow(SW_HIDE);
        m_scrollFull.ShowWindow(SW_SHOW);
    }
}

// The shown page's button is pressed and disabled, which leaves only the switch to the other page
// available.
void scloud::SetToolBarStates(bool wave)
{
    if (!m_toolBar.GetSafeHwnd())
        return;
    CToolBarCtrl& bar = m_toolBar.GetToolBarCtrl();
    bar.EnableButton(ID_CLOUD_WAVE_Y_ZOOM_IN, wave);
    bar.EnableButton(ID_CLOUD_WAVE_Y_ZOOM_OUT, wave);
    bar.CheckButton(ID_TB_CLOUD, !wave);
    bar.CheckButton(ID_TB_WAVEFORM, wave);
    bar.EnableButton(ID_TB_WAVEFORM, !wave);
    bar.EnableButton(ID_TB_SHOW_DIAGRAM, !wave);
    bar.EnableButton(ID_TB_CLOUD, wave);
}

void scloud::OnWaveform()
{
    // Playback moves and redraws the topography's scroll position on each timer tick, so the page
    // is not changed under it.
    if (g_playbackRunning) {
        AfxMessageBox("正在进行放映预览，无法切换波形图查看!");
        return;
    }
    m_diagramShown = false;
    LayoutDiagram();
    m_cloudPage = false;
    m_wavePage = true;
    ShowWaveControls(true);
    if (m_playPanel.GetSafeHwnd())
        m_playPanel.ShowWindow(SW_HIDE);
    if (m_infoPanel.GetSafeHwnd())
        m_infoPanel.ShowWindow(SW_HIDE);
    // Comes before the drawing, so that the first picture already uses the reset view.
    ResetViewForMode(true);
    DrawWaveform();
    SetToolBarStates(true);
}

void scloud::OnCloud()
{
    m_cloudPage = true;
    m_wavePage = false;
    // A first tick that found the waveform page made no display objects.
    if (!m_displayReady) {
        // OnTimer stops the first timer after one tick, so the objects have to be made here. The
        // flag also lets the second timer start doing its work.
        CreateDisplayObjects();
        m_displayReady = true;
    }
    // The controls must be visible before the copies below, since drawing into a hidden window has
    // no effect.
    ShowWaveControls(false);
    if (m_toolBar.GetSafeHwnd()) {
        m_toolBar.GetToolBarCtrl().EnableButton(ID_CLOUD_WAVE_Y_ZOOM_IN, FALSE);
        m_toolBar.GetToolBarCtrl().EnableButton(ID_CLOUD_WAVE_Y_ZOOM_OUT, FALSE);
    }
    if (m_dcBand.GetSafeHdc()) {
        CRect band;
        Control(IDC_BAND)->GetClientRect(&band);
        m_dcBand.FillSolidRect(&band, RGB(235, 233, 237));
        CDC* dc = Control(IDC_BAND)->GetDC();
        dc->BitBlt(0, 0, band.Width(), band.Height(), &m_dcBand, 0, 0, SRCCOPY);
        Control(IDC_BAND)->ReleaseDC(dc);
    }
    if (m_dcLegend.GetSafeHdc()) {
        CDC* dc = Control(IDC_LEGEND)->GetDC();
        dc->BitBlt(0, 0, m_legendClientRect.Width(), m_legendClientRect.Height(), &m_dcLegend, 0, 0, SRCCOPY);
        Control(IDC_LEGEND)->ReleaseDC(dc);
    }
    if (m_infoPanel.GetSafeHwnd())
        m_infoPanel.ShowWindow(SW_SHOW);
    if (m_diagramShown && m_playPanel.GetSafeHwnd())
        m_playPanel.ShowWindow(SW_SHOW);
    RedrawShownPage();
    DrawMarks();
    ResetViewForMode(false);
    // Set only after the redraw and the play panel's test have used the earlier value;
    // LayoutDiagram then runs with the diagram on.
    m_diagramShown = true;
    LayoutDiagram();
    SetToolBarStates(false);
    Invalidate();
}

void scloud::OnLockRuler()
{
    // The same switch as a press in the top 10 pixels of the plot. Nothing is redrawn here; the
    // new state shows at the next drawing, such as the next pointer move.
    m_rulerLocked = m_rulerLocked ? 0 : 1;
    m_menuMain.CheckMenuItem(ID_CLOUD_LOCK_RULER, MF_BYCOMMAND | (m_rulerLocked ? MF_CHECKED : MF_UNCHECKED));
}

void scloud::OnShowLeadPositions()
{
    // The flag also decides whether PressWaveLabelColumn accepts clicks on position texts, so
    // hidden texts cannot open their dialog.
    m_showLeadPositions = m_showLeadPositions ? 0 : 1;
    m_menuMain.CheckMenuItem(ID_CLOUD_LEAD_POSITIONS,
                             MF_BYCOMMAND | (m_showLeadPositions ? MF_CHECKED : MF_UNCHECKED));
    if (m_wavePage)
        DrawWaveform();
}

void scloud::OpenWaveAmplitudeDialog()
{
    // PressWaveAmplitudeScale must have set m_waveRangeIndex first: it is the even index of a
    // channel's pair, 14 for the top band of 8 channels. DrawWaveform hands the ranges to the
    // renderer each time it draws.
    StaticWavemmHg(m_waveRanges, m_waveRangeIndex, m_channelCount).DoModal();
}
