// Start-up, lists and shutdown of the analysis program's main window. Paths that end the
// process run in a child process (a death test that re-runs this program).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/HospitalInfo.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/shell/tests/ShellProgramTest.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/FirstUseMessages.h"
#include "platform/base/NamedMutex.h"
#include "platform/base/Path.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "resources/Velcora/resource.h"

namespace {

namespace fs = std::filesystem;
using shelltest::CreateDatabase;
using shelltest::U8;

// Clicks a row the way a user does: a left press and release reach the viewport of the Qt tree
// behind the list, so the dialog's own selection and notification handling runs. The row must
// exist, as the result of GetItemRect is not checked.
void ClickRow(CListCtrl& list, int row)
{
    auto* tree = qobject_cast<QTreeWidget*>(list.m_hWnd);
    CRect r;
    list.GetItemRect(row, &r, LVIR_BOUNDS);
    // The rectangle is relative to the whole list and the event to its viewport, so the viewport's
    // offset is taken off: a row top of 45 and a viewport at 20 give y = 45 + 3 - 20 = 28, just
    // inside the row.
    const QPointF at(5, r.top + 3 - tree->viewport()->y());
    const QPointF global = tree->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &press);
    QApplication::sendEvent(tree->viewport(), &release);
}

// What a list notification handler gets when nothing is clicked on.
void NotifyClick(CTESTDlg& dlg, UINT id)
{
    NMITEMACTIVATE click{};
    click.hdr.idFrom = id;
    click.hdr.code = NM_CLICK;
    // The zeroed structure would name row 0, so the -1 for no row has to be set.
    click.iItem = -1;
    dlg.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&click));
}

// Walks the custom-draw stages in the order a list control sends them: whole list, row, cell. The
// first two replies ask for the next finer stage, and the colour is the one the handler leaves in
// the structure.
COLORREF RowBackground(CTESTDlg& dlg, int row)
{
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.idFrom = IDC_PATIENT_LIST;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(dlg.SendMessage(WM_NOTIFY, IDC_PATIENT_LIST, reinterpret_cast<LPARAM>(&draw)), CDRF_NOTIFYITEMDRAW);
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.nmcd.dwItemSpec = (DWORD_PTR)row;
    EXPECT_EQ(dlg.SendMessage(WM_NOTIFY, IDC_PATIENT_LIST, reinterpret_cast<LPARAM>(&draw)), CDRF_NOTIFYSUBITEMDRAW);
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    draw.iSubItem = 2;
    EXPECT_EQ(dlg.SendMessage(WM_NOTIFY, IDC_PATIENT_LIST, reinterpret_cast<LPARAM>(&draw)), CDRF_DODEFAULT);
    // Untouched, this would still be 0 (black), which neither of the expected colours equals.
    return draw.clrTextBk;
}

class StartUpTest : public shelltest::ShellProgramTest {};

TEST_F(StartUpTest, SecondInstanceTellsThatTheProgramRunsAndEndsWithoutStartingUp)
{
    // Owning the named mutex plays the first instance; it must be held until the dialog has run.
    HANDLE running = CreateMutex(nullptr, TRUE, "Kestivane");
    // Success here shows the mutex is new; an existing one would report ERROR_ALREADY_EXISTS and
    // the test would prove nothing.
    ASSERT_EQ(GetLastError(), ERROR_SUCCESS);
    // Queued beforehand because the box opens inside DoModal, which does not return until it is
    // answered.
    UiScript::AnswerMessageBox(IDOK);
    {
        CTESTDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "程序已在运行中！");
    EXPECT_EQ(UiScript::MessageBoxes()[0].caption, "Kestivane");
    EXPECT_EQ(g_secondInstance, 1);
    EXPECT_FALSE(fs::exists(m_folder / "Data"));  // nothing of the start-up ran
    // This test runs in the parent process, so the global is put back for the tests after it.
    g_secondInstance = 0;
    CloseHandle(running);
}

TEST_F(StartUpTest, MissingDatabaseEndsTheProgramAfterCreatingItsFolders)
{
    // The program has to exit with code 0 from inside DoModal. If the call returned, the extra
    // stderr line would follow the forced-exit text and the pattern, anchored at the end, would
    // not match.
    EXPECT_EXIT(
        {
            PrintBoxes();
            CTESTDlg dlg;
            dlg.DoModal();
            std::fprintf(stderr, "the modal run returned\n");
        },
        ::testing::ExitedWithCode(0),
        U8(u8"初次未使用设置项进行配置，请设置系统配置！\r\n医院信息系统.*初次未使用RHM设置，请设置RHM！.*初次未使用分析参数未设置，请设置！"
           u8".*数据库文件丢失，请联系管理员！.*系统访问数据库失败，强制退出！\n$"));
    // The folders are made on disk by the child, so the parent can check them; the child's globals
    // are out of its reach.
    for (const char* name : g_dataFolderNames)
        EXPECT_TRUE(fs::is_directory(m_folder / name)) << name;
}

