// The main window's menu and tool-bar commands: the library launchers with their libraries
// present and absent, the device tools, the help document, the examination checks and the
// exit question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/ShellGlobals.h"
#include "acquisition/shell/TESTDlg.h"
#include "acquisition/shell/tests/ShellProgramTest.h"
#include "platform/base/Library.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"
#include "common/MenuHints.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "resources/Tarnisquesys/resource.h"

namespace {

namespace fs = std::filesystem;

// The dialogs the patient and catheter libraries run.
constexpr UINT kPatientDialog = 8000;
constexpr UINT kCatheterDialog = 5000;

// Falls back to the current directory when the variable is not set, so the tests can be started
// from the folder that holds the built libraries.
fs::path LibraryFolder()
{
    const char* dir = std::getenv("MANOMETRY_PROGRAM_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

// Copies a library of the system into the test's program folder.
void InstallLibrary(const fs::path& folder, const char* name)
{
    fs::copy_file(LibraryFolder() / name, folder / name, fs::copy_options::overwrite_existing);
}

// Counts the runs of a library's dialog and closes it at once.
void CloseDialogOf(UINT dialog, int& runs)
{
    // The handler keeps a reference to the counter, so the caller's variable must outlive every
    // dialog that may still open.
    UiScript::OnDialog(dialog, [&runs](CDialog& d) {
        ++runs;
        d.EndDialog(IDCANCEL);
    });
}

// Texts in the order the boxes were shown, which lets a test compare number, order and wording in
// one step.
std::vector<CString> BoxTexts()
{
    std::vector<CString> texts;
    for (const ShownMessageBox& box : UiScript::MessageBoxes())
        texts.push_back(box.text);
    return texts;
}

// The window itself is not created: the commands reach their handlers through the message map,
// and the lists they refresh stay empty.
class CommandsTest : public UiTest {
protected:
    // Starts each test from an empty folder, a new database and reset globals. The order matters:
    // g_exeDir comes before the paths built from it, and the database file is created before
    // ConnectDatabase opens it.
    void SetUp() override
    {
        UiTest::SetUp();
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        m_folder = fs::path(work ? work : ".") / "commands";
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "Data");
        g_exeDir = Folder();
        // These globals outlive a test, so a HIS mode or catheter set by one would otherwise reach
        // the next.
        g_hisSetup = acquisitionhissetup();
        g_testType = g_catheterModel = "";
        g_selectedCatheterId = 0;
        g_sensorSpacing.clear();  // no catheter chosen yet
        m_dlg.m_databasePath = Folder() + "\\Data\\ZI.did";
        shelltest::CreateDatabase(m_dlg.m_databasePath);
        // The hook answers the messages of the connection and the upgrade with 1, which is IDOK,
        // so that they need no scripted answers in each test. The previous hook is put back before
        // the test body runs.
        const platform::MessageBoxHook previous =
            platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
        ASSERT_TRUE(m_dlg.ConnectDatabase());
        m_dlg.UpgradeSchema();
        platform::SetMessageBoxHook(previous);
        // Drops loads recorded before this point, so a test compares only those its own commands
        // cause.
        platform::RecordedLibraryLoads().clear();
    }

    // The recordset is released before the connection it was opened on, and both before the base
    // class cleans up.
    void TearDown() override
    {
        g_recordset = nullptr;
        g_connection = nullptr;
        UiTest::TearDown();
    }

    CString Folder() const { return SystemPath(m_folder.string()); }
    // SendMessage returns after the handler has finished, so its effects can be checked on the
    // next line.
    void Command(UINT id) { m_dlg.SendMessage(WM_COMMAND, id, 0); }

    fs::path m_folder;
    CTESTDlg m_dlg;
};

// No library is copied into the folder here, so each command must stop at its file check. The menu
// entry and the tool-bar button for the same library must give the same text.
TEST_F(CommandsTest, MissingLibrariesAreReportedByTheirModuleAndNothingIsLoaded)
{
    const struct {
        UINT command;
        const char* text;
    } cases[] = {
        {ID_PATIENT_MANAGEMENT, "患者管理文件丢失，请联系管理员！"},
        {ID_BUTTON_PATIENT, "患者管理文件丢失，请联系管理员！"},
        {ID_DOCTOR_MANAGEMENT, "医生管理文件丢失，请联系管理员！"},
        {ID_BUTTON_DOCTOR, "医生管理文件丢失，请联系管理员！"},
        {ID_CATHETER_ENTRY, "导管配置文件丢失，请联系管理员！"},
    };
    // Begin starts a new script for each case, which keeps the boxes of the previous command out
    // of the comparison.
    for (const auto& c : cases) {
        UiScript::Begin();
        UiScript::AnswerMessageBox(IDOK);
        Command(c.command);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{c.text}) << c.command;
    }
    // An empty list shows that the check comes before the load: not even an attempt was made.
    EXPECT_TRUE(platform::RecordedLibraryLoads().empty());
}

// The installed files end in ".so", while the commands ask for ".dll" names; the recorded loads
// hold the names as asked for.
TEST_F(CommandsTest, PatientAndCatheterLibrariesRunTheirDialogsOnTheProgramsConnection)
{
    InstallLibrary(m_folder, "Folvane.so");
    InstallLibrary(m_folder, "Sondrel.so");
    int patientRuns = 0;
    int catheterRuns = 0;
    CloseDialogOf(kPatientDialog, patientRuns);
    CloseDialogOf(kCatheterDialog, catheterRuns);
    Command(ID_PATIENT_MANAGEMENT);
    Command(ID_CATHETER_ENTRY);
    EXPECT_EQ(patientRuns, 1);
    EXPECT_EQ(catheterRuns, 1);
    // Both files are present, so a box here would mean that a file check or a library failed.
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
    EXPECT_EQ(platform::RecordedLibraryLoads(),
              (std::vector<CString>{Folder() + "\\Folvane.dll", Folder() + "\\Sondrel.dll"}));

    // The copies handed over are released: the program's connection still works.
    ASSERT_NE(g_connection, nullptr);
    // Three is the number of patients in the test database, so the query proves both that the
    // connection is open and that it still points to this file.
    _RecordsetPtr rows = g_connection->Execute("SELECT COUNT(*) FROM Patient");
    EXPECT_EQ((long)rows->GetCollect(0L), 3);
}

// The HIS warning only informs: after it is answered the patient dialog must still run once.
TEST_F(CommandsTest, HisModeWarnsOnThePatientButtonAndStillOpensThePatientLibrary)
{
    InstallLibrary(m_folder, "Folvane.so");
    g_hisSetup.hisMode = 1;
    int runs = 0;
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(kPatientDialog, [&runs](CDialog& d) {
        ++runs;
        // Checked inside the dialog, because a count taken after the command could not tell which
        // of the two came first.
        EXPECT_EQ(UiScript::MessageBoxes().size(), 1u);  // the warning came first
        d.EndDialog(IDCANCEL);
    });
    Command(ID_BUTTON_PATIENT);
    EXPECT_EQ(runs, 1);
    // Guards the index below; further boxes are tolerated, as only the first one is compared.
    ASSERT_GE(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "当前系统已连接医院HIS系统，无法修改本地患者信息!");
    EXPECT_EQ(UiScript::MessageBoxes()[0].caption, "提示");
}

// The files pass the existence check but cannot be loaded. The attempts are still recorded, and
// the user sees no box.
TEST_F(CommandsTest, FilesOfALibrarysNameThatAreNoLibraryAreSkippedSilently)
{
    for (const char* name : {"Sondrel.so", "Maltorex.so"})
        std::ofstream(m_folder / name) << "not a library";
    Command(ID_CATHETER_ENTRY);
    Command(ID_DOCTOR_MANAGEMENT);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
    EXPECT_EQ(platform::RecordedLibraryLoads(),
              (std::vector<CString>{Folder() + "\\Sondrel.dll", Folder() + "\\Maltorex.dll"}));
}

// Runs the same three commands twice, first with nothing in the folder and then with the files in
// place.
TEST_F(CommandsTest, DeviceToolsAndHelpOpenWhatIsThereAndReportWhatIsMissing)
{
    // One answer for each of the three missing-file messages.
    for (int i = 0; i < 3; ++i)
        UiScript::AnswerMessageBox(IDOK);
    Command(ID_VIEW_HARDWARE_INTERFACE);
    Command(ID_SOLID_CHANNEL_MASK);
    Command(ID_HELP_DOCUMENT);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{"查看硬件接口文件不存在", "查看硬件接口文件不存在",
                                                 "找不到系统帮助文档,请联系管理员!"}));
    EXPECT_TRUE(UiScript::ShellOpens().empty());

    // The two tools are created without ".exe", as programs are stored here, while the commands
    // still open the ".exe" name. The help document keeps its full name.
    for (const char* name : {"Pashtin", "VRQ", "Help.pdf"})
        std::ofstream(m_folder / name) << "x";
    Command(ID_VIEW_HARDWARE_INTERFACE);
    Command(ID_SOLID_CHANNEL_MASK);
    Command(ID_HELP_DOCUMENT);
    // Each entry reads verb, path and parameters, separated by bars; the empty last part means
    // that no parameters were passed.
    EXPECT_EQ(UiScript::ShellOpens(),
              (std::vector<CString>{"open|" + Folder() + "\\Pashtin.exe|", "open|" + Folder() + "\\VRQ.exe|",
                                    "open|" + Folder() + "\\Help.pdf|"}));
    // Still the three boxes of the first round, so the second round reported nothing missing.
    EXPECT_EQ(UiScript::MessageBoxes().size(), 3u);
}

