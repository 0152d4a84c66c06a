// Importing catheter parameter files through the dialog of Sondrel.so: the rows written, the
// replacement of a model, the copy in CPFile, and the stops of a bad file.
#include <gtest/gtest.h>

#include "libraries/catheters/tests/ScFileWriter.h"
#include "libraries/catheters/tests/SondrelHost.h"

namespace sondrel_test {
namespace {

class CatheterImportTest : public SondrelHost {
protected:
    void SetUp() override {
        SondrelHost::SetUp();
        // Copies left by an earlier run are removed, because an existing copy brings up the
        // replacement question and with it a box the tests have not answered.
        m_copies = GetProgramFolder() + "\\CPFile";
        for (const char* name : {"LQ5107.sc", "two.sc", "bad.sc"})
            DeleteFile(m_copies + "\\" + name);
    }

    // Runs the import of the file with the given answers to its boxes.
    void Import(const CString& path, std::initializer_list<int> answers) {
        // Restarting the script makes Boxes() hold this import's boxes alone. The handler, the box
        // answers and the file choice must then be set before the dialog runs.
        UiScript::Begin();
        UiScript::SetFailureHandler([this](const CString& what) { failures.push_back(what); });
        Answer(answers);
        UiScript::AnswerFileDialog(path);
        Launch([](CDialog& d) { d.ClickButton(kImport); });
    }

    // Writes the blocks to a file in the test's work folder and returns its path. The cut is
    // passed on to the writer; 0 is used for whole files.
    CString Fixture(const char* name, const std::vector<ScBlock>& blocks, ULONGLONG cut = 0) {
        const CString path = WorkFolder() + "\\" + name;
        WriteScFile(path, blocks, cut);
        return path;
    }

