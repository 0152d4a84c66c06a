// Every item of the window menu that can be chosen reaches a handler, and the settings
// commands open their dialogs.
#include <QSlider>
#include <functional>

#include "analysis/engine/AnalysisPart.h"
#include "analysis/shell/NewCatheter.h"
#include "analysis/topography/tests/TopographyFixture.h"
#include "platform/ui/CButton.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/TopographyPagesIds.h"
#include "resources/Velcora/resource.h"

// Tests the topography window's commands from two sides. The menu and tool bar tests open no
// window: they walk the resource templates and look up each command identifier in the window
// class's message map, which this struct reads. The other tests run the window, send it WM_COMMAND
// messages and then check message boxes, globals and window fields. Dialog handlers and message
// box answers are registered with UiScript before the command that needs them is sent.
struct AfxMessageMapAccess {
    static bool HandlesCommand(UINT id)
    {
        // The walk starts at the window's own map and climbs through its base classes, so a
        // command handled by a base class counts as well.
        for (const AFX_MSGMAP* map = scloud::GetThisMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
            // A null pfn ends each table. The identifier is compared with the range nID to
            // nLastID, so one range entry covers all its commands. Requiring CN_COMMAND leaves out
            // entries that only update a menu item's state.
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
                if (e->nMessage == WM_COMMAND && e->nCode == CN_COMMAND && id >= e->nID && id <= e->nLastID)
                    return true;
            if (!map->pfnGetBaseMap)
                break;
        }
        return false;
    }
};

