// The automatic analysis of a loaded study: rest pressures, landmark summaries, the
// analyses of the study type for every selected mark, and the DCI pass.
#include "analysis/engine/AutoAnalysis.h"

#include <algorithm>
#include <vector>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/engine/SwallowGeometry.h"
#include "analysis/engine/TimeText.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/MessageBox.h"

using swallow::KindIs;

namespace {

// Window length in samples for the rest pressures; a "Rest Pressure" mark with a length of its own
// replaces it when the mode is not 0.
const int kRestWindow = 200;
const int kMaxRestWindow = 400;
const char* const kNoMarks = "未发现事件标记，不能分析!";
const char* const kInfoCaption = "信息提示...";

// Kinds that get a rest pressure of their own in AnalyzeRestPressures, and with it a relaxation
// percentage at the end of the run.
const char* const kRestKinds[] = {"Wet Swallow 5ml", "Wet Swallow 15ml", "Cookie Swallow",
                                  "Paste Swallow",   "Continous Swallow", "UES Manometry"};
// Kinds whose break length and distal peak are measured. Continuous swallows and UES manometry are
// left out, though they still pass through the rest of AnalyzeSwallowMark.
const char* const kBreakKinds[] = {"Wet Swallow 5ml", "Wet Swallow 15ml", "Cookie Swallow", "Paste Swallow"};

template <size_t N>
bool KindIsOneOf(const CString& kind, const char* const (&kinds)[N])
{
    return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return KindIs(kind, k); });
}

bool IsColonic() { return g_testType == "结肠测压"; }
bool IsAnorectal() { return g_testType == "肛直肠测压"; }
bool IsOddi() { return g_testType == "ODDIS测压"; }
bool TakesSwallowBranch() { return g_testType == "食管测压" || g_testType == "十二指肠测压"; }
// Oddi studies keep g_esoResults records too, so they take part in the rest pressure and DCI
// passes, but their marks go to CaptureAnnotationMark instead of the swallow analysis.
bool HasEsophagealRecords() { return TakesSwallowBranch() || IsOddi(); }

int MarkCount() { return (int)g_marks.size(); }

// Marks that have a result record of the study type.
int RecordedMarkCount()
{
    // The record tables have a fixed size while g_marks can grow, so loops that index both stop at
    // the smaller count. Marks beyond it get no results.
    return std::min(MarkCount(), IsColonic() ? (int)kColonMarkRecordCount : (int)kMarkRecordCount);
}

CString MarkKind(const markitem& mark)
{
    // The last annotation decides the kind. A mark without annotations gets an empty kind.
    return mark.m_annotations.empty() ? CString() : mark.m_annotations.back().m_kind;
}

int SampleAt(int channel, int sample)
{
    return swallow::Sample(channel, sample);
}

// The record's per-channel values of its flagged channels at sample s.
template <class Flags, class Values>
void CaptureChannels(const Flags& flags, Values& values, int s)
{
    // Bounded by the size of the record arrays as well as the sensor count. Channels that are not
    // flagged keep the value they had.
    const int channels = std::min(g_pressureSensorCount, (int)kMaxAnalysisChannels);
    for (int c = 0; c < channels; ++c)
        if (flags[c])
            values[c] = (float)SampleAt(c, s);
}

}  // namespace

float LesRelaxPercent(float r, float p)
{
    // Rest pressures up to 8 count as fully relaxed whatever the residual pressure is.
    if (r <= 8)
        return 100;
    // Between 8 and 13 the fall is measured from 13 instead of the rest pressure: r = 10 and p = 5
    // give (13 - 5) / 13 * 100, about 61.5.
    if (r < 13)
        return p < 13 ? (13 - p) / 13 * 100 : 0;
    // From 13 up the fall is relative to the rest pressure itself: r = 20 and p = 5 give 75. A
    // residual pressure at or above the rest pressure gives 0.
    return p < r ? (r - p) / r * 100 : 0;
}

