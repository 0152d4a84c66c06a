// The catheter choice export of Sondrel.so: the dialog in choice mode, the chosen catheter's
// number, the scanned code in the caller's buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "libraries/catheters/tests/SondrelHost.h"

namespace sondrel_test {
namespace {

// The three rows overlap on purpose: 7 and 9 share the examination, 3 and 9 share the liquid mode.
// Only 9 matches both, so a selection that looks at one of the two alone can be told apart.
class CatheterChoiceTest : public SondrelHost {
protected:
    void SetUp() override {
        SondrelHost::SetUp();
        Sql("INSERT INTO 导管主表 (导管编号, 导管名称, 导管型号, Pressure传感器数, 测压方式, 状态) VALUES "
            "(3, '肛直肠测压', 'A8', 8, '液态', 1), (7, '食管测压', 'E36', 36, '固态', 1), "
            "(9, '食管测压', 'W24', 24, '液态', 1)");
    }
};

// Asking for an oesophageal liquid study must open on 9, although 3 and 7 come earlier in the
// table. The code field stays hidden without scan mode.
TEST_F(CatheterChoiceTest, OpensOnTheExaminationsFirstCatheterAndReturnsTheChosenOne) {
    char code[kCatheterCodeSize] = "unchanged";
    const int chosen = ChooseCatheter("食管测压", "液态", 0, code, [](CDialog& d) {
        EXPECT_EQ(Text(d, kNumber), "9");
        EXPECT_TRUE(Visible(d, kChoose));
        EXPECT_FALSE(Visible(d, kCode));
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "选择测压导管");
        d.ClickButton(kChoose);
    });
    EXPECT_EQ(chosen, 9);
    EXPECT_STREQ(code, "unchanged");  // no scan mode: the code is left alone
}

// The list is not narrowed to the requested study. The dialog opens on 7, yet row 0 gives the
// anorectal catheter 3 and row 2 gives 9, so the user can choose against the proposal.
TEST_F(CatheterChoiceTest, AClickedRowOrADoubleClickChoosesThatCatheter) {
    EXPECT_EQ(ChooseCatheter("食管测压", "固态", 0, nullptr,
                             [](CDialog& d) {
                                 EXPECT_EQ(Text(d, kNumber), "7");
                                 ClickRow(d, 0);
                                 d.ClickButton(kChoose);
                             }),
              3);
    EXPECT_EQ(ChooseCatheter("食管测压", "固态", 0, nullptr,
                             [](CDialog& d) {
                                 // This is the notification a list control sends its parent on a
                                 // double click; it must choose and close without the choose
                                 // button.
                                 NMITEMACTIVATE nm{};
                                 nm.hdr.idFrom = kList;
                                 nm.hdr.code = NM_DBLCLK;
                                 nm.iItem = 2;
                                 d.SendMessage(WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&nm));
                             }),
              9);
}

// Closing returns 0 even though catheter 7 was selected on opening.
TEST_F(CatheterChoiceTest, ClosingOrChoosingNothingStoredReturnsNone) {
    EXPECT_EQ(ChooseCatheter("食管测压", "固态", 0, nullptr, [](CDialog& d) { d.ClickButton(kClose); }), 0);
    // A number proposed by "新建" is not a catheter yet.
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(ChooseCatheter("食管测压", "固态", 0, nullptr,
                             [](CDialog& d) {
                                 d.ClickButton(kNew);
                                 d.ClickButton(kChoose);
                                 // The refused choice must leave the dialog open, so the user can
                                 // still pick a stored catheter.
                                 EXPECT_TRUE(d.IsModalRunning());
                             }),
              0);
    EXPECT_EQ(Boxes(), std::vector<CString>{"请在导管列表中选择测压导管！"});
}

// The same buffer serves three calls, each starting with what the last one left in it. The calls
// cover a code that fits, one of 100 characters that must be cut, and a dialog closed without a
// choice.
TEST_F(CatheterChoiceTest, ScanModeShowsTheCodeAndWritesItBackTruncated) {
    char code[kCatheterCodeSize] = "OLD";
    EXPECT_EQ(ChooseCatheter("肛直肠测压", "液态", 1, code,
                             [](CDialog& d) {
                                 EXPECT_TRUE(Visible(d, kCode));
                                 EXPECT_EQ(Text(d, kCode), "OLD");
                                 SetText(d, kCode, "KT-2026-0042");
                                 d.ClickButton(kChoose);
                             }),
              3);
    EXPECT_STREQ(code, "KT-2026-0042");

    const std::string longCode(100, 'X');
    EXPECT_EQ(ChooseCatheter("肛直肠测压", "液态", 1, code,
                             [&](CDialog& d) {
                                 SetText(d, kCode, longCode.c_str());
                                 d.ClickButton(kChoose);
                             }),
              3);
    // The length comes out as one less than the buffer only if the terminating zero was written in
    // the last byte.
    EXPECT_EQ(std::strlen(code), size_t(kCatheterCodeSize - 1));
    // Closing keeps the caller's code.
    std::strcpy(code, "KEEP");
    // The edited code "NEW" is dropped, because the buffer is written only when a catheter was
    // chosen.
    EXPECT_EQ(ChooseCatheter("肛直肠测压", "液态", 1, code, [](CDialog& d) { SetText(d, kCode, "NEW"); }), 0);
    EXPECT_STREQ(code, "KEEP");
}

} // namespace
} // namespace sondrel_test
