// The oesophageal report of a generated, analysed study through the picture report library
// itself: the study's pictures are offered, a chosen one composes the report window with
// the patient, the measured values ("NA" for a swallow without latency) and the diagnosis.
#include <gtest/gtest.h>

#include <QDir>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/reports/EsoReport.h"
#include "analysis/reports/tests/AnalysedStudy.h"
#include "analysis/reports/tests/ReportFixture.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/tests/ShellProgramTest.h"
#include "analysis/studyfile/ReportPrintSettings.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyVersion.h"
#include "libraries/picturereport/tests/PictureReportScript.h"
#include "platform/base/Gbk.h"
#include "platform/base/Library.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CRichEditCtrl.h"
#include "platform/ui/tests/PdfText.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

namespace fs = std::filesystem;

// Drives the real picture report library from a generated study to a printed report. The test
// copies the library into its scratch program folder, opens a fresh database, analyses the study
// and then scripts the dialogs before making the one call that opens them. Inside that call the
// handlers pick a picture, compose the report, capture its text and print it to a PDF. The checks
// afterwards compare that text, the PDF and the picture table with the global results.
class EsoReportLibraryTest : public ReportFixture {
protected:
    void TearDown() override
    {
        g_recordset = nullptr;
        g_connection = nullptr;
        for (CESOProperty& r : g_esoResults)
            r.Reset();
        ReportFixture::TearDown();
    }
    CStudyFileLoader m_loader;
};

TEST_F(EsoReportLibraryTest, ChosenPictureComposesTheReport)
{
    const char* programDir = std::getenv("MANOMETRY_PROGRAM_DIR");
    // Without the environment variable or the built library the test is skipped rather than
    // failed.
    if (!programDir || !fs::exists(fs::path(programDir) / "Imbrelot.so"))
        GTEST_SKIP() << "the picture report library is built into the program folder";
    fs::copy_file(fs::path(programDir) / "Imbrelot.so", m_folder / "Imbrelot.so");
    // Folders and texts left in the library's folder by an earlier run would otherwise carry over
    // into this one.
    for (const char* sub : {"/PImag", "/Report"})
        QDir(QString::fromStdString(LibraryFolder() + sub)).removeRecursively();
    for (const char* name : {"/Hello.rtf", "/Hello2.rtf"})
        std::remove((LibraryFolder() + name).c_str());
    shelltest::CreateDatabase(g_exeDir + "\\Data\\ZI.did");
    g_connection.CreateInstance("ADODB.Connection");
    g_connection->Open(_bstr_t("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + g_exeDir + "\\Data\\ZI.did"), "", "",
                       adConnectUnspecified);

    ASSERT_TRUE(AnalysedReportStudy(10, &m_loader, g_exeDir + "\\eso.heso"));
    g_patientId = "P9";
    g_patientName = "赵六";
    g_diagnosisText = "食管动力正常";
    // Result 0 belongs to the rest-pressure mark, so the swallows are 1 to 10. The first gets
    // latency 0, which the report has to show as "NA".
    for (int i = 1; i <= 10; ++i)
        g_esoResults[i].m_distalLatency = i == 1 ? 0.0f : 6.5f;

    const std::string pdf = (m_folder / "report.pdf").string();
    CString composed;
    bool grid = false;
    // The handlers must be registered before CreateEsoReport, because the dialogs run within that
    // call.
    UiScript::OnDialog(IDD_DIALOG2, [&](CDialog& frame) {
        CDialog* pictures = PictureWindow(frame);
        grid = pictures != nullptr;
        // Without a picture window the frame is closed at once, so the call can return and the
        // failure shows in the check of grid.
        if (!pictures)
            return frame.SendMessage(WM_CLOSE), void();
        WaitForDocuments();
        ClickThumbnail(*pictures, 0);
        // Nested so that the handler for the report form exists before the browse button below
        // opens it.
        UiScript::OnDialog(IDD_REPORTFORM, [&](CDialog& report) {
            UiScript::Tick(1000);
            auto* edit = static_cast<CRichEditCtrl*>(report.GetDlgItem(IDC_RICHEDIT_REPORT));
            if (edit)
                edit->GetWindowText(composed);
            // Queued ahead of the click, which then finds its answer and prints to the PDF path.
            UiScript::AnswerPrintDialog({SystemPath(pdf), {}});
            report.ClickButton(IDC_PRINT3);
            report.SendMessage(WM_CLOSE);
        });
        frame.ClickButton(IDC_BROWSE_REPORT);
        UiScript::AnswerMessageBox(IDYES);
        frame.SendMessage(WM_CLOSE);
    });
    CEsoReport::CreateEsoReport(Engine(), &m_dc, g_marks, 80, 0, "", "");
    EXPECT_TRUE(grid);
    // The report text is GBK, so it and the expected pieces are converted alike before the search.
    const std::string text = GbkToUtf8(composed.str());
    for (const char* piece : {"患者编号：P9", "姓名：赵六", "NA", "食管动力正常,请结合临床!", "典型图例", "参考值"})
        EXPECT_NE(text.find(GbkToUtf8(piece)), std::string::npos) << piece;
    // The measured-value table shows the study's own results, on screen and on paper.
    CString lesRest, uesRest, pip;
    // The decimals must match those of the report, one for the pressures and two for the position,
    // because the values are searched as text.
    lesRest.Format("%.1f", g_lesRestPressure);
    uesRest.Format("%.1f", g_uesRestPressure);
    pip.Format("%.2f", g_pipPosition);
    const std::vector<std::string> values = {lesRest.str(), uesRest.str(), pip.str(), "NA"};
    for (const std::string& value : values)
        EXPECT_NE(text.find(value), std::string::npos) << value;
    if (HavePdfTools()) {
        const std::string printed = PdfText(pdf);
        EXPECT_NE(printed.find("P9"), std::string::npos);
        for (const std::string& value : values)
            EXPECT_NE(printed.find(value), std::string::npos) << value;
    }
    // Every analysed event's picture went into the store.
    _RecordsetPtr rows = g_connection->Execute("SELECT COUNT(*) FROM PImage", nullptr, adCmdText);
    // One rest-pressure mark and ten swallows make 11 pictures.
    EXPECT_EQ((int)rows->GetCollect(_variant_t(0L)), 11);
}

} // namespace
