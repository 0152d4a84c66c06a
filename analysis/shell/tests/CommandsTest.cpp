// The main window's menu, tool-bar and context-menu commands: the library launchers with
// their libraries present and absent, the examination checks, the data tools, the help
// document, the context menu and exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/shell/tests/ShellProgramTest.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/Library.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/resource.h"

namespace {

namespace fs = std::filesystem;

// The dialogs the patient and catheter libraries run.
constexpr UINT kPatientDialog = 8000;
constexpr UINT kCatheterDialog = 5000;

// Copies a built library into the test's program folder, from MANOMETRY_PROGRAM_DIR or, if that is
// not set, from the current directory. A missing source makes copy_file throw, so the test fails
// here and not later with a misleading message.
void InstallLibrary(const fs::path& folder, const char* name)
{
    const char* dir = std::getenv("MANOMETRY_PROGRAM_DIR");
    const fs::path from = dir ? fs::path(dir) : fs::current_path();
    fs::copy_file(from / name, folder / name, fs::copy_options::overwrite_existing);
}

// Counts the runs of a library's dialog and closes it at once.
void CloseDialogOf(UINT dialog, int& runs)
{
    // Each call covers one run of the dialog, so a test that expects two runs calls it twice. The
    // counter is held by reference and has to outlive the commands that open the dialog.
    UiScript::OnDialog(dialog, [&runs](CDialog& d) {
        ++runs;
        d.EndDialog(IDCANCEL);
    });
}

// Gives the texts in the order shown, so comparing with a whole vector checks the number of boxes
// as well as their wording.
std::vector<CString> BoxTexts()
{
    std::vector<CString> texts;
    for (const ShownMessageBox& box : UiScript::MessageBoxes())
        texts.push_back(box.text);
    return texts;
}

// The window itself is not created: the commands reach their handlers through the message
// map, and the lists they refresh stay empty.
class CommandsTest : public shelltest::ShellProgramTest {
protected:
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        fs::create_directories(m_folder / "Data");
        g_exeDir = Folder();
        // The settings and the study type are globals that outlive a test, so they are put back
        // here; a case would otherwise depend on which test ran before it.
        g_hisSetup = hissetupstruct();
        g_testType = "";
        // The path has to be set and the database created before OpenDatabase, which the tests
        // need for g_connection.
        m_dlg.m_databasePath = Folder() + "\\Data\\ZI.did";
        shelltest::CreateDatabase(m_dlg.m_databasePath);
        ASSERT_TRUE(m_dlg.OpenDatabase());
        // Cleared last, so the recorded loads are those of the test's own commands and none from
        // the setup.
        platform::RecordedLibraryLoads().clear();
    }

    void TearDown() override
    {
        // The global connection would otherwise stay set after the test; it is dropped before the
        // base fixture is torn down.
        g_connection = nullptr;
        ShellProgramTest::TearDown();
    }

    // SendMessage returns after the handler has run, so a test can check the result on the next
    // line. Dialogs and boxes therefore need their answers queued before the call.
    void Command(UINT id) { m_dlg.SendMessage(WM_COMMAND, id, 0); }

    CTESTDlg m_dlg;
};

TEST_F(CommandsTest, MissingLibrariesAreReportedByTheirLauncherAndNothingIsLoaded)
{
    // The patient and doctor launchers are reached from both the menu and the tool bar, and both
    // ways have to give the same text.
    const struct {
        UINT command;
        const char* text;
    } cases[] = {
        {ID_FILE_PATIENT_ENTRY, "患者管理文件丢失，请联系管理员！"},
        {ID_BUTTON_PATIENT, "患者管理文件丢失，请联系管理员！"},
        {ID_FILE_DOCTOR_ENTRY, "医生管理文件丢失，请联系管理员！"},
        {ID_BUTTON_DOCTOR, "医生管理文件丢失，请联系管理员！"},
        {ID_FILE_CATHETER_ENTRY, "导管配置文件丢失，请联系管理员！"},
    };
    for (const auto& c : cases) {
        // Starts the script afresh for each case, so that the one-element comparison below sees
        // only this command's box.
        UiScript::Begin();
        UiScript::AnswerMessageBox(IDOK);
        Command(c.command);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{c.text}) << c.command;
    }
    EXPECT_TRUE(platform::RecordedLibraryLoads().empty());
}

