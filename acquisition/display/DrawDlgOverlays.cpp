// Overlays of the live topography pane: the time band, the mark labels with the catheter
// marks and scale, the countdown bar of a swallow mark and the status texts of the pressure
// calibration and of the automatic preparation.
#include <algorithm>
#include <cstring>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/display/WavePoints.h"
#include "acquisition/shell/ShellGlobals.h"

namespace {

// The column of sample s in a pane of the given width showing span samples up to n.
int ColumnOf(int s, int n, int span, int width)
{
    // Sample n falls on the right edge. With n 1000, a span of 400 and a width of 800, sample 900
    // lies 200 pixels to the left of it, at column 600.
    return width - (int)((double)(n - s) * width / std::max(span, 1));
}

bool UpperStudy()
{
    return g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压";
}

bool LowerStudy()
{
    return g_testType == "肛直肠测压" || g_testType == "结肠测压";
}

// Marks after which the bar counts down the 20 s a swallow or posture change takes.
bool CountdownMark(const CString& name, const CString& text)
{
    static const char* const names[] = {"Cookie Swallow", "Paste Swallow", "Wet Swallow 5ml", "Continous Swallow",
                                        "Rest Pressure",  "UES Manometry", "Relax",           "Cough",
                                        "Sleep",          "Rest",          "Eat",             "Get up"};
    for (const char* n : names)
        if (name == n)
            return true;
    // These two are matched by their beginning, so a name with something added after it still
    // counts.
    if (name.Left(9) == "Sit Start" || name.Left(10) == "Supine End")
        return true;
    // A free mark has the same name whatever it stands for, so its text decides: either of the two
    // characters anywhere in it starts the countdown.
    return name == "Define Mark" && (text.Find("胶") >= 0 || text.Find("粘") >= 0);
}

} // namespace

CString CDrawDlg::FormatClockText(int seconds) const
{
    // The start time is added in seconds and wrapped once past midnight: 23:59:50 is 86390, and 20
    // s later the sum 86410 becomes 10, shown as ten seconds after midnight.
    if (m_recordingSettings.m_showAbsoluteTime) {
        seconds += g_operationTime.GetHour() * 3600 + g_operationTime.GetMinute() * 60 + g_operationTime.GetSecond();
        if (seconds > 86400)
            seconds -= 86400;
    }
    return FormatClock(seconds);
}

// Ticks stand on multiples of the sample number, not of the column, so they travel with the
// picture. At 20 samples a second there is a short tick each second, a long one with the clock
// text every 5 s and a dashed line every 10 s.
void CDrawDlg::DrawTimeAxis(CDC* dc, int n, int span, int width)
{
    if (g_displayBufferBusy)
        return;
    // The band is wiped first, or the ticks and texts of the previous position would stay under
    // the new ones.
    dc->FillSolidRect(0, m_spanBottom, width, m_viewRect.Height() - m_spanBottom, RGB(255, 255, 255));
    const bool lines = g_hrmDisplay.timeLines != 0;
    CPen dashed(PS_DASH, 1, RGB(160, 160, 190)), solid(PS_SOLID, 1, RGB(0, 0, 0));
    // With the lines switched off the ticks use the pen already in the DC, and the null pointer
    // tells the end of the method that there is no pen to put back.
    CPen* oldPen = lines ? dc->SelectObject(&solid) : nullptr;
    CFont* oldFont = dc->SelectObject(&g_listFont);
    dc->SetBkMode(TRANSPARENT);
    for (int s = n < span ? 0 : n - span; s < n; ++s) {
        if (s % 20)
            continue;
        const int x = ColumnOf(s, n, span, width);
        if (lines && s % 200 == 0) {
            dc->SelectObject(&dashed);
            dc->MoveTo(x, 0);
            dc->LineTo(x, m_spanBottom);
            dc->SelectObject(&solid);
        }
        const bool labelled = s % 100 == 0;
        dc->MoveTo(x, m_spanBottom);
        dc->LineTo(x, m_spanBottom + (labelled ? 10 : 5));
        if (labelled)
            dc->TextOut(x - 30, m_spanBottom + 15, FormatClockText(s / 20));
    }
    dc->SelectObject(oldFont);
    // The pens are local objects, and GDI needs them out of the DC before they are destroyed.
    if (oldPen)
        dc->SelectObject(oldPen);
}