void CAutoAnalysis::CopyMarkTextsToRecords()
{
    // The later passes test the kinds in the records, not those in the marks, so this copy has to
    // run before them.
    const bool esophageal = HasEsophagealRecords();
    for (int i = 0; i < RecordedMarkCount(); ++i) {
        const markitem& mark = g_marks[i];
        const CString kind = MarkKind(mark);
        if (IsColonic()) {
            g_colResults[i].m_kind = kind;
            g_colResults[i].m_text = mark.m_text;
        } else if (esophageal) {
            g_esoResults[i].m_markKind = kind;
            g_esoResults[i].m_note = mark.m_text;
            // The records of the study type, as the mark drawing fills them.
            CODDIProperty* typed = IsOddi() ? &g_oddiResults[i] : g_testType == "十二指肠测压" ? &g_duoResults[i] : nullptr;
            if (typed) {
                typed->m_kind = kind;
                typed->m_markText = mark.m_text;
            }
        } else {
            CANOProperty& a = g_anoResults[i];
            a.m_kind = kind;
            a.m_text = mark.m_text;
            a.m_volume = mark.m_volume;
            a.m_sensationAnswer = mark.m_valueKind == 1 ? 1 : mark.m_valueKind == 2 ? 2 : 0;
            // The analysis of all marks reads the mark's sample before the per-mark pass
            // stores it: a study just opened is analysed at its marks on the first run too.
            if (mark.m_inUse)
                a.m_markSample = mark.m_sample;
        }
    }
}

analysisoutcome CAutoAnalysis::AutoAnalysis(const analysiswindowstate& window)
{
    analysisoutcome outcome;
    outcome.showLandmarkLines = true;
    const int markCount = MarkCount();
    // A colonic study without marks gets past this test; it leaves at the second test of
    // markCount, after the sphincter and length results have been stored.
    if (!IsColonic() && markCount == 0) {
        ShowMessageBox(nullptr, kNoMarks, kInfoCaption, MB_OK);
        return outcome;
    }
    // Must come before AnalyzeRestPressures, which picks its marks by the m_markKind copied here.
    CopyMarkTextsToRecords();
    CDataDeal deal;

    // Rest pressures: the record's rest pressure of each mark, kept for its relaxation.
    float markRest[kMarkRecordCount] = {};
    // Tells a calculated rest pressure of 0 from a mark that had none, so the relaxation is
    // written only for marks that were processed.
    bool restKind[kMarkRecordCount] = {};
    const int mode = window.restPressureMode;
    // Mode 0 runs this for every study type, the other modes only for types with esophageal
    // records.
    if (mode == 0 || HasEsophagealRecords())
        AnalyzeRestPressures(mode, markRest, restKind);

    TakeSphincterResults();
    g_pipResult = g_pipPosition;
    // Difference of two positions: a lower edge at 45 with the PIP at 43 gives 2, and a PIP beyond
    // the edge gives a negative length.
    g_abdominalLesLength = g_lesLowerEdge - g_pipPosition;

    if (markCount == 0) {
        outcome.createFeaturePictures = window.showsTopography;
        return outcome;
    }
    // On failure the outcome still asks for the landmark lines, but analysed stays false and no
    // redraw is requested.
    if (IsAnorectal() && !deal.AnalyzeAnorectalMarks(markCount))
        return outcome;
    // Classification comes first because AnalyzeColon rebuilds the report lists from the
    // classified records.
    if (IsColonic()) {
        ClassifyColonMarks();
        if (!deal.AnalyzeColon(markCount))
            return outcome;
    }

    for (int i = 0; i < RecordedMarkCount(); ++i) {
        if (!g_marks[i].m_inUse)
            continue;
        const int s = g_marks[i].m_sample;
        if (IsAnorectal())
            AnalyzeAnorectalMark(i, s);
        else if (TakesSwallowBranch())
            AnalyzeSwallowMark(i, s, window);
        else
            CaptureAnnotationMark(i, s);
        // Set as soon as one mark is in use, even if its kind needed no analysis.
        outcome.analysed = true;
        g_landmarkLinesValid = true;
    }

    // The relaxation needs this run's residual pressure.
    for (int i = 0; i < std::min(markCount, (int)kMarkRecordCount); ++i)
        if (restKind[i])
            g_esoResults[i].m_lesRelaxPercent = LesRelaxPercent(markRest[i], g_esoResults[i].m_irp2012);

    // Has to follow the mark loop: AnalyzeSwallowMark sets the contraction code, which a low DCI
    // then overrides.
    if (HasEsophagealRecords() && window.showDci)
        AnalyzeDci(markCount);
    // The contraction fronts follow the contraction codes, which the DCI pass may change.
    if (g_testType == "食管测压")
        AnalyzeFronts(window);

    if (window.showsTopography) {
        outcome.redraw = window.diagramShown ? kRedrawDiagramCloud : kRedrawCloud;
        outcome.createFeaturePictures = true;
    } else {
        outcome.redraw = kRedrawWaveform;
    }
    return outcome;
}

