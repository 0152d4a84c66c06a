/*
 * Writes two P and two V readings of one sample above the picture's bottom edge, or nothing when
 * the sample or a series is missing.
 */
#include "analysis/render/CloudImage.h"
#include "analysis/studyfile/StudyModel.h"

void CCloudImage::DrawPressureVolumeText(CDC* dc, int sample)
{
    if (sample < 0 || sample >= g_sampleCount || g_otherSeries.size() < 4)
        return;
    // Both limits are included; Compare goes character by character, not by numeric parts.
    if (g_fileVersion.Compare("Version 1.0.1.1") < 0 || g_fileVersion.Compare("Version 2.0.1.0") > 0)
        return;
    int values[4];
    for (int k = 0; k < 4; ++k) {
        const std::vector<int>& series = g_otherSeries[k];
        if (sample >= (int)series.size())
            return;
        values[k] = series[sample];
    }
    thread_local CString text;  // kept between repaints
    text.Format("P1=%d,P2=%d,V1=%d,V2=%d", values[0], values[1], values[2], values[3]);
    dc->TextOut(67, m_imageBottom - 20, text);
}
