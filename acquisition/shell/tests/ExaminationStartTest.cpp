// The road from the main window to a recording: the patient picked in the list, the
// examination and the doctor in the new-study panel, the catheter chosen in the catheter
// library's choice dialog, the checks of the start, the confirmation and the acquisition window
// opening on the chosen catheter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "acquisition/device/AcquisitionStore.h"
#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/shell/TESTDlg.h"
#include "acquisition/shell/tests/ShellProgramTest.h"
#include "platform/db/Ado.h"
#include "platform/ui/CComboBox.h"
#include "platform/usb/SimulatedBus.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"
#include "resources/Tarnisquesys/resource.h"

namespace {

namespace fs = std::filesystem;

// OnDialog finds the choice dialog by the first number, and the simulated double-click names its
// list by the second. Both must match the ids in the dialog's resources.
constexpr UINT kChoiceDialog = 5000, kChoiceList = 5013;

// Lays out a program folder with a database, settings files and the catheter library, so that the
// real main window can start from it.
class ExaminationStartTest : public shelltest::ShellProgramTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because m_folder and Folder() are used from here on.
        ShellProgramTest::SetUp();
        fs::create_directories(m_folder / "Data");
        const CString path = Folder() + "\\Data\\ZI.did";
        shelltest::CreateDatabase(path);
        _ConnectionPtr c("ADODB.Connection");
        c->Open(_bstr_t("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path), "", "", adConnectUnspecified);
        // Catheter 1 is a solid oesophageal one with 36 pressure sensors, catheter 2 a water
        // anorectal one with 8. The tests tell them apart by these counts and by the spacings
        // below.
        for (const char* sql :
             {"INSERT INTO Person (医生姓名) VALUES ('王医生')",
              "INSERT INTO 导管主表 (导管编号, 导管名称, 导管型号, Pressure传感器数, Impedance传感器数, pH传感器数, "
              "Temperature传感器数, 测压方式) VALUES (1, '食管测压', 'KT36', 36, 0, 0, 1, '固态'), "
              "(2, '肛直肠测压', 'KA8', 8, 0, 0, 0, '液态')"})
            c->Execute(sql, nullptr, adCmdText);
        // Writes as many sensor rows as the main table states, numbered from 1: 36 at spacing 1.0
        // for catheter 1 and 8 at 0.5 for catheter 2.
        for (int catheter = 1; catheter <= 2; ++catheter)
            for (int i = 1; i <= (catheter == 1 ? 36 : 8); ++i) {
                CString sql;
                sql.Format("INSERT INTO 导管从表 (导管编号, 序号, 传感器类型, 通道名称, 间距) VALUES (%d, %d, "
                           "'Pressure传感器数', 'P%d', %s)",
                           catheter, i, i, catheter == 1 ? "1.0" : "0.5");
                c->Execute(_bstr_t(sql), nullptr, adCmdText);
            }
        // Closed before the window starts, which opens the file on its own.
        c->Close();
        // The hardware settings of a wired solid amplifier of the own make, first generation.
        fs::create_directories(m_folder / "iniPara");
        // The folder and the globals have to be ready before the Serialize calls further down,
        // which work from them.
        g_exeDir = Folder();
        g_solidLinkType = 2;
        g_solidCatheterMake = 2;
        g_controllerGeneration = 1;
        g_calChamberSideEso = g_calChamberSideAno = 1;
        CDataDeal settings;
        settings.SerializeSolidLinkType(FALSE);
        settings.SerializeSolidCatheterMake(FALSE);
        settings.SerializeControllerGeneration(FALSE);
        settings.SerializeCalChamberSides(FALSE);
        // The check pressure of 80 kPa, saving on stop off.
        std::ofstream(m_folder / "iniPara" / "PreSetup0001.0", std::ios::binary).write("\x50\0\0\0", 4);
        // The length 4 is passed because the bytes include zeros, at which a plain C string would
        // end. In the file above, 0x50 in the lowest byte is the 80.
        std::ofstream(m_folder / "iniPara" / "DRAWSYSTEMSET0001.0", std::ios::binary).write("\0\0\0\0", 4);
        const char* programs = std::getenv("MANOMETRY_PROGRAM_DIR");
        // Throws when the library is not in the program folder, so the test fails here and not
        // later at the catheter choice.
        fs::copy_file(fs::path(programs ? programs : ".") / "Sondrel.so", m_folder / "Sondrel.so");
    }

    void TearDown() override
    {
        // These globals outlive the test; left as they are, they would carry this hardware setup
        // into the next one.
        g_solidLinkType = g_solidCatheterMake = 0;
        g_controllerGeneration = 1;
        g_calChamberSideEso = g_calChamberSideAno = 0;
        ShellProgramTest::TearDown();
    }

    // Selects the row and clears the others, then sends the click notification by hand, since
    // setting an item's state in code does not produce a click. The row is a position in the list,
    // not a patient number.
    static void PickPatient(CTESTDlg& dlg, int row)
    {
        for (int i = 0; i < dlg.m_patientList.GetItemCount(); ++i)
            dlg.m_patientList.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
        NMITEMACTIVATE nm{};
        nm.hdr.idFrom = IDC_PATIENT_LIST;
        nm.hdr.code = NM_CLICK;
        nm.iItem = row;
        dlg.SendMessage(WM_NOTIFY, IDC_PATIENT_LIST, reinterpret_cast<LPARAM>(&nm));
    }
    // SelectString changes the box without a CBN_SELCHANGE, so the message is sent separately;
    // without it the panel would keep the old examination. The -1 starts the search at the top.
    static void ChooseExam(CTESTDlg& dlg, const char* exam)
    {
        static_cast<CComboBox*>(dlg.m_newStudyPanel.GetDlgItem(IDC_EXAM_KIND))->SelectString(-1, exam);
        dlg.m_newStudyPanel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EXAM_KIND, CBN_SELCHANGE), 0);
    }
    // Double-clicks catheter `row` of the library's choice dialog.
    static void ChooseCatheter(CTESTDlg& dlg, int row)
    {
        // The reaction is registered before the click because the dialog is modal: ClickButton
        // returns only after it has closed.
        UiScript::OnDialog(kChoiceDialog, [row](CDialog& d) {
            NMITEMACTIVATE nm{};
            nm.hdr.idFrom = kChoiceList;
            nm.hdr.code = NM_DBLCLK;
            nm.iItem = row;
            d.SendMessage(WM_NOTIFY, kChoiceList, reinterpret_cast<LPARAM>(&nm));
        });
        dlg.m_newStudyPanel.ClickButton(IDC_CHOOSE_CATHETER);
    }
    // Needs at least one box shown beforehand, as it takes the last element without a check.
    static CString LastBox() { return UiScript::MessageBoxes().back().text; }
    // Confirms the start and records what the acquisition window opens on, and whether the
    // study files it reads get the main window's repair of hidden channels.
    static void ConfirmAndOpen(CTESTDlg& dlg, UINT command, int& sensors, float& spacing)
    {
        // Reset so that a window that does not open leaves 0 and fails the caller's comparison.
        sensors = 0;
        UiScript::AnswerMessageBox(IDYES);
        // Capturing by reference works because SendMessage below returns only after the modal
        // window has ended, while the locals still exist.
        UiScript::OnDialog(IDD_DRAWDLG, [&](CDialog& window) {
            auto& acquisition = static_cast<CDrawDlg&>(window);
            sensors = acquisition.m_channelCount;
            // Entry 1 is the second sensor's spacing; 0 stands for a catheter that was not loaded.
            spacing = g_sensorSpacing.size() > 1 ? g_sensorSpacing[1] : 0.0f;
            ASSERT_TRUE(acquisition.m_repairHiddenChannels);
            // The repair works on the shared study globals, so they are saved here and put back
            // after the trial. The middle of three channels is hidden, and its 99 has to become (4
            // + 8) / 2 = 6.
            const CString version = g_fileVersion;
            const std::vector<bool> shown = g_sensorShown;
            const int count = g_pressureSensorCount, samples = g_sampleCount;
            g_fileVersion = "Version 1.0.1.5";
            g_sensorShown = {true, false, true};
            g_pressureSensorCount = 3;
            g_sampleCount = 1;
            g_pressureStore[0][0] = 4;
            g_pressureStore[1][0] = 99;
            g_pressureStore[2][0] = 8;
            acquisition.m_repairHiddenChannels();
            EXPECT_EQ(g_pressureStore[1][0], 6);
            g_fileVersion = version;
            g_sensorShown = shown;
            g_pressureSensorCount = count;
            g_sampleCount = samples;
            window.EndDialog(IDCANCEL);
        });
        dlg.SendMessage(WM_COMMAND, command, 0);
    }
};

