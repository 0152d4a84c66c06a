// Loads Ostrelia.so by path, as the programs do, and drives its report form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/ResultReport.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Gbk.h"
#include "platform/base/Library.h"
#include "platform/base/Path.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CRichEditCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tests/PdfText.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

// A dialog template and a control may share a number: this one is matched against the dialog,
// kRichEdit within it.
constexpr UINT kForm = 23000;
constexpr UINT kRichEdit = 23000;
constexpr UINT kPrint = 23008;
// Milliseconds since 1970 at noon UTC, so the local date is still 7 March in time zones less than
// twelve hours away.
constexpr int64_t k2024March7Noon = 1709812800000;

// Without the variable the current directory stands in. SystemPath turns the folder into the form
// to which LaunchResultReport appends a backslash and the file name.
CString ProgramFolder() {
    const char* dir = std::getenv("MANOMETRY_PROGRAM_DIR");
    return SystemPath(dir ? dir : ".");
}

std::string WorkFolder() {
    const char* w = std::getenv("MANOMETRY_TEST_WORK");
    return w ? w : ".";
}

// The callers' binding of the library: path from the program folder, existence test,
// load, look-up by name, one call, unload.
void LaunchResultReport(const CString& folder, int nLists, resultlist* lists, int nAverages, resulttable* averages,
                        int nSwallows, resulttable* swallows) {
    const CString path = folder + "\\Ostrelia.dll";
    // Callers name a .dll while the file on disk is a .so, so the existence test goes through
    // LibraryFileName.
    if (!PathFileExists(platform::LibraryFileName(path))) {
        AfxMessageBox("结果报告文件丢失，请联系管理员！");
        return;
    }
    HMODULE module = LoadLibrary(path);
    if (!module)
        return;
    // A library without the export gives null here; the call is then skipped, but the module is
    // still unloaded.
    if (auto show = reinterpret_cast<ShowResultCalculateReportProc>(GetProcAddress(module, kResultReportExport)))
        show(nLists, lists, nAverages, averages, nSwallows, swallows);
    FreeLibrary(module);
}

// The records and the texts they point to.
struct Report {
    // The records hold bare text pointers, so strings built at run time must outlive Run; literals
    // do so anyway.
    std::vector<resultlist> lists;
    std::vector<resulttable> averages;
    std::vector<resulttable> swallows;
};

resultlist List(const char* title, std::vector<std::pair<const char*, float>> entries, const char* unit) {
    resultlist l{};
    l.title = title;
    // The count is the true number of entries, while the copy stops at the 20 the record has room
    // for.
    l.count = (int)entries.size();
    for (size_t i = 0; i < entries.size() && i < 20; ++i) {
        l.names[i] = entries[i].first;
        l.values[i] = entries[i].second;
        l.units[i] = unit;
    }
    return l;
}

// Fills a record whose printed form is known. The columns argument sets just columnCount; 36
// columns of data are filled regardless, so a test can raise the count later without meeting empty
// cells.
resulttable Table(const char* title, int columns) {
    static const char* const labels[] = {"峰值振幅", "收缩时间", "起始速度", "峰值速度", "静息压", "残余压", "残余百分比", "失败收缩"};
    static const char* const units[] = {"mmHg", "s", "cm/s", "cm/s", "mmHg", "mmHg", "%", "cm"};
    static const char* const headings[] = {"P1", "P2", "P3", "P4"};
    resulttable t{};
    t.title = title;
    for (int r = 0; r < 8; ++r) {
        t.rowLabels[r] = labels[r];
        t.units[r] = units[r];
    }
    t.columnCount = columns;
    for (int c = 0; c < 36; ++c) {
        t.columnHeadings[c] = headings[c % 4];
        t.row0Values[c] = 10 * (c + 1);
        // 1.005f is stored slightly below 1.005 and prints as 1.00; twice that prints as 2.01.
        t.row1Values[c] = 1.005f * (float)(c + 1);
    }
    t.row2Value = 3.14159f;
    t.row3Value = 2.5f;
    t.row7SwallowValue = 1.234f;
    const char* row4h[] = {"LES(平均数)", "LES(I最小)", "正常", "UES(平均数)", "正常"};
    const char* row4v[] = {"12", "8", "10-35", "60", "34-104"};
    for (int c = 0; c < 5; ++c) {
        t.row4Headings[c] = row4h[c];
        t.row4Values[c] = row4v[c];
    }
    for (int c = 0; c < 3; ++c) {
        t.row5Values[c] = "5";
        t.row6Values[c] = "40";
    }
    t.row7Headings[0] = "#";
    t.row7Headings[1] = "%";
    t.row7Headings[2] = "正常";
    t.row7Count = 3;
    // 12.25 is an exact tie in binary, and %.1f rounds it to the even digit, 12.2.
    t.row7Percent = 12.25f;
    return t;
}

