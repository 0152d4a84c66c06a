// The anorectal reference ranges: the built-in rows, the load from a scratch database and
// the standard file, and the reference texts.
#include <gtest/gtest.h>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/anoparaitem.h"
#include "analysis/reports/AnorectalNorms.h"
#include "analysis/reports/tests/ProgramFolderTest.h"
#include "analysis/reports/tests/ReferenceTable.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/db/Ado.h"

namespace {

// Runs the anorectal reference-range functions against global state and compares the globals
// afterwards. Set-up blanks the rows, sets the flags and the standard to known values and creates
// an empty reference table; a test then adds its rows and a standard file and calls the load. The
// load's return value tells whether it succeeded, but a false result can still leave new rows or a
// new standard behind, so the tests check both. The range texts need none of this and are tested
// without the fixture.
class AnorectalNormsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The rows are global and outlive a test, so names or bounds left by an earlier one would
        // make the checks for kept rows meaningless.
        for (anoparaitem& row : g_anoReferenceRanges)
            row = anoparaitem();
        g_coughEnabled = false;
        g_hospitalVariant = 0;
        g_diagnosisStandard = 2012;

        reftest::CreateReferenceTable();
    }

    void TearDown() override
    {
        // The recordset is released before the connection, and both before the base fixture's own
        // teardown.
        g_recordset = nullptr;
        g_connection = nullptr;
        ProgramFolderTest::TearDown();
    }

    // The callable gets the row number counted from 1, not the array index: number 22 lands in
    // g_anoReferenceRanges[21].
    template <class Enabled>
    void AddRows(int count, Enabled enabled)
    {
        reftest::AddReferenceRows(count, enabled);
    }

    void WriteStandard(const char* text) const { reftest::WriteStandard(m_folder, text); }
};

// Reset renumbers the rows and clears names and bounds, but leaves the type, the cough flag and
// the standard as they were. The disabled indexes 8, 9, 11, 13 and 19 are rows 9, 10, 12, 14 and
// 20.
TEST_F(AnorectalNormsTest, ResetEnablesAllButFiveRows)
{
    g_anoReferenceRanges[3].m_name = "旧";
    g_anoReferenceRanges[3].m_type = 7;
    g_coughEnabled = true;
    EXPECT_TRUE(ResetAnorectalNorms());
    for (int p = 0; p < kAnoReferenceRows; ++p) {
        const anoparaitem& row = g_anoReferenceRanges[p];
        EXPECT_EQ(row.m_number, p + 1);
        EXPECT_TRUE(row.m_name.IsEmpty() && row.m_upperBound.IsEmpty() && row.m_lowerBound.IsEmpty());
        const bool disabled = p == 8 || p == 9 || p == 11 || p == 13 || p == 19;
        EXPECT_EQ(row.m_enabled, !disabled) << p;
        EXPECT_EQ(FormatAnorectalRange(row.m_lowerBound, row.m_upperBound), "~");
    }
    EXPECT_EQ(g_anoReferenceRanges[3].m_type, 7);
    EXPECT_TRUE(g_coughEnabled);
    EXPECT_EQ(g_diagnosisStandard, 2012);
}

TEST_F(AnorectalNormsTest, LoadReadsTheFirst22RowsAndTheStandard)
{
    // Only row 22 is disabled. The cough flag follows that row, so it drops from true to false,
    // and row 23 lies beyond what the load takes.
    AddRows(23, [](int n) { return n != 22; });
    WriteStandard("5\r\n");
    g_coughEnabled = true;
    EXPECT_TRUE(LoadAnorectalNorms());
    EXPECT_EQ(g_anoReferenceRanges[0].m_number, 1);
    EXPECT_EQ(g_anoReferenceRanges[0].m_name, "参数1");
    EXPECT_EQ(g_anoReferenceRanges[0].m_upperBound, "70");
    EXPECT_EQ(g_anoReferenceRanges[0].m_lowerBound, "40");
    EXPECT_EQ(g_anoReferenceRanges[4].m_type, 2);
    EXPECT_EQ(g_anoReferenceRanges[21].m_number, 22);
    EXPECT_FALSE(g_anoReferenceRanges[21].m_enabled);
    EXPECT_FALSE(g_coughEnabled);
    EXPECT_EQ(g_diagnosisStandard, 5);
}

