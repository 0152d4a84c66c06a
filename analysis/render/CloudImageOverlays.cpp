// What a topography view shows around and over its picture: the time grid and labels, the
// temperature traces, the catheter-depth ruler and the three-row cursor curves; and the
// overlay pass that puts the picture into the view and optionally saves it.
#include <algorithm>
#include <cmath>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CTime.h"
#include "platform/base/FileSystem.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CImage.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

namespace {

// Samples per second. DrawWindowDuration divides by it to get seconds, while DrawTimeAxis has the
// same rate written as 20.0, so the two must change together.
const int kRate = 20;

// Pads only 0 to 9 with a zero; larger and negative values are written as they are, so hours above
// 99 keep all their digits.
void AppendTwoDigits(CString& label, int v)
{
    CString part;
    part.Format(v >= 0 && v <= 9 ? "0%d" : "%d", v);
    label += part;
}

// The columns of the axis passes: one per display column when a column holds a sample or
// more, else one per sample.
template <typename Visit>
void ForEachAxisStep(int first, int width, int samplesPerWindow, Visit visit)
{
    // Both values are divisors or loop limits below, so a view without width or duration gets no
    // steps at all.
    if (width <= 0 || samplesPerWindow <= 0)
        return;
    // The first number passed to visit changes meaning here: a display column counted from the
    // start of the study in this branch, a sample number in the other. The third argument tells
    // the visitor which one it got.
    if (samplesPerWindow >= width) {
        for (int q = first; q <= first + width - 2; ++q)
            visit(q, q - first, true);
        return;
    }
    // The scroll position is in columns, so it is turned into a sample first. With width 1000, a
    // window of 200 samples and first 500, s0 is 100; samples 100 to 299 are visited and sample
    // 150 lands at column 250.
    const double s0 = (double)first * samplesPerWindow / width;
    for (int s = (int)s0; s < (int)(s0 + samplesPerWindow); ++s)
        visit(s, (int)((s - s0) / samplesPerWindow * width), false);
}

// Reports a failed save to the user itself, so callers need not look at the result.
BOOL SavePicture(const CString& path, CBitmap& bitmap)
{
    CImage image;
    image.Attach(bitmap);
    const HRESULT result = image.Save(path);
    // The handle is given back before the result is checked, on success and failure alike.
    // Otherwise the CImage destructor would delete a bitmap that still belongs to the caller.
    image.Detach();
    if (FAILED(result)) {
        AfxMessageBox("图片保存出错");
        return FALSE;
    }
    return TRUE;
}

// Creates one level only, so a nested path has to be built by calling this for each parent first,
// outermost to innermost.
void EnsureFolder(const CString& path)
{
    if (!PathFileExists(path))
        CreateDirectory(path);
}

}  // namespace

// The result goes into the shared g_timeLabel, which the next call overwrites; callers use it
// straight away. Seconds count from the start of the study, and the clock time of the operation is
// added when that display is on and a time is set.
void CCloudImage::FormatTimeLabel(int seconds, int noWrap)
{
    int base = 0;
    if (g_showClockTime && g_operationTime.GetTime() != 0)
        base = g_operationTime.GetHour() * 3600 + g_operationTime.GetMinute() * 60 + g_operationTime.GetSecond();
    int t = base + seconds;
    // Past midnight one day is taken off, once. A start at 23:59:30 is 86370 s; 60 s later t is
    // 86430, becomes 30 and shows 00:00:30. With noWrap the hours simply run on.
    if (!noWrap && t > 86400)
        t -= 86400;
    const int h = t / 3600, m = (t - 3600 * h) / 60, s = t - 3600 * h - 60 * m;
    g_timeLabel.Empty();
    AppendTwoDigits(g_timeLabel, h);
    g_timeLabel += ":";
    AppendTwoDigits(g_timeLabel, m);
    g_timeLabel += ":";
    AppendTwoDigits(g_timeLabel, s);
}

void CCloudImage::BlitPicture(CDC* dc)
{
    // Copies pixel for pixel without scaling, so the picture takes exactly m_width by m_rows from
    // m_imageTop down.
    SetDIBitsToDevice(dc->GetSafeHdc(), 0, m_imageTop, m_width, m_rows, 0, 0, 0, m_rows, m_pixels, &m_bmi,
                      DIB_RGB_COLORS);
}