CHARFORMAT FormatOf(CRichEditCtrl& edit, const CString& text, const char* piece) {
    // Positions count characters and a paragraph break once; the window text has GBK bytes and "\r\n".
    const int at = text.Find(piece);
    // Walks the bytes up to the piece and counts one position per step. For text beginning with
    // 2024-3-7, a line break, a blank line and a title, the title is at byte 12 but at position
    // 10.
    int position = 0;
    for (int i = 0; i < at; ++position)
        i += IsGbkLeadByte((unsigned char)text[i]) || (text[i] == '\r' && text[i + 1] == '\n') ? 2 : 1;
    edit.SetSel(position, position + 1);
    CHARFORMAT cf{};
    edit.GetSelectionCharFormat(cf);
    return cf;
}

// Tests queue a script for the form, then call Run, which loads the library, shows the modal form
// and unloads it. The script runs while the form is open, so checks on the window belong inside
// it.
class OstreliaHostTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A fixed clock makes the date line read 2024-3-7.
        UiScript::SetClock(k2024March7Noon);
    }
    void Run(Report& r) {
        LaunchResultReport(ProgramFolder(), (int)r.lists.size(), r.lists.data(), (int)r.averages.size(),
                           r.averages.data(), (int)r.swallows.size(), r.swallows.data());
    }
    // Runs the report and keeps the form's text and the formats of chosen characters.
    CString ReportText(Report& r, std::function<void(CDialog&, CRichEditCtrl&)> more = nullptr) {
        CString text;
        // Must be registered before Run, which does not return until the form closes.
        UiScript::OnDialog(kForm, [&](CDialog& d) {
            auto* edit = static_cast<CRichEditCtrl*>(d.GetDlgItem(kRichEdit));
            ASSERT_NE(edit, nullptr);
            // Read before the extra step runs, so the returned text is the report as first
            // written, whatever that step does to the window.
            edit->GetWindowText(text);
            if (more)
                more(d, *edit);
            d.SendMessage(WM_CLOSE);
        });
        Run(r);
        return text;
    }
};


// Month and day carry no leading zero, and the empty vectors add nothing after the date's own line
// break.
TEST_F(OstreliaHostTest, AllCountsZeroShowOnlyTheDateLine) {
    Report r;
    EXPECT_EQ(ReportText(r), "2024-3-7\r\n");
}

// By the rule ceil((40 - bytes) / 8), lengths from 32 to 39 give one tab, 40 gives none and puts
// the value straight after the name, and 0 and 1 both give five.
TEST_F(OstreliaHostTest, ListsTakeTitleEntriesAndTheTabRule) {
    Report r;
    // Names of 32, 33, 39, 40, 0 and 1 bytes (a Chinese character counts 2).
    r.lists.push_back(List("LES结果", {{"静息压静息压静息压静息压静息压静息", 22.35f},   // 32
                                        {"静息压静息压静息压静息压静息压静息a", 1.04f},  // 33
                                        {"LES上缘LES上缘LES上缘LES上缘LES上缘L", 38.0f},    // 39
                                        {"0123456789012345678901234567890123456789", 0.05f},  // 40
                                        {"", 7.0f},
                                        {"x", -1.25f}},
                          "mmHg"));
    // No entries: the title still appears, followed by the closing line break.
    r.lists.push_back(List("UES结果", {}, "cm"));
    const CString text = ReportText(r, [](CDialog&, CRichEditCtrl& edit) {
        CString shown;
        edit.GetWindowText(shown);
        // The normal format that follows a title leaves the title bold.
        EXPECT_TRUE(FormatOf(edit, shown, "LES结果").dwEffects & CFE_BOLD);
        EXPECT_TRUE(FormatOf(edit, shown, "UES结果").dwEffects & CFE_BOLD);
        EXPECT_FALSE(FormatOf(edit, shown, "22.4").dwEffects & CFE_BOLD);
    });
    // 22.35f and 0.05f are stored just above their decimals and round up to 22.4 and 0.1; -1.25 is
    // an exact tie and goes to the even digit, -1.2.
    EXPECT_EQ(text, "2024-3-7\r\n"
                    "\r\nLES结果"
                    "\r\n静息压静息压静息压静息压静息压静息\t22.4 mmHg"
                    "\r\n静息压静息压静息压静息压静息压静息a\t1.0 mmHg"
                    "\r\nLES上缘LES上缘LES上缘LES上缘LES上缘L\t38.0 mmHg"
                    "\r\n01234567890123456789012345678901234567890.1 mmHg"
                    "\r\n\t\t\t\t\t7.0 mmHg"
                    "\r\nx\t\t\t\t\t-1.2 mmHg\r\n"
                    "\r\nUES结果\r\n");
}

