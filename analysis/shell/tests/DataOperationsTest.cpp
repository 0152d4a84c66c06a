// Restore, export and move of study files and their Study rows, for every study type, and
// what a failure midway leaves behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/SplitStr.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/shell/tests/ShellProgramTest.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyResults.h"
#include "platform/base/Path.h"
#include "platform/db/SqliteDatabase.h"
#include "resources/Velcora/resource.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

namespace fs = std::filesystem;
using shelltest::U8;

struct TypeCase {
    const char* testType;
    const char* extension;
    const char* folder;
};

// The folders lie under Qorfd. Every test that goes through the types relies on these triples
// matching the program's own choice of extension and folder.
const TypeCase kTypes[] = {{"食管测压", ".heso", "esofiles"},    {"肛直肠测压", ".hano", "anofiles"},
                           {"ODDIS测压", ".hods", "odsfiles"},   {"十二指肠测压", ".hduo", "duofiles"},
                           {"结肠测压", ".hcol", "colfiles"}};

// Binary mode keeps the study's bytes as they are. A file that cannot be opened gives an empty
// string, so a missing copy shows up as a difference from the expected content.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DataOperationsTest : public shelltest::ShellProgramTest {
protected:
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        for (const char* sub : {"Data", "Qorfd"})
            fs::create_directories(m_folder / sub);
        for (const TypeCase& t : kTypes)
            fs::create_directories(m_folder / "Qorfd" / t.folder);
        g_exeDir = Folder();
        shelltest::CreateDatabase(Folder() + "\\Data\\ZI.did");
        // A study with one swallow is generated, written and read back; its bytes are the content
        // that the tests restore, export and move.
        CSyntheticStudy study;
        study.m_swallows = 1;
        study.Build();
        CSyntheticStudy::Write(SystemPath((m_folder / "generated.heso").string()), "Version 2.0.1.0", false);
        m_study = Read(m_folder / "generated.heso");
        ReleaseStudyArrays();  // the study model is left as a program starts
        ResetStudyResults();
        for (CODDIProperty& r : g_oddiResults)
            r = CODDIProperty();
        // Read returns nothing for a missing file. Without this check a failed generation would
        // let later comparisons pass, empty against empty.
        ASSERT_FALSE(m_study.empty());
    }

    // Not part of SetUp, because the window tests do not call it: there the main window has its
    // own database connection.
    void Open()
    {
        m_dlg.m_databasePath = Folder() + "\\Data\\ZI.did";
        ASSERT_TRUE(m_dlg.OpenDatabase());
    }

    void TearDown() override
    {
        g_connection = nullptr;
        ShellProgramTest::TearDown();
    }

    // The Study rows of a patient as "number|type|file|doctor|operator".
    static std::vector<std::string> Rows(const char* patient)
    {
        // Runs on the program's own connection, so it sees what the commands have written. The
        // order by operation number makes the last row the newest, which the tests read with
        // back().
        _CommandPtr command("ADODB.Command");
        command->PutActiveConnection(g_connection);
        command->PutCommandText("SELECT 操作编号,操作类型,数据路径,医生,操作者 FROM Study WHERE 病人编号=? ORDER BY 操作编号");
        command->GetParameters()->Append(command->CreateParameter("", adVariant, adParamInput, 0, _variant_t(patient)));
        _RecordsetPtr rows = command->Execute();
        std::vector<std::string> out;
        for (; !rows->GetadoEOF(); rows->MoveNext()) {
            std::string row;
            // The bound of 5 matches the columns selected above. A column without a value leaves
            // its place empty, as in "||" for a missing doctor.
            for (long i = 0; i < 5; ++i)
                row += (i ? "|" : "") + ToUtf8(VariantToText(rows->GetCollect(_variant_t(i))));
            out.push_back(row);
        }
        return out;
    }

    // A statement of SQLite's own, for the faults the tests put in.
    static void Raw(const char* sql) { g_connection->Database()->Exec(sql); }

    void Command(UINT id) { m_dlg.SendMessage(WM_COMMAND, id, 0); }

    CTESTDlg m_dlg;
    std::string m_study;
};

