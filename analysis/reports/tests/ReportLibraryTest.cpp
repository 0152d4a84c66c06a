// Binding an outside report library from the program folder: the call with the builders'
// records, the missing file, a file that is no library and a library without the export.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "analysis/reports/OutsideReportLibraries.h"
#include "analysis/reports/ReportFrame.h"
#include "analysis/reports/ReportLibrary.h"
#include "analysis/reports/ReportPictures.h"
#include "analysis/reports/tests/ReportFixture.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

namespace fs = std::filesystem;

// Record reads the whole of m_record into one string. A file that cannot be opened gives an empty
// string, so a test without a record fails on its first line comparison.
class ReportLibraryTest : public ReportFixture {
protected:
    std::string Record() const
    {
        std::ifstream in(m_record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Lines are taken with getline in the order in which the probe's ODDI export writes them, so a
// change of order or an added line there must be matched here.
TEST_F(ReportLibraryTest, ExportReceivesTheRecordsOnce)
{
    InstallProbe("Vantrisk.so");
    g_patientId = "P7";
    g_patientName = "李四";
    g_patientBedNo = "B15";
    g_patientVisitCount = "3";
    g_reportOperationNumber = "10001";
    _ConnectionPtr connection("ADODB.Connection");

    CReportPictures pictures;
    // Two pictures with the same text, so that the record must show a count of 2 and two picture
    // lines.
    for (int i = 0; i < 2; ++i)
        pictures.Add(std::make_unique<CBitmap>(), "ODDI Contraction" + CReportFrame::GetMarkDescription("X", -1));
    const esopicture esoPicture = pictures.Block();
    CODDIProperty results[kMarkRecordCount];
    const CString settings = CReportFrame::SettingsPath("RptPtset0001.1");
    {
        CReportLibrary library(kVantriskFile);
        auto show = library.Bind<ShowODDISReportFormProc>(kOddiReportExport, kOddiReportMissing);
        ASSERT_NE(show, nullptr);
        show(connection, esoPicture.count, esoPicture, CReportFrame::MakePersonInfo(16), results, settings,
             g_reportOperationNumber);
    }
    EXPECT_TRUE(UiScript::MessageBoxes().empty());

    std::istringstream lines(Record());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "connection 1");
    std::getline(lines, line);
    // The first number is the separate count argument, the second the count inside the picture
    // block; both must be 2.
    EXPECT_EQ(line, "pictures 2 2");
    std::getline(lines, line);
    EXPECT_EQ(line, "ODDI Contraction 1");
    // This line is the second picture's and is skipped unchecked; the next getline fetches the
    // patient line.
    std::getline(lines, line);
    std::getline(lines, line);
    // A search from the end limited to position 0 matches only at the start, which makes it a
    // prefix test.
    EXPECT_EQ(line.rfind("P7|李四|", 0), 0u) << line;
    // Each field is followed by its own bar: one after B15 and eight more for the empty fields 16
    // to 23.
    EXPECT_TRUE(line.ends_with("B15|||||||||")) << line;  // fields 16 to 23 empty
    std::getline(lines, line);
    EXPECT_EQ(line, "results 1");
    std::getline(lines, line);
    EXPECT_EQ(line, std::string(settings));
    std::getline(lines, line);
    EXPECT_EQ(line, "10001");
}

// The first bind shows that the installed file works, so the later null can only come from its
// removal.
TEST_F(ReportLibraryTest, MissingFileShowsTheBuildersText)
{
    InstallProbe("Vantrisk.so");
    {
        CReportLibrary library(kVantriskFile);
        EXPECT_NE(library.Bind<ShowODDISReportFormProc>(kOddiReportExport, kOddiReportMissing), nullptr);
    }
    fs::remove(m_folder / "Vantrisk.so");

    CReportLibrary library(kVantriskFile);
    // The answer is set beforehand because the message box comes up inside Bind.
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(library.Bind<ShowODDISReportFormProc>(kOddiReportExport, kOddiReportMissing), nullptr);
    // ASSERT stops the test here, since the next line reads element 0.
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "特征图生成DLL文件丢失，请联系管理员！");
}

TEST_F(ReportLibraryTest, UnloadableFileOrMissingExportIsSkippedSilently)
{
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Bind looks at the file.
    std::ofstream(m_folder / "Corbelin.so") << "not a library";
    CReportLibrary notALibrary(kCorbelinFile);
    EXPECT_EQ(notALibrary.Bind<ShowODDISReportFormProc>(kAnoReportExport, kAnoReportMissing), nullptr);

    InstallProbe("Dunmoral.so");
    CReportLibrary withoutExport(kDunmoralFile);
    EXPECT_EQ(withoutExport.Bind<ShowODDISReportFormProc>("ShowResultCalculateReport", kColReportMissing), nullptr);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
    // No export was called, so no record may have been written.
    EXPECT_FALSE(fs::exists(m_record));
}

} // namespace
