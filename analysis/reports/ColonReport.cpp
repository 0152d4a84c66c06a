/*
 * Builds the colonic report: it draws the pictured events, sorts them into described and
 * undescribed ones, and passes them with a summary sentence and the four contraction lists to an
 * outside report library. Marks and analysis records share one index. The summary text is computed
 * from the lists just before the call and kept in a global.
 */
#include "analysis/reports/ColonReport.h"

#include <algorithm>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/ColonResults.h"
#include "analysis/reports/FeaturePictures.h"
#include "analysis/reports/OutsideReportLibraries.h"
#include "analysis/reports/ReportFrame.h"
#include "analysis/reports/ReportGlobals.h"
#include "analysis/reports/ReportLibrary.h"
#include "analysis/reports/ReportPictures.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/MessageBox.h"

namespace {

// Kinds are compared in full, so a kind with a suffix gets no picture.
bool IsPictured(const CCOLProperty& r)
{
    return r.m_included && (r.m_kind == "Rest Pressure" || r.m_kind == "HAPCs" || r.m_kind == "LAPCs" ||
                            r.m_kind == "晨起反射" || r.m_kind == "胃结肠反射");
}

// Narrower than IsPictured: the two reflex kinds, and records with result code 0 or 103, keep
// their picture but get no text.
bool IsDescribed(const CCOLProperty& r)
{
    return r.m_included && r.m_resultCode != 0 && r.m_resultCode != 103 &&
           (r.m_kind == "Rest Pressure" || r.m_kind == "HAPCs" || r.m_kind == "LAPCs");
}

// Mean amplitude and contraction length of a list; 0 for an empty one.
void Means(const std::vector<CCOLProperty>& list, float& amplitude, float& length)
{
    amplitude = length = 0;
    // The outputs serve as running sums until the division; peaks of 80 and 120 give 160 / 2...
    for (const CCOLProperty& c : list) {
        amplitude += c.m_meanPeak;
        length += c.m_propagationLength;
    }
    if (!list.empty()) {
        amplitude /= list.size();
        length /= list.size();
    }
}

} // namespace

CString CColonReport::SummaryText()
{
    float hapcAmplitude, hapcLength, lapcAmplitude, lapcLength;
    Means(g_colHapcs, hapcAmplitude, hapcLength);
    Means(g_colLapcs, lapcAmplitude, lapcLength);
    CString text;
    // The recording has 20 samples per second, so 1728000 samples make 86400 seconds and print as
    // 24.0 hours. The list sizes are cast because %d expects an int in a variadic call.
    text.Format("%s经%.1f小时全结肠测压，共计记录HAPCs %d次，平均幅值为%.1fmmHg，收缩长度为%.1fmm；\r\nLAPCs %d次，平均波幅为%.1fmmHg，收缩长度为%.1fmm；%s胃结肠反射；%s晨起结肠反射。",
                "  ", g_sampleCount / 20 / 3600.0, (int)g_colHapcs.size(), hapcAmplitude, hapcLength,
                (int)g_colLapcs.size(), lapcAmplitude, lapcLength, g_colGastrocolicReflexes.empty() ? "无" : "有",
                g_colMorningReflexes.empty() ? "无" : "有");
    return text;
}

void CColonReport::CreateColonReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max,
                                     int min)
{
    if (!CReportFrame::CheckAnalysed() || marks.empty())
        return;
    int tmppy[CFeaturePictures::kSensorRows];
    CFeaturePictures::SensorRows(tmppy);
    // Each described event keeps its own picture; the last entry of the block stays empty.
    CReportPictures pictures;
    std::vector<std::unique_ptr<CBitmap>> others;
    for (int i = 0; i < (int)std::min(marks.size(), (size_t)kColonMarkRecordCount); ++i) {
        const CCOLProperty& r = g_colResults[i];
        if (!IsPictured(r))
            continue;
        auto picture = CFeaturePictures::DrawEventPicture(engine, dc, tmppy, marks[i].m_sample,
                                                          CFeaturePictures::kEventPictureWidth, max, min, false);
        if (!picture)
            continue;
        // Described events enter the block at once; the others wait in their own vector so that
        // they follow all described ones.
        if (IsDescribed(r))
            pictures.Add(std::move(picture), r.m_kind + CReportFrame::GetMarkDescription(r.m_kind, r.m_resultCode));
        else
            others.push_back(std::move(picture));
    }
    // Counted before the others are merged and before the empty closing entry is added, since that
    // entry would hide the case of no pictures.
    const int drawn = pictures.Count() + (int)others.size();
    if (drawn == 0) {
        AfxMessageBox("找不到事件标记!");
        return;
    }
    if (g_testType != "结肠测压")
        return;
    CReportLibrary library(kSephraneFile);
    auto show = library.Bind<ShowColReportFormProc>(kColReportExport, kColReportMissing);
    if (!show)
        return;
    // Ownership moves to the block here; the vector keeps only null pointers.
    for (auto& picture : others)
        pictures.Add(std::move(picture), "");
    pictures.Add(nullptr, "");

    g_colonSummaryText = SummaryText();
    g_colonExtraText.Empty();
    // Taken after the last Add, so that it covers the undescribed pictures and the empty entry
    // too.
    const esopicture block = pictures.Block();
    // The four lists go by address, so the library works on the program's own lists and depends on
    // the layout of CCOLProperty.
    show(g_connection, block.count, block, CReportFrame::MakePersonInfo(16), &g_colHapcs, &g_colLapcs,
         &g_colMorningReflexes, &g_colGastrocolicReflexes, g_colonSummaryText, g_colonExtraText,
         CReportFrame::ModulePath() + "\\iniPara\\RptPtset0001.1", g_reportOperationNumber, g_hisSetup);
}