// Three outcomes per button: the opposite study type is refused with its own text, an empty or
// unrelated type asks for the right one, and the matching type goes on to the panel.
TEST_F(CommandsTest, ExaminationButtonsCheckTheChosenCathetersStudyType)
{
    const char* const kInfo = "信息提示...";
    // A matching catheter hands over to the new-study panel, whose own checks follow.
    const struct {
        UINT command;
        const char* testType;
        const char* text;
        const char* caption;
    } cases[] = {
        {ID_BUTTON_ESO_EXAM, "肛直肠测压", "肛直肠测压导管不支持食管测压，请重新选择测压导管", kInfo},
        {ID_BUTTON_ESO_EXAM, "", "请选择食管测压", kInfo},
        {ID_BUTTON_ESO_EXAM, "结肠测压", "请选择食管测压", kInfo},
        {ID_BUTTON_ESO_EXAM, "食管测压", "请选择检查操作医生", "提醒..."},
        {ID_BUTTON_ANO_EXAM, "食管测压", "食管测压导管不支持肛直肠测压，请重新选择测压导管", kInfo},
        {ID_BUTTON_ANO_EXAM, "", "请选择肛直肠测压", kInfo},
        {ID_BUTTON_ANO_EXAM, "肛直肠测压", "请选择检查操作医生", "提醒..."},
    };
    // With a patient chosen and no doctor, the matching cases stop at the panel's question for the
    // doctor, which shows that the type check let them through.
    g_patientId = "P2";
    g_patientName = "李四";
    g_examDoctor = "";
    for (const auto& c : cases) {
        UiScript::Begin();
        UiScript::AnswerMessageBox(IDOK);
        g_testType = c.testType;
        Command(c.command);
        // ASSERT rather than EXPECT, since the lines below index the first box.
        ASSERT_EQ(UiScript::MessageBoxes().size(), 1u) << c.text;
        EXPECT_EQ(UiScript::MessageBoxes()[0].text, c.text);
        EXPECT_EQ(UiScript::MessageBoxes()[0].caption, c.caption);
        EXPECT_EQ(g_testType, c.testType);  // the choice stays as it was
    }
    // The last case matches its button, so the panel must have been given the chosen patient
    // before its own check stopped.
    EXPECT_EQ(m_dlg.m_newStudyPanel.m_patientId, "P2");
    EXPECT_EQ(m_dlg.m_newStudyPanel.m_patientName, "李四");
}