TEST_F(CommandsTest, PatientAndCatheterLibrariesRunTheirDialogsOnTheProgramsConnection)
{
    InstallLibrary(m_folder, "Folvane.so");
    InstallLibrary(m_folder, "Sondrel.so");
    InChild("libraries", [this] {
        g_hisSetup.hisMode = 1;
        int patientRuns = 0;
        int catheterRuns = 0;
        // Registered twice because the menu command and the tool-bar button below each open the
        // patient dialog once.
        CloseDialogOf(kPatientDialog, patientRuns);
        CloseDialogOf(kPatientDialog, patientRuns);
        CloseDialogOf(kCatheterDialog, catheterRuns);
        UiScript::AnswerMessageBox(IDOK);  // this database has no catheter tables
        Command(ID_FILE_PATIENT_ENTRY);
        Command(ID_BUTTON_PATIENT);
        Command(ID_FILE_CATHETER_ENTRY);
        EXPECT_EQ(patientRuns, 2);
        EXPECT_EQ(catheterRuns, 1);
        // The one box is the catheter library's; both patient runs have to pass without any.
        EXPECT_EQ(UiScript::MessageBoxes().size(), 1u);
        // The program asks for the Windows names, and those are recorded, although the files
        // installed above end in .so. The patient library appears twice because each command loads
        // it again.
        EXPECT_EQ(platform::RecordedLibraryLoads(), (std::vector<CString>{Folder() + "\\Folvane.dll",
                                                                          Folder() + "\\Folvane.dll",
                                                                          Folder() + "\\Sondrel.dll"}));

        // The copies handed over are released: the program's connection still works.
        ASSERT_NE(g_connection, nullptr);
        _RecordsetPtr rows = g_connection->Execute("SELECT COUNT(*) FROM Patient", nullptr, adCmdText);
        // The test database starts with three patients, and a count that works shows the
        // connection is still open after the libraries are done with it.
        EXPECT_EQ((long)rows->GetCollect(0L), 3);
    });
}

TEST_F(CommandsTest, FilesOfALibrarysNameThatAreNoLibraryArePassedOverSilently)
{
    // The files exist, so the launchers get past the check for a missing file. The load itself is
    // attempted and recorded, but fails without a box.
    for (const char* name : {"Folvane.so", "Maltorex.so", "Sondrel.so"})
        std::ofstream(m_folder / name) << "not a library";
    for (UINT id : {ID_FILE_PATIENT_ENTRY, ID_FILE_DOCTOR_ENTRY, ID_FILE_CATHETER_ENTRY})
        Command(id);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
    EXPECT_EQ(platform::RecordedLibraryLoads(), (std::vector<CString>{Folder() + "\\Folvane.dll",
                                                                      Folder() + "\\Maltorex.dll",
                                                                      Folder() + "\\Sondrel.dll"}));
}

TEST_F(CommandsTest, DataMergeAndHelpOpenWhatIsThereAndReportWhatIsMissing)
{
    // Two answers, one for each of the two commands that find nothing to open.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerMessageBox(IDOK);
    Command(ID_TOOLS_DATA_MERGE);
    Command(ID_HELP_DOCUMENT);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{"未发现数据合并软件，请联系管理员!", "找不到系统帮助文档,请联系管理员!"}));
    EXPECT_TRUE(UiScript::ShellOpens().empty());

    // The merge program is put down without an extension, yet the open recorded below names
    // Tollamy.exe: the platform layer maps the Windows name to the file on disk.
    std::ofstream(m_folder / "Tollamy") << "x";
    std::ofstream(m_folder / "Help.pdf") << "x";
    Command(ID_TOOLS_DATA_MERGE);
    Command(ID_HELP_DOCUMENT);
    // Each entry reads "verb|file|arguments"; the arguments are empty for both.
    EXPECT_EQ(UiScript::ShellOpens(),
              (std::vector<CString>{"open|" + Folder() + "\\Tollamy.exe|", "open|" + Folder() + "\\Help.pdf|"}));
    // The script was not restarted, so the count is still the two boxes of the first half and the
    // successful opens added none.
    EXPECT_EQ(UiScript::MessageBoxes().size(), 2u);
}

TEST_F(CommandsTest, DataBackupOnlyTellsOfTheNextVersion)
{
    std::ofstream(m_folder / "Data" / "kept") << "x";
    UiScript::AnswerMessageBox(IDOK);
    Command(ID_TOOLS_DATA_BACKUP);
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "等待下一版本升级!");
    EXPECT_EQ(UiScript::MessageBoxes()[0].caption, "信息提示...");
    // Counts the top level of the program folder only. The Data folder from the setup is the one
    // entry, so the command has created no backup beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}

