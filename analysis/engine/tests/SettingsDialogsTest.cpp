// The analysis-parameter, expert-diagnosis and analysed-regions dialogs, run through the
// scripting service on a program folder of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "analysis/engine/AnalysisDlg.h"
#include "analysis/engine/AnalysisPart.h"
#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/DiagnoseSetup.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/ui/CButton.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace {

namespace fs = std::filesystem;

// Each test starts with an emptied program folder and default settings in memory, stores the files
// it needs, registers a handler for the dialog and then calls DoModal. The handler plays the user
// by setting fields and sending commands; the results are read afterwards from the globals, the
// files and the recorded boxes.
class SettingsDialogs : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        const CString root = SystemPath(work ? work : ".");
        g_exeDir = root + "\\settingsdialogs";
        // The folder is emptied because files stored by an earlier test would otherwise be found
        // by the tests that need a missing file.
        fs::remove_all(NativePath(g_exeDir));
        CreateDirectory(g_exeDir);
        CreateDirectory(g_exeDir + "\\iniPara");
        g_analysisSetup = analysissetup();
        // Set again for every test, as the colonic test changes this global and the dialog chooses
        // its visible fields by it.
        g_testType = "食管测压";
    }

    static CString Path(const char* name) { return g_exeDir + "\\iniPara\\" + name; }

    static CString Text(CDialog& d, int id)
    {
        CString text;
        d.GetDlgItemText(id, text);
        return text;
    }

    // A stored analysis file with every field its own value.
    static void StoreAnalysisFile()
    {
        analysissetup& s = g_analysisSetup;
        s.baselinePercent = 11;
        s.baselineWindow = 12;
        s.peakStartPercent = 13;
        s.peakEndPercent = 14;
        s.minAmplitude = 15;
        s.waveDuration = 16;
        s.maxChannelMethod = 1;
        s.wetSwallow5ml = 1;
        ASSERT_TRUE(CDataDeal().SerializeAnalysisParams(FALSE));
    }

    // The defaults fill all the texts first; the standard and the DCI option are set after them so
    // that the defaults cannot overwrite the arguments. The same values stay in memory after the
    // write.
    static void StoreDiagnosisFile(int standard, int dciOption)
    {
        CDataDeal deal;
        deal.SetDefaultDiagnosisParams();
        g_analysisSetup.diagnosisStandard = standard;
        g_analysisSetup.dciOption = dciOption;
        ASSERT_TRUE(deal.SerializeDiagnosisParams(FALSE));
    }

    // Copies the texts of the whole record without consuming it, so repeated calls in one test
    // return the earlier boxes again.
    static std::vector<CString> Boxes()
    {
        std::vector<CString> texts;
        for (const ShownMessageBox& box : UiScript::MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(SettingsDialogs, AnalysisParametersStoreOnOkWithEmptyFieldsUnchangedAndTextsAsZero)
{
    StoreAnalysisFile();
    // The answer is queued before DoModal, because the box appears while the dialog is still
    // running.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_ANALYSIS_SETUP, [](CDialog& d) {
        EXPECT_EQ(Text(d, IDC_AP_BASELINE_PERCENT), "11");
        EXPECT_EQ(Text(d, IDC_AP_WAVE_DURATION), "16");
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_AP_MAX_CHANNEL));
        d.SetDlgItemText(IDC_AP_BASELINE_PERCENT, "45");
        // An emptied field keeps its stored 14, while a text that is no number is stored as 0;
        // both are checked below after the file has been read back.
        d.SetDlgItemText(IDC_AP_PEAK_END, "");
        d.SetDlgItemText(IDC_AP_MIN_AMPLITUDE, "abc");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(CAnalysisDlg().DoModal(), IDOK);
    EXPECT_EQ(Boxes(), std::vector<CString>{"参数分析应用设置成功!"});
    // The settings in memory are reset first, so the values checked next can only come from the
    // file.
    g_analysisSetup = analysissetup();
    ASSERT_TRUE(CDataDeal().SerializeAnalysisParams(TRUE));
    EXPECT_EQ(g_analysisSetup.baselinePercent, 45);
    EXPECT_EQ(g_analysisSetup.peakEndPercent, 14);
    EXPECT_EQ(g_analysisSetup.minAmplitude, 0);
    EXPECT_EQ(g_analysisSetup.maxChannelMethod, 1);
}

