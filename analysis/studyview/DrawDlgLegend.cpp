// The colour-legend arrows and impedance pointer of the study view, the channel positions
// relabelled at every button release, and the depth tables of a catheter depth.
#include <algorithm>
#include <cmath>

#include "analysis/render/StudyViewRender.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyview/DrawDlg.h"
#include "platform/ui/Cursor.h"

// Mouse input on the legend changes the pressure limits of the colours or drags the pointer
// polygon; the rest of the code rebuilds channel labels and depth tables. A press on an arrow
// region moves one limit by 5 and repaints legend and cloud, while a press inside the polygon
// starts a drag that OnMouseMove carries on and OnLButtonUp ends. Hit tests and drag count y from
// m_plotRect.top, as the regions and m_pointer do. RelabelChannelPositions reads g_displayDepths,
// which ApplyCatheterDepth fills with the catheter depth first.
void CDrawDlg::StepColorRange(CPoint point) {
    const CPoint p(point.x, point.y - m_plotRect.top);
    bool stepped = true;
    // The base stops at 20 and the maximum at 30, so stepping cannot close the range or turn it
    // round. A base of -93 goes to -98, then to -100.
    if (g_baseDownArrowRgn.PtInRegion(p))
        m_colorBase = m_colorBase > -95 ? m_colorBase - 5 : -100;
    else if (g_baseUpArrowRgn.PtInRegion(p))
        m_colorBase = m_colorBase < 15 ? m_colorBase + 5 : 20;
    else if (g_maxDownArrowRgn.PtInRegion(p))
        m_colorMax = m_colorMax > 35 ? m_colorMax - 5 : 30;
    else if (g_maxUpArrowRgn.PtInRegion(p))
        m_colorMax = m_colorMax < 495 ? m_colorMax + 5 : 500;
    else
        stepped = false;
    if (stepped) {
        PaintLegend();
        if (m_scrollCloud)
            m_scrollCloud->FillPixels(m_playPos);
    }
    if (point.x < m_waveLeft && g_hasImpedance) {
        CRgn pointer;
        pointer.CreatePolygonRgn(m_pointer, 5, ALTERNATE);
        if (pointer.PtInRegion(p)) {
            m_pointerDragging = true;
            m_pointerLast = p;
        }
    }
}

void CDrawDlg::OnMouseMove(UINT flags, CPoint point) {
    if (DragLandmark(point)) {
        CDialog::OnMouseMove(flags, point);
        return;
    }
    if (!m_pointerDragging && g_placeMarkMode)
        SetCursor(LoadCursor(nullptr, IDC_CROSS));
    if (m_pointerDragging) {
        const int y = point.y - m_plotRect.top;
        const int d = y - m_pointerLast.y;
        // The pointer stays within the legend's rows.
        const int top = m_pointer[0].y + d;
        // A refused move leaves m_pointerLast alone, so the next distance still counts from the
        // last accepted position. With m_legendTop 20, the first point at 22 and the last y at
        // 100, a move to y 95 is refused (17), and one to y 99 is taken (21).
        if (top >= m_legendTop && top <= m_legendBottom) {
            m_pointerLast = CPoint(point.x, y);
            for (POINT& p : m_pointer)
                p.y += d;
        }
        if (g_hasImpedance)
            RedrawColorLegend(m_colorMax, m_colorBase, m_pointer);
    }
    CDialog::OnMouseMove(flags, point);
}

void CDrawDlg::OnLButtonUp(UINT flags, CPoint point) {
    m_pointerDragging = false;
    ReleaseLandmark();
    RelabelChannelPositions();
    CDialog::OnLButtonUp(flags, point);
}

