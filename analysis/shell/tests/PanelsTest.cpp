// The navigation panel's catheter loading, the 3-D matrix layout from the catheter tables,
// and the small dialogs: analysed marks, mark set, constant pressure, save path,
// airtightness.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/HRMProject.h"
#include "analysis/shell/Hardwaredig.h"
#include "analysis/shell/MarkSetDlg.h"
#include "analysis/shell/PressureSet.h"
#include "analysis/shell/ShellDialogState.h"
#include "analysis/shell/SystemSet.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/shell/tests/ShellProgramTest.h"
#include "analysis/studyfile/MatrixLayout.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "platform/base/CTime.h"
#include "platform/base/Path.h"
#include "platform/ui/CComboBox.h"
#include "resources/Velcora/resource.h"

namespace {

namespace fs = std::filesystem;
using shelltest::Execute;

// The format must hold a single integer conversion, since n goes through variable arguments
// unchecked. Callers hand the returned temporary to const char* parameters, which is valid because
// it lives until the end of the full call expression.
CString Numbered(const char* format, int n)
{
    CString text;
    text.Format(format, n);
    return text;
}

// Fixture with a fresh study database per test, extended by the two catheter tables. The tests
// talk to the code under test largely through globals, so a test sets the ones it depends on
// before it calls a loader.
class PanelsTest : public shelltest::ShellProgramTest {
protected:
    // The order matters: the base class provides the folder, the folder must exist before the
    // database file is created in it, and the connection must be open before the catheter tables
    // can be added.
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        for (const char* sub : {"Data", "iniPara"})
            fs::create_directories(m_folder / sub);
        // Files the program keeps beside itself land in the test's own folder, as the save path
        // test relies on when it looks for AnalysisDataFiles there.
        g_exeDir = Folder();
        m_dlg.m_databasePath = Folder() + "\\Data\\ZI.did";
        shelltest::CreateDatabase(m_dlg.m_databasePath);
        // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body, so
        // no statement runs on a connection that did not open.
        ASSERT_TRUE(m_dlg.OpenDatabase());
        // The sensor counts are text columns, which lets a test store an empty string or a letter
        // where a number is expected.
        Execute(g_connection, "CREATE TABLE 导管主表 (导管编号 INT, 导管名称 VARCHAR(50), 导管型号 VARCHAR(50), "
                              "Pressure传感器数 VARCHAR(10), Impedance传感器数 VARCHAR(10), pH传感器数 VARCHAR(10), "
                              "Temperature传感器数 VARCHAR(10), 3D矩阵列数 INT)");
        // One row per sensor, tied to its catheter by 导管编号. The matrix position is a
        // comma-separated list kept as text, such as "1,2,3,4".
        Execute(g_connection, "CREATE TABLE 导管从表 (导管编号 INT, 序号 INT, 传感器类型 VARCHAR(50), "
                              "通道名称 VARCHAR(20), 传感器位置 VARCHAR(50), 间距 DOUBLE, 3D矩阵位置 TEXT)");
        // The global points at a member of the fixture, so it is valid just as long as the running
        // test; TearDown clears it again.
        g_mainDialog = &m_dlg;
    }

    // Both globals are cleared before the base class cleans up and before m_dlg is destroyed, so
    // that later code cannot reach a dialog or connection of a finished test.
    void TearDown() override
    {
        g_connection = nullptr;
        g_mainDialog = nullptr;
        ShellProgramTest::TearDown();
    }

    // Pressure and impedance counts are passed as text so that malformed counts can be stored. The
    // pH count is stored empty and the temperature count as "0"; columns matters for 3-D catheters
    // and stays 0 for the rest.
    static void Catheter(int id, const char* type, const char* model, const char* p, const char* z, int columns = 0)
    {
        Execute(g_connection,
                "INSERT INTO 导管主表 (导管编号,导管名称,导管型号,Pressure传感器数,Impedance传感器数,pH传感器数,"
                "Temperature传感器数,3D矩阵列数) VALUES (?,?,?,?,?,?,?,?)",
                {id, type, model, p, z, "", "0", columns});
    }

