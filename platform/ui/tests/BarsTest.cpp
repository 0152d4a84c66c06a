/*
 * Runs a dialog with a menu, a tool bar and a status bar under a script and checks layout, tool
 * tips and commands; two shorter tests cover tips without a handler and the record of shell opens.
 * SetUp fills the resource tables first, since OnInitDialog loads the menu and the buttons from
 * them by number. The script runs inside DoModal and has to end the dialog itself. The command
 * handler just appends to a vector, which is compared after the dialog has closed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <cstring>

#include "platform/ui/CDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CStatusBar.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Shell.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

enum { kMainDlg = 9300, kMenu = 129, kToolBar = 132, kPatient = 32987, kExit = 32773, kAbout = 32775 };

class MainDlg : public CDialog {
public:
    MainDlg() : CDialog(kMainDlg) {}
    CMenu m_menu;
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    std::vector<UINT> commands;
    int initMenuCalls = 0;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_menu.LoadMenu(kMenu);
        // The menu is set before the client area is measured and the bars are laid out, because it
        // takes its height from the top of the window.
        SetMenu(&m_menu);
        static const UINT indicators[] = {159, 160, 161, 162};
        m_statusBar.Create(this);
        m_statusBar.SetIndicators(indicators, 4);
        CRect client;
        GetClientRect(&client);
        // Four equal panes: a client width of 600 gives 150 each, the width the test reads back
        // for pane 3.
        for (int i = 0; i < 4; ++i)
            m_statusBar.SetPaneInfo(i, 159 + i, SBPS_NORMAL, client.right / 4);
        m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS);
        m_toolBar.LoadToolBar(kToolBar);
        // Comes last, when both bars exist and the tool bar has its buttons, so that their final
        // sizes count.
        RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
        return TRUE;
    }
    afx_msg void OnCommandRange(UINT id) { commands.push_back(id); }
    afx_msg void OnInitMenuPopup(WPARAM, LPARAM) {}
    // The message map sends WM_INITMENUPOPUP here, with the CMenu itself in the first parameter,
    // so the item can be greyed before the popup is seen.
    afx_msg LRESULT OnInitMenu(WPARAM menu, LPARAM) {
        ++initMenuCalls;
        reinterpret_cast<CMenu*>(menu)->EnableMenuItem(kAbout, MF_GRAYED);
        return 0;
    }
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result) {
        auto* request = reinterpret_cast<TOOLTIPTEXT*>(header);
        CString text;
        AfxLoadString(id, text);
        // A command's string may hold two parts split by a newline, and the tip is the second:
        // kPatient gives the words after it. Find returns -1 without a newline, and the whole text
        // is used, as for kAbout.
        const int newline = text.Find('\n');
        std::strncpy(request->szText, newline >= 0 ? text.Mid(newline + 1) : text, 79);
        *result = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MainDlg, CDialog)
    ON_COMMAND_RANGE(32700, 33000, OnCommandRange)
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenu)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

class BarsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The size is in dialog units: with this font 400 x 240 becomes 600 x 390 pixels, which
        // the test expects of the window.
        ResourceTable::AddDialog({kMainDlg, "主窗口", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 400, 240, "MS Shell Dlg", 8, {}});
        ResourceTable::AddMenu({kMenu,
                                {{"系统", 0, MF_POPUP, {{"患者录入", kPatient, 0, {}}, {"", 0, MF_SEPARATOR, {}},
                                                         {"系统信息", kAbout, 0, {}}, {"退出", kExit, 0, {}}}}}});
        // The 0 is a separator and takes an index of its own, so kAbout is button 2 and kExit
        // button 3.
        ResourceTable::AddToolBar({kToolBar, 35, 35, {kPatient, 0, kAbout, kExit}});
        ResourceTable::AddString(159, "患者信息：");
        ResourceTable::AddString(160, "储气罐压力：");
        ResourceTable::AddString(161, "           ");
        ResourceTable::AddString(162, "系统提示：");
        ResourceTable::AddString(kPatient, "录入患者\n病人录入");
        ResourceTable::AddString(kAbout, "系统信息");
    }
};

TEST_F(BarsTest, MenuBarToolBarStatusBarAndToolTips) {
    MainDlg dlg;
    UiScript::OnDialog(kMainDlg, [](CDialog& d) {
        auto& m = static_cast<MainDlg&>(d);
        // The window keeps its size and the menu bar takes the top of it; the tool and status
        // bars take the top and the bottom of the client.
        CRect window, client;
        m.GetWindowRect(&window);
        m.GetClientRect(&client);
        EXPECT_EQ(window.Size(), CSize(600, 390));
        EXPECT_EQ(client.Width(), 600);
        EXPECT_LT(client.Height(), 390);
        EXPECT_GT(client.Height(), 350);
        CRect free;
        // The query hands back in `free` the rectangle left between the bars, which is then
        // compared with the edges of both.
        m.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &free);
        CRect bar;
        m.m_statusBar.GetWindowRect(&bar);
        // GetWindowRect answers in screen coordinates, so the bar is converted before it is
        // compared with the client area.
        m.ScreenToClient(&bar);
        EXPECT_EQ(bar.bottom, client.bottom);
        EXPECT_EQ(free.bottom, bar.top);
        m.m_toolBar.GetWindowRect(&bar);
        m.ScreenToClient(&bar);
        EXPECT_EQ(bar.top, 0);
        EXPECT_EQ(free.top, bar.bottom);

        EXPECT_EQ(m.m_statusBar.GetPaneText(1), "储气罐压力：");
        m.m_statusBar.SetPaneText(0, "张三");
        EXPECT_EQ(m.m_statusBar.GetPaneText(0), "张三");
        UINT id = 0, style = 0;
        int width = 0;
        m.m_statusBar.GetPaneInfo(3, id, style, width);
        EXPECT_EQ(id, 162u);
        EXPECT_EQ(width, 150);

        // A bar of two rows starts the second with the pane that would pass its right edge;
        // the bars are laid out around its new height.
        m.m_statusBar.SetPaneInfo(1, 160, SBPS_NORMAL, 300);
        m.m_statusBar.SetMinHeight(2 * CStatusBar::kRowHeight);
        m.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &free);
        EXPECT_EQ(free.bottom, client.bottom - 2 * CStatusBar::kRowHeight);
        CRect panes[4];
        for (int i = 0; i < 4; ++i)
            m.m_statusBar.GetItemRect(i, &panes[i]);
        EXPECT_EQ(panes[1].top, panes[0].top);
        // Pane 0 ends at 150 and a gap of 2 follows, so pane 1 runs from 152 to 452. Pane 2 would
        // run from 454 to 604, past the 600 of the client, and so it starts the second row at 0;
        // pane 3 follows it at 150 + 2 = 152.
        EXPECT_EQ(panes[1].right, 150 + 2 + 300);
        EXPECT_EQ(panes[2].left, 0);
        EXPECT_EQ(panes[2].top, panes[0].top + CStatusBar::kRowHeight);
        EXPECT_EQ(panes[3].left, 152);
        EXPECT_EQ(panes[3].top, panes[2].top);

        EXPECT_EQ(m.m_toolBar.GetToolTipText(0), "病人录入");
        EXPECT_EQ(m.m_toolBar.GetToolTipText(2), "系统信息");
        EXPECT_EQ(m.m_toolBar.GetToolTipText(1), "");  // the separator
        m.m_toolBar.GetToolBarCtrl().EnableButton(kExit, FALSE);
        EXPECT_FALSE(m.m_toolBar.GetToolBarCtrl().IsButtonEnabled(kExit));
        // Triggering the action does the work of a click and puts kPatient first in the commands.
        m.m_toolBar.ActionOf(kPatient)->trigger();

        // Opening the menu asks the window first; the item it greys cannot be chosen.
        QMenuBar* menuBar = m.TopWidget()->findChild<QMenuBar*>();
        ASSERT_NE(menuBar, nullptr);
        QMenu* popup = menuBar->actions().at(0)->menu();
        // The signal is emitted by hand, so the handler runs without a popup opening on the
        // screen.
        emit popup->aboutToShow();
        EXPECT_EQ(m.initMenuCalls, 1);
        QAction* about = nullptr;
        QAction* exit = nullptr;
        for (QAction* a : popup->actions()) {
            // The actions carry their command number as data, so they are found by number and not
            // by place or text.
            if (a->data().toUInt() == kAbout) about = a;
            if (a->data().toUInt() == kExit) exit = a;
        }
        ASSERT_TRUE(about && exit);
        EXPECT_FALSE(about->isEnabled());
        exit->trigger();
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Exactly the tool bar click and the menu choice, in that order; opening the menu adds no
    // command.
    EXPECT_EQ(dlg.commands, (std::vector<UINT>{kPatient, kExit}));
}

TEST_F(BarsTest, UnansweredToolTipsComeFromTheStringTable) {
    // A plain CWnd has no handler for the tip request, so the bar has to find the text itself.
    CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "", WS_POPUP, CRect(0, 0, 300, 100), nullptr, 0));
    CString longText = "长\n";
    // Fifty characters of two or three bytes take at least 100 bytes, too many for a tip. Since 79
    // is a multiple of neither 2 nor 3, the cut has to step back to 78.
    for (int i = 0; i < 50; ++i)
        longText += "字";
    ResourceTable::AddString(kExit, longText);
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&owner));
    ASSERT_TRUE(bar.LoadToolBar(kToolBar));
    EXPECT_EQ(bar.GetToolTipText(0), "病人录入");
    EXPECT_EQ(bar.GetToolTipText(3).GetLength(), 78);  // whole characters within 79 bytes
}

TEST_F(BarsTest, ShellOpensAreRecordedUnderAScript) {
    // ShellExecute reports success with a value above 32, and callers test for that.
    EXPECT_GT(reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", "C:\\prog\\Help.pdf", nullptr, nullptr, SW_SHOWNORMAL)), 32);
    ASSERT_EQ(UiScript::ShellOpens().size(), 1u);
    // The record joins verb, file and parameters with bars; null parameters leave the last part
    // empty.
    EXPECT_EQ(UiScript::ShellOpens()[0], "open|C:\\prog\\Help.pdf|");
}

} // namespace
