// Annotations of a mark's analysis frame: the catheter scale of "Catheter" marks, the frame
// titles with the class button, and the hook for analysed lower-gut marks.
#include <algorithm>

#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CPen.h"

// Holds one entry more than the channel limit, because ComputeCatheterReadings fills slot 0 and
// then slots 1 to n.
float g_catheterReadings[kMaxAnalysisChannels + 1] = {};

void CCloudImage::DrawCatheterMark(CDC* dc, const CString& kind, int x, float depth)
{
    if (kind != "Catheter")
        return;
    CPen pen(PS_DASHDOTDOT, 1, RGB(255, 153, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x, m_imageTop);
    dc->LineTo(x, m_imageBottom);
    dc->SelectObject(old);
    ComputeCatheterReadings(depth);
    const int n = std::min(g_pressureSensorCount, (int)kMaxAnalysisChannels);
    CString text;
    for (int k = 0; k < n && k < kCloudSensorRowCount; ++k) {
        text.Format("%.1f", g_catheterReadings[k]);
        // Row offsets are measured upwards from the picture's bottom, so reading 0 stands beside
        // the lowest row.
        dc->TextOut(x, (int)(m_imageBottom - (g_cloudSensorRows[k] - g_cloudSensorRows[0]) - 8.0), text);
    }
}

// Entry 0 is the depth itself, and each later entry subtracts the spacings summed from the last
// sensor back. With three sensors, spacings 1, 2, 3 and depth 40, the readings are 40, 37, 35, 34.
// A depth of zero or less leaves the earlier readings in place.
void CCloudImage::ComputeCatheterReadings(float depth)
{
    if (depth <= 0.0f)
        return;
    const int n = std::min(g_pressureSensorCount, (int)kMaxAnalysisChannels);
    g_catheterReadings[0] = depth;
    float a = 0;
    for (int j = n - 1; j >= 0; --j) {
        if (j < (int)g_sensorSpacing.size())
            a += g_sensorSpacing[j];
        g_catheterReadings[n - j] = depth - a;
    }
}

void CCloudImage::DrawMarkExtra(CDC*, int, int, int, int) {}

