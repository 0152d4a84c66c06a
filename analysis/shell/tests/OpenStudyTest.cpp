// A double click on a study row reads the study and opens the topography window over the
// work area; closing it releases the study and a second open shows only the second study.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "analysis/shell/TESTDlg.h"
#include "analysis/shell/tests/ShellProgramTest.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/topography/scloud.h"
#include "resources/Velcora/TopographyIds.h"
#include "resources/Velcora/resource.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

namespace fs = std::filesystem;

class OpenStudyTest : public shelltest::ShellProgramTest {};

void WriteStudy(const CString& path, int channels)
{
    CSyntheticStudy study;
    study.m_channels = channels;
    study.m_swallows = 2;
    study.Build();
    CSyntheticStudy::Write(path, kVersionCurrent, true);
}

void DoubleClickStudy(CTESTDlg& dlg, int row)
{
    dlg.m_studyList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    NMHDR header = {};
    header.idFrom = IDC_STUDY_LIST;
    header.code = NM_DBLCLK;
    dlg.SendMessage(WM_NOTIFY, IDC_STUDY_LIST, reinterpret_cast<LPARAM>(&header));
}

TEST_F(OpenStudyTest, DoubleClickOpensTheTopographyWindowAndClosingReleasesTheStudy)
{
    fs::create_directories(m_folder / "Data");
    fs::create_directories(m_folder / "Qorfd" / "esofiles");
    shelltest::CreateDatabase(Folder() + "\\Data\\ZI.did");
    const CString folder = Folder();
    EXPECT_EXIT(
        {
            // Written in the child: building a study fills the process's study model.
            WriteStudy(folder + "\\Qorfd\\esofiles\\a.heso", 24);
            WriteStudy(folder + "\\Qorfd\\b.heso", 36);
            PrintBoxes();
            // The six first-use messages of the main window's settings files, then the two of
            // the topography window's display files, which it stores at its first start.
            for (int i = 0; i < 8; ++i)
                UiScript::AnswerMessageBox(IDOK);
            UiScript::SetWorkArea(CRect(0, 0, 1280, 800));
            UiScript::OnDialog(IDD_TEST_DIALOG, [](CDialog& d) {
                auto& dlg = static_cast<CTESTDlg&>(d);
                dlg.LoadStudyList("P1");
                ASSERT_EQ(dlg.m_studyList.GetItemCount(), 2);
                int opened = 0;
                auto check = [&opened](int channels) {
                    UiScript::OnDialog(IDD_SCLOUD, [&opened, channels](CDialog& w) {
                        auto& window = static_cast<scloud&>(w);
                        UiScript::Tick(50);
                        ++opened;
                        EXPECT_TRUE(window.m_displayReady);
                        EXPECT_EQ(window.m_channelCount, channels);
                        EXPECT_EQ(window.m_screenWidth, 1280);
                        CRect r;
                        window.GetWindowRect(&r);
                        EXPECT_EQ(r.Width(), 1280);
                        window.SendMessage(WM_CLOSE);
                    });
                };
                check(24);
                DoubleClickStudy(dlg, 0);  // 10001: a.heso, in its type folder
                EXPECT_EQ(opened, 1);
                EXPECT_EQ(g_studyLoaded, 0);
                EXPECT_TRUE(g_pressureVectors.empty());
                EXPECT_TRUE(g_marks.empty());
                check(36);
                dlg.LoadStudyList("P1");  // the generated files name another patient
                DoubleClickStudy(dlg, 1);  // 10002: b.heso, in the data folder itself
                EXPECT_EQ(opened, 2);
                ReportChecks("open study");
                std::fflush(stderr);
                _exit(0);
            });
            CTESTDlg dlg;
            dlg.DoModal();
        },
        ::testing::ExitedWithCode(0), "open study checks passed\n");
}

} // namespace