TEST_F(CommandsTest, ExaminationButtonsCheckTheChosenStudyTypeAndStartThroughTheNavigationPanel)
{
    const char* info = "信息提示...";
    // Each button has four cases: the other button's type, no type, a type of neither button, and
    // its own type. Only the last gets past the button's check, to the navigation panel, which
    // then asks for a patient; the different caption shows which of the two spoke.
    const struct {
        UINT command;
        const char* testType;
        const char* text;
        const char* caption;
    } cases[] = {
        {ID_BUTTON_ESO_EXAM, "肛直肠测压", "肛直肠测压导管不支持食管测压，请重新选择测压导管", info},
        {ID_BUTTON_ESO_EXAM, "", "请选择食管测压", info},
        {ID_BUTTON_ESO_EXAM, "ODDIS测压", "请选择食管测压", info},
        {ID_BUTTON_ESO_EXAM, "食管测压", "请先选择患者名字", "提醒..."},  // the panel's own checks
        {ID_BUTTON_ANO_EXAM, "食管测压", "食管测压导管不支持肛直肠测压，请重新选择测压导管", info},
        {ID_BUTTON_ANO_EXAM, "", "请选择肛直肠测压", info},
        {ID_BUTTON_ANO_EXAM, "ODDIS测压", "请选择肛直肠测压", info},
        {ID_BUTTON_ANO_EXAM, "肛直肠测压", "请先选择患者名字", "提醒..."},
    };
    for (const auto& c : cases) {
        UiScript::Begin();
        UiScript::AnswerMessageBox(IDOK);
        g_testType = c.testType;
        Command(c.command);
        ASSERT_EQ(UiScript::MessageBoxes().size(), 1u) << c.text;
        EXPECT_EQ(UiScript::MessageBoxes()[0].text, c.text);
        EXPECT_EQ(UiScript::MessageBoxes()[0].caption, c.caption);
    }
}