TEST_F(DataOperationsTest, RestoreTakesTheLargerBackupOfEachStudyTypeIntoItsFolderWithTheNextNumber)
{
    Open();
    // These globals stand in for what a user would choose in the window: patient, catheter and
    // operator. The restore builds the file name and the row from them.
    g_patientId = "P2";
    g_patientName = "李四";
    g_perfusionType = "液态";
    g_catheterModel = "LQ1";
    g_studyOperator = "王医生";
    // The test database already holds studies up to 10003, so the five types get 10004 to 10008.
    long number = 10004;
    for (const TypeCase& t : kTypes) {
        g_testType = t.testType;
        const fs::path data = m_folder / "Qorfd";
        // The first backup holds the whole study and the second only five bytes, so the larger one
        // has to be chosen whatever its number.
        std::ofstream(data / ("tempfile1" + std::string(t.extension)), std::ios::binary) << m_study;
        std::ofstream(data / ("tempfile2" + std::string(t.extension)), std::ios::binary) << "short";
        UiScript::Begin();
        // Yes answers the question whether to restore, and OK closes the box with the result.
        UiScript::AnswerMessageBox(IDYES);
        UiScript::AnswerMessageBox(IDOK);
        Command(ID_TOOLS_DATA_RESTORE);
        ASSERT_EQ(UiScript::MessageBoxes().size(), 2u) << t.testType;
        EXPECT_EQ(UiScript::MessageBoxes()[1].text, "数据恢复成功 ):");

        // The first round gives "P2-10004李四 液态食管测压LQ1.heso": patient, number, name, a space, then
        // perfusion, study type and catheter model.
        const std::string name = "P2-" + std::to_string(number) + U8(u8"李四 液态") + ToUtf8(t.testType) + "LQ1" +
                                 t.extension;
        EXPECT_EQ(Read(data / t.folder / name), m_study) << name;
        // The row joins perfusion and type with a hyphen, unlike the file name, and stores the
        // bare name without its folder. The doctor stays empty and the operator comes last.
        EXPECT_EQ(Rows("P2").back(), std::to_string(number) + U8(u8"|液态-") + ToUtf8(t.testType) + "|" + name +
                                         U8(u8"||王医生"));
        ++number;
    }
    EXPECT_EQ(Rows("P2").size(), 5u);
}

TEST_F(DataOperationsTest, RestoreChoosesTempfileTwoOnEqualSizesAndReportsWhatIsMissing)
{
    Open();
    const fs::path data = m_folder / "Qorfd";
    // The checks are taken in the order the restore makes them: patient, then study type, then a
    // backup file. Each step supplies what the one before lacked, so the next check is the one
    // that stops it.
    g_patientId = "";
    UiScript::AnswerMessageBox(IDYES);
    UiScript::AnswerMessageBox(IDOK);
    Command(ID_TOOLS_DATA_RESTORE);
    // The script is not restarted between the steps, so the boxes pile up and back() is the
    // latest.
    EXPECT_EQ(UiScript::MessageBoxes().back().text, "恢复数据之前，请先选择该受试者信息");

    g_patientId = "P2";
    g_patientName = "李四";
    g_testType = "";
    UiScript::AnswerMessageBox(IDYES);
    UiScript::AnswerMessageBox(IDOK);
    Command(ID_TOOLS_DATA_RESTORE);
    EXPECT_EQ(UiScript::MessageBoxes().back().text, "恢复数据之前，请先选择该当前数据检查使用导管信息");

    g_testType = "食管测压";
    g_perfusionType = "固态";
    g_catheterModel = "";
    UiScript::AnswerMessageBox(IDYES);
    UiScript::AnswerMessageBox(IDOK);
    Command(ID_TOOLS_DATA_RESTORE);
    EXPECT_EQ(UiScript::MessageBoxes().back().text, "未找到可恢复的数据源路径");

    // Both texts are five bytes long, so the sizes tie and the content found below tells which
    // file was taken.
    std::ofstream(data / "tempfile1.heso", std::ios::binary) << "first";
    std::ofstream(data / "tempfile2.heso", std::ios::binary) << "other";
    UiScript::AnswerMessageBox(IDYES);
    UiScript::AnswerMessageBox(IDOK);
    Command(ID_TOOLS_DATA_RESTORE);
    // The catheter model is empty here, so the file name ends with the study type.
    EXPECT_EQ(Read(data / "esofiles" / U8(u8"P2-10004李四 固态食管测压.heso")), "other");

    // No: nothing at all.
    UiScript::Begin();
    UiScript::AnswerMessageBox(IDNO);
    Command(ID_TOOLS_DATA_RESTORE);
    EXPECT_EQ(UiScript::MessageBoxes().size(), 1u);
    // The one row is that of the successful restore; neither the three refused attempts nor the No
    // has added any.
    EXPECT_EQ(Rows("P2").size(), 1u);
}