// The picture alone in the engine's bitmap, for saving.
CBitmap& CCloudImage::PictureBitmap(CDC* dc)
{
    // Made only while the member holds no bitmap; later calls reuse it and just refill its pixels.
    // It is created from the view's device context because a fresh memory context would yield a
    // monochrome bitmap.
    if (!m_bitmap.GetSafeHandle())
        m_bitmap.CreateCompatibleBitmap(dc, m_width, m_rows);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&m_bitmap);
    SetDIBits(memory.GetSafeHdc(), m_bitmap, 0, m_rows, m_pixels, &m_bmi, DIB_RGB_COLORS);
    memory.SelectObject(old);
    // The bitmap stays the property of this object; callers may use it but must not delete it.
    return m_bitmap;
}

// Paint order matters here: background, picture, then the overlays on top. The mode selects what
// follows the painting: 1 asks for a file name and saves, 2 stores a thumbnail under the program
// folder, other values only paint.
void CCloudImage::DrawOverlays(CDC* dc, int firstColumn, int totalSamples, int windowSamples,
                               const std::vector<markitem>& marks, int maxPressure, int minPressure, int mode)
{
    const COLORREF background = GetColor(0.0f, maxPressure, minPressure, m_palette);
    // Kept for later drawing: DrawRestPressureAnalysis takes its marker colour from the palette
    // with these limits.
    m_maxPressure = maxPressure;
    m_minPressure = minPressure;
    // The background shows where the picture does not cover the view.
    dc->FillSolidRect(m_rect.left, m_rect.top, m_rect.Width(), std::max(m_imageTop - m_rect.top, 0), background);
    dc->FillSolidRect(m_rect.left, m_imageBottom, m_rect.Width(), std::max(m_rect.bottom - m_imageBottom, 0),
                      background);
    // A view wider than the picture gets its right part filled with the colour of zero pressure.
    if (m_rect.right > m_width)
        dc->FillSolidRect(m_width, m_imageTop, m_rect.right - m_width, m_rows, background);
    if (m_width > 0 && m_rows > 0)
        BlitPicture(dc);

    // Comes first among the overlays because it paints the strip below the picture white and would
    // wipe out anything drawn there earlier.
    DrawTimeAxis(dc, firstColumn, totalSamples, windowSamples);
    DrawEventMarks(dc, firstColumn, totalSamples, windowSamples, marks);
    DrawTemperatureTraces(dc, firstColumn, totalSamples, windowSamples);
    DrawDepthRuler(dc, firstColumn, totalSamples, windowSamples, m_width);
    // Written again over the marks and frame handles, so that it stays readable.
    DrawWindowDuration(dc, windowSamples);

    if (mode == 1) {
        // Cleared before the dialog opens. The dialog runs its own message loop, so paints can
        // arrive while it is up and would otherwise still find the request set.
        g_savePicture = 0;
        CFileDialog dialog(FALSE, "jpg", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "JPEG (*.jpg)|*.jpg|All Files(*.*)|*.*|");
        if (dialog.DoModal() == IDOK)
            SavePicture(dialog.GetPathName(), PictureBitmap(dc));
    } else if (mode == 2) {
        g_colonThumbnailRequest = 0;
        // Three levels, each created before the one inside it.
        EnsureFolder(g_exeDir + "\\Picture");
        EnsureFolder(g_exeDir + "\\Picture\\Col");
        CString tag = g_operationNumber;
        // Without an operation number the current day names the folder, so pictures of one patient
        // from different days stay apart.
        if (tag.IsEmpty())
            tag = CTime::GetCurrentTime().Format("%Y%m%d");
        const CString folder = g_exeDir + "\\Picture\\Col\\" + g_patientId + "_" + tag;
        EnsureFolder(folder);
        // The file name is fixed, so a further thumbnail for the same patient and tag goes to the
        // same path.
        SavePicture(folder + "\\1.jpg", PictureBitmap(dc));
    }
}

