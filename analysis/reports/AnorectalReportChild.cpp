/*
 * Produces the child-mode anorectal report, which adds a measurement of each RAIR event,
 * statistics of the rest-pressure windows and a waveform picture per event. The event loop
 * measures a RAIR first, because the position and sample it stores in the record are what the
 * waveform drawing marks in red. Pictures, waveforms and descriptions are kept in the same order,
 * and the summary entries refer to them by index. The results collect in the global g_rairSummary,
 * and the report ends with a message when the selected events break its limits on number or
 * volume.
 */
#include <algorithm>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AnoSummary.h"
#include "analysis/reports/AnorectalReport.h"
#include "analysis/reports/FeaturePictures.h"
#include "analysis/reports/OutsideReportLibraries.h"
#include "analysis/reports/ReportFrame.h"
#include "analysis/reports/ReportGlobals.h"
#include "analysis/reports/ReportLibrary.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/MessageBox.h"

namespace {

const int kBaselineSamples = 200;  // 10 s before the RAIR window
const int kMaxRairEntries = 3;
const int kMaxRestEntries = 2;

// Holds the index inside the trace, so a neighbour of the first or last sample reads as that
// sample itself; an empty trace reads as 0.
int Sample(const samplerow& p, int s)
{
    return p.empty() ? 0 : p[std::clamp(s, 0, (int)p.size() - 1)];
}

// Measures a RAIR event on the sphincter position with the largest drop and writes the
// position and the minimum's sample into its record; false when no position qualifies.
bool MeasureRair(CANOProperty& r, rairentry& entry)
{
    const int n = g_pressureSensorCount;
    const int S = r.m_windowStart, E = r.m_windowStart + r.m_windowLength;
    float bestDrop = -1000, bestMean = 0, bestMin = 0;
    int bestSample = S, bestPosition = -1;
    // Position c counts from the opposite end of the pressure data and belongs to trace n - 1 - c.
    // The bound on c ends the search at trace g_sphincterChannel: with 23 sensors and channel 18,
    // positions 0 to 4 look at traces 22 down to 18.
    for (int c = 0; c < n - g_sphincterChannel && c < CANOProperty::kChannels; ++c) {
        if (g_pressureSensorPositions[c] != "括约肌" || n - 1 - c >= (int)g_pressureData.size())
            continue;
        const samplerow& p = g_pressureData[n - 1 - c];
        // The baseline over the samples of the 10 s before the window that the recording has.
        const int from = std::max(0, S - kBaselineSamples);
        float sum = 0;
        for (int s = from; s < S && s < (int)p.size(); ++s)
            sum += p[s];
        // Equals the number of samples summed above. S = 60 gives from = 0 and 60 samples; a trace
        // that ends before from gives zero or less, and the baseline is then 0.
        const int count = std::min(S, (int)p.size()) - from;
        const float mean = count > 0 ? sum / count : 0.0f;
        float minimum = 1000;
        int minSample = S;
        for (int s = std::max(S, 0); s < E && s < (int)p.size(); ++s)
            if (p[s] < minimum)
                minimum = (float)p[s], minSample = s;
        // The strict comparison keeps the lowest position when two have the same drop.
        if (mean - minimum > bestDrop) {
            bestDrop = mean - minimum;
            bestMean = mean;
            bestMin = minimum;
            bestSample = minSample;
            bestPosition = c;
        }
    }
    if (bestPosition < 0)
        return false;
    const samplerow& p = g_pressureData[n - 1 - bestPosition];
    // The whole-number baseline serves only the thresholds below; the ratio uses the unrounded
    // mean.
    const int B = (int)bestMean;
    const int m = bestSample;
    int onset = S, recovery = E;
    // Walks back from the minimum to where the fall began: the first sample that is at the
    // baseline, or above 85 percent of it and already higher than the sample before. With a
    // baseline of 60 the limit is 51, so 53 preceded by 52 ends the walk. Without a hit the onset
    // stays at the window start.
    if (m < E)
        for (int s = m; s > S; --s)
            if ((Sample(p, s) > 0.85 * B && Sample(p, s) > Sample(p, s - 1)) || Sample(p, s) >= B) {
                onset = s;
                break;
            }
    // The mirror image forwards in time; without a hit the recovery stays at the window end.
    if (m > S)
        for (int s = m; s < E; ++s)
            if ((Sample(p, s) > 0.85 * B && Sample(p, s) > Sample(p, s + 1)) || Sample(p, s) >= B) {
                recovery = s;
                break;
            }
    // DrawWaveformPicture reads these two fields to place its red marker, so the measurement has
    // to come before the drawing.
    r.m_rairReportChannel = bestPosition;
    r.m_rairReportValue = m;
    entry.minimum = bestMin;
    entry.minimumSample = m;
    entry.position = bestPosition;
    entry.volume = (float)r.m_volume;
    entry.ratio = bestMean != 0 ? (bestMean - bestMin) / bestMean : 0.0f;
    // At 20 samples per second an onset at 400 and a recovery at 560 give 8 s, plus the fixed half
    // second 8.5.
    entry.duration = (recovery - onset) / 20.0f + 0.5f;
    return true;
}

// Copies the topography picture into the upper half of the second buffer and draws the
// pressure traces of the event into its lower half.
std::unique_ptr<CBitmap> DrawWaveformPicture(CCloudImage& engine, CDC* dc, const int* tmppy, int first, int width,
                                             const CANOProperty& r)
{
    const int H = engine.m_rows, stride = engine.m_stride;
    width = std::min(width, engine.m_width);
    // Has to precede the test and the pointers below, which rely on the second report buffer.
    engine.SizeReportBuffers();
    if (width <= 0 || H <= 0 || !engine.m_reportPixels2)
        return nullptr;
    // The buffer holds 2 * H rows: the traces go into the first H, cleared to white, and the
    // topography into the rest.
    BYTE* upper = engine.m_reportPixels2 + (size_t)H * stride;
    std::copy(engine.m_pixels, engine.m_pixels + (size_t)H * stride, upper);
    std::fill(engine.m_reportPixels2, upper, 255);

    const int C = std::min(engine.m_channelCount, CFeaturePictures::kSensorRows - 1);
    const int N = g_pressureSensorCount;
    const int b = r.m_rairReportChannel;
    const bool rair = r.m_kind == "RAIR";
    const int lastRow = tmppy[std::max(C - 1, 0)] - tmppy[0];
    // Sets one pixel, stored as blue, green, red. Points outside the trace area are dropped, so
    // the callers need no bounds checks of their own.
    const auto put = [&](int y, int x, COLORREF color) {
        if (y < 0 || y >= H || y > lastRow || x < 0 || x >= width)
            return;
        BYTE* p = engine.m_reportPixels2 + (size_t)y * stride + 3 * x;
        p[0] = GetBValue(color);
        p[1] = GetGValue(color);
        p[2] = GetRValue(color);
    };
    static const COLORREF kTraceColors[3] = {RGB(0, 0, 128), RGB(75, 0, 130), RGB(0, 100, 0)};
    const int marked = N - 1 - b;
    for (int x = 0; x < width; ++x) {
        int drawn = 0;
        int offset = 0;
        for (int c = 0; c + 1 < C && c < (int)g_pressureData.size(); ++c) {
            // From 13 channels on only every third trace is drawn, counted from the measured one
            // so that it is among them. With N = 23 and b = 4 the measured trace is 18, and 0, 3,
            // 6 up to 21 are picked as far as the loop reaches.
            if (!(C < 13 || (N - 1 - b - c) % 3 == 0))
                continue;
            const samplerow& data = g_pressureData[c];
            const int p = Sample(data, first + x), q = Sample(data, first + x + 1);
            const int band = tmppy[c + 1] - tmppy[c];
            // A pressure of 100 fills one sensor band, except for a RAIR, whose traces are
            // stretched by their distance from the end. With a band of 20, N = 23, c = 18 and at
            // least 13 channels the scale is 100, so a pressure of 50 rises 50 rows instead of 10.
            const int scale = !rair ? band : C < 13 ? band * ((N - c) / 2) : band * (N - c);
            // Fills the whole span between this sample and the next, so that steep changes stay a
            // connected line. The offset left behind is that of the larger value and places the
            // marker below.
            for (int v = std::min(p, q); v <= std::max(p, q); ++v) {
                offset = (int)(v * scale / 100.0);
                const int y = tmppy[c] - tmppy[0] - 1 + offset;
                put(y, x, kTraceColors[drawn % 3]);
                put(y + 1, x, kTraceColors[drawn % 3]);
            }
            ++drawn;
            // A dotted black zero line under each drawn trace, one dot in five columns.
            if (x % 5 == 0)
                put(tmppy[c] - tmppy[0], x, RGB(0, 0, 0));
            // The red bar, three pixels wide, stands at the sample of the minimum on the measured
            // trace.
            if (c == marked && first + x == r.m_rairReportValue)
                for (int y = tmppy[c] - 100 + offset; y < tmppy[c] + 100 + offset; ++y)
                    for (int dx = -1; dx <= 1; ++dx)
                        put(std::max(y, 0), x + dx, RGB(255, 0, 0));
        }
    }

    CDC memdc2;
    memdc2.CreateCompatibleDC(dc);
    auto picture = std::make_unique<CBitmap>();
    picture->CreateCompatibleBitmap(dc, width, 2 * H);
    CBitmap* old = memdc2.SelectObject(picture.get());
    SetDIBits(memdc2, *picture, 0, 2 * H, engine.m_reportPixels2, &engine.m_bmi2, DIB_RGB_COLORS);
    // The bitmap is deselected before the DC is deleted, so the caller receives one that no DC
    // holds.
    memdc2.SelectObject(old);
    memdc2.DeleteDC();
    return picture;
}

// Reads the trace at g_sphincterChannel directly, without the reversed positions of MeasureRair.
// An unusable channel or an empty window returns the entry with nothing but its description index
// set.
rairvolume MeasureRest(const CANOProperty& r, int descriptionIndex)
{
    rairvolume entry;
    entry.descriptionIndex = descriptionIndex;
    if (g_sphincterChannel < 0 || g_sphincterChannel >= (int)g_pressureData.size() || r.m_windowLength <= 0)
        return entry;
    const samplerow& p = g_pressureData[g_sphincterChannel];
    float sum = 0, high = -1e9f, low = 1e9f;
    for (int s = std::max(r.m_windowStart, 0); s < r.m_windowStart + r.m_windowLength && s < (int)p.size(); ++s) {
        sum += p[s];
        high = std::max(high, (float)p[s]);
        low = std::min(low, (float)p[s]);
    }
    // The starting values of high and low survive only when the window met no sample; 0 is
    // reported in that case.
    entry.maximum = high > -1e9f ? high : 0.0f;
    entry.minimum = low < 1e9f ? low : 0.0f;
    entry.mean = sum / r.m_windowLength;
    return entry;
}

} // namespace