TEST_F(OstreliaHostTest, TablesWriteEveryRowInItsFormat) {
    Report r;
    r.averages.push_back(Table("平均计算 25 吞咽", 2));
    r.swallows.push_back(Table("吞咽 1", 0));
    CString text;
    UiScript::OnDialog(kForm, [&](CDialog& d) {
        auto* edit = static_cast<CRichEditCtrl*>(d.GetDlgItem(kRichEdit));
        edit->GetWindowText(text);
        EXPECT_TRUE(FormatOf(*edit, text, "2024").dwEffects & CFE_BOLD);
        EXPECT_TRUE(FormatOf(*edit, text, "平均计算").dwEffects & CFE_BOLD);
        EXPECT_TRUE(FormatOf(*edit, text, "吞咽 1").dwEffects & CFE_BOLD);
        EXPECT_FALSE(FormatOf(*edit, text, "\tcm").dwEffects & CFE_BOLD);  // a format is for the text after it
        const CHARFORMAT heading = FormatOf(*edit, text, "P1");
        EXPECT_TRUE(heading.dwEffects & CFE_UNDERLINE);
        EXPECT_FALSE(heading.dwEffects & CFE_BOLD);
        const CHARFORMAT row = FormatOf(*edit, text, "峰值振幅");
        EXPECT_FALSE(row.dwEffects & (CFE_BOLD | CFE_UNDERLINE));
        EXPECT_EQ(row.yHeight, 220);
        EXPECT_STREQ(row.szFaceName, "宋体");
        d.SendMessage(WM_CLOSE);
    });
    Run(r);
    // Rows 2 to 6 read the same in both kinds of table.
    const CString middle = "\r\n起始速度\t\t\t\t3.14\tcm/s"
                           "\r\n峰值速度\t\t\t\t2.50\tcm/s"
                           "\r\n\r\n\t\t\t\t\tLES(平均数)\tLES(I最小)\t正常\tUES(平均数)\t正常\t"
                           "\r\n静息压\t\t\t\t\t12\t8\t10-35\t60\t34-104\tmmHg"
                           "\r\n残余压\t\t\t\t\t5\t5\t5\tmmHg"
                           "\r\n残余百分比\t\t\t\t40\t40\t40\t%";
    // Row 7 of an average table has its own heading line, with two tabs after each heading and
    // between count and percentage.
    const CString averaged = "\r\n平均计算 25 吞咽\r\n"
                             "\r\n\t\t\t\t\tP1\tP2\t"
                             "\r\n峰值振幅\t\t\t\t10\t20\tmmHg"
                             "\r\n收缩时间\t\t\t\t1.00\t2.01\ts" +
                             middle + "\r\n"
                             "\r\n\t\t\t\t\t#\t\t%\t\t正常\t\t"
                             "\r\n失败收缩\t\t\t\t3\t\t12.2\r\n";
    // With no columns the heading line is bare tabs, and the units of rows 0 and 1 follow the
    // label's filler tabs directly. The text ends without a line break, as row 7 adds none.
    const CString swallow = "\r\n吞咽 1\r\n"
                            "\r\n\t\t\t\t\t"
                            "\r\n峰值振幅\t\t\t\tmmHg"
                            "\r\n收缩时间\t\t\t\ts" +
                            middle + "\r\n"  // row 6 ends in "\r" alone, a paragraph break too
                            "\r\n失败收缩\t\t\t\t1.23\tcm";
    EXPECT_EQ(text, "2024-3-7\r\n" + averaged + swallow);
}

