// Anorectal and colonic views: the sensor ladder with depths, channel numbers and pressures
// (with the ring pressures of a 3-D catheter), the row-by-row pressure profile with the peak
// box's value, and the profile curve beside the mid line.
#include <algorithm>
#include <cmath>

#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/StudyViewRender.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/MatrixLayout.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// Ring pressure k of channel row i at the cursor; what the table lacks reads 0.
int Ring(int i, int k)
{
    if (i < 0 || i >= (int)g_matrixRingTable.size() || k < 0 || k >= (int)g_matrixRingTable[i].size())
        return 0;
    return g_matrixRingTable[i][k];
}

// "value (r1,r2,...)-Nnumber" of a ring row.
CString RingText(int value, const std::vector<int>& ring, int number)
{
    CString text, part;
    text.Format("%d (", value);
    bool first = true;
    for (int r : ring) {
        part.Format(first ? "%d" : ",%d", r);
        text += part;
        first = false;
    }
    part.Format(")-N%d", number);
    return text + part;
}

}  // namespace

void CAnatomyDiagram::LoadProfileValues(int column)
{
    const int n = std::min(m_channelCount, (int)m_profileValues.size());
    const int s = ProfileColumn(column);
    for (int j = 0; j < n; ++j)
        m_profileValues[n - 1 - j] = ColumnSample(j, s);
}

float CAnatomyDiagram::SensorDepth(int i) const
{
    // The depth the landmark read-outs give on the sensor's row: the real depth where the
    // sensors are drawn evenly spaced, else the depth axis.
    if (g_hrmDisplay.evenSpacing && i < (int)m_sensorDepths.size())
        return m_sensorDepths[i];
    return g_displayDepths[std::clamp(i, 0, (int)kDisplayAxisEntries - 1)];
}

void CAnatomyDiagram::DrawSensorLadder(CDC* dc, CPen* groupPen)
{
    const int n = std::min({m_channelCount, kCloudSensorRowCount, (int)m_profileValues.size()});
    const bool ring3D = IsThreeDCatheter(g_catheterModel);
    const bool kt02 = g_catheterModel.Find("KT7702-02-3D") >= 0, kt03 = g_catheterModel.Find("KT7702-03-3D") >= 0;
    const int F = g_matrixRingFirst, L = g_matrixRingLast, G = g_matrixRingCount;
    CPen purple(PS_DOT, 1, RGB(168, 0, 168)), green(PS_DOT, 1, RGB(0, 168, 0));
    CPen* pens[3] = {groupPen, &purple, &green};
    const COLORREF colours[3] = {RGB(0, 0, 168), RGB(168, 0, 168), RGB(0, 168, 0)};
    const int xText = m_originX, xEnd = m_originX + 20;
    const int xStart = m_pUpperRightBulge[0].x + m_handleSpacing + m_handleHalf;
    // The pressure stands clear of the line's last dot, which would read as a minus sign.
    const int xValue = xStart + U(5);
    m_pressureColumnX = xValue;
    CString left, right;
    for (int i = 0; i < n; ++i) {
        left.Format("%.1f P%d", SensorDepth(i), n - i);
        dc->SelectObject(pens[i % 3]);
        dc->SetTextColor(colours[i % 3]);
        if (i == 1)
            AddLabel(dc, xStart + 40, 0, "mmHg");
        const int c = n - 1 - i;
        if (c < (int)g_channelVisible.size() && !g_channelVisible[c])
            continue;
        const float y = (float)m_pressureBottom - (g_cloudSensorRows[i] - g_cloudSensorRows[0]);
        if (n < 24 || i % 5 == 0) {
            dc->MoveTo(xStart, (int)y);
            dc->LineTo(xEnd, (int)y);
            AddLabel(dc, xText, (int)(y - 8), left);
        }
        const int value = m_profileValues[c];
        if (ring3D && F <= i && i <= L - 2) {
            std::vector<int> ring(std::max(G, 0));
            for (int k = 0; k < G; ++k)
                ring[k] = Ring(i, k);
            right = RingText(value, ring, (n - F - i) * G + F);
        } else if (ring3D && kt02 && i == 0) {
            right = RingText(value, {Ring(0, 0), Ring(0, 3)}, 36);
        } else if (ring3D && kt02 && i == 1) {
            right = RingText(value, {Ring(1, 2), Ring(1, 5)}, 34);
        } else if (ring3D && kt03 && i == 1) {
            right = RingText(value, {Ring(1, 1), Ring(1, 3), Ring(1, 5)}, 35);
        } else {
            right.Format("%d", value);
        }
        AddLabel(dc, xValue, (int)(y - 8), right);
    }
    dc->SelectObject(groupPen);
}