    // Row is the sensor's ordinal on the catheter, counted from 1. The position text is derived
    // from the name, so "A1" is stored with "A1pos".
    static void Sensor(int id, int row, const char* kind, const char* name, double spacing, const char* matrix = "")
    {
        Execute(g_connection,
                "INSERT INTO 导管从表 (导管编号,序号,传感器类型,通道名称,传感器位置,间距,3D矩阵位置) VALUES (?,?,?,?,?,?,?)",
                {id, row, kind, name, CString(name) + "pos", spacing, matrix});
    }

    CTESTDlg m_dlg;
    Cchildlg m_panel;
};

TEST_F(PanelsTest, CatheterRowsGoToTheChannelsOfTheCathetersStudyType)
{
    Catheter(1, "肛直肠测压", "AN8", "8", "", 0);
    for (int r = 1; r <= 8; ++r)
        Sensor(1, r, "Pressure传感器数", Numbered("A%d", r), r * 0.5);
    // A different study type is set beforehand, so the next check passes just when the load really
    // replaces it.
    g_testType = "食管测压";
    ASSERT_TRUE(m_panel.LoadCatheter(1));
    EXPECT_EQ(g_testType, "肛直肠测压");  // after a load the study type is the catheter's
    EXPECT_EQ(g_catheterModel, "AN8");
    EXPECT_EQ(g_pressureSensorCount, 8);
    // For this anorectal catheter the rows fill the channels backwards, at index count minus row:
    // row 1 goes to 8 - 1 = 7 and row 8 to 0. Channel 0 therefore also carries row 8's spacing, 8
    // * 0.5 = 4.0.
    EXPECT_EQ(g_pressureSensorNames[7], "A1");
    EXPECT_EQ(g_pressureSensorNames[0], "A8");
    EXPECT_FLOAT_EQ(g_sensorSpacing[0], 4.0f);
    // A count that holds no number counts as none: no impedance channels, no conversion error.
    EXPECT_EQ(g_impedanceChannelCount, -1);
    EXPECT_EQ(g_phSensorCount, 0);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());

    Catheter(2, "食管测压", "ES5", "2", "5", 0);
    Sensor(2, 1, "Pressure传感器数", "P1", 1.0);
    Sensor(2, 2, "Pressure传感器数", "P2", 1.0);
    for (int r = 1; r <= 5; ++r)
        Sensor(2, r, "Impedance传感器数", Numbered("Z%d", r), r * 1.0);
    ASSERT_TRUE(m_panel.LoadCatheter(2));
    // Impedance channels number one less than the sensors: 5 sensors give 4 channels. By the same
    // rule the empty count above, taken as 0, gave -1.
    EXPECT_EQ(g_impedanceChannelCount, 4);
    // The oesophageal type keeps the pressure rows in table order, unlike the anorectal catheter
    // loaded before.
    EXPECT_EQ(g_pressureSensorNames[0], "P1");
    // Impedance names run backwards, at index 4 minus row: Z1 goes to 3 and Z4 to 0. The spacing
    // checked below equals that of row 5, not the sum of the rows, which would be 15.
    EXPECT_EQ(g_impedanceSensorNames[3], "Z1");
    EXPECT_EQ(g_impedanceSensorNames[0], "Z4");
    EXPECT_FLOAT_EQ(g_impedanceSpacing, 5.0f);

    // The count "x" is treated as zero pressure sensors, which is refused with a message and a
    // false result, whereas missing impedance sensors are accepted.
    Catheter(3, "食管测压", "NONE", "x", "", 0);
    // Answers are queued before the call that raises the box, because the box is shown and
    // answered inside that call.
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(m_panel.LoadCatheter(3));
    EXPECT_EQ(UiScript::MessageBoxes().back().text, "系统检测到测压传感数为0,请检查测压导管");
}