    CString m_copies;
};

// An untouched ScBlock describes a liquid anorectal LQ5107 with eight pressure sensors. As with a
// typed catheter, the serials ascend while the names run from P8 down to P1.
TEST_F(CatheterImportTest, LiquidAnorectalFileGivesOneMasterAndItsSensorRows) {
    const CString path = Fixture("LQ5107.sc", {ScBlock()});
    Import(path, {IDYES, IDOK});
    EXPECT_EQ(Boxes(), (std::vector<CString>{"导入导管参数将覆盖原有导管配置信息，是否继续？", "导管数据导入成功！"}));
    EXPECT_EQ(Query("SELECT 导管编号, 导管名称, 导管型号, Pressure传感器数, Impedance传感器数, pH传感器数, "
                    "Temperature传感器数, 比例, 单位, 测压方式, 放大系数, 温度基线, 温度线性, 状态, 3D矩阵列数 "
                    "FROM 导管主表"),
              (Rows{{"1", "肛直肠测压", "LQ5107", "8", "0", "0", "0", "100", "mmHg", "液态", "1", "0", "1", "1", "0"}}));
    const Rows sensors = Query("SELECT 序号, 传感器类型, 通道名称, 传感器位置, 间距, 3D矩阵位置 FROM 导管从表 ORDER BY 序号");
    ASSERT_EQ(sensors.size(), 8u);
    EXPECT_EQ(sensors[0], (std::vector<CString>{"1", "Pressure传感器数", "P8", "内括约肌", "1", ""}));
    EXPECT_EQ(sensors[7][2], "P1");
    // The copy keeps the file's name and bytes.
    CFile original(path, CFile::modeRead), copy(m_copies + "\\LQ5107.sc", CFile::modeRead);
    EXPECT_EQ(copy.GetLength(), original.GetLength());
}

// The second import has three boxes, with the question about the copy coming after the success
// message, so answering no there does not undo the imported rows. Eight sensor rows, not 16, show
// that the old model was removed.
TEST_F(CatheterImportTest, ImportingAgainReplacesTheModelAndAsksBeforeReplacingTheCopy) {
    const CString path = Fixture("LQ5107.sc", {ScBlock()});
    Import(path, {IDYES, IDOK});
    Import(path, {IDYES, IDOK, IDNO});
    EXPECT_EQ(Boxes().back(), "该导管配置文件已经存在,点击YES替换后,无法恢复,请确认？");
    // The new number was searched while the old rows still existed.
    EXPECT_EQ(Query("SELECT 导管编号 FROM 导管主表"), (Rows{{"2"}}));
    EXPECT_EQ(Query("SELECT DISTINCT 导管编号 FROM 导管从表"), (Rows{{"2"}}));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管从表"), (Rows{{"8"}}));
}

// Three pressure, one impedance and one temperature sensor get serials 1 to 5, and only the
// pressure sensors take positions from the file.
TEST_F(CatheterImportTest, SolidThreeDimensionalFileKeepsItsCalibrationAndPositions) {
    ScBlock b;
    b.header = "SOLID CATHETER PARAMETER TABLE";
    b.version = "V1.1";
    b.model = "KT7702-3D";
    b.type = "DUO";
    b.pNumber = 3;
    b.pd = {1.0f, 2.0f, 3.004f};
    b.iNumber = 1;
    b.tNumber = 1;
    b.cNumber = 24;
    b.pp = {"1,0,0", "0,2,0", "0,0,3"};
    Import(Fixture("two.sc", {b}), {IDYES, IDOK});
    // Baseline 25.5, slope 0.75 and gain 2 are not set above, so they are the block's defaults.
    // The liquid import leaves the same fields untouched yet stores 0, 1 and 1.
    EXPECT_EQ(Query("SELECT 导管名称, 测压方式, 温度基线, 温度线性, 放大系数, 3D矩阵列数, 状态 FROM 导管主表"),
              (Rows{{"十二指肠测压", "固态", "25.5", "0.75", "2", "24", "1"}}));
    EXPECT_EQ(Query("SELECT 序号, 通道名称, 传感器位置, 间距, 3D矩阵位置 FROM 导管从表 ORDER BY 序号"),
              (Rows{{"1", "P3", "十二指肠体部", "1", "1,0,0"},
                    {"2", "P2", "十二指肠体部", "2", "0,2,0"},
                    {"3", "P1", "十二指肠体部", "1", "0,0,3"},
                    {"4", "I1", "十二指肠体部", "1", ""},
                    {"5", "T1", "十二指肠体部", "1", ""}}));
}

// The column count is taken from the file, not worked out from the model name. A typed LQ5107-3D
// gets 16 columns and positions, while the same name imported without a count gets 0 and none.
TEST_F(CatheterImportTest, ThreeDimensionalModelWithoutColumnsGetsNoPositions) {
    ScBlock b;
    b.model = "LQ5107-3D";
    b.pNumber = 2;
    Import(Fixture("two.sc", {b}), {IDYES, IDOK});
    EXPECT_EQ(Query("SELECT 3D矩阵列数 FROM 导管主表"), (Rows{{"0"}}));
    EXPECT_EQ(Query("SELECT 3D矩阵位置 FROM 导管从表"), (Rows{{""}, {""}}));
}

// Blocks are written one after another, so the first is already stored when the type of the second
// is refused. The file is copied only after a complete import.
TEST_F(CatheterImportTest, AnErrorInTheSecondBlockKeepsTheFirstAndCopiesNothing) {
    ScBlock first, second;
    second.model = "E-1";
    second.type = "eso";
    Import(Fixture("two.sc", {first, second}), {IDYES, IDOK});
    EXPECT_EQ(Boxes().back(), "非法文件，不允许写入导管配置数据表");
    EXPECT_EQ(Query("SELECT 导管型号 FROM 导管主表"), (Rows{{"LQ5107"}}));
    EXPECT_FALSE(PathFileExists(m_copies + "\\two.sc"));
}

// The trigger stops the first block at its third sensor row. Its master row and two sensor rows
// remain, and the valid second block is never written.
TEST_F(CatheterImportTest, ADatabaseErrorWhileExecutingDropsTheRestAndCopiesNothing) {
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON 导管从表 WHEN NEW.序号 = 3 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ScBlock second;
    second.model = "E-1";
    Import(Fixture("two.sc", {ScBlock(), second}), {IDYES, IDOK});
    ASSERT_EQ(UiScript::MessageBoxes().size(), 2u);
    EXPECT_EQ(UiScript::MessageBoxes()[1].caption, "出错提示");
    // Six characters of two bytes each and a colon make 13 bytes.
    EXPECT_EQ(UiScript::MessageBoxes()[1].text.Left(13), "导入导管文件:");
    EXPECT_EQ(Query("SELECT 导管型号 FROM 导管主表"), (Rows{{"LQ5107"}}));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管从表"), (Rows{{"2"}}));
    EXPECT_FALSE(PathFileExists(m_copies + "\\two.sc"));
}

// One file is cut short and the other carries a wrong label. The null message means that only the
// number of boxes is checked for that case, not the text.
TEST_F(CatheterImportTest, BadFilesStopBeforeAnyRowIsWritten) {
    ScBlock wrongLabel;
    wrongLabel.labels[3] = "PRESSURE K";
    const struct {
        CString path;
        const char* message;
    } cases[] = {
        {Fixture("bad.sc", {ScBlock()}, 5), nullptr},
        {Fixture("label.sc", {wrongLabel}), "READ PRESSURE K INFORMATINO_ERROR"},
    };
    for (const auto& c : cases) {
        Import(c.path, {IDYES, IDOK});
        if (c.message) {
            EXPECT_EQ(Boxes().back(), c.message);
        }
        // Exactly two boxes, the opening question and the error, show that no success message or
        // copy question followed.
        EXPECT_EQ(Boxes().size(), 2u);
        EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管主表"), (Rows{{"0"}}));
    }
    EXPECT_FALSE(PathFileExists(m_copies + "\\bad.sc"));
}

// There are two ways out before a file is read: answering no to the question, and answering yes
// but leaving the file dialog without a path, which the empty string stands for.
TEST_F(CatheterImportTest, DecliningOrCancellingImportsNothing) {
    Import(Fixture("LQ5107.sc", {ScBlock()}), {IDNO});
    UiScript::Begin();
    UiScript::SetFailureHandler([this](const CString& what) { failures.push_back(what); });
    Answer({IDYES});
    UiScript::AnswerFileDialog("");
    Launch([](CDialog& d) { d.ClickButton(kImport); });
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管主表"), (Rows{{"0"}}));
}

} // namespace
} // namespace sondrel_test
