// The new-study panel: its examinations and doctors, the catheter chosen through the catheter
// library's choice dialog and loaded into the study model, the solid-state parameter table,
// and every refusal of the start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/shell/Cchildlg.h"
#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/ShellGlobals.h"
#include "acquisition/shell/TESTDlg.h"
#include "acquisition/shell/TESTDlgDatabase.h"
#include "acquisition/shell/tests/ShellProgramTest.h"
#include "libraries/catheters/tests/ScFileWriter.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"
#include "resources/Tarnisquesys/resource.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kChoiceDialog = 5000;
// The list takes the simulated double-click, the button confirms a scanned code and the last one
// closes the dialog without a choice.
constexpr UINT kChoiceList = 5013, kChoiceButton = 5025, kChoiceClose = 5012;

// Runs the panel against a real database with six catheters, chosen to cover a full solid one,
// water ones and those that have to be refused.
class NewStudyPanelTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        m_folder = fs::path(work ? work : ".") / "newstudy";
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "Data");
        fs::create_directories(m_folder / "CPFile");
        const char* programs = std::getenv("MANOMETRY_PROGRAM_DIR");
        fs::copy_file(fs::path(programs ? programs : ".") / "Sondrel.so", m_folder / "Sondrel.so");
        g_exeDir = SystemPath(m_folder.string());
        // The study model lives in globals, so each test starts with no examination, no catheter
        // (id 0) and no spacings.
        g_hisSetup = acquisitionhissetup();
        g_catheterScanSetup = catheterscanstruct();
        g_testType = g_perfusionType = g_catheterModel = "";
        g_selectedCatheterId = 0;
        g_sensorSpacing.clear();
        m_database.m_databasePath = g_exeDir + "\\Data\\ZI.did";
        shelltest::CreateDatabase(m_database.m_databasePath);
        // The upgrade's boxes are answered here and kept out of the script; the earlier hook is
        // put back afterwards, so that Boxes() holds the panel's messages alone.
        const platform::MessageBoxHook previous =
            platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
        // Opens the shared g_connection, which Sql and SensorRow need.
        ASSERT_TRUE(m_database.ConnectDatabase());
        m_database.UpgradeSchema();
        platform::SetMessageBoxHook(previous);
        Sql("INSERT INTO Person (医生姓名) VALUES ('赵医生'), ('王医生')");
        // number, name, model, pressure, impedance, temperature, mode
        Sql("INSERT INTO 导管主表 (导管编号, 导管名称, 导管型号, Pressure传感器数, Impedance传感器数, pH传感器数, "
            "Temperature传感器数, 测压方式) VALUES (1, '食管测压', 'KT36', 36, 3, 0, 1, '固态'), "
            "(2, '食管测压', 'KW24', 24, 0, 0, 0, '液态'), (3, '肛直肠测压', 'KA4', 4, 0, 0, 0, '液态'), "
            "(4, '肛直肠测压', 'KA-3D', 8, 0, 0, 0, '液态'), (5, '食管测压', 'KZ', 0, 0, 0, 0, '液态'), "
            "(6, '食管测压', 'KBIG', 40, 0, 0, 0, '固态')");
        // Rows 1 to 36 are pressure sensors, 37 to 39 impedance and 40 temperature. The first
        // spacing differs from the rest so that a reversed or shifted order would show.
        for (int i = 1; i <= 36; ++i)
            SensorRow(1, i, "Pressure传感器数", i == 1 ? 0.5 : 1.0);
        // Gives the spacings 3.0, 4.0 and 5.0, distinct so that the test can tell which row was
        // used.
        for (int i = 1; i <= 3; ++i)
            SensorRow(1, 36 + i, "Impedance传感器数", 2.0 + i);
        SensorRow(1, 40, "Temperature传感器数", 1.0);
        for (int i = 1; i <= 24; ++i)
            SensorRow(2, i, "Pressure传感器数", 1.0);
        // Spacings 0.5, 1.0, 1.5 and 2.0 make the reversed anorectal order visible. Catheters 5
        // and 6 get no rows; their counts alone have them refused.
        for (int i = 1; i <= 4; ++i)
            SensorRow(3, i, "Pressure传感器数", 0.5 * i);
        for (int i = 1; i <= 8; ++i)
            SensorRow(4, i, "Pressure传感器数", 1.0);
    }
    void TearDown() override
    {
        // The shared objects are released before the base class clears up, so the next test
        // connects to its own file.
        g_recordset = nullptr;
        g_connection = nullptr;
        UiTest::TearDown();
    }

    void Sql(const char* statement) { g_connection->Execute(statement, nullptr, adCmdText); }
    void SensorRow(int catheter, int serial, const char* kind, double spacing)
    {
        // The values are bound by position, so the list has to keep the order of the columns in
        // the statement.
        _CommandPtr c("ADODB.Command");
        c->PutActiveConnection(g_connection);
        c->PutCommandText("INSERT INTO 导管从表 (导管编号, 序号, 传感器类型, 通道名称, 传感器位置, 间距) "
                          "VALUES (?, ?, ?, ?, ?, ?)");
        CString name;
        name.Format("C%d", serial);
        for (const _variant_t& v : {_variant_t(catheter), _variant_t(serial), _variant_t(kind), _variant_t(name),
                                    _variant_t(name + "pos"), _variant_t(spacing)})
            c->GetParameters()->Append(c->CreateParameter("", adVariant, adParamInput, 0, v));
        c->Execute(nullptr, nullptr, adCmdText);
    }

    // Runs the panel with the script; the panel's patient is P1 unless the script says otherwise.
    void RunPanel(std::function<void(Cchildlg&)> script)
    {
        // The patient is set before DoModal, so the panel already has one when it opens.
        Cchildlg panel;
        panel.m_patientId = "P1";
        panel.m_patientName = "张三";
        // The script runs inside the open panel. A failed ASSERT in it leaves just the script, and
        // EndDialog still closes the panel, so DoModal returns.
        UiScript::OnDialog(IDD_CHILDLG, [&](CDialog& d) {
            script(static_cast<Cchildlg&>(d));
            d.EndDialog(IDOK);
        });
        panel.DoModal();
    }
    static void ChooseExam(Cchildlg& p, const char* exam)
    {
        // Selecting in code sends no change message, so the panel is told separately, as a user's
        // choice would do.
        static_cast<CComboBox*>(p.GetDlgItem(IDC_EXAM_KIND))->SelectString(-1, exam);
        p.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EXAM_KIND, CBN_SELCHANGE), 0);
    }
    // Chooses catheter `row` of the choice dialog (-1: closes it without a choice).
    static void ChooseCatheter(Cchildlg& p, int row)
    {
        // Registered ahead of the click, which does not return until the dialog is closed.
        UiScript::OnDialog(kChoiceDialog, [row](CDialog& d) {
            if (row < 0)
                return d.ClickButton(kChoiceClose);
            NMITEMACTIVATE nm{};
            nm.hdr.idFrom = kChoiceList;
            nm.hdr.code = NM_DBLCLK;
            nm.iItem = row;
            d.SendMessage(WM_NOTIFY, kChoiceList, reinterpret_cast<LPARAM>(&nm));
        });
        p.ClickButton(IDC_CHOOSE_CATHETER);
    }
    static CString Text(CWnd& w, UINT id)
    {
        CString s;
        w.GetDlgItem(id)->GetWindowText(s);
        return s;
    }
    // Copies the texts of the boxes recorded since the script last began, in the order shown.
    static std::vector<CString> Boxes()
    {
        std::vector<CString> texts;
        for (const ShownMessageBox& box : UiScript::MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    fs::path m_folder;
    CTESTDlgDatabase m_database;
};

TEST_F(NewStudyPanelTest, OffersTheTenExaminationsAndTheSortedDoctors)
{
    RunPanel([](Cchildlg& p) {
        auto* exams = static_cast<CComboBox*>(p.GetDlgItem(IDC_EXAM_KIND));
        // ASSERT, because entries 0 and 9 are read next and need all ten to exist.
        ASSERT_EQ(exams->GetCount(), 10);
        CString first, last;
        exams->GetLBText(0, first);
        exams->GetLBText(9, last);
        EXPECT_EQ(first, "液态-食管测压");
        EXPECT_EQ(last, "固态-结肠测压");
        EXPECT_EQ(static_cast<CComboBox*>(p.GetDlgItem(IDC_DOCTOR))->GetCount(), 2);
        // A doctor is preselected on opening, and the box, the panel's member and the global agree
        // on the name.
        EXPECT_EQ(p.m_doctorName, Text(p, IDC_DOCTOR));
        EXPECT_EQ(g_examDoctor, p.m_doctorName);
    });
}

TEST_F(NewStudyPanelTest, MoreThanAHundredDoctorsListTheFirstHundredWithOneMessage)
{
    // With the two doctors of SetUp this makes 112, twelve more than the list takes.
    for (int i = 0; i < 110; ++i) {
        CString sql;
        sql.Format("INSERT INTO Person (医生姓名) VALUES ('医生%03d')", i);
        Sql(sql);
    }
    // Queued before the panel opens, since the message comes while the doctors are being loaded.
    UiScript::AnswerMessageBox(IDOK);
    RunPanel([](Cchildlg& p) { EXPECT_EQ(static_cast<CComboBox*>(p.GetDlgItem(IDC_DOCTOR))->GetCount(), 100); });
    EXPECT_EQ(Boxes(), std::vector<CString>{"医生人数超过100位，医生列表只列出前100位医生。"});
}

TEST_F(NewStudyPanelTest, ASolidCatheterChosenInTheLibraryFillsTheStudyModel)
{
    RunPanel([&](Cchildlg& p) {
        ChooseExam(p, "固态-食管测压");
        EXPECT_EQ(g_perfusionType, "固态");
        EXPECT_EQ(g_testType, "食管测压");
        ChooseCatheter(p, 0);
        EXPECT_EQ(g_selectedCatheterId, 1);
        EXPECT_EQ(Text(p, IDC_CATHETER_TEXT), "测压导管:  食管测压 KT36");
    });
    // Checked after the panel is gone: the catheter's data stay in the globals for the recording.
    EXPECT_EQ(g_pressureSensorCount, 36);
    EXPECT_EQ(g_catheterModel, "KT36");
    EXPECT_EQ(g_pressureSensorNames[0], "C1");  // oesophageal rows keep their order
    EXPECT_EQ(g_pressureSensorPositions[35], "C36pos");
    EXPECT_FLOAT_EQ(g_sensorSpacing[0], 0.5f);
    // Impedance 3 means two channels, filled from the end; the third row's spacing is kept apart.
    EXPECT_EQ(g_impedanceChannelCount, 2);
    EXPECT_EQ(g_impedanceSensorNames[1], "C37");
    EXPECT_EQ(g_impedanceSensorNames[0], "C38");
    // Rows 37 and 38 supply the two channels; 5.0 is the spacing of row 39, 2.0 + 3.
    EXPECT_FLOAT_EQ(g_impedanceSpacing, 5.0f);
    EXPECT_EQ(g_temperatureSensorCount, 1);
    EXPECT_FLOAT_EQ(g_catheterGain, 1.0f);  // the column's default
    EXPECT_EQ(g_solidParamsLoaded, 0);  // no parameter file in CPFile
}

// A study recorded on a catheter of the other perfusion would be wrong data: the choice is
// refused and nothing of the catheter is taken.
TEST_F(NewStudyPanelTest, ACatheterOfTheOtherPerfusionIsRefused)
{
    // Both directions are tried: a solid catheter for a water examination and a water one for a
    // solid examination.
    const struct {
        const char* exam;
        int row;
        const char* text;
    } cases[] = {
        {"液态-食管测压", 0, "所选测压导管KT36为固态导管，与当前检查项目“液态食管测压”的灌注方式不符，请选择液态测压导管！"},
        {"固态-食管测压", 1, "所选测压导管KW24为液态导管，与当前检查项目“固态食管测压”的灌注方式不符，请选择固态测压导管！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exam);
        // The marks 7 and K7 match no catheter in the table, so finding them unchanged proves that
        // a refused choice wrote nothing to the model.
        g_pressureSensorCount = 7;
        g_catheterModel = "K7";
        RunPanel([&](Cchildlg& p) {
            ChooseExam(p, c.exam);
            UiScript::AnswerMessageBox(IDOK);
            ChooseCatheter(p, c.row);
            EXPECT_EQ(g_selectedCatheterId, 0);
            EXPECT_EQ(Text(p, IDC_CATHETER_TEXT), "");
            // The start is refused for want of a catheter.
            UiScript::AnswerMessageBox(IDOK);
            p.ClickButton(IDC_START_EXAM);
        });
        ASSERT_GE(Boxes().size(), 2u);
        // The boxes are not cleared between the two cases, so the last two are examined instead of
        // the whole list.
        EXPECT_EQ(Boxes()[Boxes().size() - 2], c.text);
        EXPECT_EQ(Boxes().back(), "请选择检查导管类型");
        EXPECT_EQ(g_pressureSensorCount, 7);
        EXPECT_EQ(g_catheterModel, "K7");
    }
}

TEST_F(NewStudyPanelTest, AnorectalRowsRunFromTheEndAndBadCountsAreRefused)
{
    // Never opened: LoadCatheter takes the catheter number directly and fills the globals without
    // a window.
    Cchildlg panel;
    // One answer for each of the two refusals below; loading catheter 3 shows no box.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerMessageBox(IDOK);
    ASSERT_EQ(panel.LoadCatheter(3), 1);
    EXPECT_EQ(g_testType, "肛直肠测压");
    // Row 1 lands in the last of the four places and row 4 in the first, so the first spacing is
    // row 4's, 0.5 * 4 = 2.0.
    EXPECT_EQ(g_pressureSensorNames[3], "C1");
    EXPECT_EQ(g_pressureSensorNames[0], "C4");
    EXPECT_FLOAT_EQ(g_sensorSpacing[0], 2.0f);
    EXPECT_EQ(panel.LoadCatheter(5), 0);
    // The count is 40, above the limit of 36 for a kind of sensor.
    EXPECT_EQ(panel.LoadCatheter(6), 0);
    EXPECT_EQ(Boxes(), (std::vector<CString>{"系统检测到测压传感数为0,请检查测压导管",
                                             "测压导管传感器数超出范围，每种传感器最多36个，请检查测压导管"}));
}

TEST_F(NewStudyPanelTest, AStartThatPassesItsChecksAsksAndRunsTheRecording)
{
    RunPanel([&](Cchildlg& p) {
        ChooseExam(p, "液态-食管测压");
        ChooseCatheter(p, 1);
        ASSERT_EQ(g_selectedCatheterId, 2);
        // No ends the start after the question, so exactly one box is recorded; the test code is
        // set all the same.
        UiScript::AnswerMessageBox(IDNO);
        p.ClickButton(IDC_START_EXAM);
        ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
        EXPECT_EQ(UiScript::MessageBoxes()[0].text, "当前患者名字: 张三\n检查项目: 食管测压\n测压导管: KW24\n\n"
                                                    "注：请检查水箱中有适量的检查用水！ ");
        EXPECT_EQ(UiScript::MessageBoxes()[0].type, (UINT)MB_YESNO);
        EXPECT_EQ(g_testCode, 1);
        // Yes runs the acquisition window (its first start asks for the diagnosis settings).
        bool opened = false;
        // Closes the acquisition window at once, since the start button would otherwise wait on
        // it.
        UiScript::OnDialog(IDD_DRAWDLG, [&](CDialog& window) {
            opened = true;
            window.EndDialog(IDCANCEL);
        });
        // Answers are used in the order queued: Yes for the confirmation, then OK for the message
        // of the window's first start.
        UiScript::AnswerMessageBox(IDYES);
        UiScript::AnswerMessageBox(IDOK);
        p.ClickButton(IDC_START_EXAM);
        EXPECT_TRUE(opened);
    });
}

// Each refusal shows its text and asks nothing further.
TEST_F(NewStudyPanelTest, EachMissingPieceRefusesTheStartWithItsText)
{
    // Each case begins with a start that would pass and then takes one thing away, so the text can
    // be traced to that one change.
    const struct {
        const char* what;
        std::function<void(Cchildlg&)> arrange;
        const char* text;
    } cases[] = {
        {"no patient", [](Cchildlg& p) { p.m_patientName.Empty(); }, "请先选择患者名字"},
        {"no doctor", [](Cchildlg& p) { p.m_doctorName.Empty(); }, "请选择检查操作医生"},
        {"exam changed after the catheter", [](Cchildlg& p) { ChooseExam(p, "固态-食管测压"); }, "请选择检查导管类型"},
    };
    for (const auto& c : cases) {
        // Starts the record afresh, so the comparison of the whole list covers this case alone.
        UiScript::Begin();
        RunPanel([&](Cchildlg& p) {
            ChooseExam(p, "液态-食管测压");
            ChooseCatheter(p, 1);
            c.arrange(p);
            UiScript::AnswerMessageBox(IDOK);
            p.ClickButton(IDC_START_EXAM);
        });
        // One box and no more: the start stops at the refusal and does not go on to the
        // confirmation.
        ASSERT_EQ(Boxes(), std::vector<CString>{c.text}) << c.what;
        EXPECT_EQ(UiScript::MessageBoxes()[0].caption, "提醒...");
    }
    // No catheter chosen: the dialog closed without a choice.
    UiScript::Begin();
    RunPanel([](Cchildlg& p) {
        ChooseCatheter(p, -1);
        UiScript::AnswerMessageBox(IDOK);
        p.ClickButton(IDC_START_EXAM);
    });
    EXPECT_EQ(Boxes(), std::vector<CString>{"请选择检查导管类型"});
}

TEST_F(NewStudyPanelTest, WrongCatheterShapesAreRefused)
{
    // A water 3-D anorectal catheter needs 9 sensors.
    RunPanel([](Cchildlg& p) {
        ChooseExam(p, "液态-肛直肠测压");
        ChooseCatheter(p, 3);
        // The catheter itself is accepted; its 8 sensors are refused only at the start.
        ASSERT_EQ(g_selectedCatheterId, 4);
        UiScript::AnswerMessageBox(IDOK);
        p.ClickButton(IDC_START_EXAM);
    });
    EXPECT_EQ(Boxes(), std::vector<CString>{"当前3D肛肠测压导管错误，应为9通道3D肛肠测压导管，请重新选择！"});
    // A zero spacing between sensors.
    UiScript::Begin();
    // Changed before the panel runs, because the spacings are read when the catheter is chosen.
    // One zero among 24 rows is enough for the refusal.
    Sql("UPDATE 导管从表 SET 间距 = 0 WHERE 导管编号 = 2 AND 序号 = 5");
    RunPanel([](Cchildlg& p) {
        ChooseExam(p, "液态-食管测压");
        ChooseCatheter(p, 1);
        UiScript::AnswerMessageBox(IDOK);
        p.ClickButton(IDC_START_EXAM);
    });
    EXPECT_EQ(Boxes(), std::vector<CString>{"测压导管间距信息不能为0，请重新选择导管!"});
}

TEST_F(NewStudyPanelTest, AScannedCatheterPastFiftyUsesIsRefused)
{
    g_catheterScanSetup.scanMode = 1;
    // Gives 50 studies to K50 and 51 to K51, one on each side of the limit. The study numbers
    // differ because the upgraded table refuses duplicates.
    for (int i = 0; i < 101; ++i) {
        CString sql;
        sql.Format("INSERT INTO Study (病人编号, 操作编号, 导管编号) VALUES ('P1', %d, '%s')", 20000 + i,
                   i < 50 ? "K50" : "K51");
        Sql(sql);
    }
    Cchildlg counter;
    EXPECT_EQ(counter.CheckCatheterUses("K50"), 50);
    EXPECT_EQ(counter.CheckCatheterUses("K51"), 51);
    EXPECT_EQ(counter.CheckCatheterUses(""), 0);
    // A quote and the SQL wildcards count as ordinary characters: the result is 0 matches, neither
    // a failed query nor a hit on the K codes.
    EXPECT_EQ(counter.CheckCatheterUses("K'%_"), 0);
    RunPanel([](Cchildlg& p) {
        ChooseExam(p, "液态-食管测压");
        // A scanned catheter is entered as a code and confirmed with the button, not picked by a
        // double-click in the list.
        UiScript::OnDialog(kChoiceDialog, [](CDialog& d) {
            d.GetDlgItem(5027)->SetWindowText("K51");
            d.ClickButton(kChoiceButton);
        });
        UiScript::AnswerMessageBox(IDOK);
        p.ClickButton(IDC_CHOOSE_CATHETER);
        // The code is kept although the catheter is refused; the empty text and the second refusal
        // show that none is chosen.
        EXPECT_EQ(g_catheterScanSetup.catheterCode, "K51");
        EXPECT_EQ(Text(p, IDC_CATHETER_TEXT), "");
        UiScript::AnswerMessageBox(IDOK);
        p.ClickButton(IDC_START_EXAM);
    });
    EXPECT_EQ(Boxes(), (std::vector<CString>{
                           "当前导管编号为K51超出有效使用次数，如果继续使用将有未知风险，请更换导管!",
                           "请选择检查导管类型"}));
    g_catheterScanSetup.scanMode = 0;
    // Without scan mode the uses are not counted; -1 marks that, as 0 would mean an unused
    // catheter.
    EXPECT_EQ(counter.CheckCatheterUses("K51"), -1);
}

TEST_F(NewStudyPanelTest, AFailedQueryKeepsTheSharedConnection)
{
    // The doctors are queried when the panel opens, so an empty script is enough to trigger the
    // message.
    Sql("DROP TABLE Person");
    UiScript::AnswerMessageBox(IDOK);
    Cchildlg panel;
    RunPanel([](Cchildlg&) {});
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    // Tests the beginning alone, because the rest is the database's own error text.
    EXPECT_EQ(UiScript::MessageBoxes()[0].text.Find("警告:查询医生信息失败。错误信息:"), 0);
    EXPECT_EQ(panel.LoadCatheter(2), 1);  // the connection still serves the next statement
}

// Writes parameter files into CPFile and has the main window's loader read them into the globals.
class SolidTableTest : public NewStudyPanelTest {
protected:
    // The file is named after the block's model, which is how the loader finds it. The value of
    // cut goes to the writer; the short-file case passes 20.
    void Write(const sondrel_test::ScBlock& block, ULONGLONG cut = 0)
    {
        sondrel_test::WriteScFile(g_exeDir + "\\CPFile\\" + block.model + ".sc", {block}, cut);
    }
    void SetUp() override
    {
        NewStudyPanelTest::SetUp();
        // Known starting values, different from those in the files, show which entries a load has
        // touched.
        std::fill(g_solidSensitivity, g_solidSensitivity + 36, 1.0f);
        std::fill(g_solidTempCoef, g_solidTempCoef + 36, 0.0f);
        g_catheterParamVersion = "OLD";
        g_temperatureBaseline = 0.0f;
    }
};

TEST_F(SolidTableTest, ReadsTheFirstBlockOfTheModelsFile)
{
    EXPECT_FALSE(CTESTDlg::LoadSolidCatheterTable("NONE"));
    // With no file of that name the load fails and leaves the earlier version text alone.
    EXPECT_EQ(g_catheterParamVersion, "OLD");

    sondrel_test::ScBlock v10;
    v10.header = "SOLID CATHETER PARAMETER TABLE";
    v10.model = "S10";
    Write(v10);
    EXPECT_TRUE(CTESTDlg::LoadSolidCatheterTable("S10"));
    EXPECT_EQ(g_catheterParamVersion, "V1.0");
    EXPECT_FLOAT_EQ(g_solidSensitivity[7], 1.25f);
    // Entry 7 is the last one the block sets; entry 8 keeps the 1.0 from SetUp.
    EXPECT_FLOAT_EQ(g_solidSensitivity[8], 1.0f);
    EXPECT_FLOAT_EQ(g_solidTempCoef[0], 0.0f);  // tNumber 0 keeps the coefficients

    // A copy keeps the solid header. The new model name puts it in a file of its own, so the first
    // file is not read again.
    sondrel_test::ScBlock v11 = v10;
    v11.model = "KT7702-3D";
    v11.version = "V1.1";
    v11.tNumber = 1;
    v11.cNumber = 1;
    Write(v11);
    EXPECT_TRUE(CTESTDlg::LoadSolidCatheterTable("KT7702-3D"));
    // With tNumber and cNumber at 1 the load also brings in the coefficients, the baseline and the
    // gain, which the V1.0 block did not show.
    EXPECT_FLOAT_EQ(g_solidTempCoef[0], 0.01f);
    EXPECT_FLOAT_EQ(g_temperatureBaseline, 25.5f);
    EXPECT_FLOAT_EQ(g_catheterGain, 2.0f);
}

TEST_F(SolidTableTest, RefusesLiquidFilesBadTrailersShortFilesAndTooManySensors)
{
    // The header is left at the writer's default, which the loader does not take for a solid
    // catheter.
    sondrel_test::ScBlock liquid;
    liquid.model = "L8";
    Write(liquid);
    sondrel_test::ScBlock trailer;
    trailer.header = "SOLID CATHETER PARAMETER TABLE";
    trailer.model = "T8";
    trailer.labels[6] = "END";
    Write(trailer);
    // Copies the bad trailer too, yet the message is about the sensor count, so the count is
    // checked before the trailer is reached.
    sondrel_test::ScBlock big = trailer;
    big.model = "B40";
    big.pNumber = 40;
    Write(big);
    sondrel_test::ScBlock shortFile = trailer;
    shortFile.model = "C8";
    Write(shortFile, 20);
    // Three answers for four loads, since the short file fails without a box.
    for (int i = 0; i < 3; ++i)
        UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(CTESTDlg::LoadSolidCatheterTable("L8"));
    EXPECT_FALSE(CTESTDlg::LoadSolidCatheterTable("T8"));
    EXPECT_FLOAT_EQ(g_solidSensitivity[0], 1.25f);  // read before the bad trailer: kept
    EXPECT_FALSE(CTESTDlg::LoadSolidCatheterTable("B40"));
    EXPECT_FALSE(CTESTDlg::LoadSolidCatheterTable("C8"));  // silently
    EXPECT_EQ(Boxes(), (std::vector<CString>{"配置文件读取头验证失败", "读取配置文件结尾出错",
                                             "配置文件传感器数量超出范围(0~36)"}));
}

} // namespace