TEST_F(PanelsTest, NavigationPanelSplitsTheExamItemAndChecksPatientAndCatheterBeforeItStarts)
{
    InMainWindow<CTESTDlg>(IDD_TEST_DIALOG, "navigation", [](CTESTDlg& dlg) {
        Cchildlg& panel = dlg.m_navigationPanel;
        auto* combo = static_cast<CComboBox*>(panel.GetDlgItem(IDC_NAV_EXAM_ITEM));
        ASSERT_EQ(combo->GetCount(), 10);
        combo->SelectString(-1, "固态-肛直肠测压");
        // Selecting an entry from code does not raise CBN_SELCHANGE in Win32, so the notification
        // is sent by hand to run the panel's handler.
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NAV_EXAM_ITEM, CBN_SELCHANGE), 0);
        // The entry is split at its hyphen: the part before it becomes the perfusion type and the
        // part after it the study type.
        EXPECT_EQ(g_perfusionType, "固态");
        EXPECT_EQ(g_testType, "肛直肠测压");
        EXPECT_EQ(dlg.m_statusBar.GetPaneText(1), "检查项目:  固态-肛直肠测压");

        UiScript::AnswerMessageBox(IDOK);
        panel.SendMessage(WM_COMMAND, IDC_NAV_START, 0);
        EXPECT_EQ(UiScript::MessageBoxes().back().text, "请先选择患者名字");
        panel.m_patientNo = "P1";
        panel.m_patientName = "张三";
        // Pushes the members into the controls. Without it, a handler that reads the controls back
        // would replace the new values with the old, empty text.
        panel.UpdateData(FALSE);
        UiScript::AnswerMessageBox(IDOK);
        panel.SendMessage(WM_COMMAND, IDC_NAV_START, 0);
        // With a patient present the same button gets one check further, which shows that the
        // patient is tested before the catheter.
        EXPECT_EQ(UiScript::MessageBoxes().back().text, "请选择检查导管类型");

        // No catheter library in the program folder.
        UiScript::AnswerMessageBox(IDOK);
        panel.SendMessage(WM_COMMAND, IDC_NAV_SELECT_CATHETER, 0);
        EXPECT_EQ(UiScript::MessageBoxes().back().text, "导管配置文件丢失，请联系管理员！");

        // With a catheter the start asks; No opens nothing and lists the patient's studies.
        g_catheterModel = "AN8";
        panel.m_catheterText = "测压导管:  肛直肠测压 AN8";
        panel.UpdateData(FALSE);
        g_patientId = "P1";
        UiScript::AnswerMessageBox(IDNO);
        panel.SendMessage(WM_COMMAND, IDC_NAV_START, 0);
        EXPECT_NE(UiScript::MessageBoxes().back().text.Find("测压导管: AN8"), -1);
        // Declining the start still leaves the test code at 2 for the anorectal type chosen above.
        EXPECT_EQ(g_testCode, 2);
        EXPECT_EQ(dlg.m_studyList.GetItemCount(), 2);
    });
}

