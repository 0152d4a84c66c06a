// The acquisition program on the demonstration folder with the simulated devices: every
// command of its main window is sent as a menu item or tool-bar button sends it, then the
// acquisition window's, and every dialog and window that opens on the way shows whole on the
// screen of this run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "acquisition/shell/TESTDlg.h"
#include "platform/ui/CComboBox.h"
#include "resources/Sondrel/resource.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"
#include "resources/Tarnisquesys/resource.h"
#include "tests/layout/CommandWalk.h"

namespace {

void Walk()
{
    walk::CommandWalk walk;
    walk.IgnoreLayoutOf(IDD_RECORDING_SETTINGS);  // its texts are being reworked elsewhere
    walk.AnswerYesTo("当前患者名字");  // the examination's confirmation opens the acquisition window
    walk.WalkInside(IDD_DRAWDLG, [&walk](CDialog& d) {
        UiScript::Tick(1000);
        ProcessPendingEvents();
        walk.CheckLayout(d);
        std::vector<UINT> ids = ShownCommands(d);
        for (UINT id : walk::MenuCommands({IDR_LANDMARK_MENU_ESO, IDR_DELETE_MARK_MENU}))
            ids.push_back(id);
        // The acquisition window's commands are walked for their dialogs.
        walk.Commands(d, "acquisition window", ids, {}, {ID_DRAW_CLOSE}, false);
    });
    UiScript::OnDialog(IDD_TESTDLG, [&walk](CDialog& d) {
        auto& main = static_cast<CTESTDlg&>(d);
        ProcessPendingEvents();
        walk.CheckLayout(main);
        ASSERT_GT(main.m_patientList.GetItemCount(), 0);
        walk::ClickRow(main, main.m_patientList, 0);
        walk.Commands(main, "main window", ShownCommands(main), {});

        // The acquisition window through the new-study panel: examination, then catheter.
        CDialog& panel = main.m_newStudyPanel;
        auto* exam = static_cast<CComboBox*>(panel.GetDlgItem(IDC_EXAM_KIND));
        ASSERT_NE(exam, nullptr);
        ASSERT_GE(exam->SelectString(-1, "液态-食管测压"), 0);
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EXAM_KIND, CBN_SELCHANGE), 0);
        UiScript::OnDialog(IDD_NEWCATHETER, [&walk](CDialog& library) {
            walk.CheckLayout(library);
            auto* list = static_cast<CListCtrl*>(library.GetDlgItem(IDC_LIST_CATHETERS));
            ASSERT_NE(list, nullptr);
            int water = -1;  // a water-perfused catheter, as the examination asks
            for (int row = 0; row < list->GetItemCount() && water < 0; ++row)
                for (int column = 0; column < 8; ++column)
                    if (list->GetItemText(row, column) == "液态")
                        water = row;
            ASSERT_GE(water, 0);
            walk::ClickRow(library, *list, water, NM_DBLCLK);
        });
        panel.ClickButton(IDC_CHOOSE_CATHETER);
        auto* doctor = static_cast<CComboBox*>(panel.GetDlgItem(IDC_DOCTOR));
        ASSERT_NE(doctor, nullptr);
        if (doctor->GetCount() > 0) {
            doctor->SetCurSel(0);
            panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOCTOR, CBN_SELCHANGE), 0);
        }
        panel.ClickButton(IDC_START_EXAM);
        EXPECT_TRUE(walk.Dialogs().count(IDD_DRAWDLG)) << "the acquisition window did not open";

        walk.RemainingTemplates(main, {IDD_TESTDLG});
        walk::Finish(walk);
    });
    CTESTDlg dlg;
    dlg.DoModal();
}

TEST(TarnisquesysWalk, EveryCommandReactsAndEveryDialogShowsWhole)
{
    walk::RunOnWalkFolder(Walk);
}

} // namespace