// Where the text of a piece starts in the form's window (the first occurrence after `from`).
int XOf(QTextEdit* edit, const QString& piece, int from = 0) {
    // A missing piece is reported here; the position is then held at 0 so that setPosition gets a
    // valid value.
    const int at = edit->document()->toPlainText().indexOf(piece, from);
    EXPECT_GE(at, 0) << piece.toStdString();
    QTextCursor c(edit->document());
    c.setPosition(std::max(at, 0));
    return edit->cursorRect(c).x();
}

// Every value stands in its column under its head, and the values of a list in one column,
// whatever the widths of labels of the same tab count.
TEST_F(OstreliaHostTest, ValuesLineUpInOneColumnEach) {
    // The names have 7, 8, 6 and 10 bytes, hence 5, 4, 5 and 4 tabs. Four tabs end one label stop,
    // 15 twips, short of five, which is why a tolerance of 2 pixels is enough.
    Report r;
    r.lists.push_back(List("UES结果", {{"UES上缘", 16.5f}, {"腹内长度", 1.5f}, {"静息压", 60.0f}, {"最小静息压", 9.0f}}, "cm"));
    resulttable t = Table("吞咽 1", 2);
    const char* heads[] = {"LES(平均数)", "LES(I最小)", "正常", "UES(平均数)", "正常"};
    // Leading tabs are to be trimmed by the form, or the value would skip a column; leading spaces
    // are kept and move the text right.
    const char* values[] = {"25.00", "\t26.00", "  [13.00-43.00]", "60.00", " [34.00-104.00]"};
    for (int c = 0; c < 5; ++c) {
        t.row4Headings[c] = heads[c];
        t.row4Values[c] = values[c];
    }
    const char* residuals[] = {"10.25", "\t15.00", "\t45.00"};
    std::copy(residuals, residuals + 3, t.row5Values);
    r.swallows.push_back(t);
    ReportText(r, [](CDialog&, CRichEditCtrl& edit) {
        QTextEdit* e = edit.Editor();
        const int column = XOf(e, "16.5");
        for (const char* value : {"1.5 cm", "60.0 cm", "9.0 cm"})
            EXPECT_NEAR(XOf(e, QString::fromLatin1(value)), column, 2) << value;
        // Offsets of the row 4 values and headings; searching from them ties a repeated text such
        // as 正常 to its first match in that row.
        const int row4 = e->document()->toPlainText().indexOf("25.00");
        const int heads4 = e->document()->toPlainText().indexOf(QStringLiteral("LES(平均数)"));
        EXPECT_NEAR(XOf(e, "25.00"), XOf(e, QStringLiteral("LES(平均数)")), 2);
        EXPECT_NEAR(XOf(e, "26.00"), XOf(e, QStringLiteral("LES(I最小)")), 2);
        EXPECT_NEAR(XOf(e, "[13.00"), XOf(e, QStringLiteral("正常"), heads4) + 2 * 8, 10);
        EXPECT_NEAR(XOf(e, "60.00", row4), XOf(e, QStringLiteral("UES(平均数)")), 2);
        EXPECT_GT(XOf(e, "[34.00"), XOf(e, QStringLiteral("UES(平均数)")));
        EXPECT_NEAR(XOf(e, "15.00"), XOf(e, QStringLiteral("LES(I最小)")), 2);
        EXPECT_NEAR(XOf(e, "45.00"), XOf(e, QStringLiteral("正常"), heads4), 2);
        // Row 5 has wide columns and the P1 heading narrow ones, but the first value column is the
        // same.
        EXPECT_NEAR(XOf(e, "10.25"), XOf(e, "P1"), 2);
    });
}

TEST_F(OstreliaHostTest, CountsBeyondTheRecordsAreCut) {
    Report r;
    r.lists.push_back(List("L", {{"a", 1.0f}}, "cm"));
    r.lists[0].count = 1000;
    for (int i = 1; i < 20; ++i) {
        r.lists[0].names[i] = "a";
        r.lists[0].units[i] = "cm";
    }
    r.averages.push_back(Table("T", 36));
    r.averages[0].columnCount = 500;
    const CString text = ReportText(r);
    int entries = 0;
    for (int at = text.Find("\r\na\t"); at >= 0; at = text.Find("\r\na\t", at + 1))
        ++entries;
    EXPECT_EQ(entries, 20);
    EXPECT_GE(text.Find("\t360\tmmHg"), 0);  // the 36th column closes the row

    // Negative counts and missing records show nothing of them.
    r.lists.clear();
    // -3 and -1 fail on the sign, 2 on its null pointer; the export treats the three as zero.
    LaunchResultReport(ProgramFolder(), -3, nullptr, 2, nullptr, -1, nullptr);
    EXPECT_EQ(failures.size(), 1u);  // no script was left for that run
    expectedFailures = 1;
}

