/*
 * Builds the legacy anorectal report and hands it to an outside report library. Event pictures and
 * their texts come first, then the library function is bound, and only after that are the five
 * result tables filled from the analysis globals. Pictures, texts and tables are locals of the one
 * function that makes the call, so the bare pointers and handles passed to the library stay valid
 * until it returns.
 */
#include <algorithm>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AnoSummary.h"
#include "analysis/reports/AnorectalNorms.h"
#include "analysis/reports/AnorectalReport.h"
#include "analysis/reports/FeaturePictures.h"
#include "analysis/reports/OutsideReportLibraries.h"
#include "analysis/reports/ReportFrame.h"
#include "analysis/reports/ReportGlobals.h"
#include "analysis/reports/ReportLibrary.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/Anorectal3DView.h"
#include "analysis/studyfile/StudyTypes.h"
#include "platform/ui/MessageBox.h"

namespace {

// The strings are unowned pointers; the tables below pass literals, which outlive the report.
struct legacyline {
    const char* name;
    float value;
    const char* unit;
    const char* range;
};

void Fill(anoresulttable& table, const char* title, std::initializer_list<legacyline> lines)
{
    table.title = title;
    for (const legacyline& l : lines)
        CAnorectalReport::AddLine(table, l.name, l.value, l.unit, l.range);
}

} // namespace

void CAnorectalReport::CreateLegacyReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max,
                                          int min)
{
    if (!CReportFrame::CheckAnalysed())
        return;
    // Mode 2 needs no norms: the && stops before LoadAnorectalNorms is called. In the other modes
    // a failed load ends the report with a message.
    if (g_analysisSetup.reportMode != 2 && !LoadAnorectalNorms()) {
        AfxMessageBox("读取肛直肠测压报告设置参数失败");
        return;
    }
    if (marks.empty())
        return;
    int tmppy[CFeaturePictures::kSensorRows];
    CFeaturePictures::SensorRows(tmppy);
    std::vector<std::unique_ptr<CBitmap>> pictures;
    std::vector<CString> describeTexts, depictionTexts;
    // The mark index also selects the analysis record, hence the limit of kMarkRecordCount besides
    // the number of marks.
    for (int i = 0; i < (int)std::min(marks.size(), (size_t)kMarkRecordCount); ++i) {
        if (!IsPictured(i, true))
            continue;
        auto picture = DrawEventPicture(engine, dc, tmppy, marks, i, max, min);
        if (!picture)
            continue;
        // The picture and both texts are pushed together and only after the null check, so entry k
        // of all three vectors belongs to the same event.
        pictures.push_back(std::move(picture));
        CString number;
        // The number is the mark index, not the picture's position: if mark 1 has no picture, the
        // texts run 描述0, 描述2.
        number.Format("描述%d", i);
        describeTexts.push_back(number + Description(i));
        depictionTexts.push_back(Description(i));
    }

    CReportLibrary library(kCorbelinFile);
    auto show = library.Bind<ShowLegacyAnorectalReportFormProc>(kAnoReportExport, kChildAnoReportMissing);
    if (!show)
        return;
    esoreportheader header = CReportFrame::NewReportHeader();
    CReportFrame::FillReportHeader(header, false);
    header.matrixCatheter = IsMatrixCatheter(g_catheterModel) ? 1 : 0;

    auto t = std::make_unique<anotables>();
    Fill(t->base, "基本特性",
         {{"直肠静息压:", g_rectalRestPressure, "mmHg", ""},
          {"括约肌静息压:", g_sphincterRestPressure, "mmHg", "≤65"},
          {"括约肌静息压(ref):", g_sphincterRestPressureRel, "mmHg", ""},
          {"括约肌长度:", g_sphincterLength, "cm", "3.0~4.0"},
          {"括约肌边缘至中心距离:", g_sphincterEdgeToCentre, "cm", ""},
          {"肛门括约肌有效长度", g_sphincterEffectiveLength, "cm", "2.0~3.0"}});
    // The base table also carries the flags that tell whether the push and squeeze results are
    // valid.
    t->base.ageGroupMode = g_analysisSetup.ageMode;
    t->base.pushAnalysed = g_analysisSetup.pushResultsValid;
    t->base.squeezeAnalysed = g_analysisSetup.squeezeResultsValid;
    // The casts are required because brace initialisation rejects a narrowing conversion to the
    // float member.
    Fill(t->sensation, "感觉测试",
         {{"有感觉", (float)g_firstSensationVolume, "ml", "≤30.0"},
          {"有便意", (float)g_urgeVolume, "ml", "57.4~195.8"},
          {"窘迫感", (float)g_urgencyVolume, "ml", "92.7~241.4"},
          {"最大承受", (float)g_maxToleratedVolume, "ml", "155.4~309.1"},
          {"冲击性最低有感扩张", (float)g_rapidDistensionVolume, "ml", "≤30.0"},
          {"直肠顺应性", g_rectalCompliance, "cc/mmHg", ""}});
    Fill(t->rair, "肛门-直肠抑制反射（RAIR）", {{"诱发RAIR之最小容积", (float)g_rairMinVolume, "ml", "≤40.0"}});
    Fill(t->defecation, "肛门-直肠模拟排便",
         {{"直肠压力增加", g_pushRectalIncrease, "mmHg", ""},
          {"肛门括约肌压力变化", g_pushSphincterIncrease, "mmHg", ""},
          {"不变", g_pushUnchangedPercent, "%", ""},
          {"减少", g_pushDecreasePercent, "%", ""},
          {"矛盾性收缩", g_pushParadoxPercent, "%", "≥30.0"},
          {"模拟排便时肛管压力", g_pushSphincterPressure, "mmHg", ""},
          {"模拟排便时括约肌松弛率", g_pushRelaxationPercent, "%", ""},
          {"模拟排便时动力指数", g_pushDefecationIndex, "", "＞1"},
          {"直肠-肛门括约肌压力梯度", g_pushRectoanalGradient, "mmHg", ""}});
    Fill(t->squeeze, "肛门-直肠提肛收缩",
         {{"最大缩窄压（MSP）", g_squeezeMaxPressure, "mmHg", "99.32~213.26"},
          {"持续时间", g_squeezeDuration, "秒", "＞10.0"},
          {"收缩括约肌压力变化", g_squeezeSphincterIncrease, "mmHg", "≥50.0(男)，≥40.0(女)"}});

    // The library gets no length for these arrays, so both have 100 slots and those without an
    // event hold an empty string instead of a null pointer. The pointers lead into describeTexts
    // and depictionTexts, which must not change from here on.
    std::vector<const char*> describe(100, ""), depiction(100, "");
    for (size_t k = 0; k < describeTexts.size() && k < 100; ++k) {
        describe[k] = describeTexts[k];
        depiction[k] = depictionTexts[k];
    }
    std::vector<HBITMAP> bitmaps = Handles(pictures);
    const CString normSource = NormSource();
    CReportFrame::CallGuarded([&] {
        // Arguments are positional: rair goes last of the five tables although it was filled
        // third.
        show(g_connection, bitmaps.data(), (int)bitmaps.size(), g_patientId, g_reportOperationNumber, header,
             describe.data(), depiction.data(), CReportFrame::SettingsPath("AnoPtset0002.1"), t->base, t->sensation,
             t->defecation, t->squeeze, t->rair, normSource, CReportFrame::MakePersonInfo(), g_hisSetup);
    });
}
