/*
 * Drives the two rich edits and the printer through a scripted user interface. Answers to menus
 * and dialogs are queued first, then a right click or a Print call consumes them, and the test
 * reads back the text, the recorded menus and messages, or the printed PDF. The fixture supplies
 * the parent window for the controls, and the printer tests build on the same fixture. Tests that
 * read a PDF are skipped where the PDF tools are not installed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTextEdit>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "libraries/picturereport/richedit/MyRichEdit.h"
#include "libraries/picturereport/richedit/RichEditCtrlGS.h"
#include "libraries/picturereport/richedit/RichTextPrinter.h"
#include "platform/base/Gbk.h"
#include "platform/base/Path.h"
#include "platform/ui/PrinterDC.h"
#include "platform/ui/tests/PdfText.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

// Falls back to the current directory when the variable is not set.
std::string WorkFolder() {
    const char* w = std::getenv("MANOMETRY_TEST_WORK");
    return w ? w : ".";
}

// Binary mode keeps the bytes as given. The temporary stream closes at the end of the statement,
// so the file is complete when the function returns.
void WriteFile(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

class RichEditControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.Create(nullptr, "", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
    }
    // Selecting from -1 to -1 puts the caret at the end, so ReplaceSel appends. The control must
    // not have been created yet, and the text goes in as an edit rather than as the window's
    // title.
    template <typename Edit>
    void Make(Edit& edit, const char* text) {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 500, 300), &parent, 100));
        edit.SetSel(-1, -1);
        edit.ReplaceSel(text);
    }
    void RightClick(CRichEditCtrl& edit) {
        // A QTextEdit takes its mouse events on the viewport, not on the widget itself. sendEvent
        // returns only after the press was handled, so the menu choice must be queued before this
        // call and its effect can be checked right after it.
        QWidget* viewport = edit.Editor()->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
    }
    // Reads the most recent menu, so at least one must have been opened. A separator is listed as
    // "-" to keep the positions of the items checkable.
    std::vector<std::pair<CString, BOOL>> Shown() {
        std::vector<std::pair<CString, BOOL>> items;
        for (const ShownMenuItem& item : UiScript::PopupMenus().back())
            items.push_back({item.separator ? CString("-") : item.text, item.enabled});
        return items;
    }

    // A control local to a test body is destroyed before this fixture member, so the parent window
    // outlives its children.
    CWnd parent;
};

TEST_F(RichEditControlsTest, EmptySelectionGreysCutCopyAndClear) {
    CMyRichEdit edit;
    Make(edit, "报告正文");
    // On a read-only control the menu below is expected to grey Undo and Paste too, not just the
    // commands that need a selection.
    edit.SetReadOnly(TRUE);
    edit.SetSel(0, 0);
    UiScript::ChoosePopupMenu(0);
    RightClick(edit);
    ASSERT_EQ(UiScript::PopupMenus().size(), 1u);
    using Items = std::vector<std::pair<CString, BOOL>>;
    EXPECT_EQ(Shown(), (Items{{"&Undo", FALSE}, {"-", TRUE}, {"&Cut", FALSE}, {"C&opy", FALSE}, {"&Paste", FALSE},
                              {"C&lear", FALSE}, {"-", TRUE}, {"Select &All", TRUE}, {"-", TRUE},
                              {"Select &Font", TRUE}}));

    // Select All from the menu, then the next menu offers Copy.
    UiScript::ChoosePopupMenu(ID_RICH_SELECTALL);
    RightClick(edit);
    long s = 0, e = 0;
    edit.GetSel(s, e);
    // Positions count characters, not bytes: the four Chinese characters take eight bytes in GBK
    // but end at 4.
    EXPECT_EQ(std::make_pair(s, e), std::make_pair(0L, 4L));
    UiScript::ChoosePopupMenu(0);
    RightClick(edit);
    // Index 3 is Copy, after Undo, the separator and Cut.
    EXPECT_TRUE(Shown()[3].second);
}

// The steps build on each other: the paste needs the text the cut put on the clipboard, and the
// undo needs the paste as the latest edit.
TEST_F(RichEditControlsTest, EditingCommandsOfTheMenuWorkOnAWritableControl) {
    CMyRichEdit edit;
    Make(edit, "alpha beta");
    auto text = [&] {
        CString t;
        edit.GetWindowText(t);
        return t;
    };
    // 0 to 6 covers "alpha " with its space, which is why the pasted text below ends in a space.
    edit.SetSel(0, 6);
    UiScript::ChoosePopupMenu(ID_RICH_CUT);
    RightClick(edit);
    EXPECT_EQ(text(), "beta");
    // The caret goes to the end, so the paste appends instead of putting the text back where it
    // was.
    edit.SetSel(-1, -1);
    UiScript::ChoosePopupMenu(ID_RICH_PASTE);
    RightClick(edit);
    EXPECT_EQ(text(), "betaalpha ");
    UiScript::ChoosePopupMenu(ID_RICH_UNDO);
    RightClick(edit);
    // One undo takes back the paste alone; the cut before it stays.
    EXPECT_EQ(text(), "beta");
    edit.SetSel(0, 2);
    UiScript::ChoosePopupMenu(ID_RICH_CLEAR);
    RightClick(edit);
    EXPECT_EQ(text(), "ta");
}

TEST_F(RichEditControlsTest, SelectFontWithEmptySelectionChangesTheWordAtTheInsertionPoint) {
    CMyRichEdit edit;
    Make(edit, "alpha beta gamma");
    // "beta" takes positions 6 to 9, so 8 lies inside the word with nothing selected.
    edit.SetSel(8, 8);
    UiScript::AnswerFontDialog("黑体", 16, TRUE);
    UiScript::ChoosePopupMenu(ID_RICH_SETFONT);
    RightClick(edit);
    // Selects the single character at p to read its format. This moves the selection, so it has to
    // be set again before the next menu command.
    auto formatAt = [&](long p) {
        edit.SetSel(p, p + 1);
        CHARFORMAT cf{};
        edit.GetSelectionCharFormat(cf);
        return cf;
    };
    EXPECT_TRUE(formatAt(7).dwEffects & CFE_BOLD);
    // Heights are in twips, 20 to the point: 16 * 20 = 320.
    EXPECT_EQ(formatAt(7).yHeight, 320);
    EXPECT_STREQ(formatAt(7).szFaceName, "黑体");
    // Positions 1 and 13 lie in "alpha" and "gamma", the neighbours that must keep their format.
    EXPECT_FALSE(formatAt(1).dwEffects & CFE_BOLD);
    EXPECT_FALSE(formatAt(13).dwEffects & CFE_BOLD);

    // A cancelled dialog changes nothing.
    edit.SetSel(1, 1);
    UiScript::AnswerFontDialog("", 0, FALSE);
    UiScript::ChoosePopupMenu(ID_RICH_SETFONT);
    RightClick(edit);
    EXPECT_FALSE(formatAt(1).dwEffects & CFE_BOLD);
}

TEST_F(RichEditControlsTest, LoadingAFileTwiceShowsOnlyTheSecondAndAMissingFileChangesNothing) {
    CRichEditCtrlGS edit;
    Make(edit, "");
    const std::string first = WorkFolder() + "/first.rtf";
    const std::string second = WorkFolder() + "/second.rtf";
    WriteFile(first, "{\\rtf1\\ansi\\ansicpg936 \\'b5\\'da\\'d2\\'bb\\par}");
    WriteFile(second, "{\\rtf1\\ansi second}");
    // The four escaped bytes make two characters in code page 936, and the closing paragraph mark
    // is not counted.
    EXPECT_EQ(edit.StreamInFile(SystemPath(first)), 2);
    EXPECT_EQ(edit.StreamInFile(SystemPath(second)), 6);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "second");

    EXPECT_EQ(edit.StreamInFile(SystemPath(WorkFolder() + "/missing.rtf")), 0);
    if (geteuid() != 0) {  // root may write a read-only file
        // The control opens the file for reading and writing, so a file without write permission
        // is refused although it could be read.
        chmod(first.c_str(), 0444);
        EXPECT_EQ(edit.StreamInFile(SystemPath(first)), 0);
        // Gives the permission back, or the next run could not write its file over this one.
        chmod(first.c_str(), 0644);
    }
    edit.GetWindowText(text);
    EXPECT_EQ(text, "second");
}

class RichTextPrinterTest : public RichEditControlsTest {
protected:
    std::string Pdf(const char* name) { return WorkFolder() + "/" + name; }
};

TEST_F(RichTextPrinterTest, CancelledDialogPrintsNothingAndShowsNothing) {
    CMyRichEdit edit;
    Make(edit, "text");
    UiScript::AnswerPrintDialog({"", {}});
    EXPECT_FALSE(RichTextPrinter::Print(edit));
    // Memory, disk and general errors also return FALSE but show a message, so the empty list
    // tells a cancelled dialog from those.
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

// Runs Print once for each error code. The messages must match those in Print letter for letter,
// and the two kinds of abort must stay silent.
TEST_F(RichTextPrinterTest, PrinterErrorsAbortTheJobWithTheirMessages) {
    CMyRichEdit edit;
    Make(edit, "text");
    struct Case {
        int result;
        const char* message;
        UINT type;
    };
    for (const Case& c : {Case{SP_OUTOFMEMORY, "out of memeory", MB_OK}, Case{SP_OUTOFDISK, "out of disk", MB_OK},
                          Case{SP_USERABORT, nullptr, 0}, Case{SP_APPABORT, nullptr, 0},
                          Case{SP_ERROR, "There was a general printing error, please check printer is working properly, connected, on line etc.",
                               MB_ICONEXCLAMATION}}) {
        // Starts a new script for each case, so the message count below covers this case alone.
        UiScript::Begin();
        // The scripted code reaches Print as the result of EndPage, which ends the page loop and
        // selects the message.
        UiScript::AnswerPrintDialog({SystemPath(Pdf("error.pdf")), {c.result}});
        if (c.message)
            UiScript::AnswerMessageBox(IDOK);
        EXPECT_FALSE(RichTextPrinter::Print(edit)) << c.result;
        ASSERT_EQ(UiScript::MessageBoxes().size(), c.message ? 1u : 0u) << c.result;
        if (c.message) {
            EXPECT_EQ(UiScript::MessageBoxes()[0].text, c.message);
            EXPECT_EQ(UiScript::MessageBoxes()[0].type, c.type);
        }
    }
}

TEST_F(RichTextPrinterTest, ShortAndEmptyTextsPrintOnePage) {
    if (!HavePdfTools())
        GTEST_SKIP() << "poppler-utils not installed";
    for (const char* text : {"一页的文字", ""}) {
        CMyRichEdit edit;
        Make(edit, text);
        const std::string pdf = Pdf("short.pdf");
        // An old PDF would otherwise be counted if nothing were printed.
        std::remove(pdf.c_str());
        UiScript::AnswerPrintDialog({SystemPath(pdf), {}});
        EXPECT_TRUE(RichTextPrinter::Print(edit));
        // The empty text still gets its page, because the loop in Print draws first and tests for
        // the end afterwards.
        EXPECT_EQ(PdfPages(pdf), 1) << text;
        edit.DestroyWindow();
    }
}

TEST_F(RichTextPrinterTest, LongTextPrintsEveryLineExactlyOnce) {
    if (!HavePdfTools())
        GTEST_SKIP() << "poppler-utils not installed";
    CMyRichEdit edit;
    Make(edit, "");
    CString all;
    for (int i = 0; i < 300; ++i) {
        CString line;
        line.Format("行%03d\t第%d项\r\n", i, i);
        all += line;
    }
    edit.ReplaceSel(all);
    const std::string pdf = Pdf("long.pdf");
    UiScript::AnswerPrintDialog({SystemPath(pdf), {}});
    EXPECT_TRUE(RichTextPrinter::Print(edit));
    // Several pages are needed, since lines are lost or repeated at page breaks.
    EXPECT_GT(PdfPages(pdf), 3);
    const std::string text = PdfText(pdf);
    for (int i = 0; i < 300; ++i) {
        char marker[32];
        std::snprintf(marker, sizeof(marker), "行%03d", i);
        // The marker is GBK in this program while the PDF text is UTF-8, so it is converted before
        // the search.
        const std::string m = GbkToUtf8(marker);
        const size_t first = text.find(m);
        ASSERT_NE(first, std::string::npos) << i;
        // A missing marker means a line lost between pages; a second one means the next page
        // started too early.
        EXPECT_EQ(text.find(m, first + 1), std::string::npos) << i;
    }
}

TEST_F(RichTextPrinterTest, LongTablePrintsEveryCellOnce) {
    if (!HavePdfTools())
        GTEST_SKIP() << "poppler-utils not installed";
    CRichEditCtrlGS edit;
    Make(edit, "");
    // The words before and after the table show that printing enters and leaves it.
    std::string rtf = "{\\rtf1\\ansi\\ansicpg936 before\\par";
    for (int r = 0; r < 120; ++r)
        rtf += "\\trowd\\cellx2000\\cellx4000 \\intbl R" + std::to_string(r) + "A\\cell R" + std::to_string(r) + "B\\cell\\row";
    rtf += "\\pard after}";
    const std::string file = WorkFolder() + "/table.rtf";
    WriteFile(file, rtf);
    // Stops here if nothing was loaded, since the search below would then fail for the wrong
    // reason.
    ASSERT_GT(edit.StreamInFile(SystemPath(file)), 0);
    const std::string pdf = Pdf("table.pdf");
    UiScript::AnswerPrintDialog({SystemPath(pdf), {}});
    EXPECT_TRUE(RichTextPrinter::Print(edit));
    // The table must cross a page break for the test to mean anything.
    EXPECT_GT(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    for (int r = 0; r < 120; ++r)
        for (const char* column : {"A", "B"}) {
            const std::string cell = "R" + std::to_string(r) + column;
            size_t at = text.find(cell);
            // R1A must not be found inside R10A and the like.
            while (at != std::string::npos && at > 0 && std::isdigit((unsigned char)text[at - 1]))
                at = text.find(cell, at + 1);
            ASSERT_NE(at, std::string::npos) << cell;
            // Searching on from one character past the first hit finds a cell that was printed
            // twice.
            size_t again = text.find(cell, at + 1);
            while (again != std::string::npos && std::isdigit((unsigned char)text[again - 1]))
                again = text.find(cell, again + 1);
            EXPECT_EQ(again, std::string::npos) << cell;
        }
    EXPECT_NE(text.find("after"), std::string::npos);
}

} // namespace