// With 21 rows the load never reaches row 22, so that entry keeps its name and the cough flag
// stays true. A standard of -1 in the file means the current one, 2012, is kept.
TEST_F(AnorectalNormsTest, ShortTableKeepsTheRestAndTheCoughFlag)
{
    g_anoReferenceRanges[21].m_name = "咳嗽";
    g_coughEnabled = true;
    AddRows(21, [](int n) { return n % 2 == 0; });
    WriteStandard("-1");
    EXPECT_TRUE(LoadAnorectalNorms());
    EXPECT_EQ(g_anoReferenceRanges[20].m_number, 21);
    EXPECT_FALSE(g_anoReferenceRanges[20].m_enabled);
    EXPECT_TRUE(g_anoReferenceRanges[19].m_enabled);
    EXPECT_EQ(g_anoReferenceRanges[21].m_name, "咳嗽");
    EXPECT_TRUE(g_coughEnabled);
    EXPECT_EQ(g_diagnosisStandard, 2012);
}

// The table disables all 22 rows, yet they load as enabled under this variant. The cough flag
// stays false even though row 22 ends up enabled.
TEST_F(AnorectalNormsTest, VariantCustomerEnablesEveryRowButNotTheCoughTest)
{
    g_hospitalVariant = 1;
    AddRows(22, [](int) { return false; });
    WriteStandard("3");
    EXPECT_TRUE(LoadAnorectalNorms());
    for (const anoparaitem& row : g_anoReferenceRanges)
        EXPECT_TRUE(row.m_enabled);
    EXPECT_FALSE(g_coughEnabled);
}

// Text without a leading number gives 0, trailing text is ignored, and a number too large ends at
// the int maximum. In the last case only the first line counts, and its -1 keeps 2012.
TEST_F(AnorectalNormsTest, StandardFileOutsideTheExpected)
{
    const struct {
        const char* text;
        int standard;
    } cases[] = {{"", 0}, {"abc", 0}, {"4 新标准", 4}, {"99999999999999999999", 2147483647}, {"-1\n5", 2012}};
    AddRows(1, [](int) { return true; });
    for (const auto& c : cases) {
        // Set anew for each case, since the -1 case can only show that the value is kept if the
        // previous case's result is gone.
        g_diagnosisStandard = 2012;
        WriteStandard(c.text);
        EXPECT_TRUE(LoadAnorectalNorms()) << c.text;
        EXPECT_EQ(g_diagnosisStandard, c.standard) << c.text;
    }
}

// The rows are already stored when the standard file turns out to be missing, so the load returns
// false with row 2 in place.
TEST_F(AnorectalNormsTest, MissingStandardFileIsReportedAndKeepsTheRows)
{
    AddRows(2, [](int) { return true; });
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(LoadAnorectalNorms());
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "肛直肠测压诊断配置文件丢失，请联系开发商");
    EXPECT_EQ(g_anoReferenceRanges[1].m_name, "参数2");
}

// An empty table returns false without a message box, but the standard is still taken from the
// file: 2 replaces 2012.
TEST_F(AnorectalNormsTest, EmptyTableFailsWithoutAMessage)
{
    WriteStandard("2");
    g_anoReferenceRanges[0].m_name = "旧";
    EXPECT_FALSE(LoadAnorectalNorms());
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
    EXPECT_EQ(g_anoReferenceRanges[0].m_name, "旧");
    EXPECT_EQ(g_diagnosisStandard, 2);
}

TEST_F(AnorectalNormsTest, NullTextOrMissingTableIsReported)
{
    WriteStandard("2");
    // The name and bound columns are left out and so are null, which makes the load fail with a
    // message before it takes the standard 2 from the file.
    g_connection->Execute("INSERT INTO TAnoPara (序号, 状态, 参数类型) VALUES (1, 'True', 0)", nullptr, adCmdText);
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(LoadAnorectalNorms());
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);

    g_connection->Execute("DROP TABLE TAnoPara", nullptr, adCmdText);
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(LoadAnorectalNorms());
    // The list of boxes accumulates over both failed loads, hence two.
    EXPECT_EQ(UiScript::MessageBoxes().size(), 2u);
    EXPECT_EQ(g_diagnosisStandard, 2012);
}

// A "-" stands for no bound on that side. A single bound gets ＞ or ＜ unless it already carries ≥
// or ≤; two dashes give an empty text, while two empty bounds still give "~".
TEST(AnorectalRange, Texts)
{
    const struct {
        const char* lower;
        const char* upper;
        const char* text;
    } cases[] = {
        {"40", "70", "40~70"},
        {"40", "-", "＞40"},
        {"≥40", "-", "≥40"},
        {"-", "30", "＜30"},
        {"-", "≤30", "≤30"},
        {"-", "-", ""},
        {"", "", "~"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAnorectalRange(c.lower, c.upper), c.text) << c.lower << " " << c.upper;
}

} // namespace