void CAutoAnalysis::AnalyzeRestPressures(int mode, float markRest[], bool restKind[])
{
    CDataDeal deal;
    const int count = std::min(MarkCount(), (int)kMarkRecordCount);
    int w = kRestWindow;
    // With a mode other than 0 the study's rest pressures come from one "Rest Pressure" mark. The
    // search runs backwards, so the in-use mark with the highest index wins.
    if (mode != 0) {
        g_restMarkFound = false;
        int found = -1;
        for (int i = count - 1; i >= 0 && found < 0; --i)
            if (g_marks[i].m_inUse && KindIs(g_esoResults[i].m_markKind, "Rest Pressure"))
                found = i;
        if (found >= 0) {
            const CESOProperty& r = g_esoResults[found];
            // A length of 600 is cut to 400, and one of 0 or less leaves the default 200. The
            // resulting w also serves the swallow marks below.
            if (r.m_windowLength > 0)
                w = std::min(r.m_windowLength, kMaxRestWindow);
            // The sample passed is the end of the mark's window: a mark at 1000 with w = 300
            // passes 1300. The swallow marks below pass their own sample.
            deal.CalcRestPressures(g_marks[found].m_sample + w, w, g_uesRestPressure, g_uesRestPressureMin,
                                   g_lesRestPressure, g_lesRestPressureMin, found);
            g_restMarkFound = true;
        } else {
            // Without such a mark the four study values are cleared, so none from an earlier run
            // remain.
            g_uesRestPressure = g_uesRestPressureMin = g_lesRestPressure = g_lesRestPressureMin = 0;
        }
    }

    double sums[4] = {};
    int processed = 0;
    for (int i = 0; i < count; ++i) {
        CESOProperty& r = g_esoResults[i];
        if (!KindIsOneOf(r.m_markKind, kRestKinds))
            continue;
        deal.CalcRestPressures(g_marks[i].m_sample, w, r.m_uesRestPressure, r.m_uesRestPressureMin,
                               r.m_lesRestPressure, r.m_lesRestPressureMin, i);
        markRest[i] = r.m_lesRestPressure;
        restKind[i] = true;
        sums[0] += r.m_uesRestPressure;
        sums[1] += r.m_uesRestPressureMin;
        sums[2] += r.m_lesRestPressure;
        sums[3] += r.m_lesRestPressureMin;
        ++processed;
    }
    // In mode 0 the study's values are means over the processed marks: LES rest pressures of 20
    // and 30 give 25. If no mark was processed they keep their previous values.
    if (mode == 0 && processed > 0) {
        g_uesRestPressure = (float)(sums[0] / processed);
        g_uesRestPressureMin = (float)(sums[1] / processed);
        g_lesRestPressure = (float)(sums[2] / processed);
        g_lesRestPressureMin = (float)(sums[3] / processed);
    }
}

