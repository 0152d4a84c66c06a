// Random rich text through the reader of the rich-edit control. Seeds come from the writer:
// paragraphs, formats, colours, a gridded table, a table drawn by its cells' sides with cells
// merged across, and a picture, Chinese text in code page 936.
#include <QApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableCellFormat>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/ui/RtfReader.h"
#include "platform/ui/RtfWriter.h"
#include "tools/fuzz/FuzzInputs.h"

namespace {

// One cursor writes the whole document from top to bottom, so the order of the inserts is the
// order of the content in the seed.
bool WriteRtfSeeds(const std::string& folder)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 0, 0));
    bold.setFontPointSize(14);
    cursor.insertText(QString::fromUtf8("食管测压报告\t"), bold);
    cursor.insertBlock();
    cursor.insertText(QString::fromUtf8("IRP 12.5 mmHg, DCI 1500"));
    QTextTable* table = cursor.insertTable(2, 3);
    // The cells are numbered row by row from 0 to 5: row 1, column 2 gets 1 * 3 + 2 = 5.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            table->cellAt(r, c).firstCursorPosition().insertText(QString::number(r * 3 + c));
    // insertTable leaves the cursor in the first cell. Without this move the next table would be
    // nested in the first one.
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    QTextTableFormat bordered;
    // With no border of the table's own, the lines come from the cell formats set below.
    bordered.setBorder(0);
    bordered.setBorderCollapse(true);
    QTextTable* merged = cursor.insertTable(2, 3, bordered);
    QTextTableCellFormat sides;
    sides.setTopBorder(1);
    sides.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    sides.setTopBorderBrush(QColor(128, 128, 128));
    sides.setLeftBorder(2);
    sides.setLeftBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
    for (int c = 0; c < 3; ++c) {
        merged->cellAt(0, c).setFormat(sides);
        merged->cellAt(1, c).firstCursorPosition().insertText(QString::number(c));
    }
    // One row by two columns: cells (0,0) and (0,1) become one. The sides are set before this,
    // while the three cells are still separate.
    merged->mergeCells(0, 0, 1, 2);
    merged->cellAt(0, 0).firstCursorPosition().insertText(QString::fromUtf8("食管括约肌特性"));
    cursor.movePosition(QTextCursor::End);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The image is stored under the same name that insertImage uses, which is how the document
    // finds its pixels.
    document.addResource(QTextDocument::ImageResource, QUrl("picture"), picture);
    cursor.insertImage("picture");
    const std::string rtf = RtfWriter(&document, QTextCharFormat()).Write();
    std::ofstream(folder + "/report.rtf", std::ios::binary) << rtf;
    // A tiny second seed with just a font table, a colour table and one run of text; \fs counts
    // half points, so 20 is 10 points.
    std::ofstream(folder + "/plain.rtf", std::ios::binary) << "{\\rtf1\\ansi\\ansicpg936 {\\fonttbl{\\f0 Arial;}}"
                                                              "{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs20 abc\\par}";
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // QApplication keeps references to the count and the arguments, so they are static and outlive
    // this call.
    static int qtArgc = 1;
    static char name[] = "rtf_reader_fuzz";
    static char* qtArgv[] = {name, nullptr};
    // The last argument 0 keeps a platform the caller has already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Left alive for the rest of the process, because the documents of all later inputs need it
    // for their fonts.
    new QApplication(qtArgc, qtArgv);
    const std::string seeds = SeedFolder(*argc, *argv);
    // With a seed folder the process writes the seeds and exits before any fuzzing starts.
    if (!seeds.empty())
        std::exit(WriteRtfSeeds(seeds) ? 0 : 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A new document for each input, so that no text or format carries over and a failure can be
    // repeated from its input alone.
    QTextDocument document;
    QTextCursor cursor(&document);
    RtfReader(&document, QTextCharFormat()).Read(std::string((const char*)data, size), cursor);
    return 0;
}