TEST_F(OstreliaHostTest, ControlsStandWhereTheTemplatePutsThemWithTheHiddenOnesHidden) {
    Report r;
    ReportText(r, [](CDialog& d, CRichEditCtrl& edit) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "报告");
        CRect client;
        d.GetClientRect(&client);
        // 668 dialog units wide, so the box fits a screen 1024 pixels wide.
        EXPECT_EQ(client, CRect(0, 0, 1002, 573));
        struct Expect {
            UINT id;
            CRect rect;
            bool shown;
        };
        // Apart from the rich edit and the print button the controls exist but are hidden, so they
        // can still be found by number and clicked from a test.
        for (const Expect& e : {Expect{23000, CRect(10, 11, 820, 562), true}, Expect{23008, CRect(835, 133, 958, 167), true},
                                Expect{23001, CRect(835, 35, 900, 52), false}, Expect{23002, CRect(835, 65, 903, 81), false},
                                Expect{23003, CRect(835, 91, 949, 107), false}, Expect{23004, CRect(838, 196, 958, 224), false},
                                Expect{23005, CRect(838, 243, 957, 273), false}, Expect{23007, CRect(862, 292, 937, 315), false},
                                Expect{1, CRect(859, 341, 934, 364), false}, Expect{2, CRect(861, 386, 936, 409), false}}) {
            CWnd* item = d.GetDlgItem((int)e.id);
            ASSERT_NE(item, nullptr) << e.id;
            CRect rect;
            item->GetWindowRect(&rect);
            d.ScreenToClient(&rect);
            // A check box may grow to the right to show its text whole.
            EXPECT_EQ(rect.TopLeft(), e.rect.TopLeft()) << e.id;
            EXPECT_EQ(rect.bottom, e.rect.bottom) << e.id;
            EXPECT_GE(rect.right, e.rect.right) << e.id;
            EXPECT_LE(rect.right, e.rect.right + 12) << e.id;
            EXPECT_EQ(item->IsWindowVisible() != FALSE, e.shown) << e.id;
        }
        // The insertion point starts at the beginning, in the rich edit.
        long s = -1, end = -1;
        // The starting values of -1 make the comparison with 0 fail unless GetSel fills them in.
        edit.GetSel(s, end);
        EXPECT_EQ(std::make_pair(s, end), std::make_pair(0L, 0L));
    });
}

TEST_F(OstreliaHostTest, EmptySelectionGreysCutCopyAndClearInTheReportMenu) {
    Report r;
    ReportText(r, [](CDialog&, CRichEditCtrl& edit) {
        // Queued before the click, because the menu opens while sendEvent is still running.
        UiScript::ChoosePopupMenu(0);
        QWidget* viewport = edit.Editor()->viewport();
        // Sent to the viewport, the child widget through which a QTextEdit receives its mouse
        // events.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
    });
    ASSERT_EQ(UiScript::PopupMenus().size(), 1u);
    const auto& items = UiScript::PopupMenus()[0];
    ASSERT_EQ(items.size(), 10u);
    EXPECT_FALSE(items[2].enabled);  // Cut
    EXPECT_FALSE(items[3].enabled);  // Copy
    EXPECT_FALSE(items[5].enabled);  // Clear
    EXPECT_TRUE(items[7].enabled);   // Select All
    EXPECT_TRUE(items[9].enabled);   // Select Font
}

TEST_F(OstreliaHostTest, HiddenCommandsRewriteTheReport) {
    Report r;
    r.lists.push_back(List("LES结果", {{"静息压", 22.3f}}, "mmHg"));
    CString again, sample;
    ReportText(r, [&](CDialog& d, CRichEditCtrl& edit) {
        // Clicking works on hidden buttons too. The text must match one report, not two, since the
        // handler clears the window first.
        d.ClickButton(23005);  // the report text once more
        edit.GetWindowText(again);
        // The LES box alone is ticked, so the sample's average table must stay out.
        d.CheckDlgButton(23001, 1);
        d.ClickButton(23004);  // the fixed sample report
        edit.GetWindowText(sample);
        // Selects something first, so that the deselect button has a selection to drop.
        edit.SetSel(0, 4);
        d.ClickButton(23007);  // no selection afterwards
        long s = 0, e = 0;
        edit.GetSel(s, e);
        EXPECT_EQ(s, e);
    });
    EXPECT_EQ(again, "2024-3-7\r\n\r\nLES结果\r\n静息压\t\t\t\t\t22.3 mmHg\r\n");
    EXPECT_EQ(sample.Find("2024-3-7\r\n\r\nLES结果\r\nLES上缘"), 0);
    EXPECT_LT(sample.Find("平均计算"), 0);  // its check box is not ticked
}