// An event with m_excluded at 1, the A mark of the messages, is still pictured, and a RAIR among
// them still measured, but it stays out of the summary and its limits. Cough events are not
// pictured here. A return after a message can leave g_rairSummary partly filled.
void CAnorectalReport::CreateAnorectalReport2(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks,
                                              int max, int min)
{
    int tmppy[CFeaturePictures::kSensorRows];
    if (!BeginReport(marks, tmppy))
        return;

    rairsummary& summary = g_rairSummary;
    summary.rairCount = 0;
    // Negative until the first RAIR has been measured and counted; its volume then binds the
    // others that are not excluded.
    int referenceVolume = -1;
    std::vector<std::unique_ptr<CBitmap>> pictures, waveforms;
    std::vector<int> events;
    const int sampleCount = engine.m_channelCount > 0 ? (int)engine.m_channelData[0].size() : 0;
    for (int i = 0; i < (int)std::min(marks.size(), (size_t)kMarkRecordCount); ++i) {
        if (!IsPictured(i, false))
            continue;
        CANOProperty& r = g_anoResults[i];
        const bool excluded = r.m_excluded == 1;
        if (r.m_kind == "RAIR") {
            if (!excluded && referenceVolume >= 0 && r.m_volume != referenceVolume) {
                AfxMessageBox("单容积RAIR输出必须一致，请给其它容积RAIR打上A标识!");
                return;
            }
            rairentry entry;
            const bool measured = MeasureRair(r, entry);
            if (!excluded) {
                // Tested before the result of the measurement is looked at, so a fourth RAIR that
                // is not excluded ends the report even if no position qualified.
                if (summary.rairCount == kMaxRairEntries) {
                    AfxMessageBox("单容积RAIR最多限制3个，请给多余的RAIR打上A标识!");
                    return;
                }
                if (measured) {
                    // The picture is added to the list further down, so the current size is the
                    // index it will get.
                    entry.pictureIndex = (int)pictures.size();
                    summary.rairs[summary.rairCount++] = entry;
                    referenceVolume = r.m_volume;
                }
            }
        }
        const int width = r.m_windowLength + 160;
        auto picture = DrawEventPicture(engine, dc, tmppy, marks, i, max, min);
        if (!picture)
            continue;
        // The section begins 40 samples, or 2 s, before the mark: a mark at 300 gives 260, one at
        // 25 is held at 0.
        const int start = std::max(0, marks[i].m_sample - 40);
        const int first = CFeaturePictures::PictureStart(start, std::min(width, sampleCount), sampleCount);
        // Added even when it is null, because waveform k must belong to picture k.
        waveforms.push_back(DrawWaveformPicture(engine, dc, tmppy, first, std::min(width, sampleCount), r));
        pictures.push_back(std::move(picture));
        events.push_back(i);
    }

    CReportLibrary library(kCorbelinFile);
    auto show = library.Bind<ShowAnorectalReportForm2Proc>(kChildAnoReportExport, kChildAnoReportMissing);
    if (!show)
        return;
    esoreportheader header = CReportFrame::NewReportHeader();
    CReportFrame::FillReportHeader(header, true);

    // The descriptions of the pictured events and the rest-pressure windows.
    descriptions texts;
    summary.restCount = 0;
    // Goes through the pictured events in drawing order, so a description has the same index as
    // its picture.
    for (int i : events) {
        const CANOProperty& r = g_anoResults[i];
        texts.Add(Description(i));
        if (r.m_kind != "Rest Pressure" || r.m_excluded == 1)
            continue;
        if (summary.restCount == kMaxRestEntries) {
            AfxMessageBox("静息压最多限制2个，请把其它标记设置A标识!");
            return;
        }
        // The text of this event was added just above, so the last index is its own.
        summary.rest[summary.restCount++] = MeasureRest(r, (int)texts.texts.size() - 1);
    }
    // The form needs at least one rest-pressure window and one RAIR; either one missing ends the
    // report before the tables are filled.
    if (summary.restCount == 0) {
        AfxMessageBox("至少包含一个未打A标识的静息压，请重新设置!");
        return;
    }
    if (summary.rairCount == 0) {
        AfxMessageBox("至少包含一个未打A标识的RAIR，请重新设置!");
        return;
    }
    texts.Freeze();
    header.tableB.count = summary.restCount;
    header.tableC.count = summary.rairCount;
    auto t = std::make_unique<anotables>();
    // The child flag leaves out the extra lines and writes the sensation limits with "≤".
    FillTables(*t, true);
    std::vector<HBITMAP> bitmaps = Handles(pictures), waveformBitmaps = Handles(waveforms);
    const CString normSource = NormSource();
    CReportFrame::CallGuarded([&] {
        // The waveform handles are passed without a count of their own; they match the bitmaps one
        // for one, so the bitmap count covers both.
        show(g_connection, bitmaps.data(), (int)bitmaps.size(), g_patientId, g_reportOperationNumber, header,
             texts.describe.data(), texts.depiction.data(), CReportFrame::SettingsPath("AnoPtset0002.1"), t->base,
             t->sensation, t->defecation, t->squeeze, t->rair, normSource, g_analysisSetup.reportMode,
             t->defecationRows, t->squeezeRows, CReportFrame::MakePersonInfo(), g_hisSetup, summary,
             waveformBitmaps.data());
    });
}
