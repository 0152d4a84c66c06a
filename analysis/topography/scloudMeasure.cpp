// The measuring overlays drawn over the topography beside the diagram: the smart-mouse box
// with its pressure, depth and time statistics, the waterfall plot of the column profiles, and
// the local-playback cursor. Pressures are read from the last picture with checked indices.
#include <algorithm>
#include <climits>
#include <vector>

#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/MessageBox.h"

// Turns client points into picture columns and rows, looks up pressure, depth and time there, and
// paints the results straight onto the given device context. Lookup columns count from the left
// margin and lookup rows from the picture's top; drawing rows still include m_plotTop, so the two
// kinds must not be mixed. Pressures come from g_interpolatedCloud, and only while it is the
// buffer of m_pCloudDiag; otherwise they read as 0. The smart-mouse corners are shared state: the
// box method can reset them and the waterfall overwrites them with its own range.
float scloud::PictureValue(int r, int c) const
{
    const CCloudImage* engine = m_pCloudDiag;
    if (!g_interpolatedCloud || !engine || g_interpolatedCloud != engine->m_values)
        return 0.0f;
    // The buffer is stored bottom row first, so the row is flipped: with m_imageRows 400, row 400
    // starts at index 0 and row 399 at m_plotWidth.
    const long k = (long)(m_imageRows - r) * m_plotWidth + c;
    // The column is tested by itself because a column beyond the width could still give an index
    // inside the buffer, but on a neighbouring row.
    if (c < 0 || c >= engine->m_width || k < 0 || k >= (long)engine->m_width * engine->m_rows)
        return 0.0f;
    return g_interpolatedCloud[k];
}

float scloud::DepthAtRow(int r) const
{
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries);
    const float d0 = g_displayDepths[0], dn = g_displayDepths[n - 1];
    const float base = dn < 0 || dn > 1000 ? 0.0f : dn;
    // Interpolates linearly from the last channel's depth at row 0 to the first channel's at row
    // m_imageRows: with d0 = 50, dn = 10 and 400 rows, row 100 gives 0.25 * 40 + 10 = 20.
    return m_imageRows > 0 ? (float)r / m_imageRows * (d0 - dn) + base : base;
}

unsigned scloud::SecondsAtColumn(int c) const
{
    // Scales the scrolled column to samples, then divides by 20 samples a second: column 300 of
    // 600 with a 1200-sample window and no scroll gives 30. The fraction of a second is dropped.
    return m_diagCloudWidth > 0 ? (unsigned)((double)(m_scrollPos + c) / m_diagCloudWidth * m_windowLength / 20.0) : 0u;
}