void CCloudImage::DrawMarkLine(CDC* dc, int x, int, int, int)
{
    CPen pen(PS_SOLID, 2, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x, m_imageTop);
    dc->LineTo(x, m_imageBottom);
    // The old pen goes back before the local one is destroyed, since GDI does not delete a pen
    // that is still selected.
    dc->SelectObject(old);
}

// Runs over the axis twice: the dashed grid first, then, after the strip below the picture has
// been whitened, the ticks and labels in that strip.
void CCloudImage::DrawTimeAxis(CDC* dc, int first, int totalSamples, int samplesPerWindow)
{
    (void)totalSamples;
    CPen grid(PS_DASH, 1, RGB(160, 160, 190));
    CPen* old = dc->SelectObject(&grid);
    ForEachAxisStep(first, m_width, samplesPerWindow, [&](int index, int x, bool) {
        // In the per-sample case 200 steps are 10 seconds; in the per-column case they are 200
        // pixels, whatever time that covers.
        if (index % 200 == 0) {
            dc->MoveTo(x, m_imageTop);
            dc->LineTo(x, m_imageBottom);
        }
    });
    dc->FillSolidRect(m_rect.left, m_imageBottom, m_rect.right - m_rect.left, m_rect.bottom - m_imageBottom,
                      RGB(255, 255, 255));

    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    // Replaces the grid pen while the original pen stays in old, which is what goes back at the
    // end.
    dc->SelectObject(&black);
    if (g_listFont.GetSafeHandle())
        dc->SelectObject(&g_listFont);
    dc->SetTextColor(RGB(0, 0, 0));
    if (!g_studyDate.IsEmpty())
        dc->TextOut(0, m_imageBottom - 20, g_studyDate);
    DrawPressureVolumeText(dc, first);

    ForEachAxisStep(first, m_width, samplesPerWindow, [&](int index, int x, bool perColumn) {
        // Every 20th step gets a short tick of 7 pixels, every 100th a tick of 10 pixels with a
        // time label.
        if (index % 20 != 0)
            return;
        if (index % 100 == 0) {
            // A column has to be converted to a sample before it becomes seconds. With m_width
            // 1000 and a window of 4000 samples, column 500 is sample 2000, or 100 s; in the
            // per-sample case index 300 is simply 15 s.
            const int seconds = perColumn ? (int)((double)index / m_width * samplesPerWindow / 20.0)
                                          : (int)(index / 20.0);
            dc->MoveTo(x, m_imageBottom + 10);
            dc->LineTo(x, m_imageBottom);
            FormatTimeLabel(seconds, 0);
            // Labels at the two ends of the axis are moved inside the view, so they stay whole.
            const int width = dc->GetTextExtent(g_timeLabel).cx;
            // The inner maximum keeps the upper bound from falling below 0 in a view narrower than
            // the label, as std::clamp requires ordered bounds.
            dc->TextOut(std::clamp(x - 30, 0, std::max(m_rect.right - width, 0)), m_imageBottom + 17, g_timeLabel);
        } else {
            dc->MoveTo(x, m_imageBottom + 7);
            dc->LineTo(x, m_imageBottom);
        }
    });
    DrawWindowDuration(dc, samplesPerWindow);
    dc->SelectObject(old);
}

// "整屏时间=[...]" at the top left, on a white ground.
void CCloudImage::DrawWindowDuration(CDC* dc, int samplesPerWindow)
{
    // The division drops a started second: 4010 samples give 200 s.
    FormatTimeLabel(samplesPerWindow / kRate, 1);
    thread_local CString span;  // kept between repaints
    span = "整屏时间=[";
    span += g_timeLabel;
    span += "]";
    CFont* oldFont = g_listFont.GetSafeHandle() ? dc->SelectObject(&g_listFont) : nullptr;
    // The ground must be opaque for the white to cover what lies beneath. Mode, colours and font
    // are all put back afterwards, so this can be called in the middle of another pass.
    const int oldMode = dc->SetBkMode(OPAQUE);
    const COLORREF oldBack = dc->SetBkColor(RGB(255, 255, 255));
    const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    dc->TextOut(0, m_imageTop, span);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    dc->SetBkMode(oldMode);
    if (oldFont)
        dc->SelectObject(oldFont);
}

