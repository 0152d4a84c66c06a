// The depth axis of the topography window and its pixel rows, the window's palette, the
// display settings it reads at start, and the over-range suppression of a channel.
#include <algorithm>
#include <cmath>

#include "analysis/engine/AnoSummary.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "common/CloudPalette.h"

namespace {

// Starting depth for entry 0 of the depth tables; any study type not named here gets 15.
float DefaultStartDepth()
{
    if (g_testType == "食管测压")
        return 60.0f;
    if (g_testType == "ODDIS测压" || g_testType == "十二指肠测压")
        return 90.0f;
    if (g_testType == "结肠测压")
        return 110.0f;
    return 15.0f;
}

// Channels the depth tables can hold: entry 1 + k belongs to the k-th channel from the last.
int TableChannels(int n) { return std::clamp(n, 0, (int)kCloudSensorRowCount - 1); }

}  // namespace

// Zero for keep rebuilds the depth tables from the study type's default depth; any other value
// keeps the depths and recomputes only the axis and the pixel rows, as after a size change.
void scloud::ComputeSensorPositions(int keep)
{
    const int n = TableChannels(m_channelCount);
    const int spacings = std::min(n, (int)g_sensorSpacing.size());
    if (keep == 0) {
        const float d = DefaultStartDepth();
        g_displayDepths[0] = g_displayDepths2[0] = g_sensorDepths[0] = d;
        if (!g_hrmDisplay.evenSpacing) {
            float s = 0;
            for (int k = 0; k < spacings; ++k) {
                // Spacings are taken from the last channel backwards and depths fall from entry 0.
                // With spacings 1, 2, 3 and a start of 60 the entries are 60, 57, 55, 54.
                s += g_sensorSpacing[n - 1 - k];
                g_displayDepths[k + 1] = g_displayDepths2[k + 1] = g_sensorDepths[k + 1] = d - s;
            }
        } else if (n > 0) {
            float total = 0;
            for (int c = 0; c < spacings; ++c)
                total += g_sensorSpacing[c];
            // Even spacing changes only the displayed depths; the sensor depths keep the real
            // distances. For spacings 1, 2, 3 from 60 the display gets 58, 56, 54 and the sensors
            // 57, 55, 54.
            const float a = total / n;
            float s = 0, r = 0;
            for (int k = 0; k < n; ++k) {
                s += a;
                r += k < spacings ? g_sensorSpacing[n - 1 - k] : 0.0f;
                g_displayDepths[k + 1] = g_displayDepths2[k + 1] = d - s;
                g_sensorDepths[k + 1] = d - r;
            }
        }
        g_depthScale[0] = d;
        // Nineteen scale values, two apart, from d down to d - 36.
        for (int j = 1; j <= 18; ++j)
            g_depthScale[j] = d - 2.0f * j;
    }
    const int sh = m_screenHeight;
    // Margins scale with the screen height, multiplying before the integer division so the
    // fraction is not lost early. A height of 1080 gives 49 rows below and a plot top of 19.
    m_axisHeight = m_waveClientRect.bottom - sh * 35 / 768 - m_waveClientRect.top;
    m_plotTop = m_plotTop2 = sh * 10 / 768 + 5;
    const float h = (float)(m_axisHeight - m_plotTop);
    if (n <= 0)
        return;
    // The span runs from entry 0 to entry n - 1 and is negative because depths fall, so the rows
    // are negative too and only their differences matter. With h 400 and depths 60 to 20 the rows
    // run from -600 to -200. A single channel has span 0 and gets rows of 0.
    const float displaySpan = g_displayDepths2[n - 1] - g_displayDepths2[0];
    const float realSpan = g_sensorDepths[n - 1] - g_sensorDepths[0];
    for (int k = 0; k <= n; ++k) {
        g_displayDepthRows[k] = displaySpan != 0 ? h * g_displayDepths2[k] / displaySpan : 0.0f;
        g_sensorDepthRows[k] = realSpan != 0 ? h * g_sensorDepths[k] / realSpan : 0.0f;
    }
}