// Every command of the menu, the tool bar and the context menu, and the two bound without
// an item: each shows its message box or runs its dialog. The lists are empty and nothing is
// chosen, so the commands stop at their first check.
TEST_F(CommandsTest, EveryCommandOfTheWindowShowsItsMessageOrRunsItsDialog)
{
    std::vector<UINT> table;
    // A std::function because the lambda calls itself for submenus. A popup item has no command of
    // its own, so its children are collected in its place, and separators are left out.
    const std::function<void(const std::vector<MenuItemTemplate>&)> collect =
        [&](const std::vector<MenuItemTemplate>& items) {
            for (const MenuItemTemplate& item : items) {
                if (item.flags & MF_POPUP)
                    collect(item.items);
                else if (!(item.flags & MF_SEPARATOR))
                    table.push_back(item.id);
            }
        };
    collect(ResourceTable::FindMenu(IDR_MAIN_MENU)->items);
    collect(ResourceTable::FindMenu(IDR_STUDY_CONTEXT_MENU)->items);
    // Entries of 0 in the tool bar are no commands and are skipped. An id found in both the menu
    // and the tool bar is simply run twice.
    for (UINT id : ResourceTable::FindToolBar(IDR_MAIN_TOOLBAR)->commands)
        if (id)
            table.push_back(id);
    table.push_back(ID_MARK_SETUP);
    table.push_back(ID_EXAM_PROTOCOL);

    const char* const examHint = "请在左侧“系统操作导航”中选择检查项目和测压导管，再点击“开始测压检查”。";
    const char* const exitQuestion = "确定要退出系统吗？";
    const char* const kNoHisText = "该信息不支持该功能或未配置，请联系开发商!";
    // Commands that end in a message box, with the text of the first one. An id of the window has
    // to be in this map or in the dialog map below.
    const std::map<UINT, const char*> texts = {
        {ID_FILE_DOCTOR_ENTRY, "医生管理文件丢失，请联系管理员！"},
        {ID_FILE_PATIENT_ENTRY, "患者管理文件丢失，请联系管理员！"},
        {ID_FILE_CATHETER_ENTRY, "导管配置文件丢失，请联系管理员！"},
        {ID_FILE_CLOSE, exitQuestion},
        {ID_EXAM_ESO24, examHint},
        {ID_EXAM_ESO36, examHint},
        {ID_EXAM_ANO24, examHint},
        {ID_EXAM_ANO_SOLID, examHint},
        {ID_EXAM_BIOFEEDBACK, examHint},
        {ID_TOOLS_QUERY, "请在“检查记录查询”中选择查询字段并输入查询关键词，再点击“查  询”。"},
        {ID_TOOLS_DATA_MERGE, "未发现数据合并软件，请联系管理员!"},
        {ID_TOOLS_DATA_BACKUP, "等待下一版本升级!"},
        {ID_TOOLS_DATA_RESTORE, "确定要执行系统数据恢复吗？"},
        {ID_HELP_DOCUMENT, "找不到系统帮助文档,请联系管理员!"},
        {ID_HELP_CLOSE, exitQuestion},
        {ID_BUTTON_PATIENT, "患者管理文件丢失，请联系管理员！"},
        {ID_BUTTON_DOCTOR, "医生管理文件丢失，请联系管理员！"},
        {ID_BUTTON_ESO_EXAM, "请选择食管测压"},
        {ID_BUTTON_ANO_EXAM, "请选择肛直肠测压"},
        {ID_BUTTON_EXIT, exitQuestion},
        {ID_FILE_OPEN_DATA, "数据文件不存在"},
        {ID_STUDY_EXPORT, "请先选择要导出的检查记录"},
        {ID_STUDY_ANALYZE, "请先选择要分析的检查记录"},
        {ID_STUDY_REPORT_SAVE_AS, kNoHisText},
        {ID_STUDY_HIS_REPORT, kNoHisText},
        {ID_STUDY_PRINT_REPORT, kNoHisText},
        {ID_STUDY_IMPORT_REPORT, kNoHisText},
        {ID_STUDY_MOVE, "请先选择要移动的检查记录"},
    };
    const std::map<UINT, UINT> dialogs = {
        {ID_SYSTEM_SETUP, IDD_SYSTEM_SETUP}, {ID_SYSTEM_CUSTOMER_INFO, IDD_HOSPITAL_INFO},
        {ID_HELP_ABOUT, IDD_ABOUT},           {ID_BUTTON_ABOUT, IDD_ABOUT},
        {ID_MARK_SETUP, IDD_MARK_SET},        {ID_EXAM_PROTOCOL, IDD_EXAM_PROTOCOL},
    };
    InChild("command table", [&] {
        for (UINT id : table) {
            UiScript::Begin();
            // Begin comes first in each round; the handler is then set again so that a script
            // failure names the command that caused it.
            UiScript::SetFailureHandler([id](const CString& what) {
                ADD_FAILURE() << "command " << id << ": " << ToUtf8(what);
            });
            if (auto text = texts.find(id); text != texts.end()) {
                // Queued for every command, though few ask for a file. The path does not exist,
                // which is what brings ID_FILE_OPEN_DATA to its message.
                UiScript::AnswerFileDialog(Folder() + "\\absent.heso");
                // Questions are answered with No. A Yes to the exit question would end the process
                // in the middle of the table, and a Yes to the restore would go on past the
                // question.
                const bool question = text->second == exitQuestion || id == ID_TOOLS_DATA_RESTORE;
                UiScript::AnswerMessageBox(question ? IDNO : IDOK);
                Command(id);
                ASSERT_FALSE(UiScript::MessageBoxes().empty()) << "command " << id << " showed nothing";
                // Only the first box is compared, since that is the check at which the command
                // stops.
                EXPECT_EQ(UiScript::MessageBoxes()[0].text, text->second) << id;
            } else if (auto dialog = dialogs.find(id); dialog != dialogs.end()) {
                for (int i = 0; i < 4; ++i)  // first-use messages of settings files
                    UiScript::AnswerMessageBox(IDOK);
                int runs = 0;
                CloseDialogOf(dialog->second, runs);
                Command(id);
                EXPECT_EQ(runs, 1) << "command " << id << " ran no dialog";
            } else {
                // A command added to a menu or the tool bar without an entry above fails here, so
                // the table cannot silently fall behind the resources.
                ADD_FAILURE() << "command " << id << " is not in the table of this test";
            }
        }
    });
}

TEST_F(CommandsTest, SettingsDialogsRunModallyFromTheSystemMenu)
{
    InChild("settings", [this] {
        for (int i = 0; i < 3; ++i)  // the first-use messages of the missing settings files
            UiScript::AnswerMessageBox(IDOK);
        int runs = 0;
        // One handler per dialog, both adding to the same counter, so 2 means that each command
        // ran its own dialog.
        CloseDialogOf(IDD_SYSTEM_SETUP, runs);
        CloseDialogOf(IDD_HOSPITAL_INFO, runs);
        Command(ID_SYSTEM_SETUP);
        Command(ID_SYSTEM_CUSTOMER_INFO);
        EXPECT_EQ(runs, 2);
    });
}

