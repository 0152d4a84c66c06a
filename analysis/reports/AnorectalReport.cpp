/*
 * Builds the anorectal report from results that the analysis has left in global variables and
 * per-mark records. A report run first checks the study and prepares the reference ranges, then
 * draws a picture and a description for each event that qualifies, fills the result tables and
 * passes everything to a form in an external library. Record i of g_anoResults belongs to mark i
 * throughout, so the loops stop at the shorter of the mark list and the record array. The table
 * filling and the start-up checks are shared with the child report, which switches some lines off
 * through a flag.
 */
#include "analysis/reports/AnorectalReport.h"

#include <algorithm>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AnoSummary.h"
#include "analysis/engine/anoparaitem.h"
#include "analysis/reports/AnorectalNorms.h"
#include "analysis/reports/FeaturePictures.h"
#include "analysis/reports/OutsideReportLibraries.h"
#include "analysis/reports/ReportFrame.h"
#include "analysis/reports/ReportGlobals.h"
#include "analysis/reports/ReportLibrary.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/Anorectal3DView.h"
#include "platform/ui/MessageBox.h"

namespace {

const anoparaitem& Row(int p) { return g_anoReferenceRanges[p]; }
bool Enabled(int p) { return Row(p).m_enabled; }
CString Range(int p) { return FormatAnorectalRange(Row(p).m_lowerBound, Row(p).m_upperBound); }
// The range with "≤" before an upper limit; the empty limits of the built-in rows stay "~".
CString UpperRange(int p)
{
    const CString& upper = Row(p).m_upperBound;
    // Upper limit "30" without a lower one gives "≤30", since FormatAnorectalRange adds no sign
    // when it finds "≤". With lower limit "10" the text is "10~≤30".
    return FormatAnorectalRange(Row(p).m_lowerBound, upper == "-" || upper.IsEmpty() ? upper : "≤" + upper);
}

// Turns an index into the pressure data into a sensor number counted from the other end: with 23
// sensors, index 0 is reported as 23 and index 22 as 1.
int ReportedChannel(int stored) { return g_pressureSensorCount - stored; }

} // namespace

void CAnorectalReport::descriptions::Add(const CString& text) { texts.push_back(text); }

// Call it after the last Add. The two lists hold pointers into texts, so texts must stay alive and
// unchanged for as long as the lists are in use. Both lists have 100 entries whatever the number
// of events: unused ones point to an empty string, and texts past the hundredth are left out.
void CAnorectalReport::descriptions::Freeze()
{
    describe.assign(100, "");
    depiction.assign(100, "");
    for (size_t k = 0; k < texts.size() && k < 100; ++k)
        describe[k] = depiction[k] = texts[k];
}

// Appends one line across the parallel arrays of the table. A full table drops further lines
// without a message, so the order of the calls decides which lines survive.
void CAnorectalReport::AddLine(anoresulttable& table, const CString& name, float value, const char* unit,
                               const CString& range, const char* second, const char* third)
{
    if (table.count >= anoresulttable::kLines)
        return;
    const int i = table.count++;
    table.names[i] = name;
    table.values[i] = value;
    table.units[i] = unit;
    table.ranges[i] = range;
    table.second[i] = second;
    table.third[i] = third;
}

// Other study types pass without touching the ranges; BeginReport turns them away later. The
// message here comes on top of a more specific one that LoadAnorectalNorms may already have shown.
bool CAnorectalReport::PrepareNorms()
{
    if (g_testType != "肛直肠测压")
        return true;
    if (g_analysisSetup.reportMode == 2)
        return ResetAnorectalNorms();
    if (LoadAnorectalNorms())
        return true;
    AfxMessageBox("读取肛直肠测压报告设置参数失败");
    return false;
}

// The index is tested before the record is read, because a study can hold more marks than there
// are records. Cough events match on their first five letters, so a kind with a suffix such as
// "Cough1" counts too.
bool CAnorectalReport::IsPictured(int i, bool withCough)
{
    if (i >= kMarkRecordCount || !g_anoResults[i].m_included)
        return false;
    const CString& kind = g_anoResults[i].m_kind;
    return kind == "RAIR" || kind == "Contraction" || kind == "Defecation" || kind == "Rest Pressure" ||
           (withCough && g_coughEnabled && kind.Left(5) == "Cough");
}

CString CAnorectalReport::Description(int i)
{
    const CANOProperty& r = g_anoResults[i];
    return r.m_kind + CReportFrame::GetMarkDescription(r.m_kind, r.m_volume);
}

