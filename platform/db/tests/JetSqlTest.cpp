/*
 * Checks the translation of SQL written for the Jet engine into the form SQLite accepts, by
 * comparing the resulting text exactly. The whole-statement tests go through JetSql::Translate,
 * which returns a list: one statement as a rule, several for an ALTER TABLE that adds several
 * columns, and none for ALTER COLUMN. A statement's kind tells whether it is plain SQL or an added
 * column that needs a table rebuild. The last test covers the helpers that split lists and handle
 * names.
 */
#include <gtest/gtest.h>

#include "platform/base/Gbk.h"
#include "platform/db/JetSql.h"

namespace {

// Literals are GBK here; the translation works on UTF-8.
std::string U(const char* gbk)
{
    return GbkToUtf8(gbk);
}

// For input that must give exactly one statement. The count is only an EXPECT, so an empty result
// returns an empty string instead of reading out[0].
std::string One(const char* jet)
{
    const std::vector<JetStatement> out = JetSql::Translate(U(jet));
    EXPECT_EQ(out.size(), 1u) << jet;
    return out.empty() ? std::string() : out[0].sql;
}

TEST(JetSqlTest, TranslatesTheJetFormsOfTheSystem)
{
    // The comparison is exact, so spacing and letter case outside the translated parts must
    // survive. In the first row "top 50" leaves its place after SELECT and returns at the end as
    // "LIMIT 50"; in the second the closing semicolon goes as well.
    struct Case {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"SELECT top 50 * FROM Patient order by 登记日期 desc,病人编号 desc",
         "SELECT * FROM Patient order by 登记日期 desc,病人编号 desc LIMIT 50"},
        {"select distinct TOP 3 a from t;", "select distinct a from t LIMIT 3"},
        {"select * from MSysObjects where name='Report'",
         "select * from (SELECT name COLLATE NOCASE AS Name, type AS Type FROM sqlite_master WHERE type = 'table') "
         "AS MSysObjects where name='Report'"},
        {"SELECT [3D矩阵列数], 3D矩阵位置, 1.5e3, 0x1F FROM t", "SELECT [3D矩阵列数], [3D矩阵位置], 1.5e3, 0x1F FROM t"},
        {"select * from t where a = \"it's\"", "select * from t where a = 'it''s'"},
        {"select * from t where d = Date() and n < Now ( ) and y = True or y = false",
         "select * from t where d = date('now','localtime') and n < datetime('now','localtime') and y = -1 or y = 0"},
        {"select * from Patient where 病人名称 like '%' & ? & '%'",
         "select * from Patient where 病人名称 like '%' || ? || '%'"},
        // Text inside literals and names stays as written.
        {"select 'TOP 5 Date()' from [MSysObjects x]", "select 'TOP 5 Date()' from [MSysObjects x]"},
        {"CREATE TABLE Report (ReportID VARCHAR(50) PRIMARY KEY, 测压表现 Memo, n INT, d DATE DEFAULT DATE())",
         "CREATE TABLE Report (ReportID VARCHAR(50) COLLATE NOCASE PRIMARY KEY, 测压表现 TEXT COLLATE NOCASE, n INT, "
         "d DATE DEFAULT (date('now','localtime')))"},
        {"create table t (a TEXT COLLATE BINARY)", "create table t (a TEXT COLLATE BINARY)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(One(c.jet), U(c.sqlite)) << c.jet;
}

TEST(JetSqlTest, SplitsAnAddOfSeveralColumnsAndDropsAlterColumn)
{
    // The comma inside DECIMAL(10,2) must not split the list, so three columns give three
    // statements and not four.
    const std::vector<JetStatement> out =
        JetSql::Translate(U("ALTER TABLE RequestNote ADD COLUMN 消息ID VARCHAR(50),主诉 MEMO, n DECIMAL(10,2)"));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].sql, U("ALTER TABLE RequestNote ADD COLUMN 消息ID VARCHAR(50) COLLATE NOCASE"));
    EXPECT_EQ(out[1].sql, U("ALTER TABLE RequestNote ADD COLUMN 主诉 TEXT COLLATE NOCASE"));
    EXPECT_EQ(out[2].sql, "ALTER TABLE RequestNote ADD COLUMN n DECIMAL(10,2)");
    for (const JetStatement& s : out)
        EXPECT_EQ(s.kind, JetStatement::Sql);

    // ALTER COLUMN gives an empty list, so callers must cope with having nothing to run.
    EXPECT_TRUE(JetSql::Translate(U("ALTER TABLE Patient ALTER COLUMN 主要症状 MEMO")).empty());
    // The spaces before the column name shrink to one and those at the end go, while the two
    // inside the definition stay.
    EXPECT_EQ(One("ALTER TABLE Patient ADD COLUMN  就诊次数  VARCHAR(50) "),
              U("ALTER TABLE Patient ADD COLUMN 就诊次数  VARCHAR(50) COLLATE NOCASE"));
}

TEST(JetSqlTest, AnAddedColumnWithAnExpressionDefaultBecomesARebuild)
{
    // SQLite refuses a non-constant default in ADD COLUMN, so this one comes back as a table name
    // and a column definition.
    const std::vector<JetStatement> out =
        JetSql::Translate(U("ALTER TABLE Patient ADD COLUMN 登记日期 DATE NOT NULL DEFAULT DATE()"));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, JetStatement::AddColumnByRebuild);
    EXPECT_EQ(out[0].table, "Patient");
    EXPECT_EQ(out[0].column, U("登记日期 DATE NOT NULL DEFAULT (date('now','localtime'))"));

    // A constant default such as 1.0 stays an ordinary statement, even with NOT NULL.
    const std::vector<JetStatement> constant =
        JetSql::Translate(U("ALTER TABLE 导管主表 ADD COLUMN 放大系数 SINGLE NOT NULL DEFAULT 1.0"));
    ASSERT_EQ(constant.size(), 1u);
    EXPECT_EQ(constant[0].kind, JetStatement::Sql);
}

TEST(JetSqlTest, ListsAndNames)
{
    // Commas inside parentheses or quotes do not split, and the spaces around each item are
    // trimmed.
    EXPECT_EQ(JetSql::SplitList(" a VARCHAR(5), b DECIMAL(10,2) ,'x,y' "),
              (std::vector<std::string>{"a VARCHAR(5)", "b DECIMAL(10,2)", "'x,y'"}));
    EXPECT_EQ(JetSql::DefinitionName(U("[3D矩阵位置] TEXT NULL")), U("3D矩阵位置"));
    EXPECT_EQ(JetSql::DefinitionName("\"a b\" INT"), "a b");
    EXPECT_EQ(JetSql::DefinitionName(U("病人编号 VARCHAR(50)")), U("病人编号"));
    // A quote inside the name is doubled, so a"b becomes "a""b".
    EXPECT_EQ(JetSql::QuoteName("a\"b"), "\"a\"\"b\"");
}

} // namespace