void CCloudImage::DrawTemperatureTraces(CDC* dc, int first, int, int samplesPerWindow)
{
    // Nothing is drawn for the liquid perfusion type or when the traces are switched off; the size
    // checks also guard the divisions below.
    if (g_perfusionType == "液态" || !g_showTemperatureLine || m_width <= 0 || samplesPerWindow <= 0)
        return;
    CPen red(PS_SOLID, 2, RGB(255, 0, 0));
    CPen white(PS_SOLID, 2, RGB(255, 255, 255));
    const int y0 = m_imageBottom;
    CPen* old = dc->SelectObject(&red);
    // This level is the top of the temperature scale, 40 degrees, because the scale is 100 pixels
    // high.
    dc->MoveTo(0, y0 - 100);
    dc->LineTo(m_width, y0 - 100);
    // Ten pixels per degree from 30 at the bottom of the picture; values outside 30 to 40 are held
    // at the limits. 37.0 lies 70 pixels up.
    auto y = [y0](float v) { return y0 - (int)((std::clamp(v, 30.0f, 40.0f) - 30.0f) * 10); };
    auto segment = [&](int x, int i) {
        // Holds references to the series, not copies, as this is built anew for each step. White
        // comes second and so covers red where both traces meet.
        const struct {
            const std::vector<float>& series;
            CPen* pen;
        } traces[2] = {{g_catheterTemperature, &red}, {g_temperatureSeries, &white}};
        for (const auto& trace : traces) {
            // Each series is checked by its own length, since the stroke also needs the following
            // sample and one series may be shorter than the other.
            if (i + 1 >= (int)trace.series.size())
                continue;
            dc->SelectObject(trace.pen);
            dc->MoveTo(x, y(trace.series[i]));
            dc->LineTo(x, y(trace.series[i + 1]));
        }
    };
    // The same split as in ForEachAxisStep: one step per column for long windows, one per sample
    // for short ones. Column 250 of 1000 with a window of 4000 samples reads sample 1000.
    if (samplesPerWindow >= m_width) {
        for (int q = first; q <= first + m_width - 2; ++q) {
            const int i = (int)((double)q / m_width * samplesPerWindow);
            if (q >= g_sampleCount - 1 || i >= g_sampleCount - 1)
                continue;
            segment(q - first, i);
        }
    } else {
        const double s0 = (double)first / m_width * samplesPerWindow;
        for (int i = (int)s0; i < (int)(s0 + samplesPerWindow) && i < g_sampleCount - 1; ++i)
            segment((int)((i - s0) / samplesPerWindow * m_width), i);
    }
    dc->SelectObject(old);
}

