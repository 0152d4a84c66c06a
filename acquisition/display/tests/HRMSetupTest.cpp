// The display settings dialog of the acquisition window: the live colour range follows the
// trackbars, and OK rewrites the head of RHM0001.0 and keeps the rest of the file.
#include "acquisition/display/HRMSetup.h"
#include "acquisition/display/tests/DrawDlgTestSupport.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "resources/Tarnisquesys/DisplaySettingsIds.h"

using namespace drawtest;

namespace {

// A file of the analysis program: the head, its further fields and more it keeps after them.
void WriteRhmFile(const CString& path, int maximum)
{
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << CString("2019.04.01") << maximum << 0;
    for (int i = 0; i < 6; ++i)
        ar << (BYTE)1;
    ar << (DWORD)0xFFFFFF;
    for (int i = 0; i < 5; ++i)
        ar << (BYTE)0;
    ar << 7 << 9 << (BYTE)1 << CString("更多的分析设置");
    ar.Close();
    file.Close();
}

void MoveMaximumTo(CDialog& d, int position)
{
    auto& setup = static_cast<CHRMSetup&>(d);
    setup.m_maxPressureSlider.SetPos(position);
    d.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
}

} // namespace

TEST_F(DrawDlgTest, HrmSetupFollowsTheTrackbarsAndKeepsTheFileTail)
{
    Prepare(kWaterEsophageal);
    const fs::path file = m_folder / "iniPara" / "RHM0001.0";
    WriteRhmFile(g_exeDir + "\\iniPara\\RHM0001.0", 150);
    const std::string before = FileBytes(file);
    RunWindow([&](CDrawDlg& w) {
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DRAW_HRM_SETUP, 0), 0);
        EXPECT_EQ("请开始采样后，才允许设置此窗口参数", UiScript::MessageBoxes().back().text);

        w.OnStartMenu();
        ASSERT_TRUE(w.m_recording);
        // Cancel keeps the live range the trackbar set; the file stays as it was.
        UiScript::OnDialog(IDD_ACQ_HRM_SETUP, [](CDialog& d) {
            EXPECT_EQ("150", static_cast<CHRMSetup&>(d).m_maxPressureText);
            MoveMaximumTo(d, 300);
            d.EndDialog(IDCANCEL);
        });
        w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DRAW_HRM_SETUP, 0), 0);
        EXPECT_EQ(300, w.m_colorRangeMax);
        EXPECT_EQ(before, FileBytes(file));

        UiScript::OnDialog(IDD_ACQ_HRM_SETUP, [](CDialog& d) {
            MoveMaximumTo(d, 220);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DRAW_HRM_SETUP, 0), 0);
        EXPECT_EQ(220, w.m_colorRangeMax);
        w.OnStopMenu();
    });
    // The head holds the new maximum; everything after it is the old file's.
    const std::string after = FileBytes(file);
    ASSERT_EQ(before.size(), after.size());
    g_hrmDisplay = hrmdisplaystruct();
    ASSERT_TRUE(CHRMSetup::SerializeRhmSettings(1));
    EXPECT_EQ(220, g_hrmDisplay.maximumPressure);
    const size_t headEnd = 1 + 10 + 8 + 6 + 4 + 5;
    EXPECT_EQ(before.substr(headEnd), after.substr(headEnd));
}

TEST_F(DrawDlgTest, HrmSetupMakesAWholeFileWhereThereIsNone)
{
    g_hrmDisplay = hrmdisplaystruct();
    g_hrmDisplay.maximumPressure = 180;
    g_hrmDisplay.furtherValue1 = 4;
    ASSERT_TRUE(CHRMSetup::SerializeRhmSettings(0));
    CFile file(g_exeDir + "\\iniPara\\RHM0001.0", CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    CString version;
    hrmdisplaystruct h;
    ar >> version >> h.maximumPressure >> h.baseline;
    EXPECT_EQ("2019.04.01", version);
    EXPECT_EQ(180, h.maximumPressure);
    g_hrmDisplay = hrmdisplaystruct();
    ASSERT_TRUE(CHRMSetup::SerializeRhmSettings(1));
    EXPECT_EQ(180, g_hrmDisplay.maximumPressure);
}
