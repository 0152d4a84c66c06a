#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/ToolOutput.h"
#include "tools/textcheck/ScreenText.h"
#include "tools/textcheck/SourceLiterals.h"

namespace {

// Sources and texts are UTF-8 here, as in the files the tool reads.
std::string U8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

std::vector<std::pair<int, std::string>> Texts(const std::string& source)
{
    std::vector<std::pair<int, std::string>> out;
    for (const SourceText& t : NarrowLiteralTexts(source))
        out.emplace_back(t.line, t.text);
    return out;
}

using Found = std::vector<std::pair<int, std::string>>;

} // namespace

// The runs the compiler converts: comments, prefixed literals and digit separators are passed
// over, escapes split a run, raw strings keep their lines.
TEST(TextCheck, FindsTheNarrowLiteralTexts)
{
    const struct {
        const char8_t* source;
        Found texts;
    } cases[] = {
        {u8"f(\"患者\"); // \"注释\" it's\n/* \"块\" */ g('x');", {{1, U8(u8"患者")}, {2, "x"}}},
        {u8"a(u8\"甲\", L\"乙\", u\"丙\", U\"丁\", LR\"(戊)\"); b(\"己\");", {{1, U8(u8"己")}}},
        {u8"int n = 1'000'000; c(\"庚\"); x = 1e+5; y = 0x1p-3;", {{1, U8(u8"庚")}}},
        {u8"s(\"一\\n二\\xA1\\101三\\\"四\");", {{1, U8(u8"一")}, {1, U8(u8"二")}, {1, U8(u8"三")}, {1, U8(u8"四")}}},
        {u8"s(\"\\u203A\");", {{1, U8(u8"›")}}},
        {u8"r(R\"x(第一\n\"第二\")x\");\nt(\"后\");", {{1, U8(u8"第一\n\"第二\"")}, {3, U8(u8"后")}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Texts(U8(c.source)), c.texts) << U8(c.source);
}

// GBK texts and the sign that the execution character set takes to four bytes.
TEST(TextCheck, JudgesTheWayToTheScreen)
{
    EXPECT_EQ(ShownForm(U8(u8"请在主窗口菜单“系统”中重新设置！℃→"), EXEC_CHARSET), U8(u8"请在主窗口菜单“系统”中重新设置！℃→"));
    EXPECT_NE(ShownForm(U8(u8"系统 › 设置"), EXEC_CHARSET), U8(u8"系统 › 设置"));
    EXPECT_EQ(ShownForm("\xE7\xB3", EXEC_CHARSET), std::nullopt);
}

// The tool names the file and line of each text that does not survive, and fails.
TEST(TextCheck, NamesFileAndLine)
{
    const std::filesystem::path root = std::filesystem::path(std::getenv("MANOMETRY_TEST_WORK")) / "sources";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "shell" / "tests");
    std::ofstream(root / "shell" / "Menu.cpp") << U8(u8"// 系统 › 设置\nconst char* a = \"好\";\n\nconst char* b = \"系统 › 设置\";\n");
    std::ofstream(root / "shell" / "tests" / "MenuTest.cpp") << U8(u8"const char* c = \"文件 › 关闭\";\n");
    int status = 0;
    std::string out = ToolOutput(std::string(TEXTCHECK_PROGRAM) + " " + EXEC_CHARSET + " " + root.string(), &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find((root / "shell" / "Menu.cpp").string() + U8(u8":4: \"系统 › 设置\" shows as \"系统 ?6?9 设置\"")),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("MenuTest"), std::string::npos) << out;

    std::ofstream(root / "shell" / "Menu.cpp") << U8(u8"const char* b = \"系统→设置\";\n");
    out = ToolOutput(std::string(TEXTCHECK_PROGRAM) + " " + EXEC_CHARSET + " " + root.string(), &status);
    EXPECT_EQ(status, 0) << out;
    ToolOutput(std::string(TEXTCHECK_PROGRAM) + " " + EXEC_CHARSET + " " + (root / "none").string(), &status);
    EXPECT_EQ(status, 2);
}