// The menu entries start no examination; each of the five answers with the same hint.
TEST_F(CommandsTest, ExaminationMenuPointsToTheNavigationPanel)
{
    for (UINT id : {ID_EXAM_ESO24, ID_EXAM_ESO36, ID_EXAM_ANO24, ID_EXAM_ANO_SOLID, ID_EXAM_BIOFEEDBACK}) {
        UiScript::Begin();
        UiScript::AnswerMessageBox(IDOK);
        Command(id);
        ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
        EXPECT_EQ(UiScript::MessageBoxes()[0].text, kExamMenuHint);
    }
}

// Three commands lead to the same question. That the loop goes on after No shows that the program
// was not ended.
TEST_F(CommandsTest, ExitAsksWithNoAsTheDefaultAndNoKeepsTheProgram)
{
    for (UINT id : {ID_HELP_EXIT, ID_BUTTON_EXIT, ID_FILE_CLOSE}) {
        UiScript::Begin();
        UiScript::AnswerMessageBox(IDNO);
        Command(id);
        ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
        EXPECT_EQ(UiScript::MessageBoxes()[0].text, "确定要退出系统吗？");
        EXPECT_EQ(UiScript::MessageBoxes()[0].caption, "提示");
        // MB_DEFBUTTON2 puts the default on the second button, No, so pressing Enter by accident
        // does not quit.
        EXPECT_EQ(UiScript::MessageBoxes()[0].type, MB_YESNO | MB_DEFBUTTON2);
    }
}