void CAutoAnalysis::AnalyzeAnorectalMark(int i, int s)
{
    if (i >= kMarkRecordCount)
        return;
    CDataDeal deal;
    CANOProperty& a = g_anoResults[i];
    a.m_markSample = s;
    // RAIR passes a fixed 400 where the other kinds pass the sample of a following "Relax" mark,
    // and its stored window is left alone.
    if (KindIs(a.m_kind, "RAIR")) {
        deal.AnalyzeAnorectalDriver(s, 400, i);
        return;
    }
    if (!KindIs(a.m_kind, "Defecation") && !KindIs(a.m_kind, "Contraction"))
        return;
    a.m_windowStart = s;
    const int count = std::min(MarkCount(), (int)kMarkRecordCount);
    if (i < MarkCount() - 1) {
        // Only windows of 400 or 200 samples are fitted to the next mark; another length is kept.
        // With s = 1000, a next start at 1250 gives 250, while 1600 or one at or before s gives
        // 400.
        if (a.m_windowLength == 400 || a.m_windowLength == 200) {
            // The next window's start as this run leaves it.
            int next = i + 1 < count ? g_anoResults[i + 1].m_windowStart : s;
            if (i + 1 < count && g_marks[i + 1].m_inUse &&
                (KindIs(g_anoResults[i + 1].m_kind, "Defecation") || KindIs(g_anoResults[i + 1].m_kind, "Contraction")))
                next = g_marks[i + 1].m_sample;
            int length = next - s;
            if (length > 400 || length <= 0)
                length = 400;
            a.m_windowLength = length;
        }
    } else if (a.m_windowLength <= 0) {
        // The last mark has no successor to end its window: a length of 0 or less becomes 400, and
        // 1 to 40 becomes 40.
        a.m_windowLength = 400;
    } else if (a.m_windowLength <= 40) {
        a.m_windowLength = 40;
    }
    // Finds the nearest "Relax" mark after s, whatever the order of the marks. With s = 1000 and
    // marks at 900, 1500 and 1300 it is 1300; 0 means there is none.
    int relax = 0;
    for (int k = 0; k < count; ++k) {
        const int t = g_marks[k].m_sample;
        if (KindIs(g_anoResults[k].m_kind, "Relax") && t > s && (relax == 0 || t < relax))
            relax = t;
    }
    deal.AnalyzeAnorectalDriver(s, relax, i);
}

void CAutoAnalysis::ClassifyColonMarks()
{
    // Result codes are not stored in the study file: the contraction marks of a study just
    // opened are classified here, those already classified keep their codes.
    CDataDeal deal;
    // A result code of 0 stands for not yet classified.
    for (int i = 0; i < RecordedMarkCount(); ++i)
        if (g_marks[i].m_inUse && g_colResults[i].m_resultCode == 0)
            deal.AnalyzeColonMark(i);
}

void CAutoAnalysis::AnalyzeSwallowMark(int i, int s, const analysiswindowstate& window)
{
    if (i >= kMarkRecordCount)
        return;
    CDataDeal deal;
    deal.m_tzChannel = window.tzIndex;
    deal.m_tzShown = true;
    CESOProperty& r = g_esoResults[i];
    r.m_markSample = s;
    // Values the swallow analysis averages into start afresh, so a run does not build on
    // the run before it: -100 lets the region's first channel set the value, without such a
    // channel it stays 0.
    r.m_gastricPressure = swallow::FirstWithLabel(i, "胃内", -1) >= 0 ? -100 : 0;
    // For the kinds in kRestKinds this field already holds the value AnalyzeRestPressures stored
    // in this run, so it is not reset.
    if (!KindIsOneOf(r.m_markKind, kRestKinds))
        r.m_lesRestPressure = swallow::FirstWithLabel(i, "LES", -1) >= 0 ? -100 : 0;
    // Runs before the calculations below, which take their marker samples, window and residual
    // line from the same record.
    deal.AnalyzeEsophagealSwallow(s, i, 0, g_sampleCount);

    r.m_irp2012 = deal.CalcResidualPressure(r.m_uesMarkerSample, r.m_uesMarkerSample2, r.m_eSleeveNadir, i, 2012);
    float unusedLowest = 0;
    // The 2012 call keeps its lowest value in m_eSleeveNadir; the second call gets a throwaway
    // variable so that it cannot overwrite it.
    r.m_irp = deal.CalcResidualPressure(r.m_uesMarkerSample, r.m_uesMarkerSample2, unusedLowest, i, 2014);
    r.m_ibp = deal.CalcIntrabolusPressure(r.m_residualLineX1, r.m_residualLineX2, r.m_ibpMax, i);
    float unused = 0;
    r.m_peakVelocity = deal.CalcFrontVelocity(i, r.m_onsetVelocity, unused, window.viewTop, window.viewBottom);

    // The classification reads the break length, so it is measured first.
    const bool breakKind = KindIsOneOf(r.m_markKind, kBreakKinds);
    if (breakKind)
        r.m_breakLength = deal.CalcPeristalticBreaks(r.m_uesNadirSample, r.m_uesNadirSample + r.m_windowLength, i);
    // A record with m_uesAnalysed set keeps its contraction code here, in the regrading below and
    // in AnalyzeDci.
    if (!r.m_uesAnalysed)
        r.m_contractionCode = deal.ClassifyContraction(i);
    // With these two codes the break length and distal peak are cleared, even if a break was just
    // measured.
    if (r.m_contractionCode == 104 || r.m_contractionCode == 105) {
        r.m_breakLength = 0;
        r.m_distalPeakSample = 0;
    } else if (breakKind) {
        r.m_distalPeakSample = deal.FindDistalPeakSample(r.m_residualLineX1, r.m_residualLineX2, i);
    }
    // Codes 102 and 103 are regraded by break length: 2.0 gives 100, 3.5 gives 102 and 5.0 gives
    // 103.
    if ((r.m_contractionCode == 102 || r.m_contractionCode == 103) && !r.m_uesAnalysed) {
        if (r.m_breakLength <= 2.0f)
            r.m_contractionCode = 100;
        else if (r.m_breakLength < 5.0f)
            r.m_contractionCode = 102;
        else
            r.m_contractionCode = 103;
    }
}