// Takes the labels first, then goes over the slots again for the Catheter marks, which also get a
// line and the sensor depths, and ends with the scale lines of the entered depths.
void CDrawDlg::DrawTopographyMarks(CDC* dc, int n, int span, int)
{
    // Until the recording fills one span the window is 0 to span, then it is the last span
    // samples: n 1000 with a span of 400 gives 600 to 1000.
    const int lo = n <= span ? 0 : n - span;
    const int hi = n <= span ? span : n;
    CFont* oldFont = dc->SelectObject(&g_listFont);
    auto column = [&](int sample) { return ColumnOf(sample, n, span, m_paneWidth); };
    DrawMarkLabels(dc, lo, hi, RGB(255, 255, 255), column, [](const eventslot& slot) {
        // A side effect the countdown needs: the text of the last label asked for stays in
        // g_markText, where CountdownMark reads it for a Define Mark.
        g_markText = slot.text;
        return WaveMarkLabel(slot, true);
    });
    const int used = std::min(g_eventCount, (int)g_eventSlots.size());
    for (int i = 0; i < used; ++i) {
        const eventslot& slot = g_eventSlots[i];
        if (slot.used && slot.sample >= lo && slot.sample <= hi && slot.name == "Catheter")
            DrawCatheterLabel(dc, slot.name, column(slot.sample), (float)slot.value);
    }
    dc->SelectObject(oldFont);
    if (m_catheterDepthCount > 0)
        DrawCatheterScale(dc, m_paneWidth);
}