TEST_F(PanelsTest, MatrixLayoutComesFromTheCatheterTablesAndASecondLoadFitsItsOwnSize)
{
    // Rows 1 to 4 are full rings of eight positions, while the first and last rows hold a single
    // position. This shape decides the ring bounds checked below.
    const char* rows[] = {"1", "1,2,3,4,5,6,7,8", "1,2,3,4,5,6,7,8", "1,2,3,4,5,6,7,8", "1,2,3,4,5,6,7,8", "1"};
    Catheter(7, "肛直肠测压", "LQ5107-3D", "6", "", 8);
    for (int r = 0; r < 6; ++r)
        Sensor(7, r + 1, "Pressure传感器数", "M", 1.0, rows[r]);
    // The model is given without the "-3D" ending the table holds, and the layout is still found;
    // the second catheter below is looked up with the ending included.
    g_catheterModel = "LQ5107";
    g_pressureSensorCount = 6;
    ASSERT_TRUE(m_dlg.Load3DCatheterMatrix());
    EXPECT_EQ(g_matrixSensorCount, 6);
    EXPECT_EQ(g_matrixColumnCount, 8);
    EXPECT_EQ(g_matrixRingFirst, 1);
    EXPECT_EQ(g_matrixRingCount, 8);
    // The ring bounds are half open: the first ring row is index 1, the last is index 4, and this
    // value is one past it. The ring count of 8 is the number of positions around a ring, not the
    // number of rows.
    EXPECT_EQ(g_matrixRingLast, 5);
    ASSERT_EQ(g_matrixPositions.size(), 6u);
    EXPECT_EQ(g_matrixPositions[1][7], 8);
    // Row 0 lists just one position, so the remaining columns of that row hold 0.
    EXPECT_EQ(g_matrixPositions[0][1], 0);
    EXPECT_EQ(g_matrixGrid.size(), 64u);
    EXPECT_EQ(g_matrixGrid[0][0].size(), 3u);
    EXPECT_EQ(g_matrixChannelTable.size(), 6u);

    // A larger catheter after the first: every row of its layout is kept.
    Catheter(8, "肛直肠测压", "KT9-3D", "10", "", 12);
    // The last row lists 13 positions for a catheter of 12 columns, to test the limit on writing
    // into a row.
    for (int r = 0; r < 10; ++r)
        Sensor(8, r + 1, "Pressure传感器数", "M", 1.0, r == 9 ? "1,2,3,4,5,6,7,8,9,10,11,12,13" : "1,2");
    g_catheterModel = "KT9-3D";
    g_pressureSensorCount = 10;
    ASSERT_TRUE(m_dlg.Load3DCatheterMatrix());
    ASSERT_EQ(g_matrixPositions.size(), 10u);
    // The row width follows the catheter's column count, not the number of entries in the text.
    EXPECT_EQ(g_matrixPositions[9].size(), 12u);
    EXPECT_EQ(g_matrixPositions[9][11], 12);  // the thirteenth entry is not written

    Catheter(9, "肛直肠测压", "EMPTY-3D", "4", "", 0);
    g_catheterModel = "EMPTY-3D";
    UiScript::AnswerMessageBox(IDOK);
    // An empty layout is reported through the message box alone; the return value stays true, so a
    // caller cannot tell this case from a filled layout by the result.
    EXPECT_TRUE(m_dlg.Load3DCatheterMatrix());
    EXPECT_EQ(UiScript::MessageBoxes().back().text,
              "该3D导管配置参数错误,矩阵列数为0或矩阵位置为空。请选择其他导管配置！");
}

TEST_F(PanelsTest, TheLoadersHookTakesTheLayoutOfTheCatheterTablesAndGivesWayWhenTheyCannotBeRead)
{
    Catheter(5, "肛直肠测压", "R-3D", "3", "", 4);
    for (int r = 0; r < 3; ++r)
        Sensor(5, r + 1, "Pressure传感器数", "M", 1.0, r == 0 ? "1" : "1,2,3,4");
    g_catheterModel = "R-3D";
    g_pressureSensorCount = 3;
    LoadMatrixLayoutFromCatheterTables();
    // Row 0 has one position and rows 1 and 2 have four, so the ring rows are 1 up to but
    // excluding 3.
    EXPECT_EQ(g_matrixRingFirst, 1);
    EXPECT_EQ(g_matrixRingCount, 4);
    EXPECT_EQ(g_matrixRingLast, 3);
    // Removing the sensor table makes the next read fail. The failure is shown in a box and also
    // leaves the hook as an exception, yet the connection stays open for further statements.
    Execute(g_connection, "DROP TABLE 导管从表");
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_ANY_THROW(LoadMatrixLayoutFromCatheterTables());
    EXPECT_EQ(g_connection->GetState(), adStateOpen);
}