// Besides drawing, this keeps g_catheterDepth in step with the visible part of the study. Returns
// whether at least one depth line was drawn.
BOOL CCloudImage::DrawDepthRuler(CDC* dc, int first, int totalSamples, int samplesPerWindow, int width)
{
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 255, 255));
    CFont font;
    // Ten points in pixels, 13 at 96 dpi. The negative sign asks for the height of the characters
    // rather than of the whole cell.
    const int height = -(int)std::lround(10.0 * dc->GetDeviceCaps(LOGPIXELSY) / 72.0);
    // 900 is in tenths of a degree, so the text runs upward along its line.
    font.CreateFont(height, 0, 900, 0, 400, 0, 0, 0, 0, 0, CLIP_LH_ANGLES, 0, 0, "Times New Roman");
    CFont* oldFont = dc->SelectObject(&font);
    CPen pen(PS_DASHDOTDOT, 1, RGB(204, 204, 204));
    CPen* oldPen = dc->SelectObject(&pen);
    if (g_smartMouseOn) {
        const int xs[2] = {75, m_width - 130};
        const char* const texts[2] = {"智能鼠标可选起始点", "智能鼠标可选结束点"};
        for (int k = 0; k < 2; ++k) {
            dc->MoveTo(xs[k], m_imageTop);
            dc->LineTo(xs[k], m_imageBottom);
            dc->TextOut(xs[k], m_imageTop + 200, texts[k]);
        }
    }
    // The test type picks the wording, nose or anus as the reference point. Other types get the
    // line without text.
    const bool upper = g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压";
    const bool lower = g_testType == "肛直肠测压" || g_testType == "结肠测压";
    bool drawn = false;
    if (samplesPerWindow > 0) {
        for (const depthentry& entry : g_catheterDepthTable) {
            const int s = entry.m_key;
            if (s <= first || s >= first + samplesPerWindow)
                continue;
            // A study shorter than the window is aligned to the right edge. With 600 samples, a
            // window of 1000 and width 1000, sample 200 lands at 200 + 1000 - 600 = 600.
            const int x = totalSamples > samplesPerWindow
                              ? (int)((double)s / samplesPerWindow * m_width - first)
                              : (int)((double)s * width / samplesPerWindow + width -
                                      (double)totalSamples * width / samplesPerWindow);
            if (x <= 0)
                continue;
            dc->MoveTo(x, m_imageTop);
            dc->LineTo(x, m_imageBottom);
            CString text;
            if (upper)
                text.Format("鼻腔导管刻度=%.1fcm", entry.m_depth);
            else if (lower)
                text.Format("肛门口导管刻度=%.1fcm", entry.m_depth);
            if (!text.IsEmpty())
                dc->TextOut(x, m_imageTop + 200, text);
            // With several entries in view the last one in table order stays in force.
            g_catheterDepth = entry.m_depth;
            drawn = true;
        }
    }
    // With no line in view, the last table entry before the visible part supplies the depth. If
    // there is none either, the previous value is kept.
    if (!drawn) {
        for (const depthentry& entry : g_catheterDepthTable)
            if (entry.m_key > 0 && entry.m_key < first)
                g_catheterDepth = entry.m_depth;
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
    dc->SetTextColor(RGB(0, 0, 0));
    return drawn;
}

// Draws the values of three picture rows as curves on a white panel, in blue, green and red, with
// the later ones on top.
void CCloudImage::DrawCursorCurves(CDC* dc, int totalSamples)
{
    if (m_width <= 0 || m_rows <= 0)
        return;
    // Painting the picture again removes the previous curves. It precedes the checks below, so a
    // cursor that allows no curves still leaves a clean picture.
    BlitPicture(dc);
    // The rows are read through pointers that may be unset, and each must lie inside m_values
    // before it is used as an index.
    if (!m_cursorRow1 || !m_cursorRow2 || !m_cursorRow3)
        return;
    const int rows[3] = {*m_cursorRow1, *m_cursorRow2, *m_cursorRow3};
    for (int r : rows)
        if (r < 0 || r >= m_rows)
            return;
    // No curves once the first row is in the lower half: with 600 rows, from row 301 on.
    if (rows[0] > m_rows / 2)
        return;
    const int y0 = m_imageTop + 250;
    const bool shortStudy = totalSamples < m_width;
    // A short study has one column per sample, moved to the right edge: 300 samples in a width of
    // 1000 start at column 700.
    const int count = shortStudy ? std::max(totalSamples, 0) : m_width;
    const int offset = shortStudy ? m_width - count : 0;
    if (shortStudy)
        dc->FillSolidRect(offset, m_imageTop + 100, m_rect.right - offset, 100, RGB(255, 255, 255));
    else
        dc->FillSolidRect(m_rect.left, m_imageTop + 100, m_rect.right - m_rect.left, 150, RGB(255, 255, 255));
    const COLORREF colours[3] = {RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 0)};
    std::vector<POINT> points(count);
    for (int k = 0; k < 3; ++k) {
        // Values are stored row after row, m_width apart. The cast makes the product wide enough
        // for large pictures.
        const float* row = m_values + (size_t)rows[k] * m_width;
        for (int c = 0; c < count; ++c)
            points[c] = {c + offset, (int)(y0 - (row[c] + 20.0))};
        CPen pen(PS_SOLID, 2, colours[k]);
        CPen* old = dc->SelectObject(&pen);
        dc->Polyline(points.data(), count);
        dc->SelectObject(old);
    }
}