namespace topotest {
namespace {

// Depth-first walk of a menu template. A popup is tested first and only its children are visited,
// since it carries no command itself. Separators, greyed items and items with identifier 0 are
// passed over because they cannot be chosen.
void ForEachCommand(const std::vector<MenuItemTemplate>& items, const std::function<void(const MenuItemTemplate&)>& f)
{
    for (const MenuItemTemplate& item : items) {
        if (item.flags & MF_POPUP)
            ForEachCommand(item.items, f);
        else if (!(item.flags & (MF_SEPARATOR | MF_GRAYED)) && item.id != 0)
            f(item);
    }
}

using SettingsCommands = TopographyTest;

TEST_F(SettingsCommands, EveryItemOfTheWindowMenuReachesAHandler)
{
    const MenuTemplate* menu = ResourceTable::FindMenu(IDR_SCLOUD_MENU);
    ASSERT_NE(menu, nullptr);
    int commands = 0;
    ForEachCommand(menu->items, [&commands](const MenuItemTemplate& item) {
        ++commands;
        EXPECT_TRUE(AfxMessageMapAccess::HandlesCommand(item.id)) << item.id;
    });
    // Without this count a menu template with no usable items would pass, as the check inside the
    // lambda would not run once.
    EXPECT_GT(commands, 0);
}

TEST_F(SettingsCommands, EveryContextMenuItemAndToolBarButtonReachesAHandler)
{
    for (UINT id : {IDR_LANDMARK_MENU_ESO, IDR_LANDMARK_MENU_ANO, IDR_MARK_EDIT_MENU, IDR_ANALYSIS_MARKS_MENU}) {
        const MenuTemplate* menu = ResourceTable::FindMenu(id);
        ASSERT_NE(menu, nullptr) << id;
        ForEachCommand(menu->items, [id](const MenuItemTemplate& item) {
            EXPECT_TRUE(AfxMessageMapAccess::HandlesCommand(item.id)) << "menu " << id << " item " << item.id;
        });
    }
    const ToolBarTemplate* bar = ResourceTable::FindToolBar(IDR_SCLOUD_TOOLBAR);
    ASSERT_NE(bar, nullptr);
    // The spare and the open button stay greyed: they have no command.
    for (UINT command : bar->commands) {
        if (command != 0 && command != ID_TB_SPARE && command != ID_TB_OPEN) {
            EXPECT_TRUE(AfxMessageMapAccess::HandlesCommand(command)) << "tool bar " << command;
        }
    }
}

TEST_F(SettingsCommands, ExitAsksFirstAndCatheterPositioningNeedsTheDiagram)
{
    LoadStudy(8, 2);
    UiScript::OnDialog(IDD_SCLOUD, [](CDialog& dialog) {
        auto& window = static_cast<scloud&>(dialog);
        UiScript::Tick(50);
        UiScript::AnswerMessageBox(IDOK);
        window.SendMessage(WM_COMMAND, ID_CLOUD_CATHETER_POSITIONING);
        EXPECT_EQ(UiScript::MessageBoxes().back().text, CString("请打开胃食管示意图模式!"));
        // The count is taken after the refusal, so an unchanged size shows that the same command
        // raises no second message once the diagram is on.
        const size_t boxes = UiScript::MessageBoxes().size();
        window.m_diagramShown = true;
        window.SendMessage(WM_COMMAND, ID_CLOUD_CATHETER_POSITIONING);
        EXPECT_EQ(UiScript::MessageBoxes().size(), boxes);
        window.m_diagramShown = false;

        // No must leave the window open, which is why its visibility is checked before Yes is
        // queued. The second exit command then ends DoModal, with IDCANCEL as its result.
        UiScript::AnswerMessageBox(IDNO);
        window.SendMessage(WM_COMMAND, ID_CLOUD_EXIT);
        EXPECT_EQ(UiScript::MessageBoxes().back().text, CString("确定要退出吗？"));
        EXPECT_EQ(UiScript::MessageBoxes().back().caption, CString("提示"));
        EXPECT_TRUE(window.IsWindowVisible());
        UiScript::AnswerMessageBox(IDYES);
        window.SendMessage(WM_COMMAND, ID_CLOUD_EXIT);
    });
    scloud window;
    EXPECT_EQ(window.DoModal(), IDCANCEL);
}

TEST_F(SettingsCommands, TheSettingsCommandsOpenTheirDialogsAndTheRegionsTurnOnAtEachOpening)
{
    LoadStudy();
    // Cleared beforehand so that the 1 seen inside the window can only have been set while it was
    // opening.
    g_analysePartGastric = 0;
    int opened = 0;
    for (UINT templateId : {IDD_ANALYSIS_SETUP, IDD_DIAGNOSE_SETUP, IDD_ANALYSIS_PART, IDD_SAVE_PATH, IDD_HRM_SETUP,
                            IDD_CATHETER_DEPTH, IDD_CHANNEL_DISPLAY})
        UiScript::OnDialog(templateId, [&opened](CDialog& d) {
            ++opened;
            // Cancelling ends each dialog at once, so the next command can be sent.
            d.SendMessage(WM_COMMAND, IDCANCEL);
        });
    Run([](scloud& window) {
        EXPECT_EQ(g_analysePartGastric, 1);
        CString text;
        window.m_menuMain.GetMenuString(ID_CLOUD_ANALYSIS_PARAMS, text, MF_BYCOMMAND);
        EXPECT_EQ(text, "食管分析参数设置(&A)");
        for (UINT id : {ID_CLOUD_ANALYSIS_PARAMS, ID_CLOUD_DIAGNOSIS_SETUP, ID_CLOUD_ANALYSIS_PART,
                        ID_CLOUD_SYSTEM_SETTINGS, ID_CLOUD_HRM_SETTINGS, ID_CLOUD_CATHETER_DEPTH,
                        ID_CLOUD_CHANNEL_DISPLAY})
            window.SendMessage(WM_COMMAND, id);
    });
    EXPECT_EQ(opened, 7);
}

TEST_F(SettingsCommands, HrmTrackbarsRecolourTheWindowWhileTheyMoveAndCancelKeepsThePreview)
{
    LoadStudy();
    g_hrmDisplay.maximumPressure = 150;
    UiScript::AnswerMessageBox(IDOK);  // the display settings are not stored yet
    // The dialog handler is registered before the window exists, so it captures this pointer by
    // reference and reads it when the dialog opens. Run's callback has to fill it before sending
    // the command.
    scloud* shown = nullptr;
    UiScript::OnDialog(IDD_HRM_SETUP, [&shown](CDialog& d) {
        auto* slider = qobject_cast<QSlider*>(d.GetDlgItem(IDC_MAX_PRESSURE)->m_hWnd);
        slider->setValue(300);
        // setValue changes the value but does not raise actionTriggered; triggerAction raises it,
        // as a user's move of the slider does. The window is then compared while the dialog is
        // still open.
        slider->triggerAction(QAbstractSlider::SliderMove);
        EXPECT_EQ(shown->m_pressureMax, 300);
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    Run([&shown](scloud& window) {
        shown = &window;
        window.SendMessage(WM_COMMAND, ID_CLOUD_HRM_SETTINGS);
        EXPECT_EQ(window.m_pressureMax, 300);  // the preview stays in the window
    });
    EXPECT_EQ(g_hrmDisplay.maximumPressure, 150);  // and Cancel stored nothing
}

TEST_F(SettingsCommands, ADiagnosisStandardChosenInTheWindowIsTheOneInForce)
{
    LoadStudy();
    // Starts away from the expected 2022, so that the result has to come from the dialog.
    g_diagnosisStandard = 2014;
    UiScript::OnDialog(IDD_DIAGNOSE_SETUP, [](CDialog& d) {
        // CheckDlgButton changes just the button it names, so the previous standard is cleared by
        // hand; otherwise two would be checked when OK is pressed.
        d.CheckDlgButton(IDC_DS_CHICAGO_2014, BST_UNCHECKED);
        d.CheckDlgButton(IDC_DS_MAKER_NORMS, BST_CHECKED);
        d.CheckDlgButton(IDC_DS_DCI_LES_20, BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    Run([](scloud& window) { window.SendMessage(WM_COMMAND, ID_CLOUD_DIAGNOSIS_SETUP); });
    EXPECT_EQ(g_diagnosisStandard, 2022);
    EXPECT_FLOAT_EQ(g_irpUpperLimit, 13.0f);
}

TEST_F(SettingsCommands, ViewCatheterShowsTheCatheterPropertiesBesideTheWindow)
{
    LoadStudy();
    Run([](scloud& window) {
        window.SendMessage(WM_COMMAND, ID_CLOUD_VIEW_CATHETER);
        // The command returns while the catheter window stays open, so it can be examined here.
        // The pointer is asserted first because the next lines dereference it; a failure leaves
        // only this lambda.
        ASSERT_TRUE(window.m_catheterWindow);
        EXPECT_TRUE(window.m_catheterWindow->IsWindowVisible());
        EXPECT_EQ(window.m_catheterWindow->m_pressureCountText, "24");
    });
}

}  // namespace
}  // namespace topotest