TEST_F(PanelsTest, AnalysedMarksTakeTheRecordOfEachRowsOwnMark)
{
    InChild("analysed marks", [] {
        g_testType = "食管测压";
        g_marks.assign(3, markitem());
        for (int k = 0; k < 3; ++k) {
            // Mark 1 is left unused, so list rows and mark indexes drift apart: list row 1 stands
            // for mark 2.
            g_marks[(size_t)k].m_inUse = k != 1;
            // Mark k gets k + 1 annotations, so the texts differ between marks. Mark 2 holds "Wet
            // Swallow 0" to "Wet Swallow 2", and the list shows the last of them.
            for (int e = 0; e <= k; ++e) {
                markstruct entry;
                entry.m_kind = Numbered("Wet Swallow %d", e);
                g_marks[(size_t)k].m_annotations.push_back(entry);
            }
        }
        // The flags of marks 1 and 2 differ on purpose: looking up the record by list row instead
        // of by mark would show a ticked box in row 1.
        g_esoResults[0].m_selected = true;
        g_esoResults[1].m_selected = true;
        g_esoResults[2].m_selected = false;
        UiScript::OnDialog(IDD_ANALYSED_MARKS, [](CDialog& d) {
            auto& dlg = static_cast<HRMProject&>(d);
            ASSERT_EQ(dlg.m_list.GetItemCount(), 2);
            EXPECT_EQ(dlg.m_list.GetItemText(0, 0), "1");
            // The first column shows the mark index plus one, so mark 2 appears as "3" even though
            // it is the second row.
            EXPECT_EQ(dlg.m_list.GetItemText(1, 0), "3");
            EXPECT_EQ(dlg.m_list.GetItemText(1, 1), "Wet Swallow 2");
            EXPECT_FALSE(dlg.m_list.GetCheck(1));  // mark 3's own record, not the second one
            dlg.m_list.SetCheck(0, FALSE);
            dlg.m_list.SetCheck(1, TRUE);
            dlg.OnClickedOk();
        });
        HRMProject dlg;
        dlg.DoModal();
        EXPECT_FALSE(g_esoResults[0].m_selected);
        EXPECT_TRUE(g_esoResults[1].m_selected);  // the unlisted mark keeps its flag
        EXPECT_TRUE(g_esoResults[2].m_selected);
    });
}

TEST_F(PanelsTest, MarkSetListsTheTablesOfTheStudyType)
{
    InChild("mark set", [] {
        g_markKindCount = 14;
        UiScript::OnDialog(IDD_MARK_SET, [](CDialog& d) {
            auto& dlg = static_cast<CMarkSetDlg&>(d);
            ASSERT_EQ(dlg.m_list.GetItemCount(), 10);
            EXPECT_EQ(dlg.m_list.GetItemText(0, 1), "UES Manometry");
            dlg.CheckRadioButton(IDC_MARKSET_ESO, IDC_MARKSET_ANO, IDC_MARKSET_ANO);
            // CheckRadioButton changes the button state without sending a click, so the handler
            // that refills the list is called directly.
            dlg.OnAnorectalMarks();
            ASSERT_EQ(dlg.m_list.GetItemCount(), 14);
            EXPECT_EQ(dlg.m_list.GetItemText(0, 0), "13");
            EXPECT_EQ(dlg.m_list.GetItemText(0, 1), "Long Contraction");
            EXPECT_EQ(dlg.m_list.GetItemText(13, 1), "Relax");
            dlg.EndDialog(IDCANCEL);
        });
        CMarkSetDlg set;
        set.DoModal();
    });
}

TEST_F(PanelsTest, ConstantPressureRefusesLettersAndOutOfRangeValues)
{
    InChild("pressure", [this] {
        UiScript::AnswerMessageBox(IDOK);  // first use: no settings file yet
        UiScript::OnDialog(IDD_PRESSURE_SET, [](CDialog& d) {
            auto& dlg = static_cast<CPressureSet&>(d);
            EXPECT_EQ(dlg.m_tankPressureText, "80");
            // These cover text without digits, a value just above the range, one just below it,
            // and digits followed by a letter. A refused value leaves the dialog open, which lets
            // the loop try the next.
            for (const char* wrong : {"abc", "101", "-1", "7x"}) {
                dlg.SetDlgItemText(IDC_PRESSURE_EDIT, wrong);
                UiScript::AnswerMessageBox(IDOK);
                dlg.OnClickedOk();
                EXPECT_EQ(UiScript::MessageBoxes().back().text, "恒压设置范围0~100kPa.请重新输入...") << wrong;
            }
            // The upper limit itself is accepted, and this time OK closes the dialog.
            dlg.SetDlgItemText(IDC_PRESSURE_EDIT, "100");
            dlg.OnClickedOk();
        });
        CPressureSet dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(g_tankPressure, 100);
        EXPECT_EQ(fs::file_size(m_folder / "iniPara" / "PreSetup0001.0"), 4u);
        // The value is cleared first so that the 100 checked below must come from the file and not
        // from the earlier dialog.
        g_tankPressure = 0;
        EXPECT_TRUE(dlg.SerializePressureSetup(TRUE));
        EXPECT_EQ(g_tankPressure, 100);
    });
}

