/*
 * Collects captioned pictures of the reported events of an ODDI or duodenal study. Both reports
 * share DrawReportedEvents, which returns false when there is nothing to show and so ends either
 * one early. The ODDI report then passes the pictures as one block, with the person's data and the
 * result records, to a function bound from a report library.
 */
#include "analysis/reports/OddiReport.h"

#include <algorithm>

#include "analysis/reports/FeaturePictures.h"
#include "analysis/reports/OutsideReportLibraries.h"
#include "analysis/reports/ReportFrame.h"
#include "analysis/reports/ReportLibrary.h"
#include "analysis/reports/ReportPictures.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/MessageBox.h"

namespace {

// An event must be included in the analysis and be of a kind its study reports: one kind for ODDI,
// four for duodenal studies.
bool IsReported(const CODDIProperty& r, bool duodenal)
{
    if (!r.m_included)
        return false;
    if (!duodenal)
        return r.m_kind == "分析标注";
    return r.m_kind == "分析标注" || r.m_kind == "激发试验" || r.m_kind == "Eat" || r.m_kind == "咳嗽";
}

} // namespace

bool COddiReport::DrawReportedEvents(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max,
                                     int min, bool duodenal, CReportPictures& pictures)
{
    if (!CReportFrame::CheckAnalysed() || marks.empty())
        return false;
    int tmppy[CFeaturePictures::kSensorRows];
    CFeaturePictures::SensorRows(tmppy);
    // Mark i and result record i describe the same event, so the loop stops at the shorter of the
    // two lists.
    for (int i = 0; i < (int)std::min(marks.size(), (size_t)kMarkRecordCount); ++i) {
        const CODDIProperty& r = duodenal ? g_duoResults[i] : g_oddiResults[i];
        if (!IsReported(r, duodenal))
            continue;
        auto picture = CFeaturePictures::DrawEventPicture(engine, dc, tmppy, marks[i].m_sample,
                                                          CFeaturePictures::kEventPictureWidth, max, min, false);
        // A mark outside the recording yields no picture and is passed over without ending the
        // report.
        if (picture)
            pictures.Add(std::move(picture), r.m_kind + CReportFrame::GetMarkDescription(r.m_kind, -1));
    }
    if (pictures.Count() == 0) {
        AfxMessageBox("找不到事件标记!");
        return false;
    }
    return true;
}

void COddiReport::CreateOddiReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max, int min)
{
    CReportPictures pictures;
    if (!DrawReportedEvents(engine, dc, marks, max, min, false, pictures) || g_testType != "ODDIS测压")
        return;
    CReportLibrary library(kVantriskFile);
    auto show = library.Bind<ShowODDISReportFormProc>(kOddiReportExport, kOddiReportMissing);
    // Without the exported function there is nothing to call, and the report ends here.
    if (!show)
        return;
    // The block is taken from pictures, which stays alive until after the call below.
    const esopicture block = pictures.Block();
    show(g_connection, block.count, block, CReportFrame::MakePersonInfo(16), g_oddiResults,
         CReportFrame::SettingsPath("RptPtset0001.1"), g_reportOperationNumber);
}

void COddiReport::CreateDuodenalReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max,
                                       int min)
{
    CReportPictures pictures;
    if (DrawReportedEvents(engine, dc, marks, max, min, true, pictures))
        AfxMessageBox("创建报告还在开发中....!");
}