void scloud::DrawSmartMouseBox(CDC* dc, CPoint start, CPoint end)
{
    // Only a drag from left to right is measured, and an x of 0 stands for "no box".
    if (end.x <= start.x || start.x == 0 || end.x == 0)
        return;
    // The text panels need this room: 75 columns to the left of the box and 130 to its right.
    if (start.x - m_leftMargin <= 75 || end.x - m_leftMargin >= m_plotWidth - 130) {
        // Zeroed corners fail the first test above, so a later call with them returns before it
        // can show the message again.
        m_smartStart = m_smartEnd = CPoint(0, 0);
        MessageBox("智能鼠标测量有效范围在左侧虚线起始点和右侧虚线结束点之间，请移动图形!", nullptr, MB_OK);
        return;
    }
    CPen magenta(PS_DASH, 1, RGB(255, 0, 255));
    CPen* old = dc->SelectObject(&magenta);
    // Rows of the topography under the two points; the picture's rows start m_plotTop below.
    const int Y = CloudRow(start.y), Y2 = CloudRow(end.y);
    const int c1 = std::max(start.x - m_leftMargin, 0), c2 = std::max(end.x - m_leftMargin, 0);
    const int r1 = std::max(Y - m_plotTop, 0), r2 = std::max(Y2 - m_plotTop, 0);
    const int R = m_imageRows;
    // A box of no height or one reaching below the picture is dropped; the pen goes back first, as
    // on the normal way out.
    if (r1 == r2 || r1 > R || r2 > R) {
        dc->SelectObject(old);
        return;
    }
    long sum = 0;
    int maxValue = INT_MIN, minValue = INT_MAX;
    for (int r = r1; r < r2; ++r)
        for (int c = c1; c < c2; ++c) {
            // Pressures are cut to whole mmHg before they are summed, so 12.7 counts as 12. The
            // bottom row and right column of the box are left out.
            const int v = (int)PictureValue(r, c);
            sum += v;
            maxValue = std::max(maxValue, v);
            minValue = std::min(minValue, v);
        }
    if (r2 < r1) {
        maxValue = 0;
        minValue = 100;
    }
    // The divisor cannot be 0 here: r2 is above r1, and the width tests at the top leave c2
    // greater than c1.
    const float mean = r2 > r1 ? (float)sum / ((r2 - r1) * (c2 - c1)) : 0.0f;
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries);
    // Signed difference, second corner minus first, unlike the mean, which covers the whole box.
    const float dP = PictureValue(r2, c2) - PictureValue(r1, c1);
    const float dS = R > 0 ? (float)(r2 - r1) / R * (g_displayDepths[0] - g_displayDepths[n - 1]) : 0.0f;
    // The scroll position cancels out in a difference: 60 of 600 columns in a 1200-sample window
    // are 6 s.
    const float dt = m_diagCloudWidth > 0 ? (float)(c2 - c1) / m_diagCloudWidth * m_windowLength / 20.0f : 0.0f;
    const float velocity = dt != 0 ? dS / dt : 0.0f;

    // The panels' lines 15 rows apart from the box's top row down.
    const POINT box[5] = {{c1, Y}, {c2, Y}, {c2, Y2}, {c1, Y2}, {c1, Y}};
    dc->Polyline(box, 5);
    dc->Rectangle(c1 - 75, Y, c1, Y + 115);
    CString text;
    text.Format("%.1f mmHg", PictureValue(r1, c1));
    dc->TextOut(c1 - 75, Y, text);
    text.Format("%.1f cm", DepthAtRow(r1));
    dc->TextOut(c1 - 75, Y + 15, text);
    dc->TextOut(c1 - 75, Y + 30, FormatTimeText(SecondsAtColumn(c1)));
    dc->TextOut(c1 - 75, Y + 45, "------------------");
    text.Format("%.1f mmHg", PictureValue(r2, c2));
    dc->TextOut(c1 - 75, Y + 60, text);
    text.Format("%.1f cm", DepthAtRow(r2));
    dc->TextOut(c1 - 75, Y + 75, text);
    dc->TextOut(c1 - 75, Y + 90, FormatTimeText(SecondsAtColumn(c2)));

    dc->Rectangle(c2, Y, c2 + 130, Y + 115);
    const struct {
        const char* format;
        double value;
    } lines[4] = {{"dP:%.1f mmHg", dP}, {"dS:%.1f cm", dS}, {"dt:%.1f s", dt}, {"dS/dt:%.1f", velocity}};
    for (int k = 0; k < 4; ++k) {
        text.Format(lines[k].format, lines[k].value);
        dc->TextOut(c2, Y + 15 * k, text);
    }
    text.Format("Min:%d mmHg", minValue == INT_MAX ? 0 : minValue);
    dc->TextOut(c2, Y + 60, text);
    text.Format("Max:%d mmHg", maxValue == INT_MIN ? 0 : maxValue);
    dc->TextOut(c2, Y + 75, text);
    text.Format("Mean:%.1f mmHg", mean);
    dc->TextOut(c2, Y + 90, text);
    if (g_testType == "肛直肠测压") {
        // Mean times length times duration: 40 mmHg over 10 cm and 6 s gives 2400.
        text.Format("DCI:%.1f mmHg·cm·s", mean * dS * dt);
        dc->TextOut(c2, Y + 105, text);
    } else if (g_testType == "食管测压" && DepthAtRow(r2) > g_lesUpperEdge && DepthAtRow(r1) < g_lesLowerEdge) {
        // Shown only if the box's depth range overlaps the LES. Time is not a factor: a mean of 20
        // over 3 cm gives 60.
        text.Format("EGJ-CI:%.1f mmHg.cm", mean * dS);
        dc->TextOut(c2, Y + 105, text);
    }
    CPen red(PS_DASH, 1, RGB(255, 0, 0));
    dc->SelectObject(&red);
    // The diagonal joins the two corners that dS/dt is computed from, so its slope pictures that
    // velocity.
    dc->MoveTo(c1, Y);
    dc->LineTo(c2, Y2);
    // The original pen must be back before the local pens are destroyed, since GDI does not delete
    // a pen that is still selected.
    dc->SelectObject(old);
}