// The checks sit in the dialog callback because DoModal is not expected to return: the process
// ends with it. A failed EXPECT in the child does not fail the parent by itself, so the parent
// relies on the line from ReportChecks.
TEST_F(StartUpTest, StartsWithDefaultsListsPatientsAndAClickListsTheirStudies)
{
    fs::create_directories(m_folder / "Data");
    // An existing folder with a file in it shows, at the end, that folder creation leaves contents
    // alone.
    fs::create_directories(m_folder / "Qorfd");
    std::ofstream(m_folder / "Qorfd" / "kept.heso") << "x";
    fs::create_directories(m_folder / "iniPara");
    // The single byte 1 is what comes back as scanMode 1 below.
    std::ofstream(m_folder / "iniPara" / "QorCatheterScanSetup.0", std::ios::binary) << '\x01';
    // Without the database the program would force its own exit, as in the test above.
    CreateDatabase(Folder() + "\\Data\\ZI.did");
    EXPECT_EXIT(
        {
            UiScript::SetClock(1709640000000);  // 2024-03-05 12:00 UTC
            for (int i = 0; i < 4; ++i)
                UiScript::AnswerMessageBox(IDOK);
            UiScript::OnDialog(IDD_TEST_DIALOG, [](CDialog& d) {
                auto& dlg = static_cast<CTESTDlg&>(d);
                // The first-use messages of the settings files, each once.
                std::vector<CString> boxes;
                for (const ShownMessageBox& box : UiScript::MessageBoxes())
                    boxes.push_back(box.text);
                // Comparing the whole vectors fixes the order as well and rules out a further box;
                // the four queued answers match these four.
                EXPECT_EQ(boxes, (std::vector<CString>{kHisSetupFirstUse, "初次未使用RHM设置，请设置RHM！",
                                                       "初次未使用分析参数未设置，请设置！", kSystemSetupFirstUse}));
                EXPECT_EQ(g_exeDir + "\\Data\\ZI.did", dlg.m_databasePath);
                EXPECT_EQ(dlg.m_programPath, g_exeDir + "\\velcora_shell_tests");
                // Month and day carry no leading zero. Noon UTC is 5 March in zones from UTC-12 to
                // just under UTC+12, so the machine's zone rarely matters.
                EXPECT_EQ(g_studyDate, "2024-3-5");
                EXPECT_EQ(g_restPressureWindow, 9);  // the default analysis parameters
                EXPECT_EQ(g_hisSetup.hisMode, 0);
                EXPECT_EQ(g_calibrationDivisor, 36.8f);
                EXPECT_EQ(g_hisSetup.patientColumns, 17);
                EXPECT_EQ(g_hisSetup.studyColumns, 9);
                EXPECT_EQ(g_hisSetup.programDir, g_exeDir);
                EXPECT_EQ(dlg.m_statusBar.GetPaneText(2), "测压导管:  未就绪");
                CString caption;
                dlg.GetWindowText(caption);
                EXPECT_EQ(caption, "Velcora(未注册客户信息)");
                EXPECT_EQ(g_hrmDisplay.maximumPressure, 150);  // the display defaults
                EXPECT_EQ(g_linkType, 1001);
                EXPECT_EQ(g_catheterScanSetup.scanMode, 1);  // the acquisition program's scan mode
                EXPECT_EQ(dlg.m_toolBar.GetToolTipText(1), "医生录入");  // the text after the line break

                CListCtrl& patients = dlg.m_patientList;
                EXPECT_EQ(patients.m_hWnd->font().families(), QtFontFamilies("宋体"));
                EXPECT_EQ(patients.m_hWnd->font().pixelSize(), 15);
                EXPECT_EQ(patients.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
                          LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
                EXPECT_EQ(patients.GetColumnCount(), 17);
                // One column fewer than studyColumns: 8 for 9 here, 13 for 14 in hospital mode.
                EXPECT_EQ(dlg.m_studyList.GetColumnCount(), 8);
                // ASSERT leaves the callback at once, since the row reads below need these three
                // rows.
                ASSERT_EQ(patients.GetItemCount(), 3);
                EXPECT_EQ(patients.GetItemText(0, 0), "P2");  // newest registration first
                EXPECT_EQ(patients.GetItemText(1, 0), "P3");
                EXPECT_EQ(patients.GetItemText(1, 1), "");    // NULL fields show empty
                EXPECT_EQ(patients.GetItemText(2, 5), "北京");
                EXPECT_EQ(patients.GetItemText(2, 13), "2024-01-10");
                CString shown;
                dlg.m_recordCountPanel.GetDlgItemText(IDC_PATIENT_COUNT, shown);
                EXPECT_EQ(shown, "3");
                EXPECT_EQ(dlg.m_studyList.GetItemCount(), 0);
                EXPECT_EQ(RowBackground(dlg, 0), RGB(240, 240, 240));
                EXPECT_EQ(RowBackground(dlg, 1), RGB(255, 255, 255));

                ClickRow(patients, 2);
                EXPECT_EQ(g_patientId, "P1");
                EXPECT_EQ(g_patientAddress, "北京");
                ASSERT_EQ(dlg.m_studyList.GetItemCount(), 2);  // the row without a type is not listed
                EXPECT_EQ(dlg.m_studyList.GetItemText(0, 1), "10001");
                EXPECT_EQ(dlg.m_studyList.GetItemText(1, 3), "b.heso");
                dlg.m_studyCountPanel.GetDlgItemText(IDC_STUDY_COUNT, shown);
                EXPECT_EQ(shown, "2");
                EXPECT_EQ(dlg.m_statusBar.GetPaneText(0), "编号:P1  姓名:张三  性别:男");

                ClickRow(dlg.m_studyList, 1);
                EXPECT_EQ(g_operationNumber, "10002");
                // Outside hospital mode a study click takes no report fields; the same click with
                // hisMode 1 yields R1 in the next test.
                EXPECT_EQ(g_hisSetup.reportNumber, "");

                // A patient without studies must clear the list of the previous one, not leave it
                // standing.
                ClickRow(patients, 1);
                EXPECT_EQ(dlg.m_studyList.GetItemCount(), 0);
                EXPECT_EQ(dlg.m_studyCountPanel.m_countText, "0");

                ClickRow(patients, 2);
                // Index -1 addresses all rows, so nothing stays selected when the handler runs.
                patients.SetItemState(-1, 0, LVIS_SELECTED);
                NotifyClick(dlg, IDC_PATIENT_LIST);  // nowhere: the patient is forgotten, the studies stay
                EXPECT_EQ(g_patientId, "");
                EXPECT_EQ(g_patientAddress, "");
                EXPECT_EQ(dlg.m_studyList.GetItemCount(), 2);
                // The navigation panel forgets it too, so an examination cannot start for nobody.
                EXPECT_EQ(dlg.m_navigationPanel.m_patientNo, "");
                CString shownNo;
                dlg.m_navigationPanel.GetDlgItemText(IDC_NAV_PATIENT_NO, shownNo);
                EXPECT_EQ(shownNo, "");
                UiScript::AnswerMessageBox(IDOK);
                dlg.m_navigationPanel.SendMessage(WM_COMMAND, IDC_NAV_START);
                EXPECT_EQ(UiScript::MessageBoxes().back().text, "请先选择患者名字");

                // A failed query is reported and keeps the list and the connection.
                UiScript::AnswerMessageBox(IDOK);
                dlg.ShowPatientRecords("SELECT 病人编号 FROM Nowhere", {});
                // Four first-use boxes, the one asking for a patient and this one make six, so
                // index 5 is the failure.
                ASSERT_EQ(UiScript::MessageBoxes().size(), 6u);
                EXPECT_EQ(UiScript::MessageBoxes()[5].text.Find("警告:查询患者信息失败。错误信息:"), 0);
                EXPECT_EQ(patients.GetItemCount(), 3);
                EXPECT_EQ(g_connection->GetState(), adStateOpen);
                // Values reach the statement only as bound parameters.
                const CString byName = "SELECT 病人编号,病人名称 FROM Patient WHERE 病人名称 = ?";
                // Bound as one value, the whole text is compared with the name and matches nobody.
                // Spliced into the statement, the quote would end the name and OR '1'='1' would
                // list all three patients.
                dlg.ShowPatientRecords(byName, {_variant_t("张三' OR '1'='1")});
                EXPECT_EQ(patients.GetItemCount(), 0);
                dlg.ShowPatientRecords(byName, {_variant_t("张三")});
                ASSERT_EQ(patients.GetItemCount(), 1);
                EXPECT_EQ(patients.GetItemText(0, 0), "P1");
                dlg.m_recordCountPanel.GetDlgItemText(IDC_PATIENT_COUNT, shown);
                EXPECT_EQ(shown, "1");

                for (UINT key : {VK_ESCAPE, VK_RETURN}) {
                    MSG msg{};
                    msg.message = WM_KEYDOWN;
                    msg.wParam = key;
                    // TRUE tells the caller the key is used up, so it does not reach the default
                    // handling that closes a dialog.
                    EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
                }
                // IDOK sent directly goes past PreTranslateMessage, so the command handler itself
                // must keep the window open.
                dlg.SendMessage(WM_COMMAND, IDOK);
                EXPECT_TRUE(dlg.IsModalRunning());  // Enter and OK leave the window open

                // Must come before EndDialog, because the process exits once the modal loop ends.
                ReportChecks("start-up");
                d.EndDialog(IDCANCEL);
            });
            CTESTDlg dlg;
            dlg.DoModal();
            std::fprintf(stderr, "the modal run returned\n");
        },
        ::testing::ExitedWithCode(0), "start-up checks passed\n$");
    for (const char* name : g_dataFolderNames)
        EXPECT_TRUE(fs::is_directory(m_folder / name)) << name;
    EXPECT_TRUE(fs::exists(m_folder / "Qorfd" / "kept.heso"));
}

TEST_F(StartUpTest, HospitalInformationModeListsTheFurtherColumnsAndAStudyClickTakesItsReportFields)
{
    fs::create_directories(m_folder / "Data");
    fs::create_directories(m_folder / "iniPara");
    // The byte 1 turns on hospital mode, which raises the column counts from 17 and 9 to 24 and
    // 14. As the file exists, its first-use box does not appear.
    std::ofstream(m_folder / "iniPara" / "QorHISSetup.0", std::ios::binary).put('\1');
    {
        g_exeDir = Folder();
        CHospitalInfo info;
        info.m_texts[0] = "友谊医院";
        ASSERT_TRUE(info.SerializeHospitalInfo(FALSE));
    }
    // This line equals the stored hospital name, and g_hospitalVariant 1 is expected from the
    // match.
    std::ofstream(m_folder / "iniPara" / "VariantCustomer.txt") << "友谊医院\n";
    CreateDatabase(Folder() + "\\Data\\ZI.did");
    EXPECT_EXIT(
        {
            UiScript::AnswerMessageBox(IDOK);  // the first-use messages of the analysis and diagnosis files
            UiScript::AnswerMessageBox(IDOK);
            UiScript::OnDialog(IDD_TEST_DIALOG, [](CDialog& d) {
                auto& dlg = static_cast<CTESTDlg&>(d);
                CString caption;
                dlg.GetWindowText(caption);
                EXPECT_EQ(caption, "Velcora)2.1.5.1(友谊医院)2026.07.27 欢迎使用ZefraHIS系统!");
                EXPECT_EQ(g_hospitalVariant, 1);
                EXPECT_EQ(g_hisSetup.hisMode, 1);
                EXPECT_EQ(g_hisSetup.patientColumns, 24);
                EXPECT_EQ(g_hisSetup.studyColumns, 14);
                EXPECT_EQ(dlg.m_patientList.GetColumnCount(), 24);
                EXPECT_EQ(dlg.m_studyList.GetColumnCount(), 13);
                ASSERT_EQ(dlg.m_patientList.GetItemCount(), 3);
                ClickRow(dlg.m_patientList, 2);
                ASSERT_EQ(dlg.m_studyList.GetItemCount(), 2);
                ClickRow(dlg.m_studyList, 1);
                EXPECT_EQ(g_operationNumber, "10002");
                EXPECT_EQ(g_hisSetup.reportNumber, "R1");
                EXPECT_EQ(g_hisSetup.reportPath, "r1.doc");
                EXPECT_EQ(g_hisSetup.reportDate, "2024-01-12");
                EXPECT_EQ(g_hisSetup.reportState, "已审核");
                EXPECT_EQ(g_hisSetup.requestNumber, "A7");
                // A study without a report must not keep R1 from the click before.
                ClickRow(dlg.m_studyList, 0);
                EXPECT_EQ(g_hisSetup.reportNumber, "");
                ReportChecks("hospital-information");
                d.EndDialog(IDCANCEL);
            });
            CTESTDlg dlg;
            dlg.DoModal();
        },
        ::testing::ExitedWithCode(0), "hospital-information checks passed\n$");
}

TEST(GlobalObjectsTest, RecordArraysStartEmptyAndTheFixedTablesHoldTheirEntries)
{
    EXPECT_EQ(std::size(g_colResults), 1000u);
    EXPECT_EQ(std::size(g_esoResults), 100u);
    EXPECT_EQ(std::size(g_anoResults), 100u);
    EXPECT_EQ(std::size(g_oddiResults), 100u);
    EXPECT_EQ(std::size(g_duoResults), 100u);
    EXPECT_EQ(std::size(g_eventRegions), 100u);
    EXPECT_EQ(std::size(g_markNamesOddi), 3u);
    EXPECT_STREQ(g_markNamesOddi[1], "分析标注");
    EXPECT_STREQ(g_markNamesDuo[3], "MMCⅢ相波");
    EXPECT_STREQ(g_markNamesBilingual[15], "UES Manometry(UES测压)");
    EXPECT_STREQ(g_markNamesEso[10], "RDC");
    EXPECT_STREQ(g_markNamesAno[13], "Long Contraction");
    EXPECT_STREQ(g_markNamesCol[7], "Define Mark");
    EXPECT_STREQ(g_dataFolderNames[4], "Qorfd");
    for (const CODDIProperty& r : g_oddiResults) {
        EXPECT_TRUE(r.m_kind.IsEmpty());
        EXPECT_EQ(r.m_sample, 0);
        EXPECT_FALSE(r.m_included);
    }
    EXPECT_TRUE(g_eventRegions[99].m_regionLabels[35].IsEmpty());
    EXPECT_TRUE(g_colResults[999].m_kind.IsEmpty());
    // The start-ups above that open the database run in child processes, so this process still has
    // no connection.
    EXPECT_EQ(g_connection, nullptr);
}

} // namespace