TEST_F(DataOperationsTest, ARestoreThatFailsMidwayLeavesNoFileAndNoRow)
{
    Open();
    const fs::path data = m_folder / "Qorfd";
    g_patientId = "P2";
    g_patientName = "李四";
    g_testType = "食管测压";
    g_perfusionType = "液态";
    g_catheterModel = "LQ1";
    std::ofstream(data / "tempfile1.heso", std::ios::binary) << m_study;
    const fs::path taken = data / "esofiles" / U8(u8"P2-10004李四 液态食管测压LQ1.heso");
    // Occupies the very name the restore will build. The restore has to fail rather than overwrite
    // it, so the old content stays and no row is written.
    std::ofstream(taken) << "kept";
    UiScript::AnswerMessageBox(IDYES);
    UiScript::AnswerMessageBox(IDOK);
    Command(ID_TOOLS_DATA_RESTORE);
    EXPECT_EQ(UiScript::MessageBoxes().back().text, "数据恢复失败 ):");
    EXPECT_EQ(Read(taken), "kept");
    EXPECT_TRUE(Rows("P2").empty());

    fs::remove(taken);
    // With the name free again the copy succeeds and the trigger refuses the row. This reaches the
    // later failure, after which the copied file has to be gone again.
    Raw("CREATE TRIGGER refuse BEFORE INSERT ON Study BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    UiScript::AnswerMessageBox(IDYES);
    UiScript::AnswerMessageBox(IDOK);
    Command(ID_TOOLS_DATA_RESTORE);
    EXPECT_NE(ToUtf8(UiScript::MessageBoxes().back().text).find("disk full"), std::string::npos);
    EXPECT_FALSE(fs::exists(taken));
    EXPECT_TRUE(Rows("P2").empty());
    // The connection stays usable.
    Raw("DROP TRIGGER refuse");
    // Neither failed attempt has used up a number.
    EXPECT_EQ(m_dlg.GetNextOperationNumber(), "10004");
}

TEST_F(DataOperationsTest, NextOperationNumberStartsAt10001AndAFailedQueryKeepsTheConnection)
{
    Open();
    EXPECT_EQ(m_dlg.GetNextOperationNumber(), "10004");
    // With no studies left there is no highest number to count from, and numbering begins at
    // 10001.
    Raw("DELETE FROM Study");
    EXPECT_EQ(m_dlg.GetNextOperationNumber(), "10001");
    // Renaming the table makes the query itself fail. The caller then gets an empty number and one
    // box, while the connection stays open for the next statement.
    Raw("ALTER TABLE Study RENAME TO Gone");
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(m_dlg.GetNextOperationNumber(), "");
    EXPECT_EQ(UiScript::MessageBoxes().size(), 1u);
    ASSERT_NE(g_connection, nullptr);
    EXPECT_EQ(g_connection->GetState(), adStateOpen);
}

// Export and move work on the selected row of the study list, so they run in the window.
class DataOperationsWindowTest : public DataOperationsTest {
protected:
    void InWindow(const char* what, const std::function<void(CTESTDlg&)>& checks)
    {
        InMainWindow<CTESTDlg>(IDD_TEST_DIALOG, what, checks);
    }

    // Lists the studies of P1 with one of the given file and type and selects it.
    static void SelectStudy(CTESTDlg& dlg, const std::string& file, const char* type)
    {
        // Rewrites the existing row 10002 instead of adding one, so the number of P1's rows and
        // the next free number do not change between the types.
        shelltest::Execute(g_connection, "UPDATE Study SET 数据路径=?, 操作类型=? WHERE 操作编号=10002",
                           {_variant_t(SystemPath(file)), _variant_t(CString("液态-") + type)});
        dlg.LoadStudyList("P1");
        // The rows are searched by operation number in column 1, so the selection does not depend
        // on the order of the list. The list has to be loaded after the update, or it would show
        // the old file.
        for (int r = 0; r < dlg.m_studyList.GetItemCount(); ++r)
            if (dlg.m_studyList.GetItemText(r, 1) == "10002")
                dlg.m_studyList.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    }

    // The search dialog picks P2 and confirms.
    static void PickP2()
    {
        // Runs when the move opens the search. The double click is called directly, as a user
        // would confirm the selected row.
        UiScript::OnDialog(IDD_PATIENT_SEARCH, [](CDialog& d) {
            auto& search = static_cast<CPatientSearch&>(d);
            for (int r = 0; r < search.m_list.GetItemCount(); ++r)
                if (search.m_list.GetItemText(r, 0) == "P2")
                    search.m_list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
            // Queued inside the handler for the box of the search. The caller has queued one more
            // for the result of the move; both are OK, so it does not matter which is used first.
            UiScript::AnswerMessageBox(IDOK);
            LRESULT result = 0;
            search.OnDblclkResultList(nullptr, &result);
        });
    }
};

TEST_F(DataOperationsWindowTest, ExportCopiesEachTypeUnderItsOwnExtension)
{
    InWindow("export", [this](CTESTDlg& dlg) {
        for (const TypeCase& t : kTypes) {
            const std::string file = std::string("study") + t.extension;
            std::ofstream(m_folder / "Qorfd" / t.folder / file, std::ios::binary) << m_study;
            SelectStudy(dlg, file, t.testType);
            // The target is outside Qorfd and carries the type's extension, so the copy cannot be
            // mistaken for the source.
            const fs::path target = m_folder / ("exported" + std::string(t.extension));
            UiScript::AnswerFileDialog(SystemPath(target.string()));
            UiScript::AnswerMessageBox(IDOK);
            dlg.SendMessage(WM_COMMAND, ID_STUDY_EXPORT, 0);
            EXPECT_EQ(UiScript::MessageBoxes().back().text, "导出数据成功!") << t.extension;
            EXPECT_EQ(Read(target), m_study) << t.extension;
        }
    });
}

TEST_F(DataOperationsWindowTest, MoveGivesTheStudyOfEachTypeToTheChosenPatient)
{
    InWindow("move", [this](CTESTDlg& dlg) {
        // Each move takes the next free number, 10004 to 10008. The row put back at the end of a
        // round has number 10002 and does not raise the highest.
        long number = 10004;
        for (const TypeCase& t : kTypes) {
            // The name has to follow the program's pattern, because the part after the space is
            // carried over into the moved file's name.
            const std::string file = U8(u8"P1-10002张三 液态") + ToUtf8(t.testType) + "LQ1" + t.extension;
            const fs::path source = m_folder / "Qorfd" / t.folder / file;
            std::ofstream(source, std::ios::binary) << m_study;
            SelectStudy(dlg, file, t.testType);
            PickP2();
            UiScript::AnswerMessageBox(IDOK);
            dlg.SendMessage(WM_COMMAND, ID_STUDY_MOVE, 0);
            EXPECT_EQ(UiScript::MessageBoxes().back().text, "数据移动成功!") << t.extension;
            // "P1-10002张三 液态食管测压LQ1.heso" becomes "P2-10004-M-李四 液态食管测压LQ1.heso": new patient and
            // number, the -M- mark, the new name, and the old text from the space on.
            const std::string moved = "P2-" + std::to_string(number) + U8(u8"-M-李四 液态") + ToUtf8(t.testType) +
                                      "LQ1" + t.extension;
            EXPECT_EQ(Read(m_folder / "Qorfd" / t.folder / moved), m_study) << moved;
            EXPECT_TRUE(fs::exists(source));  // the old file stays
            // Checked first because back() on an empty vector would be undefined and could end the
            // process instead of failing the test.
            ASSERT_FALSE(Rows("P2").empty());
            EXPECT_EQ(Rows("P2").back(), std::to_string(number) + U8(u8"|液态-") + ToUtf8(t.testType) + "|" + moved +
                                             U8(u8"|王医生|"));
            for (const std::string& row : Rows("P1"))
                EXPECT_EQ(row.find("10002|"), std::string::npos);
            // The next type's row stands where the moved one was; it takes no new number.
            shelltest::Execute(g_connection,
                               "INSERT INTO Study (病人编号,操作编号,操作类型,数据路径,操作者) VALUES ('P1',10002,'x','x',?)",
                               {_variant_t("王医生")});
            ++number;
        }
    });
}

TEST_F(DataOperationsWindowTest, AMoveThatFailsMidwayLeavesTheOldRowAndFileAndNoNewOnes)
{
    InWindow("failed move", [this](CTESTDlg& dlg) {
        const std::string file = U8(u8"P1-10002张三 液态食管测压LQ1.heso");
        std::ofstream(m_folder / "Qorfd" / "esofiles" / file, std::ios::binary) << m_study;
        SelectStudy(dlg, file, "食管测压");
        // Refuses the removal of the old row. The checks below then ask that the new row and the
        // new file are undone as well, so the study is not left with both patients.
        Raw("CREATE TRIGGER refuse BEFORE DELETE ON Study BEGIN SELECT RAISE(ABORT, 'locked'); END");
        PickP2();
        UiScript::AnswerMessageBox(IDOK);
        dlg.SendMessage(WM_COMMAND, ID_STUDY_MOVE, 0);
        EXPECT_NE(ToUtf8(UiScript::MessageBoxes().back().text).find("locked"), std::string::npos);
        EXPECT_TRUE(Rows("P2").empty());
        // All three of P1's rows are still there, the one that was to move included.
        EXPECT_EQ(Rows("P1").size(), 3u);
        EXPECT_TRUE(fs::exists(m_folder / "Qorfd" / "esofiles" / file));
        EXPECT_FALSE(fs::exists(m_folder / "Qorfd" / "esofiles" / U8(u8"P2-10004-M-李四 液态食管测压LQ1.heso")));

        // Closing the search without a choice moves nothing and says nothing.
        Raw("DROP TRIGGER refuse");
        // Clears the box of the failed move, so that the check for no boxes covers the cancelled
        // search alone.
        UiScript::Begin();
        PrintBoxes();
        UiScript::CancelDialog(IDD_PATIENT_SEARCH);
        dlg.SendMessage(WM_COMMAND, ID_STUDY_MOVE, 0);
        EXPECT_TRUE(UiScript::MessageBoxes().empty());
        EXPECT_TRUE(Rows("P2").empty());
    });
}

} // namespace