void scloud::DrawWaterfall(CDC* dc, CPoint start, CPoint end)
{
    if (start == end)
        return;
    // Columns are sorted, so the drag may run either way sideways; rows are not, and an upward
    // drag draws nothing.
    const int cA = std::max(std::min(start.x, end.x) - m_leftMargin, 0);
    const int cB = std::max(std::max(start.x, end.x) - m_leftMargin, 0);
    const int rA = std::max(CloudRow(start.y) - m_plotTop, 0), rB = std::max(CloudRow(end.y) - m_plotTop, 0);
    if (rB < rA || cA == cB || rA == rB)
        return;
    CPen magenta(PS_DASH, 1, RGB(255, 0, 255));
    CPen* old = dc->SelectObject(&magenta);
    // The box's top and bottom rows on the topography; each picture row's profile point lies 5
    // rows below its own row.
    const int top = rA + m_plotTop, bottom = rB + m_plotTop;
    const int span = cB - cA;
    // The panel goes to the side with more free columns. In a 1000-column plot a box from 200 to
    // 400 has 600 free on the right against 200, so the panel starts at 400.
    const bool right = m_plotWidth - cB > cA;
    const int left = right ? cB : cA - span;
    dc->Rectangle(left, top, right ? cB + span + 20 : cA, bottom + 20);
    const int lowest = m_clientRect.top + m_plotTop + 2;
    // Hands the waterfall's range to the smart mouse, with the start held at least 2 rows below
    // the plot's top.
    m_smartStart = CPoint(m_waterfallStart.x, std::max((int)m_waterfallStart.y, lowest));
    m_smartEnd = m_waterfallEnd;
    const POINT box[5] = {{cA, top}, {cB, top}, {cB, bottom}, {cA, bottom}, {cA, top}};
    dc->Polyline(box, 5);

    CPen grey(PS_SOLID, 1, RGB(150, 150, 150));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    std::vector<POINT> profile;
    // Two passes keep the black profiles on top of all the grey hatching; in one pass, the next
    // column's hatching would cross the profile before it.
    for (int pass = 0; pass < 2; ++pass) {
        dc->SelectObject(pass == 0 ? &grey : &black);
        // Every eighth column gets a profile, and its distance from the box's left edge is kept,
        // so the panel has the picture's time scale.
        for (int c = cA; c < cB; c += 8) {
            const int x = left + (c - cA) + 20;
            dc->MoveTo(x, top);
            dc->LineTo(x, bottom);
            profile.clear();
            for (int r = rA; r < rB; ++r) {
                // 100 mmHg moves the point 16 columns to the right, twice the spacing of the
                // profiles, so neighbouring profiles can overlap.
                const POINT p = {(int)(x + PictureValue(r, c) * 0.16), r + m_plotTop + 5};
                if (pass == 0) {
                    dc->MoveTo(x, r + m_plotTop);
                    dc->LineTo(p);
                }
                profile.push_back(p);
            }
            if (pass == 1 && !profile.empty())
                dc->Polyline(profile.data(), (int)profile.size());
        }
    }
    dc->MoveTo(cB + 20, bottom + 5);
    dc->LineTo(cB + span + 20, bottom + 5);
    dc->TextOut(cB + span / 2, bottom + 5, "Time");
    dc->TextOut(cB, bottom + 5, FormatTimeText(SecondsAtColumn(cA)));
    dc->TextOut(cB + span - 20, bottom + 5, FormatTimeText(SecondsAtColumn(cB)));
    const int n = std::clamp(m_channelCount, 1, (int)kDisplayAxisEntries);
    const float depthSpan = g_displayDepths[0] - g_displayDepths[n - 1];
    CString text;
    if (m_imageRows > 0) {
        // Length from the picture's top, without the base depth that DepthAtRow adds: row 100 of
        // 400 over a 40 cm span reads 10.0.
        text.Format("%.1f cm", (float)rA / m_imageRows * depthSpan);
        dc->TextOut(cB, top - 15, text);
        text.Format("%.1f cm", (float)rB / m_imageRows * depthSpan);
        dc->TextOut(cB, bottom - 15, text);
    }
    CFont vertical;
    // Escapement is in tenths of a degree, so -900 turns the text to run downwards.
    vertical.CreateFont(15, 0, -900, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    CFont* oldFont = dc->SelectObject(&vertical);
    dc->TextOut(cB, top - 5, "length from hparynx to esophagus(cm)");
    dc->SelectObject(oldFont);
    dc->SelectObject(old);
}

void scloud::DrawPlaybackCursor(CDC* dc, CPoint start, CPoint end)
{
    // Needs both a dragged range and running playback; MoveInPlot clears the running flag on a
    // pointer move over the plot.
    if (start == end || !m_localPlayRunning)
        return;
    CPen magenta(PS_DASH, 1, RGB(255, 0, 255));
    CPen* old = dc->SelectObject(&magenta);
    const CPoint a = start - CPoint(m_leftMargin, m_clientRect.top), b = end - CPoint(m_leftMargin, m_clientRect.top);
    const POINT box[5] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}};
    dc->Polyline(box, 5);
    dc->MoveTo(m_localPlayX, m_plotTop);
    dc->LineTo(m_localPlayX, m_plotBottom);
    CString text;
    // The label is the column number, not a time.
    text.Format("%d", m_localPlayX);
    dc->TextOut(m_localPlayX, m_plotBottom / 2, text);
    dc->SelectObject(old);
}
