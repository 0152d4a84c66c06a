// Start-up, settings files and lists of the acquisition program's main window. Every start
// ends the process, so each runs in a child process (a death test that re-runs this program)
// and reports its checks on the error stream.
#include <gtest/gtest.h>

#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>

#include "acquisition/device/AcquisitionStore.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/ShellGlobals.h"
#include "acquisition/shell/TESTDlg.h"
#include "acquisition/shell/tests/ShellProgramTest.h"
#include "common/DatabaseTables.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/MessageHook.h"
#include "platform/base/NamedMutex.h"
#include "platform/base/Path.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "resources/Tarnisquesys/resource.h"

namespace {

namespace fs = std::filesystem;

// Reads the column from the top row down, so a comparison checks the order of the rows as well as
// their texts. An empty list gives an empty vector.
std::vector<CString> Column(CListCtrl& list, int column)
{
    std::vector<CString> texts;
    for (int i = 0; i < list.GetItemCount(); ++i)
        texts.push_back(list.GetItemText(i, column));
    return texts;
}

// Imitates a mouse click on a row in two steps: the row is selected first, then the dialog gets
// the notification a real click would bring. Setting the selection alone sends no NM_CLICK, and
// the click alone would leave the list without a selected row.
void ClickPatient(CTESTDlg& dlg, int row)
{
    dlg.m_patientList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    NMITEMACTIVATE click{};
    click.hdr.idFrom = IDC_PATIENT_LIST;
    click.hdr.code = NM_CLICK;
    click.iItem = row;
    dlg.SendMessage(WM_NOTIFY, IDC_PATIENT_LIST, reinterpret_cast<LPARAM>(&click));
}

// Plays the custom-draw dialogue a list control holds with its parent and returns the background
// the dialog chose. The stages build on each other: the answer to the first asks for a call for
// each row, the answer to the second for a call for each cell, and only the cell stage carries the
// colours. One structure serves all three stages, as in a real paint.
COLORREF CellBackground(CTESTDlg& dlg, UINT list, int row)
{
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.idFrom = list;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(dlg.SendMessage(WM_NOTIFY, list, reinterpret_cast<LPARAM>(&draw)), CDRF_NOTIFYITEMDRAW);
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.nmcd.dwItemSpec = (DWORD_PTR)row;
    EXPECT_EQ(dlg.SendMessage(WM_NOTIFY, list, reinterpret_cast<LPARAM>(&draw)), CDRF_NOTIFYSUBITEMDRAW);
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    draw.iSubItem = 1;
    // An unlikely text colour is put in beforehand. Finding it unchanged afterwards shows that the
    // handler sets the background only.
    draw.clrText = RGB(1, 2, 3);
    EXPECT_EQ(dlg.SendMessage(WM_NOTIFY, list, reinterpret_cast<LPARAM>(&draw)), CDRF_DODEFAULT);
    EXPECT_EQ(draw.clrText, RGB(1, 2, 3));
    return draw.clrTextBk;
}

// A control's text read through the panel that owns it, because the count and name fields are
// children of the panels and not of the main window.
CString PanelText(CDialog& panel, UINT id)
{
    CString text;
    panel.GetDlgItemText(id, text);
    return text;
}

class StartUpTest : public shelltest::ShellProgramTest {};

using shelltest::CreateDatabase;
using shelltest::U8;

// The child takes the named mutex itself before it builds the window, so the window finds it
// taken. The one message box has its answer queued; a second box, or a return from DoModal, would
// print a line and break the match with an empty error stream.
TEST_F(StartUpTest, SecondInstanceTellsThatTheProgramRunsAndEnds)
{
    EXPECT_EXIT(
        {
            PrintBoxes();
            CreateMutex(nullptr, TRUE, "Kestimour");
            UiScript::AnswerMessageBox(IDOK);
            CTESTDlg dlg;
            dlg.DoModal();
            std::fprintf(stderr, "the modal run returned\n");
        },
        ::testing::ExitedWithCode(0), "^$");
    // Parent and child use the same folder, since its name comes from the test's name. The parent
    // can therefore look at what the child left behind.
    EXPECT_TRUE(fs::is_empty(m_folder));  // nothing of the start-up ran
}

// No database is created and no answer is queued, so each box goes to the failure handler and is
// printed. The anchored pattern fixes both the order of the two messages and that nothing else
// follows them, such as the line after DoModal.
TEST_F(StartUpTest, MissingDatabaseEndsTheProgramWithItsMessages)
{
    EXPECT_EXIT(
        {
            PrintBoxes();
            CTESTDlg dlg;
            dlg.DoModal();
            std::fprintf(stderr, "the modal run returned\n");
        },
        ::testing::ExitedWithCode(0),
        U8(u8"^message box without an answer: 数据库文件丢失，请联系管理员！\n"
           u8"message box without an answer: 系统访问数据失败，强制退出！\n$"));
}

// Covers a start with a database but without settings files. The checks run inside the dialog
// callback, in the child, and reach the parent only as the printed line "checks passed".
TEST_F(StartUpTest, FirstStartDefaultsItsSettingsUpgradesTheDatabaseAndListsPatientsAndStudies)
{
    // In the threadsafe style the child runs the test again from SetUp, so this preparation
    // happens once in the parent and once more in the child, each time in a freshly emptied
    // folder. It must not depend on being run only once.
    fs::create_directories(m_folder / "Data");
    CreateDatabase(Folder() + "\\Data\\ZI.did");
    EXPECT_EXIT(
        {
            PrintBoxes();
            // 8 of the upgrade, 2 first-use messages: the customer-information and display
            // settings share one text, shown once.
            for (int i = 0; i < 10; ++i)
                UiScript::AnswerMessageBox(IDOK);
            UiScript::OnDialog(IDD_TESTDLG, [this](CDialog& d) {
                auto& dlg = static_cast<CTESTDlg&>(d);
                const auto& boxes = UiScript::MessageBoxes();
                // A failed ASSERT leaves only this callback, before ReportChecks is reached. The
                // line "checks passed" is then missing and the parent's match fails. It also
                // guards the indexes used below.
                ASSERT_EQ(boxes.size(), 10u);
                // Boxes 0 to 7 come from the database upgrade, so 8 and 9 are the two first-use
                // messages.
                EXPECT_EQ(boxes[0].text, "患者登记数据表信息升级成功");
                EXPECT_EQ(boxes[8].text, "初次未使用RHM设置，请设置RHM！");
                EXPECT_EQ(boxes[9].text, "请使用前对硬件访问和水阀控制进行设置，请设置系统配置！");

                EXPECT_EQ(g_exeDir, Folder());
                EXPECT_EQ(dlg.m_databasePath, Folder() + "\\Data\\ZI.did");
                for (const char* folder : {"CPFile", "ManometryReport", "ManometryReport/ESOReport",
                                           "ManometryReport/ANOReport"})
                    EXPECT_TRUE(fs::is_directory(m_folder / folder)) << folder;
                // The start writes these two settings files itself when they are missing, each
                // holding a single zero byte.
                for (const char* name : {"QorHISSetup.0", "QorCatheterScanSetup.0"}) {
                    std::ifstream in(m_folder / "iniPara" / name, std::ios::binary);
                    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                    EXPECT_EQ(bytes, std::string(1, '\0')) << name;
                }
                CString caption;
                dlg.GetWindowText(caption);
                EXPECT_EQ(caption, "Dravenscope(未注册客户信息)");
                EXPECT_EQ(g_appVersionText, "V2.1.5.1");
                // The values in force without a stored SysSetup0001.0. The hospital test below
                // stores 1001 and 1 instead and expects those back.
                EXPECT_EQ(g_hardwareLinkType, 1002);
                EXPECT_EQ(g_valveMode, 2);
                EXPECT_EQ(g_fileVersion, "Version 1.0.0.3");
                EXPECT_FLOAT_EQ(g_calibrationPressure, 36.77796f);
                EXPECT_EQ(g_solidSensitivity[35], 1.0f);
                EXPECT_EQ(g_markNamesAno[10], "Define Mark");
                EXPECT_EQ(dlg.m_statusBar.GetPaneText(2), "测压导管:  未就绪");
                EXPECT_GT(g_childPanelWidth, 0);
                // ASSERT and not EXPECT, because the next line dereferences the pointer.
                ASSERT_NE(dlg.m_toolBar.m_images[2], nullptr);
                EXPECT_EQ(dlg.m_toolBar.m_images[2]->GetImageCount(), 6);
                EXPECT_EQ(dlg.m_toolBar.m_images[0]->Width(), 38);
                // The structure starts zeroed, so the text can only come from the dialog's answer
                // to the notification.
                TOOLTIPTEXT tip{};
                tip.hdr.idFrom = ID_BUTTON_ESO_EXAM;
                tip.hdr.code = TTN_NEEDTEXTA;
                dlg.SendMessage(WM_NOTIFY, ID_BUTTON_ESO_EXAM, reinterpret_cast<LPARAM>(&tip));
                EXPECT_EQ(CString(tip.szText), "食管动力检查");

                // Newest first: all three registered today, then by number descending.
                EXPECT_EQ(dlg.m_patientList.GetColumnCount(), 17);
                for (CListCtrl* list : {&dlg.m_patientList, &dlg.m_studyList}) {  // the lists' font
                    EXPECT_EQ(list->m_hWnd->font().families(), QtFontFamilies("宋体"));
                    EXPECT_EQ(list->m_hWnd->font().pixelSize(), 15);
                }
                // This order fixes the row numbers used below: row 0 is P3, row 1 is P2 and row 2
                // is P1.
                EXPECT_EQ(Column(dlg.m_patientList, 0), (std::vector<CString>{"P3", "P2", "P1"}));
                // P3 was inserted with a number only, so its name is NULL in the database.
                EXPECT_EQ(dlg.m_patientList.GetItemText(0, 1), "");  // NULL shows empty
                EXPECT_EQ(PanelText(dlg.m_patientCountPanel, IDC_PATIENT_COUNT), "3");
                EXPECT_EQ(dlg.m_patientCountPanel.m_countText, "3");
                // The record-count panel of 392 x 16 units, laid out by the size it recorded.
                CRect panel, list;
                // Both rectangles are in screen coordinates, so the edges of the two windows can
                // be compared directly.
                dlg.m_patientCountPanel.GetWindowRect(&panel);
                dlg.m_patientList.GetWindowRect(&list);
                EXPECT_EQ(panel.Height(), g_patientCountPanelHeight);
                EXPECT_EQ(list.top, panel.bottom);
                // Dialog units become more pixels than their number, hence more than 16. The ratio
                // of 392 to 16 is 24.5; the bound of 15 in the next check leaves room for the
                // rounding and the font's proportions.
                EXPECT_GT(g_patientCountPanelHeight, 16);
                EXPECT_GT(g_patientCountPanelWidth, 15 * g_patientCountPanelHeight);
                // Rows alternate by index: 0 and 2 are grey, 1 is white. The study list follows
                // the same rule.
                EXPECT_EQ(CellBackground(dlg, IDC_PATIENT_LIST, 0), RGB(240, 240, 240));
                EXPECT_EQ(CellBackground(dlg, IDC_PATIENT_LIST, 1), RGB(255, 255, 255));
                EXPECT_EQ(CellBackground(dlg, IDC_STUDY_LIST, 2), RGB(240, 240, 240));

                // Selects P1, the patient with studies.
                ClickPatient(dlg, 2);
                EXPECT_EQ(g_patientId, "P1");
                EXPECT_EQ(g_patientName, "张三");
                EXPECT_EQ(g_patientComplaint, "吞咽困难");
                EXPECT_EQ(dlg.m_newStudyPanel.m_patientGender, "男");
                EXPECT_EQ(PanelText(dlg.m_newStudyPanel, IDC_PATIENT_NAME), "张三");
                // P1 has three study rows, inserted as 10002, 10001 and 10003. The list sorts them
                // by number ascending and leaves out 10003, which has no type, so the count panel
                // shows 2.
                EXPECT_EQ(Column(dlg.m_studyList, 1), (std::vector<CString>{"10001", "10002"}));
                EXPECT_EQ(dlg.m_studyList.GetItemText(0, 4), "王医生");
                EXPECT_EQ(PanelText(dlg.m_studyCountPanel, IDC_STUDY_COUNT), "2");
                EXPECT_EQ(dlg.m_statusBar.GetPaneText(0), "编号:P1  姓名:张三  性别:男");

                // A patient without studies empties the list; a study is never opened here.
                ClickPatient(dlg, 0);
                // Row 0 is P3, for whom no study was inserted. The two rows of P1 must be gone,
                // and the count must follow.
                EXPECT_EQ(dlg.m_studyList.GetItemCount(), 0);
                EXPECT_EQ(PanelText(dlg.m_studyCountPanel, IDC_STUDY_COUNT), "0");

                // A query of fewer columns than the list fills what it has.
                CPatientQuery query;
                // The question mark takes its value from m_values. The statement asks for one
                // column while the list has 17.
                query.m_statement = "SELECT 病人编号 FROM Patient WHERE 病人编号=?";
                query.m_values.push_back(_variant_t("P2"));
                dlg.QueryPatients(query);
                EXPECT_EQ(Column(dlg.m_patientList, 0), std::vector<CString>{"P2"});
                // Still the ten boxes of the start: neither the clicks nor the short query brought
                // up a message.
                EXPECT_EQ(UiScript::MessageBoxes().size(), 10u);
                // Has to come before the dialog ends, because the process exits from there and the
                // test body is never resumed.
                ReportChecks();
                dlg.EndDialog(IDCANCEL);
            });
            CTESTDlg dlg;
            dlg.DoModal();
            std::fprintf(stderr, "the modal run returned\n");
        },
        ::testing::ExitedWithCode(0), "^checks passed\n$");
}

// Covers a start with the hospital mode on and with settings files already present. The database
// is upgraded beforehand, so the start has neither upgrade nor first-use messages to show.
TEST_F(StartUpTest, HisModeShowsTheHospitalColumnsAndCaptionAndLooksForTheHospitalClient)
{
    fs::create_directories(m_folder / "Data");
    fs::create_directories(m_folder / "iniPara");
    CreateDatabase(Folder() + "\\Data\\ZI.did");
    {
        // The upgrade reports through message boxes, and no script is set up yet at this point.
        // The hook answers each with 1, the value of IDOK, and is put back at the end of the block
        // so that the window's own boxes reach the script again.
        const platform::MessageBoxHook previous =
            platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
        CTESTDlgDatabase db;
        db.m_databasePath = Folder() + "\\Data\\ZI.did";
        ASSERT_TRUE(db.ConnectDatabase());
        db.UpgradeSchema();
        g_connection->Execute("UPDATE Patient SET 婚否='已婚', 就诊卡号='K2', 床号='12', 申请单号='A-2' WHERE 病人编号='P2'",
                              nullptr, adCmdText);
        // The doubled quote is SQL's way to write one, so the stored name is O'Neil.
        g_connection->Execute("INSERT INTO Patient (病人编号, 病人名称) VALUES ('P4', 'O''Neil')", nullptr, adCmdText);
        // These globals outlive the block, and the child runs this preparation in the same process
        // as the window. Clearing them lets the window start without a connection left over from
        // here.
        g_recordset = nullptr;
        g_connection = nullptr;
        platform::SetMessageBoxHook(previous);
    }
    // Writes a settings file field by field through an archive. The archive buffers, so it is
    // closed before the file; the other way round, the last fields could not be written.
    auto write = [this](const char* name, const std::function<void(CArchive&)>& fields) {
        CFile file(Folder() + "\\iniPara\\" + name, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        fields(ar);
        ar.Close();
        file.Close();
    };
    // One byte of 1 turns the hospital mode on, where a first start writes 0.
    write("QorHISSetup.0", [](CArchive& ar) { ar << (BYTE)1; });
    write("HospitalInfo0001.0", [](CArchive& ar) { ar << CString("2019.04.01") << CString("H医院"); });
    // Two integers, in order the hardware link type and the valve mode, as checked below.
    write("SysSetup0001.0", [](CArchive& ar) { ar << 1001 << 1; });
    // The file has no field names, so order and width are the format. A number without the BYTE
    // cast would take four bytes and shift each field after it. The 150 comes back as the maximum
    // pressure.
    write("RHM0001.0", [](CArchive& ar) {
        ar << CString("2019.04.01") << 150 << 0;
        for (int i = 0; i < 6; ++i)
            ar << (BYTE)1;
        ar << (UINT)0 << (BYTE)1 << (BYTE)0 << (BYTE)0 << (BYTE)1 << (BYTE)0 << 500 << 10 << (BYTE)1;
    });
    EXPECT_EXIT(
        {
            PrintBoxes();
            UiScript::AnswerMessageBox(IDOK);
            UiScript::AnswerMessageBox(IDOK);
            UiScript::OnDialog(IDD_TESTDLG, [this](CDialog& d) {
                auto& dlg = static_cast<CTESTDlg&>(d);
                // Only the missing hospital client is reported; the second queued answer is kept
                // for the double click further down.
                ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
                EXPECT_EQ(UiScript::MessageBoxes()[0].text, "未发现QorHIS软件，请联系管理员!");
                CString caption;
                dlg.GetWindowText(caption);
                EXPECT_EQ(caption, "Dravenscope(H医院)V2.1.5.1 2026.07.27 欢迎使用ZefraHIS系统!");
                EXPECT_EQ(g_hardwareLinkType, 1001);
                EXPECT_EQ(g_valveMode, 1);
                EXPECT_EQ(g_hrmDisplay.maximumPressure, 150);
                // The hospital columns bring the patient list from 17 to 24.
                EXPECT_EQ(g_hisSetup.patientColumns, 24);
                EXPECT_EQ(dlg.m_patientList.GetColumnCount(), 24);
                EXPECT_EQ(dlg.m_studyList.GetColumnCount(), 13);

                // P4 was added above, so the rows are P4, P3, P2, P1 and row 2 is now P2, not P1.
                ClickPatient(dlg, 2);
                EXPECT_EQ(g_patientId, "P2");
                EXPECT_EQ(g_hisSetup.maritalStatus, "已婚");
                EXPECT_EQ(g_hisSetup.cardNumber, "K2");
                EXPECT_EQ(g_hisSetup.bedNumber, "12");
                EXPECT_EQ(g_hisSetup.requestNumber, "A-2");
                EXPECT_EQ(dlg.m_studyList.GetItemText(0, 3), "d.hano");

                // The search panel's values are bound, never pasted into the statement.
                CPatientQuery query;
                // The value holds a quote that would end a pasted string literal early. As a bound
                // value it needs no doubling, and the query finds P4.
                query.m_statement = "SELECT " + CPatientQuery::Columns(TRUE) + " FROM Patient WHERE 病人名称=?";
                query.m_values.push_back(_variant_t("O'Neil"));
                dlg.QueryPatients(query);
                EXPECT_EQ(Column(dlg.m_patientList, 0), std::vector<CString>{"P4"});
                EXPECT_EQ(PanelText(dlg.m_patientCountPanel, IDC_PATIENT_COUNT), "1");

                // A double click only points to the analysis program.
                NMITEMACTIVATE click{};
                click.hdr.idFrom = IDC_STUDY_LIST;
                click.hdr.code = NM_DBLCLK;
                dlg.SendMessage(WM_NOTIFY, IDC_STUDY_LIST, reinterpret_cast<LPARAM>(&click));
                ASSERT_EQ(UiScript::MessageBoxes().size(), 2u);
                EXPECT_EQ(UiScript::MessageBoxes()[1].caption, "信息提示...");

                fs::create_directories(m_folder / "QorHIS");
                // The client's file must exist before StartHisClient is called. It is created
                // without a suffix, while the recorded open request keeps the ".exe" name.
                std::ofstream(m_folder / "QorHIS" / "QorHIS") << "#!/bin/sh\n";
                dlg.StartHisClient();
                EXPECT_EQ(UiScript::ShellOpens(), std::vector<CString>{"open|" + Folder() + "\\QorHIS\\QorHIS.exe|"});
                ReportChecks();
                // The checks are reported first, since nothing after this message should run. The
                // line that follows prints only if the process survives, and then spoils the
                // match.
                dlg.SendMessage(WM_CLOSE);  // the close box ends the process at once
                std::fprintf(stderr, "the window outlived its close\n");
            });
            CTESTDlg dlg;
            dlg.DoModal();
            std::fprintf(stderr, "the modal run returned\n");
        },
        ::testing::ExitedWithCode(0), "^checks passed\n$");
}

} // namespace

// What a recording's start checks read is known from the program's start, without the settings
// dialog: a restart on a second-generation installation does not refuse the first recording.
TEST_F(StartUpTest, TheStoredHardwareSettingsAreReadAtTheStart)
{
    fs::create_directories(m_folder / "Data");
    fs::create_directories(m_folder / "iniPara");
    CreateDatabase(Folder() + "\\Data\\ZI.did");
    // Writes plain four-byte integers in the machine's byte order, without an archive. The stream
    // closes at the end of each call, so the files are complete before the window reads them.
    auto write = [this](const char* name, std::initializer_list<int> values) {
        std::ofstream out(m_folder / "iniPara" / name, std::ios::binary);
        for (int v : values)
            out.write(reinterpret_cast<const char*>(&v), 4);
    };
    // These equal the values of a first start, but the file's presence matters: it removes the
    // first-use message about the system configuration, so nine boxes appear and not ten.
    write("SysSetup0001.0", {1002, 2});
    write("SetHardwareLinkType.config", {2});
    write("SetCatheterAmpStyle.config", {1});
    write("SetAmpVersion.config", {2});
    // Two different values, oesophageal side first, so that a swap of the two would show.
    write("SetCalChamber.config", {2, 1});
    EXPECT_EXIT(
        {
            PrintBoxes();
            for (int i = 0; i < 9; ++i)  // 8 of the upgrade, the one first-use message of RHM
                UiScript::AnswerMessageBox(IDOK);
            g_controllerGeneration = 1;
            UiScript::OnDialog(IDD_TESTDLG, [](CDialog& d) {
                EXPECT_EQ(UiScript::MessageBoxes().size(), 9u);
                // The global was set to 1 before the start, so the 2 can only come from the stored
                // settings.
                EXPECT_EQ(g_controllerGeneration, 2);
                EXPECT_EQ(g_solidLinkType, 2);
                EXPECT_EQ(g_solidCatheterMake, 1);
                EXPECT_EQ(g_calChamberSideEso, 2);
                EXPECT_EQ(g_calChamberSideAno, 1);
                EXPECT_EQ(g_valveMode, 2);
                ReportChecks();
                d.EndDialog(IDCANCEL);
            });
            CTESTDlg dlg;
            dlg.DoModal();
        },
        ::testing::ExitedWithCode(0), "^checks passed\n$");
}