// Rebuilds only g_displayDepths, from the set catheter depth, and leaves everything alone while
// that depth is not positive. It overwrites the axis height and plot top that
// ComputeSensorPositions sets, using m_clientRect in place of m_waveClientRect, so the later call
// decides them.
void scloud::ComputeDepthScale()
{
    if (g_catheterDepth <= 0)
        return;
    const int n = TableChannels(m_channelCount);
    g_displayDepths[0] = g_catheterDepth;
    float sum = 0;
    for (int k = 0; k < n && k < (int)g_sensorSpacing.size(); ++k) {
        sum += g_sensorSpacing[n - 1 - k];
        g_displayDepths[k + 1] = g_catheterDepth - sum;
    }
    const int sh = m_screenHeight;
    m_axisHeight = m_clientRect.bottom - sh * 35 / 768 - m_clientRect.top;
    m_plotTop = sh * 10 / 768 + 5;
    if (n <= 0)
        return;
    const float h = (float)(m_axisHeight - m_plotTop);
    const float span = g_displayDepths[n - 1] - g_displayDepths[0];
    if (span == 0)
        return;
    const float first = h * g_displayDepths[0] / span, last = h * g_displayDepths[n - 1] / span;
    // The two rows differ by h, which puts the bottom one row past the axis height, apart from
    // float rounding.
    m_plotBottom = (int)(m_plotTop + last - first + 1.0f);
}

// Index of the first spacing of at least 2 among the leading eight at most, or -1 if there is
// none; oesophageal studies always give -1.
int scloud::FindFirstWideSpacing()
{
    if (g_testType == "食管测压")
        return -1;
    const int count = std::min({8, g_pressureSensorCount, (int)g_sensorSpacing.size()});
    for (int i = 0; i < count; ++i)
        if (g_sensorSpacing[i] >= 2.0f)
            return i;
    return -1;
}

void scloud::BuildPalette()
{
    if (!g_studyLoaded)
        return;
    m_legendLength = CloudPaletteLength(m_imageRows);
    BuildCloudPalette(m_palette, m_legendLength);
    // The requested length is replaced by the number of entries actually built before the ramp is
    // made.
    m_legendLength = (int)m_palette.size();
    BuildColorRamp();
}

BOOL scloud::LoadDisplaySettings(BOOL load)
{
    if (!load)
        return FALSE;
    return SerializeRhmSettingsFile(TRUE, FALSE);
}

void scloud::SuppressOverRangeSamples(int c)
{
    if (c < 0 || c >= 36 || m_overRangeDone[c] || g_marks.empty() || g_sampleCount <= 6000)
        return;
    // c counts from the last channel: with 36 channels, c 0 is data row 35.
    const int d = m_channelCount - 1 - c;
    if (d < 0 || d >= (int)g_pressureData.size())
        return;
    // Samples before the first record's contraction start for this channel are left as they are.
    const int from = std::max(g_esoResults[0].m_contractionStart[c], 0);
    samplerow& data = g_pressureData[d];
    std::vector<int>* view = d < (int)g_pressureVectors.size() ? &g_pressureVectors[d] : nullptr;
    for (int s = from; s < g_sampleCount && s < (int)data.size(); ++s) {
        if (data[s] <= 380)
            continue;
        // The stored study data itself is overwritten, and the second copy is kept in step where
        // it reaches this sample. A value of exactly 380 stays.
        data[s] = 0;
        if (view && s < (int)view->size())
            (*view)[s] = 0;
        // Set only once a sample has been zeroed, so a channel without over-range values is
        // scanned again on each call.
        m_overRangeDone[c] = 1;
    }
}

void scloud::ResetMeasurementState()
{
    g_firstSensationVolume = g_urgeVolume = g_urgencyVolume = g_maxToleratedVolume = 0;
    g_rairMinVolume = g_rapidDistensionVolume = 0;
    g_rectalCompliance = 0;
    g_rairMarkFound = g_rairPresent = false;
}