TEST_F(PanelsTest, SavePathDefaultsToTheProgramsFolderAndKeepsATypedPath)
{
    InChild("save path", [this] {
        UiScript::OnDialog(IDD_SAVE_PATH, [](CDialog& d) {
            CString shown;
            d.GetDlgItemText(IDC_SAVE_PATH_EDIT, shown);
            EXPECT_EQ(shown, g_exeDir + "\\AnalysisDataFiles");
            d.SetDlgItemText(IDC_SAVE_PATH_EDIT, "D:\\不存在的\\目录很长很长");
            static_cast<CSystemSet&>(d).OnClickedOk();
        });
        CSystemSet first;
        first.DoModal();
        // The default folder exists after the first dialog, although a different path was typed
        // into it.
        EXPECT_TRUE(fs::is_directory(m_folder / "AnalysisDataFiles"));
        UiScript::OnDialog(IDD_SAVE_PATH, [](CDialog& d) {
            // The second path is much shorter than the first, so any tail of the old text left in
            // storage would show up in the final comparison.
            d.SetDlgItemText(IDC_SAVE_PATH_EDIT, "E:\\短");
            static_cast<CSystemSet&>(d).OnClickedOk();
        });
        CSystemSet second;
        second.DoModal();
        // A new object is used, so the path must come from what was stored and not from a member
        // of the dialog that saved it.
        EXPECT_EQ(CSystemSet().SerializeSavePath(FALSE), "E:\\短");
    });
}

TEST_F(PanelsTest, AirtightnessTestRunsItsStepsAndJudgesEachTank)
{
    InChild("airtightness", [] {
        // A fixed start time makes the steps depend on the ticks below and not on the real clock.
        UiScript::SetClock(1700000000000);
        UiScript::OnDialog(IDD_AIRTIGHTNESS, [](CDialog& d) {
            auto& dlg = static_cast<CHardwaredig&>(d);
            // Cancelling the opening question leaves the test at step 0; confirming it moves on to
            // step 10.
            UiScript::AnswerMessageBox(IDCANCEL);
            dlg.OnStartTest();
            EXPECT_EQ(g_hardwareTestStep, 0);
            UiScript::AnswerMessageBox(IDOK);
            dlg.OnStartTest();
            EXPECT_EQ(g_hardwareTestStep, 10);
            UiScript::Tick(25000);  // a late tick still moves on
            EXPECT_EQ(g_hardwareTestStep, 20);
            // The first pair of readings must be set before the tick that leads to step 30, since
            // the verdict compares later readings with these.
            g_waterTankPressure = 80;
            g_gasTankPressure = 82;
            UiScript::Tick(121000);
            EXPECT_EQ(g_hardwareTestStep, 30);
            // The water tank falls from 80 to 74, a loss of 6, and is judged leaking. The gas tank
            // goes from 82 to 87, a change of 5, and is judged good.
            g_waterTankPressure = 74;
            g_gasTankPressure = 87;
            UiScript::Tick(181000);
            EXPECT_EQ(g_hardwareTestStep, 40);
            EXPECT_EQ(dlg.m_conclusion, "储气罐稳压性良好！水箱稳压性差，漏气！");
            EXPECT_EQ(g_hardwareTestActive, 0);
            dlg.EndDialog(IDCANCEL);
        });
        CHardwaredig dlg;
        dlg.DoModal();
    });
}

} // namespace