// Uses the fixture that runs the program with its real window, because filled lists and the exit
// itself cannot be checked on the uncreated window above.
class CommandsWindowTest : public shelltest::ShellProgramTest {};

TEST_F(CommandsWindowTest, PatientLibraryRefreshesTheNewestPatientsAndExitYesEndsTheProgram)
{
    fs::create_directories(m_folder / "Data");
    shelltest::CreateDatabase(Folder() + "\\Data\\ZI.did");
    InstallLibrary(m_folder, "Folvane.so");
    // Yes ends the process, so the statement runs in a child process and the test checks its exit
    // code 0 and its error output. The pattern is anchored at both ends: the line printed after
    // DoModal would make the match fail, so the exit has to come from the command itself.
    EXPECT_EXIT(
        {
            PrintBoxes();
            for (int i = 0; i < 10; ++i)  // the upgrade's and the first use's messages
                UiScript::AnswerMessageBox(IDOK);
            UiScript::OnDialog(IDD_TESTDLG, [](CDialog& d) {
                auto& dlg = static_cast<CTESTDlg&>(d);
                // Narrows the list to one row first. The later change from 1 to 3 rows can then
                // come only from the refresh after the patient dialog.
                CPatientQuery query;
                query.m_statement = "SELECT 病人编号 FROM Patient WHERE 病人编号=?";
                query.m_values.push_back(_variant_t("P2"));
                dlg.QueryPatients(query);
                EXPECT_EQ(dlg.m_patientList.GetItemCount(), 1);

                int runs = 0;
                CloseDialogOf(kPatientDialog, runs);
                dlg.SendMessage(WM_COMMAND, ID_PATIENT_MANAGEMENT, 0);
                EXPECT_EQ(runs, 1);
                EXPECT_EQ(dlg.m_patientList.GetItemCount(), 3);
                // RefreshPatients shows the newest patient first, which is P3 in the test
                // database.
                EXPECT_EQ(dlg.m_patientList.GetItemText(0, 0), "P3");

                // No comes first, to show that the window goes on working after a refused exit.
                UiScript::AnswerMessageBox(IDNO);
                dlg.SendMessage(WM_COMMAND, ID_BUTTON_EXIT, 0);
                // The ten answers queued for start-up and this exit question make eleven boxes, so
                // neither the query nor the patient library has shown one.
                EXPECT_EQ(UiScript::MessageBoxes().size(), 11u);
                // Must stand before the Yes answer: the next command ends the process, and nothing
                // after it could report the checks.
                ReportChecks();
                UiScript::AnswerMessageBox(IDYES);
                dlg.SendMessage(WM_COMMAND, ID_HELP_EXIT, 0);
            });
            CTESTDlg dlg;
            dlg.DoModal();
            std::fprintf(stderr, "the modal run returned\n");
        },
        ::testing::ExitedWithCode(0), "^checks passed\n$");
}

} // namespace
