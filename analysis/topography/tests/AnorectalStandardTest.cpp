// The normal-value standard of an anorectal study in the topography window: the one of the
// anorectal standard file, read when the window opens, names the diagnosis box and judges
// its sentences, whatever Chicago version the diagnosis settings hold, also after they were
// changed in the window.
#include <filesystem>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/anoparaitem.h"
#include "analysis/reports/tests/ReferenceTable.h"
#include "analysis/topography/tests/TopographyFixture.h"
#include "common/DatabaseTables.h"
#include "platform/base/Path.h"
#include "resources/Velcora/TopographyPagesIds.h"
#include "tools/studygen/SyntheticAnorectalStudy.h"

namespace topotest {
namespace {

class AnorectalStandard : public TopographyTest {
protected:
    void SetUp() override
    {
        TopographyTest::SetUp();
        m_folder = NativePath(g_exeDir);
        std::filesystem::create_directories(m_folder / "Data");
        std::filesystem::remove(m_folder / "Data" / "ZI.did");
        // Every range 40~70 but the rest pressure's, 120~200: the demonstration patient's rest
        // pressure (65 mmHg, a man) is low by that range, abnormal by its lower limit taken as
        // the limit, and normal by the first hospital's fixed range for men (59~115).
        const CString database = g_exeDir + "\\Data\\ZI.did";
        CDatabaseTables::CreateBaseDatabase(database);
        g_connection.CreateInstance("ADODB.Connection");
        g_connection->Open(_bstr_t("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + database), "", "",
                           adConnectUnspecified);
        reftest::AddReferenceRows(kAnoReferenceRows, [](int) { return true; });
        g_connection->Execute("UPDATE TAnoPara SET 下限值 = '120', 上限值 = '200' WHERE 序号 = 3", nullptr, adCmdText);
        // The settings the window reads: the Chicago version of 2014, report mode one, the
        // source of the normal values shown.
        CDataDeal deal;
        g_analysisSetup.diagnosisStandard = 2014;
        g_analysisSetup.reportMode = 1;
        g_analysisSetup.ageMode = 1;
        g_analysisSetup.showNormSource = true;
        deal.SerializeDiagnosisParams(FALSE);
    }

    // The demonstration patient's anorectal study, written and read back.
    void LoadAnorectalStudy()
    {
        CSyntheticAnorectalStudy study;
        study.Build();
        const CString path = g_exeDir + "\\study.hano";
        CSyntheticStudy::Write(path, kVersionCurrent, true);
        ASSERT_EQ(m_loader.LoadStudyFile(path, "hano", -1), 1);
    }

    void TearDown() override
    {
        g_recordset = nullptr;
        g_connection = nullptr;
        std::filesystem::remove(m_folder / "Data" / "ZI.did");
        TopographyTest::TearDown();
    }

    std::filesystem::path m_folder;
};

TEST_F(AnorectalStandard, TitleAndRestSentenceFollowTheStandardFile)
{
    const struct {
        const char* file;
        int standard;
        const char* rest;
    } cases[] = {{"1\n", 1, "[1]括约肌静息压力：正常。"},
                 {"4\n", 4, "[1]括约肌静息压力：偏低。"},
                 {"5\n", 5, "[1]括约肌静息压力：不正常。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        reftest::WriteStandard(m_folder, c.file);
        LoadAnorectalStudy();
        CString caption, text;
        Run([&](scloud& w) {
            EXPECT_EQ(g_diagnosisStandard, c.standard);
            EXPECT_TRUE(g_anoNormsReady);
            w.SendMessage(WM_COMMAND, ID_CLOUD_AUTO_ANALYSIS);
            ASSERT_TRUE(g_analysed);
            const size_t shown = UiScript::MessageBoxes().size();
            UiScript::AnswerMessageBox(IDOK);
            w.SendMessage(WM_COMMAND, ID_CLOUD_DIAGNOSIS_RESULT);
            ASSERT_EQ(UiScript::MessageBoxes().size(), shown + 1);
            caption = UiScript::MessageBoxes().back().caption;
            text = UiScript::MessageBoxes().back().text;
        });
        EXPECT_EQ(caption, CDataDeal().GetNormSourceText(c.standard) + "-高分辨率肛直肠动力诊断提示...");
        const CString source = "本标准来源于";
        EXPECT_EQ(caption.Left(source.GetLength()), source);
        EXPECT_EQ(text.Left(CString(c.rest).GetLength()), CString(c.rest)) << text.GetString();
    }
}

// 专家诊断设置 closed with 确定 keeps the standard of the standard file in force: the Chicago
// version the dialog stores is not an anorectal standard.
TEST_F(AnorectalStandard, TheDiagnosisSettingsKeepTheStandardOfTheFile)
{
    reftest::WriteStandard(m_folder, "4\n");
    LoadAnorectalStudy();
    CString caption;
    Run([&](scloud& w) {
        w.SendMessage(WM_COMMAND, ID_CLOUD_AUTO_ANALYSIS);
        UiScript::OnDialog(IDD_DIAGNOSE_SETUP, [](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK); });
        w.SendMessage(WM_COMMAND, ID_CLOUD_DIAGNOSIS_SETUP);
        EXPECT_EQ(g_analysisSetup.diagnosisStandard, 2014);
        EXPECT_EQ(g_diagnosisStandard, 4);
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_CLOUD_DIAGNOSIS_RESULT);
        ASSERT_FALSE(UiScript::MessageBoxes().empty());
        caption = UiScript::MessageBoxes().back().caption;
    });
    EXPECT_EQ(caption, "本标准来源于2014年中国联合多中心诊断标准-高分辨率肛直肠动力诊断提示...");
}

}  // namespace
}  // namespace topotest
