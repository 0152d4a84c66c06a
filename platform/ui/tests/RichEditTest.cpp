/*
 * Exercises the rich edit control through its Win32-style calls and looks at the Qt document
 * behind it where those calls cannot show enough. Rich text goes in and out through callbacks over
 * a string, so a test can write a control's content, read it into a second control and compare the
 * two. Printing goes through FormatRange page by page into a PDF, which poppler's tools then read
 * back. Positions count characters, with a paragraph end as one, although GetWindowText returns it
 * as two. Heights and measures in rich text are twips, 1440 to the inch and 20 to the point.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "platform/ui/CRichEditCtrl.h"
#include "platform/ui/PrinterDC.h"
#include "platform/ui/RichTextPages.h"
#include "platform/ui/tests/PdfText.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

// Travels through the control as a number, the stream's cookie, so it must stay alive until the
// stream call returns. Reading moves offset forward, writing only appends to data.
struct StringStream {
    std::string data;
    size_t offset = 0;
};

DWORD ReadCallback(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
    auto* s = reinterpret_cast<StringStream*>(cookie);
    // offset never passes the size, so the subtraction cannot wrap. At the end n is 0, and a count
    // of zero tells the control that the stream is finished.
    const size_t n = std::min<size_t>((size_t)count, s->data.size() - s->offset);
    std::memcpy(buffer, s->data.data() + s->offset, n);
    s->offset += n;
    *done = (LONG)n;
    // Zero means no error; another value would stop the stream.
    return 0;
}

DWORD WriteCallback(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
    // Takes the whole block each time and reports it as written, so the control never has to offer
    // the rest again.
    reinterpret_cast<StringStream*>(cookie)->data.append(reinterpret_cast<char*>(buffer), (size_t)count);
    *done = count;
    return 0;
}

// Only the fields named in mask take effect, so the defaults for height, face and colour are
// harmless where their bits are not set. The default height of 220 twips is 11 points. The face
// name must fit szFaceName together with its terminating zero.
CHARFORMAT Format(DWORD mask, DWORD effects, LONG height = 220, const char* face = "宋体", COLORREF color = 0) {
    CHARFORMAT cf{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = mask;
    cf.dwEffects = effects;
    cf.yHeight = height;
    cf.crTextColor = color;
    std::strcpy(cf.szFaceName, face);
    return cf;
}

// A picture of one colour as the hexadecimal PNG bytes of a rich-text picture.
std::string PngHex(int width, int height, Qt::GlobalColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex().toStdString();
}

// Lists the tables directly under the root frame in document order; a table inside another table's
// cell is not among them.
std::vector<QTextTable*> Tables(QTextDocument* doc) {
    std::vector<QTextTable*> tables;
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            tables.push_back(t);
    return tables;
}

// The drawn sides of a cell, top, left, bottom, right: "-" none, "1" one pixel.
std::string Sides(const QTextTableCell& cell) {
    const QTextTableCellFormat f = cell.format().toTableCellFormat();
    const std::pair<double, QTextFrameFormat::BorderStyle> sides[] = {
        {f.topBorder(), f.topBorderStyle()}, {f.leftBorder(), f.leftBorderStyle()},
        {f.bottomBorder(), f.bottomBorderStyle()}, {f.rightBorder(), f.rightBorderStyle()}};
    // A side counts as drawn only if it has both a style and a width above zero. Lines of width 1
    // at the top and left alone give 11--.
    std::string out;
    for (const auto& [width, style] : sides)
        out += style == QTextFrameFormat::BorderStyle_None || width <= 0 ? "-" : std::to_string((int)width);
    return out;
}

// Selects from the first to the last position of the cell. Comparing with a plain string works for
// cells of one paragraph, because Qt marks a paragraph break in selected text with a special
// character.
std::string CellText(const QTextTableCell& cell) {
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText().toStdString();
}

class RichEditTest : public UiTest {
protected:
    // Each test starts with an empty control in its own parent. If a window cannot be created, the
    // assertion ends SetUp and the test body is not run.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.Create(nullptr, "", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 500, 300), &parent, 100));
    }
    void Append(const char* text) {
        // Puts the insertion point at the end of the text, so the next call inserts there instead
        // of replacing a selection left by an earlier step.
        edit.SetSel(-1, -1);
        edit.ReplaceSel(text);
    }
    std::string StreamOut(CRichEditCtrl& e) {
        StringStream out;
        EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&out), 0, WriteCallback};
        e.StreamOut(SF_RTF, es);
        return out.data;
    }
    // Replaces the whole content and passes on the control's result, which one test compares with
    // the text length.
    long StreamIn(CRichEditCtrl& e, const std::string& rtf) {
        StringStream in{rtf};
        EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&in), 0, ReadCallback};
        return e.StreamIn(SF_RTF, es);
    }
    // Prints the control's text on A4 pages with half-inch margins, as the reports do, into a
    // PDF file; the number of pages. The text rectangle in points of the page, when asked.
    int PrintToPdf(CRichEditCtrl& e, const std::string& path, QRectF* text = nullptr) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(path));
        printer->setPageSize(QPageSize(QPageSize::A4));
        // Measured before the printer is handed over to the device context below. The 36 points
        // taken off each side are the same half inch as the 720 twips in the range.
        if (text)
            *text = QRectF(printer->pageLayout().paintRectPoints()).adjusted(36, 36, -36, -36);
        PrinterDC dc(std::move(printer));
        FORMATRANGE range{};
        // The same device is used for measuring and for drawing, so lines break where they are
        // printed.
        range.hdc = range.hdcTarget = &dc;
        // Turns device dots into twips: 4800 dots at 600 to the inch are 8 inches, or 11520 twips.
        const int width = dc.HorizontalResolution() * 1440 / dc.PixelsPerInchX();
        const int height = dc.VerticalResolution() * 1440 / dc.PixelsPerInchY();
        range.rc = CRect(720, 720, width - 720, height - 720);
        EXPECT_GT(dc.StartDoc("Report"), 0);
        int pages = 0;
        // Each turn prints one page and goes on from where that page stopped. The limit of ten
        // pages ends the loop even if the control never reaches the end of the text.
        for (long start = 0; start < e.GetTextLength() && pages < 10; ++pages) {
            range.chrg.cpMin = start;
            // With -1 the range runs to the end of the text; the page rectangle decides how much
            // of it is printed.
            range.chrg.cpMax = -1;
            dc.StartPage();
            const long next = e.FormatRange(&range, TRUE);
            dc.EndPage();
            EXPECT_GT(next, start);
            // A page that took no text would be printed again and again from the same place.
            if (next <= start)
                break;
            start = next;
        }
        // A null range tells the control that printing is over, so it can drop what it kept
        // between the pages.
        e.FormatRange(nullptr, FALSE);
        dc.EndDoc();
        return pages;
    }
    // Selects one character to read its format, which also moves the insertion point. Text
    // inserted afterwards without setting the selection would replace that character.
    CHARFORMAT FormatAt(long position) {
        edit.SetSel(position, position + 1);
        CHARFORMAT cf{};
        edit.GetSelectionCharFormat(cf);
        return cf;
    }

    // Declared before the control, so it is destroyed after it and the child never outlives its
    // parent.
    CWnd parent;
    CRichEditCtrl edit;
};

TEST_F(RichEditTest, AppendedPiecesTakeTheFormatSetJustBeforeThem) {
    CHARFORMAT bold = Format(CFM_BOLD | CFM_SIZE | CFM_FACE | CFM_COLOR, CFE_BOLD, 220, "宋体", RGB(0, 0, 0));
    // CFM_BOLD in the mask with no effect bit switches bold off; leaving it out of the mask would
    // keep the earlier setting. The colour is not in the mask and is left alone.
    CHARFORMAT normal = Format(CFM_BOLD | CFM_SIZE | CFM_FACE, 0, 300);
    edit.SetSel(-1, -1);
    edit.SetWordCharFormat(bold);
    Append("2024-3-7\r\n");
    // Sets the format for text still to come at an empty insertion point. Append sets the
    // selection to the end once more before inserting, and the waiting format must survive that.
    edit.SetWordCharFormat(normal);
    Append("静息压\t12.0 mmHg\r");
    Append("尾");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "2024-3-7\r\n静息压\t12.0 mmHg\r\n尾");
    EXPECT_EQ(edit.GetTextLength(), 8 + 1 + 13 + 1 + 1);

    const CHARFORMAT first = FormatAt(0);
    EXPECT_TRUE(first.dwEffects & CFE_BOLD);
    EXPECT_EQ(first.yHeight, 220);
    EXPECT_STREQ(first.szFaceName, "宋体");
    // The second line starts at 8 + 1 = 9, so position 10 is its second character.
    const CHARFORMAT later = FormatAt(10);
    EXPECT_FALSE(later.dwEffects & CFE_BOLD);
    EXPECT_EQ(later.yHeight, 300);
}

TEST_F(RichEditTest, WordScopeWithEmptySelectionChangesOnlyTheWordAtTheInsertionPoint) {
    Append("alpha beta gamma");
    CHARFORMAT bold = Format(CFM_BOLD, CFE_BOLD);
    // Position 7 lies inside beta, which covers 6 to 9. With nothing selected the whole word turns
    // bold, while alpha before it and gamma from 11 on stay as they were.
    edit.SetSel(7, 7);
    edit.SetWordCharFormat(bold);
    EXPECT_FALSE(FormatAt(1).dwEffects & CFE_BOLD);
    EXPECT_TRUE(FormatAt(6).dwEffects & CFE_BOLD);
    EXPECT_TRUE(FormatAt(9).dwEffects & CFE_BOLD);
    EXPECT_FALSE(FormatAt(12).dwEffects & CFE_BOLD);
}

TEST_F(RichEditTest, SelectionRulesOfTheControl) {
    Append("0123456789");
    long s = 0, e = 0;
    edit.SetSel(0, -1);
    edit.GetSel(s, e);
    EXPECT_EQ(std::make_pair(s, e), std::make_pair(0L, 10L));
    EXPECT_EQ(edit.GetSelText(), "0123456789");
    // A start of -1 leaves an empty selection, unlike an end of -1, which means the end of the
    // text.
    edit.SetSel(-1, 0);
    edit.GetSel(s, e);
    EXPECT_EQ(s, e);
    // An end past the text is cut back to its length, here from 100 to 10.
    edit.SetSel(3, 100);
    edit.GetSel(s, e);
    EXPECT_EQ(std::make_pair(s, e), std::make_pair(3L, 10L));
}

TEST_F(RichEditTest, ReadOnlyControlRefusesChangingEditsButNotAppends) {
    Append("abc");
    edit.SetReadOnly(TRUE);
    edit.SetSel(0, 3);
    // Both edits have abc selected and must leave it in place. The flag holds back the user's
    // editing commands, while text inserted by the program still arrives.
    edit.Cut();
    edit.Clear();
    EXPECT_FALSE(edit.CanPaste());
    Append("d");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "abcd");
}

TEST_F(RichEditTest, RichTextRoundTripKeepsTextFormatsAndChineseText) {
    edit.SetSel(-1, -1);
    CHARFORMAT red = Format(CFM_BOLD | CFM_SIZE | CFM_COLOR | CFM_FACE, CFE_BOLD, 280, "宋体", RGB(200, 10, 20));
    edit.SetSelectionCharFormat(red);
    // Braces and the backslash are syntax in rich text, so they come back unchanged only if the
    // writer escapes them.
    Append("食管测压 {报告}\\\r\n");
    CHARFORMAT plain = Format(CFM_BOLD | CFM_COLOR | CFM_UNDERLINE, CFE_AUTOCOLOR | CFE_UNDERLINE);
    edit.SetSelectionCharFormat(plain);
    Append("LES\t静息压");
    const std::string rtf = StreamOut(edit);
    // Searching backwards from position 0 can match only there, which makes this a test of the
    // beginning.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u);

    CRichEditCtrl copy;
    ASSERT_TRUE(copy.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 300, 200), &parent, 101));
    // The number of characters read must agree with the length of the original, counted the same
    // way.
    EXPECT_EQ(StreamIn(copy, rtf), edit.GetTextLength());
    CString a, b;
    edit.GetWindowText(a);
    copy.GetWindowText(b);
    EXPECT_EQ(a, b);
    copy.SetSel(1, 2);
    CHARFORMAT cf{};
    copy.GetSelectionCharFormat(cf);
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
    EXPECT_EQ(cf.yHeight, 280);
    EXPECT_EQ(cf.crTextColor, RGB(200, 10, 20));
    EXPECT_STREQ(cf.szFaceName, "宋体");
    // The first line has 10 characters and its end makes 11, so LES stands at 11 to 13 and the tab
    // at 14. The selected tab carries the second format.
    copy.SetSel(14, 15);
    copy.GetSelectionCharFormat(cf);
    EXPECT_TRUE(cf.dwEffects & CFE_UNDERLINE);
    // The automatic colour must come back as automatic and not as a fixed black.
    EXPECT_TRUE(cf.dwEffects & CFE_AUTOCOLOR);
}

TEST_F(RichEditTest, ReaderTakesTablesPicturesAndEscapes) {
    const std::string rtf = "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                            "{\\colortbl ;\\red0\\green0\\blue255;}"
                            "\\pard\\qc\\f0\\fs24 \\'b1\\'a8\\'b8\\'e6\\par"
                            "\\trowd\\cellx1440\\cellx2880 \\intbl A1\\cell B1\\cell\\row"
                            "\\trowd\\cellx1440\\cellx2880 \\intbl A2\\cell \\cf1 B2\\cell\\row"
                            "\\pard \\u8364?x{\\*\\unknown skipped}{\\pict\\pngblip\\picwgoal600\\pichgoal450 " +
                            PngHex(4, 3, Qt::red) + "}\\par}";
    StreamIn(edit, rtf);
    QTextDocument* doc = edit.Editor()->document();
    QTextTable* table = nullptr;
    // Keeps the first table found; later frames do not replace it.
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(f);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
    cell.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    EXPECT_EQ(cell.selectedText(), QStringLiteral("B2"));
    const QString text = doc->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("报告")));
    EXPECT_TRUE(text.contains(QStringLiteral("€x")));
    EXPECT_FALSE(text.contains(QStringLiteral("skipped")));
    // In plain text the picture stands as this one character.
    EXPECT_TRUE(text.contains(QChar::ObjectReplacementCharacter));
    EXPECT_EQ(doc->begin().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    // Written out and read again, the table and the picture stay.
    CRichEditCtrl copy;
    ASSERT_TRUE(copy.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 300, 200), &parent, 101));
    StreamIn(copy, StreamOut(edit));
    EXPECT_EQ(copy.Editor()->document()->toPlainText(), text);
}

// The tables of the measured-value document: the header with single outside lines and its
// merged cells, the value table drawn without lines with titles merged over three columns, each
// column as wide as the text defines it; a table that names no border keeps its grid. On the
// screen, on a printed page's copy of the text and written out and read again alike.
TEST_F(RichEditTest, TablesTakeTheirMergedCellsAndTheBordersTheyName) {
    // The width of 10 twips is two thirds of a pixel at 96 to the inch, and the checks expect it
    // as a line of 1.
    const std::string single = "\\brdrs\\brdrw10\\brdrcf1", none = "\\brdrnone";
    // Builds one cell's definition. \cellx has to come last because it closes the cell, and its
    // number is the right edge measured from the left of the table, not the cell's width.
    auto cellDef = [&](const char* merge, const std::string& t, const std::string& l, const std::string& b,
                       const std::string& r, int right) {
        return std::string(merge) + "\\clbrdrt" + t + "\\clbrdrl" + l + "\\clbrdrb" + b + "\\clbrdrr" + r +
               "\\cellx" + std::to_string(right);
    };
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg936{\\colortbl;\\red0\\green0\\blue0;}"
        // Header: row 1 merged over columns 1 and 2, single lines outside, none inside.
        "\\trowd" + cellDef("\\clmgf", single, single, none, none, 1440) + cellDef("\\clmrg", single, none, none, none, 2880) +
        cellDef("", single, none, none, single, 4320) +
        " \\pard\\intbl No. P1\\cell \\pard\\intbl \\cell \\pard\\intbl Date\\cell \\row"
        "\\trowd" + cellDef("", none, single, single, none, 1440) + cellDef("", none, none, single, none, 2880) +
        cellDef("", none, none, single, single, 4320) +
        " \\pard\\intbl a\\cell \\pard\\intbl b\\cell \\pard\\intbl c\\cell \\row"
        "\\pard Title\\par "
        // Values: no lines, titles merged over columns 1 to 3 and 4 to 6.
        "\\trowd" + cellDef("\\clmgf", none, none, none, none, 900) + cellDef("\\clmrg", none, none, none, none, 1800) +
        cellDef("\\clmrg", none, none, none, none, 2700) + cellDef("\\clmgf", none, none, none, none, 3600) +
        cellDef("\\clmrg", none, none, none, none, 4500) + cellDef("\\clmrg", none, none, none, none, 5400) +
        " \\pard\\intbl Sphincters\\cell \\pard\\intbl \\cell \\pard\\intbl \\cell "
        "\\pard\\intbl Body\\cell \\pard\\intbl \\cell \\pard\\intbl \\cell \\row"
        "\\trowd\\clbrdrt\\brdrnone\\cellx900\\cellx1800\\cellx2700\\cellx3600\\cellx4500\\cellx5400 \\pard\\intbl "
        "p\\cell 1\\cell r\\cell q\\cell 2\\cell s\\cell \\row"
        "\\pard gap\\par \\trowd\\cellx1440\\cellx2880 \\pard\\intbl g1\\cell g2\\cell \\row\\pard end}";

    // Run on three documents that must look alike; where names the one that failed. A failed
    // assertion leaves only this check, and the test goes on with the next document.
    auto check = [](QTextDocument* doc, const char* where) {
        SCOPED_TRACE(where);
        const std::vector<QTextTable*> tables = Tables(doc);
        ASSERT_EQ(tables.size(), 3u);
        QTextTable* header = tables[0];
        ASSERT_EQ(header->rows(), 2);
        ASSERT_EQ(header->columns(), 3);
        EXPECT_EQ(header->cellAt(0, 0).columnSpan(), 2);
        // A position covered by a merged cell answers with the merged cell itself, whose first
        // column is 0.
        EXPECT_EQ(header->cellAt(0, 1).column(), 0);
        EXPECT_EQ(CellText(header->cellAt(0, 0)), "No. P1");
        EXPECT_EQ(CellText(header->cellAt(0, 2)), "Date");
        // The table as a whole has no border; the lines come from the separate cells.
        EXPECT_EQ(header->format().border(), 0);
        // The merged cell takes the sides of its first definition: top and left single, bottom and
        // right none.
        EXPECT_EQ(Sides(header->cellAt(0, 0)), "11--");
        EXPECT_EQ(Sides(header->cellAt(0, 2)), "1--1");
        EXPECT_EQ(Sides(header->cellAt(1, 0)), "-11-");
        EXPECT_EQ(Sides(header->cellAt(1, 1)), "--1-");

        QTextTable* values = tables[1];
        ASSERT_EQ(values->rows(), 2);
        ASSERT_EQ(values->columns(), 6);
        // The titles start in columns 0 and 3 and cover three columns each, so the last covered
        // position, c + 2, leads back to c.
        for (int c : {0, 3}) {
            EXPECT_EQ(values->cellAt(0, c).columnSpan(), 3);
            EXPECT_EQ(values->cellAt(0, c + 2).column(), c);
        }
        EXPECT_EQ(CellText(values->cellAt(0, 0)), "Sphincters");
        EXPECT_EQ(CellText(values->cellAt(0, 3)), "Body");
        EXPECT_EQ(values->format().border(), 0);
        // The second row names a border for its first cell alone, yet none of the twelve cells may
        // show a line: once a table names borders, the sides it does not mention are not drawn.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 6; ++c)
                EXPECT_EQ(Sides(values->cellAt(r, c)), "----") << r << "," << c;
        // The merging in the title row must not spread to the row below it.
        EXPECT_EQ(values->cellAt(1, 5).columnSpan(), 1);
        EXPECT_EQ(CellText(values->cellAt(1, 5)), "s");

        // Each column as wide as its cell's right boundary gives it, in pixels.
        auto widths = [](QTextTable* t) {
            // A column without a fixed width is reported as -1, so it cannot pass for a measured
            // one.
            std::vector<double> w;
            for (const QTextLength& l : t->format().columnWidthConstraints())
                w.push_back(l.type() == QTextLength::FixedLength ? l.rawValue() : -1);
            return w;
        };
        // At 96 pixels to the inch a column of 1440 twips is 96 pixels wide, and one of 900 twips
        // is 60.
        EXPECT_EQ(widths(header), std::vector<double>(3, 96.0));
        EXPECT_EQ(widths(values), std::vector<double>(6, 60.0));

        QTextTable* grid = tables[2];
        EXPECT_EQ(grid->format().border(), 1);
        EXPECT_FALSE(grid->format().borderCollapse());
    };
    StreamIn(edit, rtf);
    QTextDocument* doc = edit.Editor()->document();
    check(doc, "read");
    // A merged title must not be repeated for the cells it covers.
    EXPECT_EQ(doc->toPlainText().count(QStringLiteral("Sphincters")), 1);

    // A printed page is laid out from a copy of the text.
    QTextDocument page;
    QTextCursor out(&page);
    // The last position is left out because it is the document's own closing paragraph end, which
    // the target document already has.
    RichTextPages::CopyRange(doc, 0, doc->characterCount() - 1, out);
    check(&page, "printed page");

    CRichEditCtrl copy;
    ASSERT_TRUE(copy.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 300, 200), &parent, 101));
    StreamIn(copy, StreamOut(edit));
    check(copy.Editor()->document(), "written and read again");
    EXPECT_EQ(copy.Editor()->document()->toPlainText(), doc->toPlainText());
}

TEST_F(RichEditTest, TruncatedOrGarbledRichTextReadsWhatItCan) {
    const std::string rtf = "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0 \\'cb\\'ce;}}{\\colortbl ;\\red1\\green2\\blue3;}"
                            "\\b\\fs30 \\'b1\\'a8 x\\par\\trowd\\cellx900 \\intbl a\\cell\\row\\pard"
                            "{\\pict\\pngblip 89504e47}\\u-3851?\\cf1 end}";
    // Cuts the text after each of its characters in turn, so it also ends inside groups, control
    // words, escapes and picture data. Nothing is compared: the test passes if reading comes to an
    // end.
    for (size_t n = 0; n <= rtf.size(); ++n)
        StreamIn(edit, rtf.substr(0, n));
    std::string noise = rtf;
    // A fixed start value makes the damage the same on each run, so a failure can be repeated.
    unsigned state = 12345;
    for (int round = 0; round < 200; ++round) {
        for (int k = 0; k < 5; ++k) {
            state = state * 1103515245u + 12345u;
            // Takes the place from the bits above the eighth and the new byte from those above the
            // sixteenth. The text is not restored between rounds, so the damage grows.
            noise[(state >> 8) % noise.size()] = (char)(state >> 16);
        }
        StreamIn(edit, noise);
    }
    // Five thousand groups opened and never closed must not exhaust the reader.
    StreamIn(edit, "{\\rtf1 " + std::string(5000, '{') + "deep");
    SUCCEED();
}

TEST_F(RichEditTest, HugeNumbersNeitherOverflowNorSizeTables) {
    // A font number of two thousand million, a size of twenty digits.
    StreamIn(edit, "{\\rtf1{\\fonttbl{\\f2000000000 Arial;}}\\f2000000000\\fs12345678901234567890 "
                   "big\\fs-99999999999 \\f7 small}");
    CString text;
    edit.GetWindowText(text);
    // No blank is left between the words, because the one after each control word only ends that
    // word. Font 7 is not in the font table, and its text must still appear.
    EXPECT_EQ(text, "bigsmall");
}

TEST_F(RichEditTest, SecondStreamInReplacesTheFirst) {
    StreamIn(edit, "{\\rtf1\\ansi first\\par}");
    // Without the selection flag the stream replaces everything, including the paragraph end of
    // the first text.
    StreamIn(edit, "{\\rtf1\\ansi second}");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "second");
}

// Composed with redrawing off, the text is the one composed plainly: the same rich text out,
// the same lines and height once laid out.
TEST_F(RichEditTest, ComposingWithRedrawingOffGivesThePlainResult) {
    const std::string table = "{\\rtf1\\ansi\\ansicpg936\\trowd\\cellx1440\\cellx2880 \\intbl A1\\cell B1\\cell\\row"
                              "\\pard \\b after\\par}";
    // Builds the same content in either control: a stream that replaces everything, four pieces of
    // text added at the end and a second stream there. Only the redraw switch differs.
    auto compose = [&](CRichEditCtrl& e, bool held) {
        if (held)
            e.SetRedraw(FALSE);
        StreamIn(e, table);
        for (const char* text : {"典型图例", "\r\n", "测压表现：\r\n    正常\r\n", "医生签名：\t\t打印日期：2026-1-2"}) {
            e.SetSel(-1, -1);
            e.ReplaceSel(text);
        }
        e.SetSel(-1, -1);
        StringStream in{table};
        EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&in), 0, ReadCallback};
        // With SFF_SELECTION the stream replaces just the selection, which is empty at the end of
        // the text, so the table is added a second time.
        e.StreamIn(SF_RTF | SFF_SELECTION, es);
        if (held)
            e.SetRedraw(TRUE);
    };
    CRichEditCtrl plain;
    // The same size as the fixture's control, so that lines break at the same places and the line
    // counts can be compared.
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 500, 300), &parent, 101));
    compose(plain, false);
    compose(edit, true);
    EXPECT_EQ(StreamOut(edit), StreamOut(plain));
    EXPECT_EQ(edit.GetLineCount(), plain.GetLineCount());
    EXPECT_EQ(edit.Editor()->document()->size(), plain.Editor()->document()->size());
    // Two empty controls would also agree with each other; this makes sure that something was
    // composed.
    EXPECT_GT(edit.GetLineCount(), 4);
}

// Printed, each page draws the pictures of the text, at the size the control shows them, not
// a missing-picture mark.
TEST_F(RichEditTest, PrintedPagesHoldThePicturesAtTheirSize) {
    if (std::system("command -v pdfimages >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdfimages is not installed";
    // The wanted size matches the pixels: 4800 twips are 320 pixels at 96 to the inch, and 3000
    // twips are 200. At 150 points in height, six pictures need 900 points, more than the 842 of
    // an A4 page.
    const std::string picture = "{\\pict\\pngblip\\picwgoal4800\\pichgoal3000 " + PngHex(320, 200, Qt::blue) + "}";
    std::string rtf = "{\\rtf1\\ansi\\ansicpg936 ";
    for (int k = 0; k < 6; ++k)  // a page and more
        rtf += "picture " + std::to_string(k) + "\\par " + picture + "\\par ";
    StreamIn(edit, rtf + "}");

    const std::string path = ::testing::TempDir() + "printed-pictures.pdf";
    EXPECT_GE(PrintToPdf(edit, path), 2);
    // pdfimages -list: two header lines, then page, number, type, width, height, ...
    std::istringstream list(RunForOutput("pdfimages -list '" + path + "'"));
    std::string line;
    std::getline(list, line);
    std::getline(list, line);
    int images = 0;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        int page = 0, number = 0, w = 0, h = 0;
        std::string type;
        fields >> page >> number >> type >> w >> h;
        EXPECT_EQ(w, 320) << line;
        EXPECT_EQ(h, 200) << line;
        ++images;
    }
    // Each picture must be drawn once, neither lost nor repeated at the page break.
    EXPECT_EQ(images, 6);
}

// Printed, a table keeps the columns the window shows: their widths, a cell merged across two
// of them and the alignment in the cells. A table wider than the page is narrowed in proportion
// to stand within the margins, on each page it runs over.
TEST_F(RichEditTest, PrintedTablesKeepTheColumnsOfTheWindow) {
    if (!HavePdfTools())
        GTEST_SKIP() << "pdftotext is not installed";
    // The narrow table has columns of 1440, 2880 and 720 twips. Its second row joins the first
    // two, so Merged is centred over 4320 twips.
    std::string rtf = "{\\rtf1\\ansi\\ansicpg936 "
                      "\\trowd\\cellx1440\\cellx4320\\cellx5040 \\pard\\intbl Alpha\\cell \\pard\\intbl\\qr Beta\\cell "
                      "\\pard\\intbl Gamma\\cell \\row"
                      "\\trowd\\clmgf\\cellx1440\\clmrg\\cellx4320\\cellx5040 \\pard\\intbl\\qc Merged\\cell "
                      "\\pard\\intbl \\cell \\pard\\intbl Delta\\cell \\row"
                      "\\pard gap\\par ";
    // Twelve columns of 1103 twips, wider than the page; eighty rows between its first and last.
    std::string definition = "\\trowd";
    // The edges add up to 12 * 1103 = 13236 twips, about 9.2 inches, while A4 is about 8.3 inches
    // wide.
    for (int c = 1; c <= 12; ++c)
        definition += "\\cellx" + std::to_string(1103 * c);
    // A named row gets cells such as W0 to W11 that can be found again one by one; an unnamed row
    // only fills the height with x.
    auto row = [&](const std::string& name) {
        std::string cells = definition + " \\pard\\intbl ";
        for (int c = 0; c < 12; ++c)
            cells += (name.empty() ? "x" : name + std::to_string(c)) + "\\cell ";
        return cells + "\\row";
    };
    rtf += row("W");
    for (int r = 0; r < 80; ++r)
        rtf += row("");
    StreamIn(edit, rtf + row("Z") + "\\pard end}");

    // Left and right edge of a text in the window, in pixels.
    parent.ShowWindow(SW_SHOW);
    // Lets the window finish its layout, so that the cursor rectangles read below are the final
    // ones.
    QCoreApplication::processEvents();
    QTextEdit* window = edit.Editor();
    // Takes the edges from the cursor's place before and after the word. Whole-word search keeps
    // W1 from matching W10 or W11.
    auto shown = [&](const QString& text) {
        const QTextCursor found = window->document()->find(text, 0, QTextDocument::FindWholeWords);
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor at(window->document());
        at.setPosition(found.selectionStart());
        const double left = window->cursorRect(at).left();
        at.setPosition(found.selectionEnd());
        return std::pair<double, double>(left, window->cursorRect(at).left());
    };
    const std::string path = ::testing::TempDir() + "printed-tables.pdf";
    QRectF text;
    ASSERT_GE(PrintToPdf(edit, path, &text), 2);
    const std::vector<PdfWord> words = PdfWords(path);
    // Gives the first word with this text, so the names looked up must be unique in the document.
    auto printed = [&](const QString& text) {
        for (const PdfWord& w : words)
            if (w.text == text.toStdString())
                return w;
        ADD_FAILURE() << text.toStdString() << " is not printed";
        return PdfWord{};
    };

    // The narrow table at 72 points an inch, the window's 96 pixels: each edge off Alpha's left.
    struct Edge {
        const char* text;
        int side;  // -1 left, 0 centre, 1 right
    };
    const double alphaShown = shown("Alpha").first, alphaPrinted = printed("Alpha").xMin;
    for (const Edge& e : {Edge{"Beta", 1}, Edge{"Gamma", -1}, Edge{"Merged", 0}, Edge{"Delta", -1}}) {
        const auto [left, right] = shown(e.text);
        const PdfWord w = printed(e.text);
        // Compares the edge that the alignment fixes: right for Beta, centre for Merged, left for
        // the others. The other edges depend on how wide the font runs on screen and on paper.
        const double onScreen = e.side < 0 ? left : e.side > 0 ? right : (left + right) / 2;
        const double onPaper = e.side < 0 ? w.xMin : e.side > 0 ? w.xMax : (w.xMin + w.xMax) / 2;
        // Taking off Alpha's left edge cancels the margins on both sides. A pixel is 72 / 96 =
        // 0.75 points, so Gamma, 288 pixels further right in the window, must stand 216 points
        // from Alpha on paper.
        EXPECT_NEAR(onPaper - alphaPrinted, (onScreen - alphaShown) * 0.75, 1.0) << e.text;
    }

    // The wide table: its columns in the window's proportions, the same on its first and last
    // page, its right edge on the right margin.
    const double column = printed("W11").xMin - printed("W0").xMin;
    // Points on paper for one pixel in the window, taken from the distance over eleven columns.
    // Unscaled printing would give 0.75.
    const double scale = column / (shown("W11").first - shown("W0").first);
    // The table must have been narrowed by more than a tenth, which means a scale below 0.675.
    EXPECT_LT(scale, 0.75 * 0.9);
    for (const char* name : {"W", "Z"}) {
        const QString first = QString("%1%2").arg(name).arg(0);
        // The eighty rows between push the Z row to the second page, so the narrowed columns are
        // checked there as well.
        EXPECT_EQ(printed(first).page, *name == 'W' ? 1 : 2);
        for (int c = 1; c < 12; ++c) {
            const QString cell = QString("%1%2").arg(name).arg(c);
            EXPECT_NEAR(printed(cell).xMin - printed(first).xMin, (shown(cell).first - shown(first).first) * scale, 1.0)
                << cell.toStdString();
        }
        // column spans eleven columns, from the start of the first to the start of the twelfth.
        // Multiplied by 12 / 11 it covers the whole table, whose right edge must then lie close to
        // the margin.
        EXPECT_NEAR(printed(first).xMin + column * 12 / 11, text.right(), 3.0);
    }
}

} // namespace
