// The analysis program on the demonstration folder: every command of its main window, of the
// topography window and of the study view is sent as a menu item or tool-bar button sends it,
// and every dialog and window that opens on the way shows whole on the screen of this run.
#include <gtest/gtest.h>

#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <map>
#include <string>

#include "analysis/render/RenderSettings.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/studyview/DrawDlg.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListCtrl.h"
#include "resources/Velcora/StudyViewIds.h"
#include "resources/Velcora/TopographyIds.h"
#include "resources/Velcora/resource.h"
#include "resources/Sondrel/resource.h"
#include "tests/layout/CommandWalk.h"

namespace {

namespace fs = std::filesystem;

// The picture report library's dialogs: the pictures, their panel, its compose button and the
// composed report.
constexpr UINT kPictureReport = 24003;
constexpr UINT kPictures = 24000;
constexpr UINT kComposeButton = 24000;
constexpr UINT kComposedReport = 24004;

// Commands of the topography window that do nothing, as the window's menus and tool bar have them.
const std::map<UINT, const char*> kTopographyInert = {
    {ID_CLOUD_COMPRESSED, "\"压缩图\" has no action"},
    {ID_CLOUD_PREVIOUS_SWALLOW, "\"前一吞咽\" has no action"},
    {ID_CLOUD_NEXT_SWALLOW, "\"后一吞咽\" has no action"},
    {ID_CLOUD_SHOW_BAND, "\"显示/隐藏色带\" has no action"},
    {ID_CLOUD_CATHETER_DEFINITION, "\"导管定义\" has no action"},
    {ID_CLOUD_ABOUT, "the window's \"关于Zefra\" has no action"},
    {ID_CLOUD_UPGRADE, "\"系统升级\" has no action"},
    {ID_CLOUD_ASSIST_SCLERODERMA, "\"硬皮病症\" has no command behind it"},
    {ID_CLOUD_ASSIST_LOW_LES, "\"LES低压症\" has no command behind it"},
    {ID_TB_SPARE, "the tool-bar button without a string has no action"},
    {ID_TB_OPEN, "the tool bar's \"打开\" has no action"},
    {ID_LM_STOMACH, "the landmark menu's \"胃\" has no command"},
    {ID_MARK_COMMENT, "the mark menu's \"评论\" has no action"},
    {ID_MARK_COLOUR, "the mark menu's \"颜色\" has no action"},
    {ID_MARK_HELP, "the mark menu's \"帮助\" has no action"},
    // Opened from the main window, the window has no study view to hand "分析选项" to.
    {ID_CLOUD_STUDY_VIEW_OPTIONS, "handled only by a study view that opened the window"},
    // Work on the samples that the demonstration study does not call for.
    {ID_CLOUD_BODY_SIGNAL, "the body channels of the demonstration study need no processing"},
    {ID_CLOUD_TEMPERATURE_COMPENSATION, "needs more than one temperature sensor"},
    {ID_CLOUD_ANTI_INTERFERENCE, "no body channel's median is above the limit"},
    // The tool bar's "自动分析" after the menu's: the same analysis again changes nothing.
    {ID_TB_AUTO_ANALYSIS, "the analysis ran already from the menu"},
};

// Commands of the study view that do nothing.
const std::map<UINT, const char*> kStudyViewInert = {
    {ID_FILE_SAVE_AS_STUDY, "\"另存为\" has no handler"},
    // After the zoom in and the zoom out the view is at 100 % already.
    {ID_ZOOM_100, "the view is at 100 % already"},
};

// What the topography window's commands change without showing it at once.
std::string TopographyState(const scloud* window)
{
    return std::to_string(g_normalMouseMode) + std::to_string(g_restPressureMode) +
           std::to_string(g_showAnalysisMarks) + std::to_string(g_analysed) +
           std::to_string(window ? window->m_localPlayArmed : false) +
           std::to_string(window ? window->m_waveYZoom : 0);
}

void Walk()
{
    walk::CommandWalk walk;
    const scloud* topography = nullptr;
    walk.AddStateProbe([&topography] { return TopographyState(topography); });
    walk.AnswerYesTo("当前患者名字");  // the examination's confirmation opens the study view
    walk.WalkInside(IDD_SCLOUD, [&walk, &topography](CDialog& d) {
        topography = &static_cast<scloud&>(d);

        UiScript::Tick(200);  // the start-up timers build the display
        ProcessPendingEvents();
        walk.CheckLayout(d);
        std::vector<UINT> ids = ShownCommands(d);
        for (UINT id : walk::MenuCommands({IDR_LANDMARK_MENU_ESO, IDR_ANALYSIS_MARKS_MENU, IDR_MARK_EDIT_MENU}))
            ids.push_back(id);
        walk.Commands(d, "topography window", ids, kTopographyInert, {ID_CLOUD_EXIT});
        topography = nullptr;
    });
    // The picture report composes its report from the first picture, as the user does, so the
    // composed report is checked too.
    walk.AnswerYesTo("确定要退出吗？");  // the picture report's closing question
    walk.WalkInside(kPictureReport, [&walk](CDialog& d) {
        const fs::path folder = std::getenv("MANOMETRY_WALK_FOLDER");
        for (int i = 0; i < 300 && !(fs::exists(folder / "Hello.rtf") && fs::exists(folder / "Hello2.rtf")); ++i) {
            ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        CWnd* pictures = FindPanel(d, kPictures);
        ASSERT_NE(pictures, nullptr);
        pictures->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(175, 175));
        d.ClickButton(kComposeButton);
        EXPECT_TRUE(walk.Dialogs().count(kComposedReport)) << "the composed picture report did not open";
    });
    walk.WalkInside(IDD_DRAW_DIALOG, [&walk](CDialog& d) {
        // The zoom commands set the samples across the plot, which the next marks are placed by.
        const auto& view = static_cast<CDrawDlg&>(d);
        walk.AddStateProbe([&view] { return std::to_string(view.m_windowSamples); });
        UiScript::Tick(200);
        ProcessPendingEvents();
        walk.CheckLayout(d);
        // The view draws on its timers. No context menu opens in it.
        walk.settle = [] {
            UiScript::Tick(100);
            ProcessPendingEvents();
        };
        walk.Commands(d, "study view", ShownCommands(d), kStudyViewInert, {ID_FILE_CLOSE_VIEW});
        walk.settle = nullptr;
        walk.RemoveLastStateProbe();
    });
    UiScript::OnDialog(IDD_TEST_DIALOG, [&walk](CDialog& d) {
        auto& main = static_cast<CTESTDlg&>(d);
        ProcessPendingEvents();
        walk.CheckLayout(main);
        // The demonstration patient and its study chosen, as the user starts.
        ASSERT_GT(main.m_patientList.GetItemCount(), 0);
        walk::ClickRow(main, main.m_patientList, 0);
        if (main.m_studyList.GetItemCount() > 0)
            walk::ClickRow(main, main.m_studyList, 0);
        std::vector<UINT> ids = ShownCommands(main);
        for (UINT id : walk::MenuCommands({IDR_STUDY_CONTEXT_MENU}))
            ids.push_back(id);
        walk.Commands(main, "main window", ids);

        // The study view through the navigation panel: examination, catheter, start.
        CDialog& nav = main.m_navigationPanel;
        auto* exam = static_cast<CComboBox*>(nav.GetDlgItem(IDC_NAV_EXAM_ITEM));
        ASSERT_NE(exam, nullptr);
        exam->SetCurSel(0);
        nav.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NAV_EXAM_ITEM, CBN_SELCHANGE), 0);
        UiScript::OnDialog(IDD_NEWCATHETER, [&walk](CDialog& library) {
            walk.CheckLayout(library);
            auto* list = static_cast<CListCtrl*>(library.GetDlgItem(IDC_LIST_CATHETERS));
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->GetItemCount(), 0);
            walk::ClickRow(library, *list, 0, NM_DBLCLK);
        });
        nav.ClickButton(IDC_NAV_SELECT_CATHETER);
        nav.ClickButton(IDC_NAV_START);
        EXPECT_TRUE(walk.Dialogs().count(IDD_DRAW_DIALOG)) << "the study view did not open";
        EXPECT_TRUE(walk.Dialogs().count(IDD_SCLOUD)) << "the topography window did not open";

        walk.RemainingTemplates(main, {IDD_TEST_DIALOG});
        walk::Finish(walk);
    });
    CTESTDlg dlg;
    dlg.DoModal();
}

TEST(VelcoraWalk, EveryCommandReactsAndEveryDialogShowsWhole)
{
    walk::RunOnWalkFolder(Walk);
}

} // namespace