void CAnatomyDiagram::DrawLowerGutProfile(CDC* dc, int midX, bool peak)
{
    const int n = std::min({m_channelCount, kCloudSensorRowCount, (int)m_profileValues.size()});
    const bool ring3D = IsThreeDCatheter(g_catheterModel);
    // One record per topography row of each channel pair, channel i at its own row; the row
    // two pairs share is recorded for each. Rows beyond the table are left out.
    int k = 0;
    g_profileRingFirst = g_profileRingLast = -1;
    for (int i = 0; i + 1 < n && k < kAnorectalProfileRecords; ++i) {
        const double r0 = g_cloudSensorRows[i], r1 = g_cloudSensorRows[i + 1];
        const double a = m_profileValues[n - 1 - i], b = m_profileValues[n - 2 - i];
        if (i == 2)
            g_profileRingFirst = k;
        if (i == 6)
            g_profileRingLast = k;
        for (int r = (int)r0; r <= r1 && k < kAnorectalProfileRecords; ++r, ++k) {
            const double t = r1 != r0 ? (r - r0) / (r1 - r0) : 0.0;
            g_anorectalProfile[k][0] = (float)(a + t * (b - a));
            for (int m = 1; m <= 4; ++m) {
                const double ra = Ring(i, m - 1), rb = Ring(i + 1, m - 1);
                g_anorectalProfile[k][m] = ring3D ? (float)(ra + t * (rb - ra)) : 0.0f;
            }
        }
    }
    if (g_profileRingLast < 0)
        g_profileRingLast = k - 1;
    g_anorectalProfileLast = k - 1;

    if (peak) {
        // The profile at the peak box's depth, between the two sensors around it: the same
        // pressures at every screen size.
        CString text = "0.00";
        float sectors[4] = {};
        for (int i = 0; i + 1 < n; ++i) {
            const float da = SensorDepth(i), db = SensorDepth(i + 1);
            if (da == db || (m_lesBoxDepth - da) * (m_lesBoxDepth - db) > 0)
                continue;
            const double t = (m_lesBoxDepth - da) / (double)(db - da);
            float record[5];
            record[0] = (float)(m_profileValues[n - 1 - i] + t * (m_profileValues[n - 2 - i] - m_profileValues[n - 1 - i]));
            for (int m = 1; m <= 4; ++m)
                record[m] = (float)(Ring(i, m - 1) + t * (Ring(i + 1, m - 1) - Ring(i, m - 1)));
            // Ring values between the first sensor of channel pair 2 and that of pair 6.
            if (ring3D && 2 <= i && i < 6) {
                text.Format("%.2f(%.0f,%.0f,%.0f,%.0f)", record[0], record[1], record[2], record[3], record[4]);
                std::copy(record + 1, record + 5, sectors);
            } else {
                text.Format("%.2f", record[0]);
                std::fill(sectors, sectors + 4, record[0]);
            }
            break;
        }
        if (g_sectorPressures.size() == 4)
            std::copy(sectors, sectors + 4, g_sectorPressures.begin());
        AddLabel(dc, m_pLesBox[0].x + U(10) + 20, m_pLesBox[3].y + m_markerHeight / 2 - 15, text);
    }

    BuildProfileCurve(m_profileValues.data(), m_imageHeight, n, false);
    CPen line(PS_SOLID, 2, RGB(168, 0, 168));
    CPen* oldPen = dc->SelectObject(&line);
    const int T = m_pressureTop, B = m_pressureBottom;
    StrokeProfileCurve(dc, midX, 1, T, T, B);
    dc->SelectObject(oldPen);
}