TEST_F(CommandsTest, ExitAsksWithNoAsTheDefaultAndNoKeepsTheProgram)
{
    // The menu item and the tool-bar button have to ask the same question. That the loop reaches
    // the second one shows that No has kept the program running.
    for (UINT id : {ID_FILE_CLOSE, ID_BUTTON_EXIT}) {
        UiScript::Begin();
        UiScript::AnswerMessageBox(IDNO);
        Command(id);
        ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
        EXPECT_EQ(UiScript::MessageBoxes()[0].text, "确定要退出系统吗？");
        EXPECT_EQ(UiScript::MessageBoxes()[0].caption, "提示");
        // MB_DEFBUTTON2 makes the second button the default, which is No in a Yes/No box, so Enter
        // alone does not end the program.
        EXPECT_EQ(UiScript::MessageBoxes()[0].type, MB_YESNO | MB_DEFBUTTON2);
    }
}

// Separate from CommandsTest because here the window is really created and run by DoModal, and
// opens the database itself.
class CommandsWindowTest : public shelltest::ShellProgramTest {};

// Packs x into the low word and y into the high word, the form in which WM_CONTEXTMENU carries its
// screen position.
LPARAM ScreenPoint(const CPoint& p)
{
    return MAKELPARAM(p.x, p.y);
}

TEST_F(CommandsWindowTest, ContextMenuOverTheStudyListPatientLibraryReloadsAndExitYesEndsTheProgram)
{
    fs::create_directories(m_folder / "Data");
    shelltest::CreateDatabase(Folder() + "\\Data\\ZI.did");
    InstallLibrary(m_folder, "Folvane.so");
    // The block runs in a child process that has to end with code 0 and "commands checks passed"
    // as the last of its error output. The line printed after DoModal would follow that text and
    // break the match, so the test passes only if the exit command itself ends the process.
    EXPECT_EXIT(
        {
            PrintBoxes();
            for (int i = 0; i < 4; ++i)  // the first-use messages of the settings files, each once
                UiScript::AnswerMessageBox(IDOK);
            UiScript::OnDialog(IDD_TEST_DIALOG, [](CDialog& d) {
                auto& dlg = static_cast<CTESTDlg&>(d);
                CRect list;
                dlg.m_studyList.GetWindowRect(&list);
                UiScript::ChoosePopupMenu(0);
                // The first point lies 5 pixels inside the list and opens the menu. The second
                // lies 5 pixels below its bottom edge and must not, so exactly one menu is
                // recorded.
                dlg.SendMessage(WM_CONTEXTMENU, 0, ScreenPoint(CPoint(list.left + 5, list.top + 5)));
                dlg.SendMessage(WM_CONTEXTMENU, 0, ScreenPoint(CPoint(list.left + 5, list.bottom + 5)));
                ASSERT_EQ(UiScript::PopupMenus().size(), 1u);
                const std::vector<ShownMenuItem>& items = UiScript::PopupMenus()[0];
                // Checks the length and both ends of the menu: export first, import of a report
                // last.
                ASSERT_EQ(items.size(), 7u);
                EXPECT_EQ(items[0].id, ID_STUDY_EXPORT);
                EXPECT_EQ(items[6].id, ID_STUDY_IMPORT_REPORT);

                // Narrows the patient list to one row, so that the three rows after the patient
                // dialog closes can only come from a reload.
                dlg.ShowPatientRecords("SELECT 病人编号 FROM Patient WHERE 病人编号=?", {_variant_t("P2")});
                EXPECT_EQ(dlg.m_patientList.GetItemCount(), 1);
                int runs = 0;
                CloseDialogOf(kPatientDialog, runs);
                dlg.SendMessage(WM_COMMAND, ID_FILE_PATIENT_ENTRY, 0);
                EXPECT_EQ(runs, 1);
                EXPECT_EQ(dlg.m_patientList.GetItemCount(), 3);

                UiScript::AnswerMessageBox(IDNO);
                dlg.SendMessage(WM_COMMAND, ID_BUTTON_EXIT, 0);
                // The checks are reported before the Yes, because the process ends inside that
                // command and nothing after it would run.
                ReportChecks("commands");
                UiScript::AnswerMessageBox(IDYES);
                dlg.SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
            });
            CTESTDlg dlg;
            dlg.DoModal();
            std::fprintf(stderr, "the modal run returned\n");
        },
        ::testing::ExitedWithCode(0), "commands checks passed\n$");
}

} // namespace