TEST_F(StartUpTest, FirstUseStoresTheDefaultsOnceAndADamagedFileIsKept)
{
    fs::create_directories(m_folder / "Data");
    fs::create_directories(m_folder / "iniPara");
    // Three bytes are no valid settings file; they must be reported and still be there unchanged
    // at the end.
    std::ofstream(m_folder / "iniPara" / "Diasetup0001.1", std::ios::binary) << "bad";
    CreateDatabase(Folder() + "\\Data\\ZI.did");
    // Four first-use messages, each once, and the damaged file's.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 5; ++i)
                UiScript::AnswerMessageBox(IDOK);
            UiScript::OnDialog(IDD_TEST_DIALOG, [](CDialog& d) {
                EXPECT_EQ(UiScript::MessageBoxes().size(), 5u);
                ReportChecks("settings");
                d.EndDialog(IDCANCEL);
            });
            CTESTDlg dlg;
            dlg.DoModal();
        },
        ::testing::ExitedWithCode(0), "settings checks passed\n$");
    // What the first start stored reads back without a first-use message.
    g_exeDir = Folder();
    CDataDeal deal;
    // The child's memory is gone, so these values can come only from the files it wrote; TRUE
    // selects reading.
    EXPECT_TRUE(deal.SerializeHisSettings(TRUE));
    EXPECT_TRUE(deal.SerializeAnalysisParams(TRUE));
    // The child's boxes are not recorded in this process, so an empty list means that neither read
    // raised one.
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
    EXPECT_TRUE(fs::exists(m_folder / "iniPara" / "QorHISSetup.0"));
    EXPECT_TRUE(fs::exists(m_folder / "iniPara" / "AnalysisParaRHM0001.0"));
    EXPECT_TRUE(fs::exists(m_folder / "iniPara" / "RHM0001.0"));
    EXPECT_TRUE(fs::exists(m_folder / "iniPara" / "HospitalInfo0001.0"));
    // This settings file is not written by the start, unlike the four above.
    EXPECT_FALSE(fs::exists(m_folder / "iniPara" / "SysSetup0001.0"));
    std::ifstream registry(m_folder / "config" / "manometry" / "registry");
    // The first start also registers the .hcol file type; the registry is kept as a file in the
    // test folder, with the key in lower case.
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(registry), {}).find("hkey_classes_root\\.hcol"),
              std::string::npos);
    std::ifstream damaged(m_folder / "iniPara" / "Diasetup0001.1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(damaged), {}), "bad");
}