TEST_F(ExaminationStartTest, PatientExamDoctorAndLibraryCatheterOpenTheAcquisitionWindow)
{
    // The statement runs in a child process, whose failed expectations do not reach this one by
    // themselves. The verdict rests on exit code 0 and on error output ending in "checks passed".
    EXPECT_EXIT(
        {
            PrintBoxes();
            for (int i = 0; i < 10; ++i)  // the upgrade's and the first use's messages
                UiScript::AnswerMessageBox(IDOK);
            UiScript::OnDialog(IDD_TESTDLG, [](CDialog& d) {
                auto& dlg = static_cast<CTESTDlg&>(d);
                // No patient yet.
                UiScript::AnswerMessageBox(IDOK);
                dlg.m_newStudyPanel.ClickButton(IDC_START_EXAM);
                EXPECT_EQ(LastBox(), "请先选择患者名字");

                // The patient wanted is in the last row; the next check confirms that it is P1.
                PickPatient(dlg, dlg.m_patientList.GetItemCount() - 1);
                EXPECT_EQ(dlg.m_newStudyPanel.m_patientId, "P1");
                ChooseExam(dlg, "固态-食管测压");
                // The doctor is already set without a choice being made in the box.
                EXPECT_EQ(dlg.m_newStudyPanel.m_doctorName, "王医生");
                ChooseCatheter(dlg, 0);
                EXPECT_EQ(g_selectedCatheterId, 1);
                EXPECT_EQ(g_pressureSensorCount, 36);
                EXPECT_EQ(dlg.m_statusBar.GetPaneText(2), "测压导管:  食管测压 KT36");

                // The anorectal button refuses an oesophageal catheter; the oesophageal one asks.
                UiScript::AnswerMessageBox(IDOK);
                dlg.SendMessage(WM_COMMAND, ID_BUTTON_ANO_EXAM, 0);
                EXPECT_EQ(LastBox(), "食管测压导管不支持肛直肠测压，请重新选择测压导管");
                // Answering No leaves the window closed, yet g_testCode is set by then, as the
                // check after the text shows.
                UiScript::AnswerMessageBox(IDNO);
                dlg.SendMessage(WM_COMMAND, ID_BUTTON_ESO_EXAM, 0);
                EXPECT_EQ(LastBox(), "当前患者名字: 张三\n检查项目: 食管测压\n测压导管: KT36");
                EXPECT_EQ(g_testCode, 1);

                // A water anorectal catheter through the anorectal button.
                ChooseExam(dlg, "液态-肛直肠测压");
                // Row 1 is catheter 2 although a different kind of examination is now chosen: the
                // rows count over the whole list.
                ChooseCatheter(dlg, 1);
                EXPECT_EQ(g_pressureSensorCount, 8);
                EXPECT_FLOAT_EQ(g_sensorSpacing[1], 0.5f);
                UiScript::AnswerMessageBox(IDNO);
                dlg.SendMessage(WM_COMMAND, ID_BUTTON_ANO_EXAM, 0);
                // The water notice follows for the water catheter; the solid one above was
                // confirmed without it.
                EXPECT_EQ(LastBox(), "当前患者名字: 张三\n检查项目: 肛直肠测压\n测压导管: KA8\n\n"
                                     "注：请检查水箱中有适量的检查用水！ ");

                // Confirmed: the acquisition window opens on the chosen catheter.
                int sensors = 0;
                float spacing = 0.0f;
                ConfirmAndOpen(dlg, ID_BUTTON_ANO_EXAM, sensors, spacing);
                EXPECT_EQ(sensors, 8);
                EXPECT_FLOAT_EQ(spacing, 0.5f);
                // The examination comes before the catheter, since changing it drops a catheter
                // already chosen.
                ChooseExam(dlg, "固态-食管测压");
                ChooseCatheter(dlg, 0);
                ConfirmAndOpen(dlg, ID_BUTTON_ESO_EXAM, sensors, spacing);
                EXPECT_EQ(sensors, 36);
                EXPECT_FLOAT_EQ(spacing, 1.0f);
                // Has to follow the last expectation, as it reports on the checks made up to here.
                ReportChecks();
                dlg.SendMessage(WM_CLOSE, 0, 0);
            });
            SimulatedBus::Plug(SimulatedModel::Water24);
            SimulatedBus::Plug(SimulatedModel::Solid36);
            CTESTDlg dlg;
            dlg.DoModal();
        },
        ::testing::ExitedWithCode(0), "checks passed\n$");
}

} // namespace