namespace {

TEST_F(PanelsTest, MainToolBarShowsOneDistinctImagePerButtonWithItsToolTip)
{
    InMainWindow<CTESTDlg>(IDD_TEST_DIALOG, "tool bar", [](CTESTDlg& dlg) {
        CTrueColorToolBar& bar = dlg.m_toolBar;
        for (int state = 0; state < 3; ++state) {
            ASSERT_NE(bar.m_images[state], nullptr) << state;
            ASSERT_EQ(bar.m_images[state]->GetImageCount(), 6) << state;
            EXPECT_EQ(bar.m_images[state]->Width(), 38);
        }
        // Compares the 15 distinct pairs, so two buttons sharing one picture would be caught.
        for (int i = 0; i < 6; ++i)
            for (int j = i + 1; j < 6; ++j)
                EXPECT_NE(bar.m_images[0]->Image(i), bar.m_images[0]->Image(j)) << i << " " << j;
        EXPECT_NE(bar.m_images[0]->Image(0), bar.m_images[2]->Image(0));
        // There are seven indexes for six images; the empty entry at index 4 marks a place whose
        // tip is not checked.
        const char* const tips[] = {"患者录入", "医生录入", "食管动力检查", "肛直肠动力检查", "", "系统信息", "退  出"};
        for (int i = 0; i < 7; ++i) {
            if (*tips[i]) {
                EXPECT_EQ(bar.GetToolTipText(i), tips[i]) << i;
            }
        }
        // A missing bitmap fails and leaves the images as they were.
        EXPECT_FALSE(bar.LoadToolBarImages(38, 9999, 0, 0));
        EXPECT_EQ(bar.m_images[0]->GetImageCount(), 6);
        // A width that leaves pixel columns over takes whole images only.
        EXPECT_TRUE(bar.SetToolBarImageList(TB_SETHOTIMAGELIST, IDB_MAIN_TOOLBAR, 50));
        // Six images of 38 pixels need a strip of at least 228. At a width of 50 it yields four
        // images, using 200 pixels, and the remainder makes no fifth. The hot list is the one at
        // index 1.
        EXPECT_EQ(bar.m_images[1]->GetImageCount(), 4);
    });
}

TEST_F(PanelsTest, AboutBoxShowsTheVersionsAndTheUpdateNeedsAllItsFiles)
{
    InChild("about", [this] {
        g_appVersionText = "2.1.5.1";
        g_companyText = "公司";
        fs::create_directories(m_folder / "Skyrrow");
        // Creates some of the update's files but not the full set, so the update below must still
        // be refused.
        for (const char* file : {"Skyrrow", "Skyrrow.exe.config", "ESBasic.so"})
            std::ofstream(m_folder / "Skyrrow" / file) << "x";
        UiScript::OnDialog(IDD_ABOUT, [](CDialog& d) {
            CString version, company, rights;
            d.GetDlgItemText(IDC_ABOUT_VERSION, version);
            d.GetDlgItemText(IDC_ABOUT_COMPANY, company);
            d.GetDlgItemText(IDC_ABOUT_RIGHTS, rights);
            EXPECT_EQ(version, "发布版本号：V2.1\r\n完整版本号：2.1.5.1");
            EXPECT_EQ(company, "公司");
            CString year;
            // The year is taken from the clock, so the check on the rights text holds in whatever
            // year the test runs.
            year.Format("%d", CTime::GetCurrentTime().GetYear());
            EXPECT_NE(rights.Find(year), -1);
            UiScript::AnswerMessageBox(IDCANCEL);
            d.SendMessage(WM_COMMAND, IDC_ABOUT_UPDATE, 0);
            // After Cancel the count is still one: the update stops at its question and does not
            // go on to look for files.
            EXPECT_EQ(UiScript::MessageBoxes().size(), 1u);
            // Two answers are needed, one for the question and one for the message about missing
            // files. Nothing is launched afterwards.
            UiScript::AnswerMessageBox(IDOK);
            UiScript::AnswerMessageBox(IDOK);
            d.SendMessage(WM_COMMAND, IDC_ABOUT_UPDATE, 0);
            EXPECT_EQ(UiScript::MessageBoxes().back().text, "更新系统文件丢失，请联系开发商!");
            EXPECT_TRUE(UiScript::ShellOpens().empty());
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        CAbout about;
        EXPECT_EQ(about.DoModal(), IDOK);
    });
}

} // namespace