// The picture spans the event window plus 160 samples. The child report computes the same width
// for its waveform picture, so the two have to change together.
std::unique_ptr<CBitmap> CAnorectalReport::DrawEventPicture(CCloudImage& engine, CDC* dc, const int* tmppy,
                                                            const std::vector<markitem>& marks, int i, int max,
                                                            int min)
{
    return CFeaturePictures::DrawEventPicture(engine, dc, tmppy, marks[i].m_sample, g_anoResults[i].m_windowLength + 160,
                                              max, min, true);
}

void CAnorectalReport::FillTables(anotables& t, bool childMode)
{
    // These lines have no reference row of their own and appear only outside the child mode,
    // outside age mode 3 and with the cough row switched off.
    const bool extraLines = !childMode && g_analysisSetup.ageMode != 3 && !g_coughEnabled;
    const int standard = g_diagnosisStandard;

    anoresulttable& base = t.base;
    base.title = "基本特性";
    if (Enabled(3))
        AddLine(base, Row(3).m_name, g_rectalRestPressure, "mmHg", Range(3));
    // Standards 1 and 5 have separate limits for men and women, which a single lower and upper
    // limit cannot express, so a fixed text takes the place of the row's range.
    if (Enabled(2))
        AddLine(base, Row(2).m_name, g_sphincterRestPressure, "mmHg",
                standard == 5 ? CString("＞50(男)，＞45(女)") : standard == 1 ? CString("59~115(男)，47~101(女)") : Range(2));
    if (extraLines && !g_hospitalVariant)
        AddLine(base, "括约肌静息压(ref)", g_sphincterRestPressureRel, "mmHg", "");
    if (Enabled(0))
        AddLine(base, Row(0).m_name, g_sphincterLength, "cm", standard == 1 ? CString("3.4~5.9(男)，2.7~5.1(女)") : Range(0));
    if (Enabled(1))
        AddLine(base, Row(1).m_name, g_sphincterEffectiveLength, "cm", Range(1));
    if (extraLines)
        AddLine(base, "括约肌边缘至中心距离", g_sphincterEdgeToCentre, "cm", "");
    if (g_analysisSetup.reportMode == 2)
        AddLine(base, "肛门括约肌最大收缩力", g_sphincterMaxPressure, "mmHg", "");
    AddLine(base, "直肠分析通道", (float)(g_rectalChannel + 1), "", "");
    AddLine(base, "静息压分析通道", (float)(g_sphincterChannel + 1), "", "");
    base.ageGroupMode = g_analysisSetup.ageMode;
    base.pushAnalysed = g_analysisSetup.pushResultsValid;
    base.squeezeAnalysed = g_analysisSetup.squeezeResultsValid;

    t.sensation.title = "排便感知功能检查";
    // Entry p - 14 belongs to reference row position p, in this array and in the units. Entry 6
    // only keeps the places aligned: position 20 is skipped in the loop and has the RAIR table to
    // itself.
    const float sensations[8] = {(float)g_firstSensationVolume, (float)g_urgeVolume, (float)g_urgencyVolume,
                                 (float)g_maxToleratedVolume, g_rectalCompliance, (float)g_rapidDistensionVolume,
                                 0.0f, g_coughPressure};
    const char* const sensationUnits[8] = {"ml", "ml", "ml", "ml", "cc/mmHg", "ml", "", "mmHg"};
    for (int p = 14; p <= 21; ++p)
        if (p != 20 && Enabled(p))
            AddLine(t.sensation, Row(p).m_name, sensations[p - 14], sensationUnits[p - 14],
                    childMode ? UpperRange(p) : Range(p));

    if (Enabled(20)) {
        t.rair.title = "肛门-直肠抑制反射（RAIR）";
        // The first line of this table is the smallest volume; the lines after it are one for each
        // included RAIR event, with the answers in the second and third columns.
        AddLine(t.rair, Row(20).m_name, (float)g_rairMinVolume, "ml", UpperRange(20));
        const size_t marks = std::min(g_marks.size(), (size_t)kMarkRecordCount);
        for (size_t i = 0; i < marks; ++i) {
            const CANOProperty& r = g_anoResults[i];
            if (r.m_kind != "RAIR" || !r.m_included)
                continue;
            const char* answer = r.m_sensationAnswer == 1 ? "YES" : r.m_sensationAnswer == 2 ? "NO" : "";
            // With a smallest volume of 30, an event at 30 reads "YES", one at 50 "--" and one at
            // 20 "NO". Without a reflex in the study each event reads "NO".
            const char* rair = !g_rairPresent ? "NO" : r.m_volume == g_rairMinVolume ? "YES" : r.m_volume > g_rairMinVolume ? "--" : "NO";
            // An event whose sensation answer is neither 1 nor 2 shows 0 in place of its volume.
            AddLine(t.rair, "", answer[0] ? (float)r.m_volume : 0.0f, "", "", answer, rair);
        }
    }

    t.defecation.title = "肛门-直肠模拟排便";
    // Share of the resting pressure that is lost while pushing: 80 at rest and 50 during the push
    // give 37.5. A pressure that rises to 100 would give -25 and is held at 0, and a resting
    // pressure of 0 gives 0 instead of a division by zero.
    const float relaxation =
        g_sphincterRestPressure != 0
            ? std::clamp((g_sphincterRestPressure - g_pushSphincterPressure) / g_sphincterRestPressure * 100, 0.0f, 100.0f)
            : 0.0f;
    // Code for the push pattern: 1 from 30 percent paradoxical contraction upwards, 0 when
    // unchanged outweighs decreased, otherwise -1. Equal shares of unchanged and decreased
    // therefore give -1.
    const float pattern = g_pushParadoxPercent >= 30 ? 1.0f : g_pushUnchangedPercent > g_pushDecreasePercent ? 0.0f : -1.0f;
    // Entry p - 6 belongs to reference row position p. The last entry, for position 13, is a
    // constant -1 and not a measurement.
    const float pushes[8] = {g_pushRectalIncrease, g_pushSphincterPressure, g_pushParadoxPercent, pattern,
                             relaxation, g_pushDefecationIndex, g_pushRectoanalGradient, -1.0f};
    const char* const pushUnits[8] = {"mmHg", "mmHg", "%", "", "%", "", "mmHg", "s"};
    for (int p = 6; p <= 13; ++p)
        if (Enabled(p))
            AddLine(t.defecation, Row(p).m_name, pushes[p - 6], pushUnits[p - 6], Range(p));
    if (extraLines && !g_hospitalVariant)
        AddLine(t.defecation, "排便时矛盾性收缩(%)", g_pushParadoxPercent, "%", "＜30");

    t.squeeze.title = "肛门-直肠提肛收缩";
    if (Enabled(4))
        AddLine(t.squeeze, Row(4).m_name, g_squeezeMaxPressure, "mmHg",
                standard == 1 ? CString("91~170(男)，61~140(女)") : Range(4));
    if (Enabled(5))
        AddLine(t.squeeze, Row(5).m_name, g_squeezeDuration, "秒", Range(5));
    // Report mode 2 also shows the mean rise of the sphincter pressure over the squeezes,
    // under the name the legacy report gives it.
    if (g_analysisSetup.reportMode == 2)
        AddLine(t.squeeze, "收缩括约肌压力变化", g_squeezeSphincterIncrease, "mmHg", "");
    FillDetailRows(t);
}

