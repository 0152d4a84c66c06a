// The expert-diagnosis settings dialog: OK keeps the file, storing rewrites the nine texts and
// keeps the version text and the analysis program's settings after them.
#include "acquisition/display/DiagnoseSetup.h"
#include "acquisition/display/tests/DrawDlgTestSupport.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "resources/Tarnisquesys/DisplaySettingsIds.h"

using namespace drawtest;

// The menu command opens the dialog twice. The first pass compares the file's raw bytes before and
// after, the second reads the file back field by field. The archive stores no field names, so the
// reads must follow the writes in order and type.
TEST_F(DrawDlgTest, DiagnosisSetupStoresTheTextsAndKeepsTheFileTail)
{
    Prepare(kWaterEsophageal);
    const CString path = g_exeDir + "\\iniPara\\Diasetup0001.1";
    const fs::path file = m_folder / "iniPara" / "Diasetup0001.1";
    {
        CFile out(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&out, CArchive::store);
        // File order differs from array order: "15-45" is the third string here, yet the dialog
        // holds it as m_values[0].
        ar << CString("V1.0.6") << CString("46-81") << CString("15-45");
        for (const char* v : {"180", "30", "20", "50", "45", "40", "20"})
            ar << CString(v);
        ar << 2 << CString("报告设置") << 12345;
        // The archive buffers its output, so it is closed before the file, and both before the
        // bytes are taken for comparison.
        ar.Close();
        out.Close();
    }
    const std::string before = FileBytes(file);
    RunWindow([&](CDrawDlg& w) {
        // OK takes the edits and writes nothing.
        UiScript::OnDialog(IDD_ACQ_DIAGNOSE_SETUP, [](CDialog& d) {
            EXPECT_EQ("15-45", static_cast<CDiagnoseSetup&>(d).m_values[0]);
            d.SetDlgItemText(IDC_DIAG_LES, "10-40");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DRAW_DIAGNOSIS_SETUP, 0), 0);
        EXPECT_EQ(before, FileBytes(file));
        // Storing longer texts moves the tail, which stays whole.
        UiScript::OnDialog(IDD_ACQ_DIAGNOSE_SETUP, [](CDialog& d) {
            d.SetDlgItemText(IDC_DIAG_LES, "10-40");
            // "100-1000" has eight characters where "46-81" had five, while "10-40" is as long as
            // "15-45", so the tail must move by three bytes.
            d.SetDlgItemText(IDC_DIAG_UES, "100-1000");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DIAG_STORE_DEFAULTS, BN_CLICKED), 0);
        });
        w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DRAW_DIAGNOSIS_SETUP, 0), 0);
    });
    CFile in(path, CFile::modeRead);
    CArchive ar(&in, CArchive::load);
    CString version, ues, les, text;
    ar >> version >> ues >> les;
    EXPECT_EQ("V1.0.6", version);
    EXPECT_EQ("100-1000", ues);
    EXPECT_EQ("10-40", les);
    // These seven texts are read only to reach the tail; their values are not compared.
    for (int i = 0; i < 7; ++i)
        ar >> text;
    int standard = 0, last = 0;
    CString report;
    ar >> standard >> report >> last;
    EXPECT_EQ(2, standard);
    EXPECT_EQ("报告设置", report);
    EXPECT_EQ(12345, last);
    // A tail written twice, or stray bytes after the last integer, would fail here.
    EXPECT_EQ(0u, ar.BytesLeft());
}

TEST_F(DrawDlgTest, DiagnosisSetupWithoutItsFileOffersTheDefaultsAndMakesOne)
{
    UiScript::AnswerMessageBox(IDOK);
    CDiagnoseSetup setup;
    // Argument 1 loads and 0 stores; loading without the file reports false after the message.
    EXPECT_FALSE(setup.SerializeSettings(1));
    EXPECT_EQ("初次未使用RHM设置，请设置RHM！", UiScript::MessageBoxes().back().text);
    for (int i = 0; i < CDiagnoseSetup::kValueCount; ++i)
        setup.m_values[i].Format("%d", i);
    ASSERT_TRUE(setup.SerializeSettings(0));
    // A second object proves that the values come from the file and not from memory.
    CDiagnoseSetup again;
    ASSERT_TRUE(again.SerializeSettings(1));
    for (int i = 0; i < CDiagnoseSetup::kValueCount; ++i)
        EXPECT_EQ(setup.m_values[i], again.m_values[i]);
}
