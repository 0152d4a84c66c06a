// The diagnosis text of a study and the diagnosis-result box.
#include "analysis/engine/DiagnosisText.h"

#include <algorithm>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/EsoDiagnosis.h"
#include "analysis/engine/SwallowGeometry.h"
#include "analysis/studyfile/ReportPrintSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/MessageBox.h"

namespace {

const int kUesMarksTaken = 10;

bool IsUesStudy()
{
    return g_reportPrintSettings.m_reportFlag != 0;
}

bool IsLowerGutType()
{
    return g_testType == "肛直肠测压" || g_testType == "结肠测压";
}

bool IsEsophagealType()
{
    return g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压";
}

}  // namespace

// Both outputs are emptied first, so the early returns leave no text of an earlier call in them. A
// study without marks gives an empty text, analysed or not.
CString CDiagnosisText::BuildDiagnosisText(bool analysed, bool anoNormsLoaded, CString& report, CString& conclusion)
{
    report.Empty();
    conclusion.Empty();
    CString result;
    const int markCount = (int)g_marks.size();
    // With marks but no analysis this stays silent, because DiagnosisResult shows its own message
    // in that case.
    if (!analysed) {
        if (markCount == 0)
            AfxMessageBox("找不到分析标记");
        return result;
    }
    if (markCount == 0)
        return result;

    // This text stays when the test type is in neither group, or when an oesophageal study has a
    // standard other than 2012, 2014 or 2022.
    result = "还未分析";
    CDataDeal deal;
    if (IsLowerGutType()) {
        result = anoNormsLoaded ? deal.BuildAnorectalDiagnosisNumbered() : deal.BuildAnorectalDiagnosis();
        g_diagnosisConclusion = result;
    } else if (IsEsophagealType()) {
        // A UES study is tested first, so it ignores the chosen standard and leaves report empty.
        if (IsUesStudy())
            result = BuildUesStudyText(ComputeUesResults());
        else if (g_diagnosisStandard == 2012)
            result = deal.BuildEsophagealDiagnosis2012(markCount, report);
        else if (g_diagnosisStandard == 2014 || g_diagnosisStandard == 2022)
            result = deal.BuildEsophagealDiagnosis(markCount, report);
        // Taken before result is wrapped, so that the conclusion does not contain the report. The
        // returned text is a space, the conclusion, a new line, a space and the report.
        conclusion = result;
        result = " " + result + "\n " + report;
        g_diagnosisConclusion = conclusion;
    }
    return result;
}

void CDiagnosisText::DiagnosisResult(bool analysed, bool anoNormsLoaded)
{
    // Before an analysis there is no diagnosis to show: the user is told so, as the report is.
    if (!analysed && !g_marks.empty()) {
        AfxMessageBox("请分析数据后，再查看诊断结果!");
        return;
    }
    CString report, conclusion;
    // Also sets g_diagnosisConclusion for the known test types, even where the displayed text is
    // replaced below.
    CString text = BuildDiagnosisText(analysed, anoNormsLoaded, report, conclusion);
    if (text.IsEmpty())
        return;
    CString title;
    if (g_testType == "食管测压") {
        if (IsUesStudy())
            title = "UES测压诊断结果提示...";
        else if (g_diagnosisStandard == 2022)
            title = "Zefra正常值标准-高分辨率食管动力诊断提示...";
        else
            title.Format("%d年芝加哥标准-高分辨率食管动力诊断提示...", g_diagnosisStandard);
    } else if (g_testType == "ODDIS测压" || g_testType == "十二指肠测压" || g_testType == "结肠测压") {
        title = g_testType == "ODDIS测压"     ? "Zefra-高分辨率ODDIS动力诊断提示..."
                : g_testType == "十二指肠测压" ? "Zefra-高分辨率十二指肠动力诊断提示..."
                                               : "Zefra-高分辨率结肠动力诊断提示...";
        text = "建设中...";
    } else if (g_testType == "肛直肠测压") {
        CDataDeal deal;
        title = deal.GetNormSourceText(g_diagnosisStandard) + "-高分辨率肛直肠动力诊断提示...";
    }
    ShowMessageBox(nullptr, text, title, MB_OK);
}