void CAutoAnalysis::AnalyzeFronts(const analysiswindowstate& window)
{
    CDataDeal deal;
    // The scale depends only on the view range, so one value serves all marks.
    const float pxPerCm = CDataDeal::FrontPixelsPerCm(window.viewTop, window.viewBottom);
    for (int i = 0; i < RecordedMarkCount(); ++i)
        if (g_marks[i].m_inUse) {
            deal.CalcContractionFront(i, pxPerCm);
            deal.CalcPharyngealFront(i);
        }
}

void CAutoAnalysis::CaptureAnnotationMark(int i, int s)
{
    const CString time = FormatTimeText((float)(s / kSamplesPerSecond));
    if (IsOddi() && i < kMarkRecordCount) {
        CODDIProperty& r = g_oddiResults[i];
        // Only included annotation marks are captured; other records keep their sample, time and
        // channel values.
        if (r.m_kind != "分析标注" || !r.m_included)
            return;
        r.m_sample = s;
        r.m_timeText = time;
        CaptureChannels(r.m_itemSelected, r.m_channelValues, s);
    } else if (IsColonic()) {
        CCOLProperty& r = g_colResults[i];
        if (r.m_kind != "分析标注" || !r.m_included)
            return;
        r.m_annotationSample = s;
        r.m_annotationTime = time;
        CaptureChannels(r.m_channelSelected, r.m_channelValue, s);
    }
}

void CAutoAnalysis::AnalyzeDci(int markCount)
{
    CDataDeal deal;
    for (int i = 0; i < std::min(markCount, (int)kMarkRecordCount); ++i) {
        CESOProperty& r = g_esoResults[i];
        // These two kinds get no DCI, and their contraction code is not touched.
        if (KindIs(r.m_markKind, "Rest Pressure") || KindIs(r.m_markKind, "UES Manometry"))
            continue;
        r.m_dci2012 = deal.CalcDci(i, 20, 2012);
        r.m_dci = deal.CalcDci(i, 20, 2014);
        r.m_dciVariant = deal.CalcProximalIntegral(i, 20);
        // Under the 2012 standard no 2014 DCI is computed (option 0): the 2012 DCI decides.
        const bool dci2014 = g_analysisSetup.dciOption >= 1 && g_analysisSetup.dciOption <= 3;
        // Below 450 the code becomes 104, replacing the one from the swallow analysis; exactly 450
        // leaves it. With option 0 and a 2012 DCI of 430, the code is 104 whatever m_dci holds.
        if ((dci2014 ? r.m_dci : r.m_dci2012) < 450 && !r.m_uesAnalysed)
            r.m_contractionCode = 104;
    }
}

analysisoutcome CAutoAnalysis::ManualAnalysis(const analysiswindowstate& window, int& normalMouseMode)
{
    analysisoutcome outcome;
    if (!IsColonic() && MarkCount() == 0) {
        ShowMessageBox(nullptr, kNoMarks, kInfoCaption, MB_OK);
        return outcome;
    }
    // Any nonzero mode returns to 0. The toggle comes after the mark test, so a refused command
    // leaves the mode unchanged.
    normalMouseMode = normalMouseMode == 0 ? 1 : 0;
    outcome.createFeaturePictures = window.showsTopography;
    return outcome;
}