TEST_F(SettingsDialogs, AnalysisParametersWithoutAFileShowTheDialogDefaultsAndCancelStoresNothing)
{
    UiScript::AnswerMessageBox(IDOK);  // first use
    UiScript::AnswerMessageBox(IDYES); // load defaults
    UiScript::OnDialog(IDD_ANALYSIS_SETUP, [](CDialog& d) {
        EXPECT_EQ(Text(d, IDC_AP_BASELINE_PERCENT), "30");
        EXPECT_EQ(Text(d, IDC_AP_BASELINE_WINDOW), "10");
        EXPECT_EQ(Text(d, IDC_AP_WAVE_DURATION), "20");
        d.SetDlgItemText(IDC_AP_BASELINE_WINDOW, "99");
        // Loading the defaults replaces the unsaved 99 by the dialog's 10. The 77 typed afterwards
        // is there to be dropped by the cancel.
        d.SendMessage(WM_COMMAND, IDC_AP_LOAD_DEFAULTS);
        EXPECT_EQ(Text(d, IDC_AP_BASELINE_WINDOW), "10");
        d.SetDlgItemText(IDC_AP_BASELINE_WINDOW, "77");
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(CAnalysisDlg().DoModal(), IDCANCEL);
    // Exactly the first-use message and the question about the defaults; cancelling shows no
    // further box.
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(UiScript::MessageBoxes()[1].caption, "系统提醒...");
    EXPECT_EQ(g_analysisSetup.baselineWindow, 20);  // the in-memory defaults, not the dialog's
    EXPECT_FALSE(PathFileExists(Path("AnalysisParaRHM0001.0")));
}

TEST_F(SettingsDialogs, AFailedAnalysisWriteShowsItsErrorAndKeepsTheDialogAndTheRecord)
{
    StoreAnalysisFile();
    // A folder in place of the file makes the write fail.
    DeleteFile(Path("AnalysisParaRHM0001.0"));
    // The folder takes the file's name, so the dialog fails to read it when it opens and fails to
    // write it on OK. That accounts for the two answers queued below.
    CreateDirectory(Path("AnalysisParaRHM0001.0"));
    UiScript::AnswerMessageBox(IDOK);  // the read error
    UiScript::AnswerMessageBox(IDOK);  // the write error
    bool stillOpen = false;
    UiScript::OnDialog(IDD_ANALYSIS_SETUP, [&stillOpen](CDialog& d) {
        d.SetDlgItemText(IDC_AP_BASELINE_PERCENT, "45");
        d.SendMessage(WM_COMMAND, IDOK);
        // Taken inside the handler, since the cancel on the next line closes the dialog before the
        // test can look at it.
        stillOpen = d.IsWindowVisible();
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(CAnalysisDlg().DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Boxes().size(), 2u);
    for (const CString& text : Boxes())
        EXPECT_NE(text, "参数分析应用设置成功!");
    // The 45 typed into the field must not remain in the shared settings after the failed write.
    EXPECT_NE(g_analysisSetup.baselinePercent, 45);
}

TEST_F(SettingsDialogs, DiagnosisOkNeedsADciOptionFor2014And2012StoresNone)
{
    // Option 0 means that no DCI choice is stored, so the dialog opens with none to accept.
    StoreDiagnosisFile(2014, 0);
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_DIAGNOSE_SETUP, [](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_DS_CHICAGO_2014));
        EXPECT_EQ(Text(d, IDC_DS_LES_RANGE), "15-45");
        EXPECT_FALSE(d.GetDlgItem(IDC_DS_HAPC_CHANNELS)->IsWindowVisible());
        // The first OK is refused with the one box answered above and the dialog stays open. After
        // a DCI button is checked, the second OK closes it.
        d.SendMessage(WM_COMMAND, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        d.CheckDlgButton(IDC_DS_DCI_NO_LES, BST_CHECKED);
        d.SetDlgItemText(IDC_DS_LES_RANGE, "10-35");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(CDiagnoseSetup().DoModal(), IDOK);
    EXPECT_EQ(Boxes(), std::vector<CString>{"您还未选择DCI计算选项，请选择..."});
    g_analysisSetup = analysissetup();
    ASSERT_TRUE(CDataDeal().SerializeDiagnosisParams(TRUE));
    // The button without the LES is stored as option 3.
    EXPECT_EQ(g_analysisSetup.dciOption, 3);
    EXPECT_EQ(g_analysisSetup.lesNormalRange, "10-35");

    UiScript::OnDialog(IDD_DIAGNOSE_SETUP, [](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_DS_DCI_NO_LES));
        d.CheckDlgButton(IDC_DS_CHICAGO_2014, BST_UNCHECKED);
        d.CheckDlgButton(IDC_DS_CHICAGO_2012, BST_CHECKED);
        // CheckDlgButton sets only the check mark, so the command is sent as well to run the
        // dialog's reaction to the click, which disables the DCI buttons for 2012.
        d.SendMessage(WM_COMMAND, IDC_DS_CHICAGO_2012);
        EXPECT_FALSE(d.GetDlgItem(IDC_DS_DCI_LES_20)->IsWindowEnabled());
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(CDiagnoseSetup().DoModal(), IDOK);
    EXPECT_EQ(g_analysisSetup.diagnosisStandard, 2012);
    // With 2012 the stored option 3 is replaced by 0, and OK needs no DCI choice.
    EXPECT_EQ(g_analysisSetup.dciOption, 0);
}

TEST_F(SettingsDialogs, DiagnosisModesApplyOnOkOnlySoCancelKeepsNothing)
{
    StoreDiagnosisFile(2014, 1);
    // A copy, not a reference, as the dialog works on the same global and the comparison needs the
    // values from before.
    const analysissetup before = g_analysisSetup;
    UiScript::OnDialog(IDD_DIAGNOSE_SETUP, [](CDialog& d) {
        d.CheckDlgButton(IDC_DS_REPORT_MODE_ONE, BST_UNCHECKED);
        d.CheckDlgButton(IDC_DS_REPORT_MODE_TWO, BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDC_DS_REPORT_MODE_TWO);
        EXPECT_FALSE(d.GetDlgItem(IDC_DS_REPORT_PARAMETERS)->IsWindowEnabled());
        d.CheckDlgButton(IDC_DS_ADULT, BST_UNCHECKED);
        d.CheckDlgButton(IDC_DS_CHILD, BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDC_DS_CHILD);
        // Loading the defaults is part of the cancelled run too, so neither the clicks nor the
        // defaults may reach the shared settings.
        d.SendMessage(WM_COMMAND, IDC_DS_LOAD_DEFAULTS);
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(CDiagnoseSetup().DoModal(), IDCANCEL);
    EXPECT_EQ(g_analysisSetup.reportMode, before.reportMode);
    EXPECT_EQ(g_analysisSetup.ageMode, before.ageMode);
    EXPECT_EQ(g_analysisSetup.lesNormalRange, before.lesNormalRange);

    // This time the buttons are only checked and no click commands are sent: OK takes the modes
    // from the check marks alone.
    UiScript::OnDialog(IDD_DIAGNOSE_SETUP, [](CDialog& d) {
        d.CheckDlgButton(IDC_DS_ADULT, BST_UNCHECKED);
        d.CheckDlgButton(IDC_DS_CHILD, BST_CHECKED);
        d.CheckDlgButton(IDC_DS_REPORT_MODE_ONE, BST_UNCHECKED);
        d.CheckDlgButton(IDC_DS_REPORT_MODE_TWO, BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(CDiagnoseSetup().DoModal(), IDOK);
    // Child is stored as 3 and the second report mode as 2.
    EXPECT_EQ(g_analysisSetup.ageMode, 3);
    EXPECT_EQ(g_analysisSetup.reportMode, 2);
}

TEST_F(SettingsDialogs, LoadingDefaultsKeepsTheChosenStandardAndTheNormsFollowIt)
{
    StoreDiagnosisFile(2014, 1);
    EXPECT_FLOAT_EQ(g_irpUpperLimit, 15.0f);
    UiScript::OnDialog(IDD_DIAGNOSE_SETUP, [](CDialog& d) {
        d.SetDlgItemText(IDC_DS_UES_RANGE, "1-2");
        // The standard is switched before the defaults are loaded. The load replaces the typed
        // "1-2" by "46-81" and checks a DCI button, but leaves the new standard alone.
        d.CheckDlgButton(IDC_DS_CHICAGO_2014, BST_UNCHECKED);
        d.CheckDlgButton(IDC_DS_MAKER_NORMS, BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDC_DS_LOAD_DEFAULTS);
        EXPECT_EQ(Text(d, IDC_DS_UES_RANGE), "46-81");
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_DS_DCI_LES_20));
        // This command stores the settings and closes the dialog as OK does, so no IDOK is sent
        // and DoModal still returns IDOK.
        d.SendMessage(WM_COMMAND, IDC_DS_SAVE_DEFAULTS);
    });
    EXPECT_EQ(CDiagnoseSetup().DoModal(), IDOK);
    g_analysisSetup = analysissetup();
    ASSERT_TRUE(CDataDeal().SerializeDiagnosisParams(TRUE));
    EXPECT_EQ(g_analysisSetup.diagnosisStandard, 2022);
    EXPECT_EQ(g_analysisSetup.uesNormalRange, "46-81");
    // Reading the file back sets the limit from the stored standard: 15 for 2014 at the start of
    // the test, 13 for 2022 here.
    EXPECT_FLOAT_EQ(g_irpUpperLimit, 13.0f);
}

TEST_F(SettingsDialogs, ColonicStudiesShowTheColonicFieldsAndTheReportProgramIsLookedFor)
{
    StoreDiagnosisFile(2014, 1);
    // Set after the diagnosis file is stored and before the dialog is opened, as the dialog picks
    // the oesophageal or colonic fields from this text.
    g_testType = "结肠测压";
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_DIAGNOSE_SETUP, [](CDialog& d) {
        EXPECT_TRUE(d.GetDlgItem(IDC_DS_HAPC_CHANNELS)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(IDC_DS_DURATION)->IsWindowVisible());
        EXPECT_EQ(Text(d, IDC_DS_COLON_BASELINE), "10");
        // This command causes the single box, which reports that the settings file is missing. The
        // dialog stays usable and is then cancelled.
        d.SendMessage(WM_COMMAND, IDC_DS_REPORT_PARAMETERS);
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(CDiagnoseSetup().DoModal(), IDCANCEL);
    EXPECT_EQ(Boxes(), std::vector<CString>{"肛直肠动力参数设置文件不存在"});
}

TEST_F(SettingsDialogs, AnalysedRegionsStoreOnOkAndCancelKeepsThem)
{
    // All four regions start switched on, so a 0 further down can only come from a dialog closed
    // with OK.
    g_analysePartUes = g_analysePartBody = g_analysePartLes = g_analysePartGastric = 1;
    UiScript::OnDialog(IDD_ANALYSIS_PART, [](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_PART_GASTRIC));
        d.CheckDlgButton(IDC_PART_GASTRIC, BST_UNCHECKED);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(CAnalysisPart().DoModal(), IDOK);
    EXPECT_EQ(g_analysePartGastric, 0);
    UiScript::OnDialog(IDD_ANALYSIS_PART, [](CDialog& d) {
        // The second run opens with the choice stored by the first. Its own change to the UES is
        // dropped by the cancel, which leaves that flag at 1.
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_PART_GASTRIC));
        d.CheckDlgButton(IDC_PART_UES, BST_UNCHECKED);
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(CAnalysisPart().DoModal(), IDCANCEL);
    EXPECT_EQ(g_analysePartUes, 1);
}

}  // namespace