TEST_F(OstreliaHostTest, CancelledPrintShowsNothing) {
    Report r;
    ReportText(r, [](CDialog& d, CRichEditCtrl&) {
        UiScript::AnswerPrintDialog({"", {}});
        d.ClickButton(kPrint);
    });
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

// Gives the sorted code points without white space. Sorting makes the comparison independent of
// the order in which the PDF text is extracted, while repeats stay, so a character lost or printed
// twice at a page break shows up.
std::vector<char32_t> VisibleCharacters(const std::string& utf8) {
    std::vector<char32_t> out;
    const QString s = QString::fromStdString(utf8);
    for (char32_t c : s.toUcs4())
        if (!QChar::isSpace(c) && c != 0x0C)
            out.push_back(c);
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(OstreliaHostTest, LongReportPrintsEveryCharacterExactlyOnce) {
    if (!HavePdfTools())
        GTEST_SKIP() << "poppler-utils not installed";
    Report r;
    std::vector<std::string> titles;
    // The titles are completed before their c_str pointers are taken: a vector that grew
    // afterwards could move the strings and leave the records pointing at freed memory.
    for (int i = 0; i < 30; ++i)
        titles.push_back(std::string("吞咽 ") + std::to_string(i + 1));
    r.lists.push_back(List("LES结果", {{"LES上缘", 38.0f}, {"静息压", 22.3f}}, "mmHg"));
    r.averages.push_back(Table("平均计算 30 吞咽", 12));
    for (const std::string& t : titles)
        r.swallows.push_back(Table(t.c_str(), 12));
    const std::string pdf = WorkFolder() + "/report.pdf";
    // A file left from an earlier run must not be taken for this one's output.
    std::remove(pdf.c_str());
    CString text;
    ReportText(r, [&](CDialog& d, CRichEditCtrl& edit) {
        edit.GetWindowText(text);
        UiScript::AnswerPrintDialog({SystemPath(pdf), {}});
        d.ClickButton(kPrint);
    });
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
    // More than two pages means that the printout crosses page breaks, where lines could be lost
    // or repeated.
    ASSERT_GT(PdfPages(pdf), 2);
    EXPECT_EQ(VisibleCharacters(PdfText(pdf)), VisibleCharacters(GbkToUtf8(text.str())));
}

TEST_F(OstreliaHostTest, ASecondCallShowsOnlyItsOwnArguments) {
    Report first;
    first.lists.push_back(List("第一次", {{"a", 1.0f}}, "cm"));
    Report second;
    EXPECT_GE(ReportText(first).Find("第一次"), 0);
    EXPECT_EQ(ReportText(second), "2024-3-7\r\n");
}

TEST_F(OstreliaHostTest, MissingLibraryGivesTheCallersMessageAndAMissingExportIsSkipped) {
    Report r;
    UiScript::AnswerMessageBox(IDOK);
    LaunchResultReport(SystemPath(WorkFolder() + "/nowhere"), 0, nullptr, 0, nullptr, 0, nullptr);
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "结果报告文件丢失，请联系管理员！");

    // A library of that name without the export: nothing is shown.
    const CString folder = SystemPath(WorkFolder() + "/noexport");
    CreateDirectory(folder);
    // A real library that loads but has no such export. FALSE lets the copy replace a file from an
    // earlier run in the same folder.
    ASSERT_TRUE(CopyFile("/lib/x86_64-linux-gnu/libm.so.6", folder + "\\Ostrelia.so", FALSE));
    LaunchResultReport(folder, 0, nullptr, 0, nullptr, 0, nullptr);
    // Still the one message from the first part: a missing export is passed over silently.
    EXPECT_EQ(UiScript::MessageBoxes().size(), 1u);
}

} // namespace