// Lists the included pushes and squeezes one by one, at most 20 of each because the arrays in
// anotables hold 20 rows. Later events are skipped, while the other kind goes on filling.
void CAnorectalReport::FillDetailRows(anotables& t)
{
    int pushes = 0, squeezes = 0;
    const size_t marks = std::min(g_marks.size(), (size_t)kMarkRecordCount);
    for (size_t i = 0; i < marks; ++i) {
        const CANOProperty& r = g_anoResults[i];
        if (!r.m_included)
            continue;
        if (r.m_kind == "Defecation" && pushes < 20) {
            anodetailrow& row = t.defecationRows[pushes++];
            // Changes of up to 5 mmHg either way count as unchanged: 5.0 gives 0, 8 gives 1 and -8
            // gives -1. The label and the code below use the same limits and must stay in step.
            const char* change = r.m_sphincterChange > 5.0f ? "矛盾收缩(%)" : r.m_sphincterChange < -5.0f ? "减少(%)" : "不变(%)";
            const float changeValue = r.m_sphincterChange > 5.0f ? 1.0f : r.m_sphincterChange < -5.0f ? -1.0f : 0.0f;
            const char* const names[9] = {"直肠压力增加(mmHg)", "括约肌压力变化(mmHg)", "括约肌压力(mmHg)",
                                          "括约肌松弛\t(%)", "动力指数", "直肠-括约肌压力梯度", "直肠通道",
                                          "括约肌通道", change};
            const float values[9] = {r.m_rectalIncrease, r.m_sphincterChange, r.m_sphincterEventPressure,
                                     r.m_relaxationPercent, r.m_defecationIndex, r.m_rectoanalGradient,
                                     (float)ReportedChannel(r.m_rectalChannel),
                                     (float)ReportedChannel(r.m_sphincterChannel), changeValue};
            for (int k = 0; k < 9; ++k) {
                row.names[k] = names[k];
                row.values[k] = values[k];
            }
        } else if (r.m_kind == "Contraction" && squeezes < 20) {
            anodetailrow& row = t.squeezeRows[squeezes++];
            const char* const names[5] = {"最大缩窄压MSP(mmHg) ", "持续时间(s)", "括约肌压力变化(mmHg)\t", "直肠通道",
                                          "括约肌通道"};
            const float values[5] = {r.m_squeezeMaxPressure, r.m_squeezeDuration, r.m_squeezeIncrease,
                                     (float)ReportedChannel(r.m_rectalChannel),
                                     (float)ReportedChannel(r.m_sphincterChannel)};
            for (int k = 0; k < 5; ++k) {
                row.names[k] = names[k];
                row.values[k] = values[k];
            }
        }
    }
    // Only the first row carries the number of rows in use, and it is written even when no event
    // was found, so that the count is then 0.
    t.defecationRows[0].count = pushes;
    t.squeezeRows[0].count = squeezes;
}