namespace {

TEST(SplitStrTest, EmptyPiecesAreKeptOnlyWhenRunsDoNotCountAsOne)
{
    // With TRUE, runs of separators and those at either end give no empty pieces. With FALSE the
    // piece between two separators is kept, but "a," still gives one piece: nothing is added after
    // a final separator.
    const struct {
        const char* data;
        const char* separator;
        BOOL sequenceAsOne;
        std::vector<CString> pieces;
    } cases[] = {{"a,,b", ",", FALSE, {"a", "", "b"}},
                 {"a,,b", ",", TRUE, {"a", "b"}},
                 {"  1001-10002张三  固态食管测压LQ5107.heso ", " ", TRUE, {"1001-10002张三", "固态食管测压LQ5107.heso"}},
                 {"a,", ",", FALSE, {"a"}}};
    for (const auto& c : cases) {
        CSplitStr splitter;
        splitter.SetData(c.data);
        splitter.SetSplitFlag(c.separator);
        splitter.SetSequenceAsOne(c.sequenceAsOne);
        CStringArray pieces;
        pieces.Add("kept");  // the array is appended to
        splitter.GetSplitStrArray(pieces);
        // One more than the expected pieces, for the entry that was in the array before; the
        // comparison below is shifted by one for the same reason.
        ASSERT_EQ(pieces.GetSize(), (INT_PTR)c.pieces.size() + 1) << c.data;
        EXPECT_EQ(pieces[0], "kept");
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(pieces[(INT_PTR)i + 1], c.pieces[i]) << c.data;
    }
    CStringArray parts;
    CTESTDlg::SplitString("1,,2,", ',', parts);
    // SplitString differs from the class above: "1,,2," gives "1", "", "2" and "", so the empty
    // piece after the final separator counts here.
    ASSERT_EQ(parts.GetSize(), 4);
    EXPECT_EQ(parts[1], "");
    EXPECT_EQ(parts[3], "");
}

} // namespace