// Walks the channels from the far end of g_displayDepths and hands out names as the depths reach
// the edges. The tables hold pointers to the edges, so each call sees the current landmarks; an
// entry names the stretch that ends at its edge, and the edges must be in walking order.
void CDrawDlg::RelabelChannelPositions() {
    struct region {
        const float* edge;
        const char* name;
    };
    const region* states = nullptr;
    const char* finalName = nullptr;
    static const region eso[4] = {{&g_uesUpperEdge, "咽部"}, {&g_uesLowerEdge, "UES"}, {&g_lesUpperEdge, "食管体部"},
                                  {&g_lesLowerEdge, "LES"}};
    static const region ano[4] = {{&g_uesUpperEdge, "直肠"}, {&g_uesLowerEdge, "直肠"}, {&g_lesUpperEdge, "直肠"},
                                  {&g_lesLowerEdge, "括约肌"}};
    static const region col[4] = {{&g_uesLowerEdge, "升结肠"}, {&g_lesUpperEdge, "横结肠"},
                                  {&g_lesLowerEdge, "降结肠"}, {&g_outerLandmarkDepth, "乙状结肠"}};
    if (g_testType == "食管测压") {
        states = eso;
        finalName = "胃内";
    } else if (g_testType == "肛直肠测压") {
        states = ano;
        finalName = "体外";
    } else if (g_testType == "结肠测压") {
        states = col;
        finalName = "体外";
    } else {
        return;
    }
    const int n = std::min(m_channelCount, (int)kMaxSensorLabels);
    int s = 0;
    int a = 0;
    for (int j = 0; j < n; ++j) {
        const int d = (int)g_displayDepths[n - 1 - j];
        // The channel that reaches an edge still takes the name before it: for edges 20 and 23 and
        // depths 18, 21, 24 the first two channels get the first name and the third gets the
        // second. A channel that passes two edges at once leaves the second stretch without a
        // channel. If the fourth edge is not reached, the remaining channels keep their old
        // labels.
        while (s < 4 && d >= *states[s].edge) {
            for (int k = a; k <= j; ++k)
                g_pressureSensorPositions[k] = states[s].name;
            a = j + 1;
            ++s;
        }
        if (s == 4) {
            for (int k = j + 1; k < n; ++k)
                g_pressureSensorPositions[k] = finalName;
            return;
        }
    }
}

void CDrawDlg::ApplyCatheterDepth(float depth) {
    // Written as a negated test so that NaN is refused along with zero and negative depths.
    if (!(depth > 0.0f))
        return;
    const int n = std::min(m_channelCount, (int)kCloudSensorRowCount - 1);
    g_displayDepths[0] = g_displayDepths2[0] = depth;
    float c = 0.0f;
    // Spacings are summed from the last channel back, and entry 0 is the catheter depth itself, so
    // n + 1 entries are filled. Depth 50 with spacings 1, 2, 3 gives 50, 47, 45, 44. A channel
    // without a spacing adds 0.
    for (int j = 0; j < n; ++j) {
        const int channel = n - 1 - j;
        c += channel < (int)g_sensorSpacing.size() ? g_sensorSpacing[channel] : 0.0f;
        g_displayDepths[1 + j] = g_displayDepths2[1 + j] = depth - c;
    }
    const int H = m_workHeight;
    m_axisHeight = m_plotRect.bottom - H * 35 / 768 - m_plotRect.top;
    m_cloudTop = H * 10 / 768 + 5;
    // The span is negative when depths fall along the table, and so are the rows, but their
    // differences come out positive: depths 50, 47, 45 over 400 pixels give rows -4000, -3760,
    // -3600. Only differences place the cloud. A single channel has span 0 and puts all rows at 0.
    const float span = n > 0 ? g_displayDepths[n - 1] - g_displayDepths[0] : 0.0f;
    for (int i = 0; i <= n; ++i)
        g_viewSensorRows[i] = span != 0.0f ? (m_axisHeight - m_cloudTop) * g_displayDepths[i] / span : 0.0f;
    const int last = std::max(n - 1, 0);
    m_cloudBottom = (int)(m_cloudTop + g_viewSensorRows[last] - g_viewSensorRows[0] + 1.0);
    // The landmarks stay on their rows, which now lie at other depths.
    if (m_anatomy) {
        m_anatomy->m_depthsFollowShapes = true;
        RedrawAnatomy();
    }
}