// The ranges are prepared before the mark list and the study type are looked at, so a call that
// ends here may already have replaced them. On success tmppy holds the sensor rows that the
// drawing needs.
bool CAnorectalReport::BeginReport(const std::vector<markitem>& marks, int tmppy[])
{
    if (!CReportFrame::CheckAnalysed() || !PrepareNorms())
        return false;
    CFeaturePictures::SensorRows(tmppy);
    if (marks.empty())
        return false;
    if (g_testType == "食管测压") {
        AfxMessageBox("无法分析事关测压数据，请联系开发商!");
        return false;
    }
    return g_testType == "肛直肠测压";
}

// The handles are borrowed: the pictures must outlive their use. A null picture still takes an
// entry, which keeps the positions equal to those of the input.
std::vector<HBITMAP> CAnorectalReport::Handles(const std::vector<std::unique_ptr<CBitmap>>& pictures)
{
    std::vector<HBITMAP> bitmaps;
    for (const auto& picture : pictures)
        bitmaps.push_back(picture.get());
    return bitmaps;
}

// Depends on the standard that LoadAnorectalNorms reads, so it is called after BeginReport. In
// report mode 2 nothing is loaded and the earlier number applies.
CString CAnorectalReport::NormSource()
{
    CDataDeal deal;
    return deal.GetNormSourceText(g_diagnosisStandard);
}

// The steps that can end the report come first: the checks, then binding the form. A study without
// a pictured event still opens the form, with no bitmaps and only the tables.
void CAnorectalReport::CreateAnorectalReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks,
                                             int max, int min)
{
    int tmppy[CFeaturePictures::kSensorRows];
    if (!BeginReport(marks, tmppy))
        return;

    std::vector<std::unique_ptr<CBitmap>> pictures;
    descriptions texts;
    for (int i = 0; i < (int)std::min(marks.size(), (size_t)kMarkRecordCount); ++i) {
        if (!IsPictured(i, true))
            continue;
        auto picture = DrawEventPicture(engine, dc, tmppy, marks, i, max, min);
        // An event without a picture gets no text either, so text k describes picture k.
        if (!picture)
            continue;
        pictures.push_back(std::move(picture));
        texts.Add(Description(i));
    }

    CReportLibrary library(kCorbelinFile);
    auto show = library.Bind<ShowAnorectalReportFormProc>(kAnoReportExport, kAnoReportMissing);
    if (!show)
        return;
    esoreportheader header = CReportFrame::NewReportHeader();
    CReportFrame::FillReportHeader(header, true);
    // No text may be added from here on, as the form receives pointers into the list.
    texts.Freeze();
    // The five tables and forty detail rows are held on the heap to keep them off the stack.
    auto t = std::make_unique<anotables>();
    FillTables(*t, false);
    std::vector<HBITMAP> bitmaps = Handles(pictures);
    const CString normSource = NormSource();
    CReportFrame::CallGuarded([&] {
        show(g_connection, bitmaps.data(), (int)bitmaps.size(), g_patientId, g_reportOperationNumber, header,
             texts.describe.data(), texts.depiction.data(), CReportFrame::SettingsPath("AnoPtset0002.1"), t->base,
             t->sensation, t->defecation, t->squeeze, t->rair, normSource, g_analysisSetup.reportMode,
             t->defecationRows, t->squeezeRows, CReportFrame::MakePersonInfo(), g_hisSetup, g_hospitalVariant);
    });
}