uesstudysummary CDiagnosisText::ComputeUesResults()
{
    uesstudysummary s;
    double rest = 0, residual = 0, peak8 = 0, peak5 = 0;
    long long duration = 0;
    const int count = std::min((int)g_marks.size(), (int)kMarkRecordCount);
    // The limit applies to marks taken, not marks visited, so skipped marks do not use up the ten.
    for (int i = 0; i < count && s.count < kUesMarksTaken; ++i) {
        const CESOProperty& r = g_esoResults[i];
        if (!swallow::KindIs(r.m_markKind, "UES Manometry") || !r.m_selected || r.m_uesValue7 <= 0 ||
            r.m_uesRelaxDurationMs <= 0)
            continue;
        ++s.count;
        rest += r.m_uesRestPressure;
        residual += r.m_uesResidualPressure;
        peak8 += r.m_pharynx8Peak;
        peak5 += r.m_pharynx5Peak;
        duration += r.m_uesRelaxDurationMs;
        // A swallow is coordinated when the 5 cm peak lies within a fifth of the relaxation length
        // on either side of the nadir. Onset 1170 and end 1210 give a band of 8, so with the nadir
        // at 1200 a peak from 1192 to 1208 counts.
        const float band = 0.2f * (r.m_uesRelaxEnd - r.m_uesRelaxOnset);
        if (r.m_pharynx5PeakSample >= r.m_uesNadirSample - band && r.m_pharynx5PeakSample <= r.m_uesNadirSample + band)
            ++s.coordinatedCount;
    }
    // Without marks the fields keep their zeros and no division takes place. The duration is
    // divided as an integer: 1850 ms over 3 marks gives 616 ms.
    if (s.count > 0) {
        s.restPressure = (float)(rest / s.count);
        s.residualPressure = (float)(residual / s.count);
        s.pharynx8Peak = (float)(peak8 / s.count);
        s.pharynx5Peak = (float)(peak5 / s.count);
        s.relaxDurationMs = (int)(duration / s.count);
    }
    return s;
}

// first collects the findings and second the verdict. Residual pressure and duration decide
// whether relaxation is impaired; the rest pressure is reported but has no part in it.
CString CDiagnosisText::BuildUesStudyText(const uesstudysummary& s)
{
    CString first, second;
    bool impaired = false;
    if (s.restPressure < 34)
        first = "UES静息压降低，";
    else if (s.restPressure > 104)
        first = "UES静息压增高，";
    else
        first = "UES静息压正常，";
    // Exactly 12 already counts as raised here, while 34 and 104 are still normal rest pressures.
    if (s.residualPressure >= 12) {
        first += "松弛残余压增高，";
        impaired = true;
    } else {
        first += "松弛残余压正常，";
    }
    // From 480 to 1020 ms is normal; a relaxation that lasts too long counts as impaired just like
    // a short one.
    if (s.relaxDurationMs < 480) {
        first += "松弛持续时间缩短；";
        impaired = true;
    } else if (s.relaxDurationMs > 1020) {
        first += "松弛持续时间增加；";
        impaired = true;
    } else {
        first += "松弛持续时间正常；";
    }
    first.AppendFormat("咽腔收缩压力峰值(UES中心以上8cm):%.1fmmHg，咽腔收缩压力峰值(UES中心以上5cm):%.1fmmHg；",
                       s.pharynx8Peak, s.pharynx5Peak);
    second = impaired ? "UES松弛功能减弱，" : "UES松弛功能正常，";
    if (s.coordinatedCount >= s.count) {
        first += "UES松弛和咽腔收缩协调性正常。";
        second += "UES松弛和咽腔收缩协调性正常。";
    } else {
        // With 4 marks of which 3 are coordinated, the text reports 1 swallow.
        first.AppendFormat("有%d次吞咽UES松弛和咽腔收缩协调性较差。", s.count - s.coordinatedCount);
        second += "UES松弛和咽腔收缩协调性欠佳。";
    }
    return first + "\n" + second;
}