// The depths a catheter mark gives the sensors, written beside its line; the window's own
// depths are left as they are.
void CDrawDlg::DrawCatheterLabel(CDC* dc, const CString& name, int x, float depth)
{
    if (name != "Catheter")
        return;
    CPen pen(PS_DASHDOTDOT, 1, RGB(255, 153, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(x, m_spanTop);
    dc->LineTo(x, m_spanBottom);
    dc->SelectObject(oldPen);
    float depths[kSensorTableSize];
    const int count = SensorDepths(depth, depths);
    CString text;
    // Depth i is written at row i + 1, so the loop must stop one entry before the end of the
    // table.
    for (int i = 0; i < count && i + 1 < kSensorTableSize; ++i) {
        text.Format("%.1f", depths[i]);
        // Row 1 is the reference: the first depth is 8 pixels above the bottom of the span, and
        // each other one is shifted by the distance of its row from row 1.
        dc->TextOut(x, (int)(m_spanBottom - (g_sensorRows[i + 1] - g_sensorRows[1]) - 8), text);
    }
}

void CDrawDlg::DrawCatheterScale(CDC* dc, int width)
{
    // The font is made at the first call and kept. The height turns 10 points into pixels (13 at
    // 96 dpi), and 900 tenths of a degree make the text run upwards along the line.
    if (!m_scaleFont.GetSafeHandle())
        m_scaleFont.CreateFont(-(10 * dc->GetDeviceCaps(LOGPIXELSY) / 72), 0, 900, 0, FW_NORMAL, 0, 0, 0,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_LH_ANGLES, DEFAULT_QUALITY,
                               DEFAULT_PITCH, "Times New Roman");
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 255, 255));
    CFont* oldFont = dc->SelectObject(&m_scaleFont);
    CPen pen(PS_DASHDOTDOT, 1, RGB(204, 204, 204));
    CPen* oldPen = dc->SelectObject(&pen);
    const char* format = UpperStudy() ? "鼻腔导管刻度=%.1fcm" : LowerStudy() ? "肛门口导管刻度=%.1fcm" : nullptr;
    const int count = std::min(m_catheterDepthCount, (int)std::size(m_catheterDepthTable));
    for (int j = 0; j < count; ++j) {
        const int x = ColumnOf(m_catheterDepthTable[j].sample, m_readPos, std::max((int)m_visibleSpan, 1), width);
        // The table keeps depths that have already scrolled out on the left; their column is zero
        // or negative.
        if (x <= 0)
            continue;
        dc->MoveTo(x, m_spanTop);
        dc->LineTo(x, m_spanBottom);
        CString text;
        // A test type in neither group has no format, so its line is drawn with an empty text.
        if (format)
            text.Format(format, m_catheterDepthTable[j].depth);
        dc->TextOut(x, m_spanTop + 200, text);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
    dc->SetTextColor(RGB(0, 0, 0));
}

// The bar shows what is left of 400 samples (20 s) at the scale of the pane and shrinks towards
// the right edge. With 100 samples elapsed and both span and width 800, it is 300 pixels wide.
void CDrawDlg::DrawMarkCountdownBar(CDC* dc, int n, int span, int width)
{
    if (g_lastPlacedMarkName.IsEmpty() || !CountdownMark(g_lastPlacedMarkName, g_markText))
        return;
    const int elapsed = n - g_lastPlacedMarkSample;
    if (elapsed >= 400) {
        // Emptying the name ends the countdown, and later calls return at the first test until
        // PlaceMark sets a new one.
        g_lastPlacedMarkName.Empty();
        g_lastPlacedMarkSample = 0;
        return;
    }
    const int bar = (int)((double)(400 - elapsed) / std::max(span, 1) * width);
    dc->FillSolidRect(width - bar, m_spanTop / 2, bar, m_spanTop / 2, RGB(0, 255, 255));
}

CString CDrawDlg::CalibrationCountdownText() const
{
    if (!g_calibrationCaptureActive)
        return "";
    const int count = g_calibrationCaptureCount;
    const int start = m_calibration.m_unattendedStartSample;
    const bool counting = count > 0 && count < 100;
    // A manual calibration has a text while 1 to 99 samples are captured. An unattended one also
    // has it during the first 200 samples after its start sample, when the capture may not be
    // counting yet.
    if (!m_unattendedCalibration ? !counting : g_sampleCount - start >= 200 && !counting)
        return "";
    const int t = count / 20;
    const int phase = m_calibration.m_calibrationPhase;
    CString text;
    // The capture takes 100 samples, or 5 s: with 45 captured, t is 2 and the text shows 3.
    if (!m_unattendedCalibration)
        text.Format("压力校准开始倒计时(秒):%d", 5 - t);
    else if (phase == 50)
        text.Format(m_autoPrepRunning ? "高压校准倒计时(秒):%d" : "高位校准倒计时(秒):%d", 5 - t);
    else if (!m_autoPrepRunning && phase == 0 && start == 0)
        text.Format("低位校准倒计时(秒):%d", 5 - t);
    else if (!m_autoPrepRunning && phase == 0)
        text.Format("请抬高导管至高位倒计时(秒):%d", 10 - (g_sampleCount - start) / 20);
    return text;
}

CString CDrawDlg::AutoPrepStatusText() const
{
    // Entry 0 is a blank, so the step number indexes the table directly.
    static const char* const steps[9] = {"",
                                         "正在进行设备检测前准备...",
                                         "正在进行高压冲水...",
                                         "正在进行恢复检测压力...",
                                         "正在进行第二次高压冲水...",
                                         "正在进行第二次恢复检测压力...",
                                         "正在进行置零...",
                                         "正在进行加压到150kPa...",
                                         "持续10秒稳定150kPa..."};
    // Draining is tested first, so its text wins even while a preparation step is running.
    if (g_waterLineExhaustActive)
        return "正在进行设备排水...";
    // The range test keeps a step number outside the table from being used as an index.
    if (m_autoPrepRunning && g_autoPrepStep >= 1 && g_autoPrepStep <= 8)
        return steps[g_autoPrepStep];
    return "";
}

// Both status texts are drawn here at the same place, and an empty text leaves the pane untouched.
// The font is made once, at 300 tenths of a point.
void CDrawDlg::DrawStatusText(CDC* dc, const CString& text, int width)
{
    if (text.IsEmpty())
        return;
    if (!m_statusFont.GetSafeHandle())
        m_statusFont.CreatePointFont(300, "宋体", dc);
    CFont* oldFont = dc->SelectObject(&m_statusFont);
    dc->SetTextColor(RGB(255, 0, 0));
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(width / 2, m_spanTop + (m_spanBottom - m_spanTop) / 2, text);
    dc->SelectObject(oldFont);
    dc->SetTextColor(RGB(0, 0, 0));
}

void CDrawDlg::DrawCalibrationCountdown(CDC* dc, int, int, int width)
{
    DrawStatusText(dc, CalibrationCountdownText(), width);
}

void CDrawDlg::DrawAutoPrepStatus(CDC* dc, int, int, int width)
{
    DrawStatusText(dc, AutoPrepStatusText(), width);
}
