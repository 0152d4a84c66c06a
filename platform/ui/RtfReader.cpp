/*
 * Turns a stream of RTF bytes into edits at a cursor of a QTextDocument, in one pass. Read splits
 * the bytes into braces, control words, escapes and text. Braces save and restore the state,
 * control words change it or describe table rows, and body text gathers in m_pending until
 * FlushText inserts it in the current format. Tables grow row by row as content arrives, and a row
 * gets its borders and merged cells when it ends. Fonts, colours and picture data collect in
 * members while the destination is theirs.
 */
#include "platform/ui/RtfReader.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTableFormat>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/base/Gbk.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/RichEditWidget.h"

namespace {

// What the bytes of the current group are for. It is part of the saved state, so a group's end
// brings back the outer one.
enum Destination { kText = 0, kSkip, kFontTable, kColorTable, kPicture };
enum PictureType { kNoPicture = 0, kPng, kJpeg, kDib, kOtherPicture };
// The values index the styles table in SetBorderSide, so both must keep the same order.
enum BorderStyle { kNoBorder = 0, kSingle, kDouble, kDotted, kDashed };

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

QString Decode(const std::string& bytes) { return QString::fromStdString(GbkToUtf8(bytes)); }

// Groups left out whole: nested groups inherit the skipping state, and it ends with the brace that
// closes the group.
bool IsSkippedDestination(const std::string& w) {
    static const char* const names[] = {"stylesheet", "info", "header", "footer", "headerl", "headerr", "headerf",
                                        "footerl", "footerr", "footerf", "listtable", "listoverridetable",
                                        "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping",
                                        "latentstyles", "datastore", "pgdsctbl", "field", "fldinst", "object",
                                        "footnote", "annotation", "bkmkstart", "bkmkend", "nonshppict"};
    for (const char* n : names)
        if (w == n)
            return true;
    return false;
}

// Words that start a border other than a table cell's: a paragraph's, a row's, a page's.
bool IsOtherBorder(const std::string& w) {
    return w == "brdrt" || w == "brdrb" || w == "brdrl" || w == "brdrr" || w == "brdrbtw" || w == "brdrbar" ||
           w == "box" || w == "chbrdr" || w == "cldglu" || w == "cldgll" || w.rfind("trbrdr", 0) == 0 ||
           w.rfind("pgbrdr", 0) == 0;
}

// One side of a cell's border, 15 twips a pixel: the thinnest line is one pixel, none is wider
// than the 75 twips a border can have, and a double line needs three pixels to show as two.
void SetBorderSide(QTextTableCellFormat& format, int side, int style, int twips, const QColor& color) {
    // The row index is the side: top, left, bottom, right, the order of the letters tlbr in
    // RowDefinitionWord.
    static const QTextFormat::Property properties[4][3] = {
        {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush},
        {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush},
        {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
         QTextFormat::TableCellBottomBorderBrush},
        {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
         QTextFormat::TableCellRightBorderBrush}};
    static const QTextFrameFormat::BorderStyle styles[] = {
        QTextFrameFormat::BorderStyle_None, QTextFrameFormat::BorderStyle_Solid, QTextFrameFormat::BorderStyle_Double,
        QTextFrameFormat::BorderStyle_Dotted, QTextFrameFormat::BorderStyle_Dashed};
    double width = 0;
    // 10 twips round to 1 pixel, 45 give 3, and 120 are cut to 75, which gives 5; a double line of
    // 15 twips is widened to 3.
    if (style != kNoBorder)
        width = std::max({1.0, std::round(std::min(twips, 75) / 15.0), style == kDouble ? 3.0 : 0.0});
    format.setProperty(properties[side][0], width);
    format.setProperty(properties[side][1], (int)styles[style]);
    format.setProperty(properties[side][2], QBrush(color.isValid() ? color : QColor(0, 0, 0)));
}

} // namespace

RtfReader::RtfReader(QTextDocument* document, const QTextCharFormat& defaultFormat)
    : m_document(document), m_default(defaultFormat) {}

bool RtfReader::IsRtf(const std::string& data) {
    size_t i = 0;
    while (i < data.size() && std::isspace((unsigned char)data[i]))
        ++i;
    return data.compare(i, 5, "{\\rtf") == 0;
}

void RtfReader::Read(const std::string& data, QTextCursor& cursor) {
    m_cursor = &cursor;
    m_state = State();
    m_state.format = m_default;
    m_firstParagraph = cursor.atStart() && m_document->isEmpty();
    // One edit block: the document is laid out once at the end, not after every insertion.
    QTextCursor block(m_document);
    block.beginEditBlock();
    const size_t n = data.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = data[i];
        if (c == '{') {
            FlushText();
            m_stack.push_back(m_state);
            continue;
        }
        if (c == '}') {
            FlushText();
            if (m_stack.empty())
                break;
            // EndGroup needs both states: the one being closed and the outer one, by then back in
            // m_state.
            const State closing = m_state;
            m_state = m_stack.back();
            m_stack.pop_back();
            EndGroup(closing);
            continue;
        }
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            if (m_state.destination == kPicture) {
                if (HexValue(c) >= 0)
                    m_pictureHex += c;
            } else if (m_skipChars > 0) {
                --m_skipChars;
            } else {
                Text(std::string(1, c));
            }
            continue;
        }
        if (i + 1 >= n)
            break;
        const char next = data[i + 1];
        // \'d6\'d0 adds the bytes 0xD6 and 0xD0, which are one GBK character. They wait in
        // m_pending and are decoded together, since neither half can be decoded alone.
        if (next == '\'' && i + 3 < n) {
            const int hi = HexValue(data[i + 2]);
            const int lo = HexValue(data[i + 3]);
            i += 3;
            if (m_skipChars > 0) {
                --m_skipChars;
                continue;
            }
            if (hi >= 0 && lo >= 0)
                Text(std::string(1, (char)(hi * 16 + lo)));
            continue;
        }
        if (!std::isalpha((unsigned char)next)) {
            ++i;
            if (next == '*') {
                // The mark \* begins a destination that a reader may ignore, and here the rest of
                // the group is skipped.
                m_state.destination = kSkip;
            } else if (next == '\\' || next == '{' || next == '}') {
                Text(std::string(1, next));
            } else if (next == '~') {
                Text("\xA0");
            } else if (next == '\r' || next == '\n') {
                FlushText();
                EndParagraph();
            }
            continue;
        }
        // In \fs24 x the word is fs, the parameter is 24, and the one space after it is a
        // delimiter that does not reach the text.
        size_t j = i + 1;
        while (j < n && std::isalpha((unsigned char)data[j]))
            ++j;
        const std::string word = data.substr(i + 1, j - i - 1);
        bool hasParam = false;
        bool negative = false;
        int param = 0;
        if (j < n && data[j] == '-') {
            negative = true;
            ++j;
        }
        // A parameter has at most ten digits; further digits end nothing and count for nothing.
        long long value = 0;
        for (int digits = 0; j < n && std::isdigit((unsigned char)data[j]); ++j, ++digits) {
            hasParam = true;
            if (digits < kMaxParameterDigits)
                value = value * 10 + (data[j] - '0');
        }
        // Ten digits can exceed an int, so the value is capped at INT_MAX before the cast.
        value = std::min<long long>(value, INT_MAX);
        param = (int)(negative ? -value : value);
        if (j < n && data[j] == ' ')
            ++j;
        i = j - 1;
        ControlWord(word, hasParam, param);
    }
    FlushText();
    if (m_table)
        LeaveTable();
    // The last paragraph mark of the stream is the document's own end.
    if (!m_paragraphStarted && !m_firstParagraph && m_cursor->block().length() == 1 && m_cursor->atEnd())
        m_cursor->deletePreviousChar();
    block.endEditBlock();
    m_cursor = nullptr;
}

// Sends bytes to where the current destination wants them. Body text just gathers in m_pending and
// enters the document with FlushText.
void RtfReader::Text(const std::string& bytes) {
    if (m_state.destination == kSkip)
        return;
    if (m_state.destination == kFontTable) {
        m_fontNameBeingRead += bytes;
        return;
    }
    if (m_state.destination == kColorTable) {
        if (bytes == ";") {
            // An entry without components is stored as an invalid colour so that the indexes stay
            // right: {\colortbl;\red255\green0\blue0;} gives an invalid entry 0 and red as entry
            // 1.
            m_colors.push_back(m_colorComponentSeen ? m_colorBeingRead : QColor());
            m_colorBeingRead = QColor(0, 0, 0);
            m_colorComponentSeen = false;
        }
        return;
    }
    if (m_state.destination != kText)
        return;
    m_pending += bytes;
}

// Inserts the gathered bytes as one run in the current format. Callers flush before they change
// the format or the position, or the run would take on settings that came after it.
void RtfReader::FlushText() {
    if (m_pending.empty())
        return;
    // Comes before the block format is read, because it may move the cursor into or out of a
    // table.
    PlaceCursor();
    QTextBlockFormat block = m_cursor->blockFormat();
    if (block.alignment() != m_state.alignment) {
        block.setAlignment(m_state.alignment);
        m_cursor->setBlockFormat(block);
    }
    m_cursor->insertText(Decode(m_pending), m_state.format);
    m_pending.clear();
    m_paragraphStarted = true;
}

// Closes the paragraph, an empty one too, and opens the next with the same alignment and character
// format. m_paragraphStarted stays false until text or a picture follows, which is how Read
// recognises an empty last paragraph.
void RtfReader::EndParagraph() {
    FlushText();
    PlaceCursor();
    QTextBlockFormat block;
    block.setAlignment(m_state.alignment);
    m_cursor->setBlockFormat(block);
    m_cursor->insertBlock(block, m_state.format);
    m_paragraphStarted = false;
    m_firstParagraph = false;
}

// Enters and leaves tables late, when there is something to place. The table or its next row is
// created at that point, so a closing \row leaves no empty row behind, and \pard alone does not
// end a table: the content after it does.
void RtfReader::PlaceCursor() {
    if (m_state.inTable && (!m_table || m_rowEnded))
        EnterTableCell();
    else if (!m_state.inTable && m_table)
        LeaveTable();
}

// Creates the table from the first row's cell definitions, or appends a row after \row, and puts
// the cursor in the current cell.
void RtfReader::EnterTableCell() {
    const int columns = std::max<int>((int)m_cells.size(), 1);
    if (!m_table) {
        // Decided by the first row and kept for the whole table: one named cell side is enough to
        // turn off the table's own border.
        m_tableBordered = std::any_of(m_cells.begin(), m_cells.end(),
                                      [](const CellDefinition& c) { return c.bordersNamed; });
        QTextTableFormat format;
        format.setCellPadding(2);
        format.setCellSpacing(0);
        if (m_tableBordered) {
            // The cells draw their own sides, and nothing else is drawn.
            format.setBorder(0);
            format.setBorderCollapse(true);
        } else {
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        }
        QList<QTextLength> widths;
        int left = 0;
        for (const CellDefinition& cell : m_cells) {
            // The definitions give right edges in twips: edges at 1500 and 4500 make columns of
            // 100 and 200 pixels, and no column falls below one pixel.
            widths << QTextLength(QTextLength::FixedLength, std::max(cell.right - left, 15) / 15.0);
            left = cell.right;
        }
        if (!widths.isEmpty())
            format.setColumnWidthConstraints(widths);
        m_table = m_cursor->insertTable(1, columns, format);
        m_row = 0;
        m_column = 0;
        m_rowEnded = false;
    } else if (m_rowEnded) {
        // A later row with more cells widens the table; one with fewer leaves the columns as they
        // are.
        if (m_table->columns() < columns)
            m_table->appendColumns(columns - m_table->columns());
        m_table->appendRows(1);
        ++m_row;
        m_column = 0;
        m_rowEnded = false;
    }
    *m_cursor = m_table->cellAt(m_row, std::min(m_column, m_table->columns() - 1)).lastCursorPosition();
}

// Flushing first puts the text in the cell it belongs to; PlaceCursor then opens the row even when
// the cell is empty. After the last column m_column passes the end and the cursor stays put.
void RtfReader::EndCell() {
    FlushText();
    PlaceCursor();
    if (!m_table)
        return;
    ++m_column;
    if (m_column < m_table->columns())
        *m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
}

void RtfReader::EndRow() {
    FlushText();
    if (!m_table || m_rowEnded)
        return;
    // Uses the cell definitions as they stand at \row, before a \trowd for the next row replaces
    // them.
    FormatRow();
    m_rowEnded = true;
}

void RtfReader::FormatRow() {
    const int columns = std::min<int>((int)m_cells.size(), m_table->columns());
    for (int c = 0; c < columns;) {
        int span = 1;
        // A first cell followed by two merged ones gives a span of 3, and the loop goes on behind
        // them.
        if (m_cells[c].mergeFirst)
            while (c + span < columns && m_cells[c + span].merged)
                ++span;
        if (m_tableBordered) {
            // A merged cell has the sides of its first cell, the right one of its last.
            QTextTableCell cell = m_table->cellAt(m_row, c);
            QTextTableCellFormat format = cell.format().toTableCellFormat();
            for (int side = 0; side < 4; ++side) {
                const BorderSide& b = m_cells[side == 3 ? c + span - 1 : c].sides[side];
                // Colour 0 and indexes outside the colour table give an invalid colour, which
                // SetBorderSide draws black.
                const QColor color = b.color > 0 && b.color < (int)m_colors.size() ? m_colors[b.color] : QColor();
                SetBorderSide(format, side, b.style, b.width, color);
            }
            cell.setFormat(format);
        }
        if (span > 1)
            m_table->mergeCells(m_row, c, 1, span);
        c += span;
    }
}

void RtfReader::LeaveTable() {
    if (!m_table)
        return;
    if (!m_rowEnded)
        FormatRow();
    *m_cursor = m_table->lastCursorPosition();
    // One step past the last cell is the paragraph Qt keeps after a table.
    m_cursor->movePosition(QTextCursor::NextCharacter);
    m_table = nullptr;
}

void RtfReader::EndPicture() {
    QByteArray bytes;
    bytes.reserve((qsizetype)m_pictureHex.size() / 2);
    // Two digits make a byte; an odd last digit is dropped.
    for (size_t i = 0; i + 1 < m_pictureHex.size(); i += 2)
        bytes.append((char)(HexValue(m_pictureHex[i]) * 16 + HexValue(m_pictureHex[i + 1])));
    QImage image;
    if (m_pictureType == kPng || m_pictureType == kJpeg) {
        image.loadFromData(bytes);
    } else if (m_pictureType == kDib && bytes.size() > 40) {
        // A device-independent bitmap without its file header.
        QByteArray file("BM");
        const quint32 size = 14 + (quint32)bytes.size();
        const quint32 bitsOffset = 14 + (quint32)(uchar)bytes[0] + ((quint32)(uchar)bytes[1] << 8);
        for (quint32 v : {size, 0u, bitsOffset})
            for (int k = 0; k < 4; ++k)
                file.append((char)((v >> (8 * k)) & 0xFF));
        file.append(bytes);
        image.loadFromData(file, "BMP");
    }
    m_pictureHex.clear();
    if (image.isNull())
        return;
    PlaceCursor();
    const QString name = QStringLiteral("rtfpicture%1").arg(++m_pictureCount + m_document->characterCount());
    m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    // A goal of 1440 twips is 96 pixels, and a scale of 50 makes it 48; without a goal the image's
    // own size counts.
    const double width = m_pictureWidthGoal > 0 ? m_pictureWidthGoal / 15.0 : image.width();
    const double height = m_pictureHeightGoal > 0 ? m_pictureHeightGoal / 15.0 : image.height();
    format.setWidth(width * m_pictureScaleX / 100.0);
    format.setHeight(height * m_pictureScaleY / 100.0);
    m_cursor->insertImage(format);
    m_paragraphStarted = true;
}

// Runs after the outer state is back. A picture ends when its outermost group closes, not at a
// group nested in it; a font entry such as {\f1 Arial;} is stored here under 1 without its
// semicolon.
void RtfReader::EndGroup(const State& closing) {
    if (closing.destination == kPicture && m_state.destination != kPicture)
        EndPicture();
    if (closing.destination == kFontTable && m_fontBeingRead >= 0) {
        std::string name = m_fontNameBeingRead;
        while (!name.empty() && (name.back() == ';' || name.back() == ' '))
            name.pop_back();
        m_fonts[m_fontBeingRead] = Decode(name);
        // Keeps the close of the whole font table from storing the last entry again.
        m_fontBeingRead = -1;
        m_fontNameBeingRead.clear();
    }
}

// The destination decides first: in a skipped group, a font or colour table or a picture, a word
// is dealt with there and goes no further. In body text come the words that open a destination,
// then those that insert something, then row definitions and at last formats and cell or row ends.
void RtfReader::ControlWord(const std::string& w, bool hasParam, int param) {
    if (m_state.destination == kSkip)
        return;
    if (m_state.destination == kFontTable) {
        if (w == "f") {
            m_fontBeingRead = param;
            m_fontNameBeingRead.clear();
        }
        return;
    }
    if (m_state.destination == kColorTable) {
        if (w == "red") m_colorBeingRead.setRed(param);
        else if (w == "green") m_colorBeingRead.setGreen(param);
        else if (w == "blue") m_colorBeingRead.setBlue(param);
        m_colorComponentSeen = true;
        return;
    }
    if (m_state.destination == kPicture) {
        if (w == "pngblip") m_pictureType = kPng;
        else if (w == "jpegblip") m_pictureType = kJpeg;
        else if (w == "dibitmap") m_pictureType = kDib;
        else if (w == "wmetafile" || w == "emfblip" || w == "macpict") m_pictureType = kOtherPicture;
        else if (w == "picwgoal") m_pictureWidthGoal = param;
        else if (w == "pichgoal") m_pictureHeightGoal = param;
        else if (w == "picscalex") m_pictureScaleX = param > 0 ? param : 100;
        else if (w == "picscaley") m_pictureScaleY = param > 0 ? param : 100;
        return;
    }
    const bool on = !hasParam || param != 0;
    if (w == "fonttbl") { FlushText(); m_state.destination = kFontTable; return; }
    if (w == "colortbl") { FlushText(); m_state.destination = kColorTable; m_colorBeingRead = QColor(0, 0, 0); return; }
    if (w == "pict") {
        FlushText();
        m_state.destination = kPicture;
        m_pictureType = kNoPicture;
        m_pictureHex.clear();
        m_pictureWidthGoal = m_pictureHeightGoal = 0;
        m_pictureScaleX = m_pictureScaleY = 100;
        return;
    }
    if (IsSkippedDestination(w)) { FlushText(); m_state.destination = kSkip; return; }
    if (w == "par") { EndParagraph(); return; }
    if (w == "line") {
        FlushText();
        m_cursor->insertText(QString(QChar::LineSeparator), m_state.format);
        return;
    }
    if (w == "tab") { Text("\t"); return; }
    if (w == "page") {
        EndParagraph();
        QTextBlockFormat block = m_cursor->blockFormat();
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_cursor->setBlockFormat(block);
        return;
    }
    if (w == "u") {
        FlushText();
        // The parameter is a signed 16-bit number in the stream: -4064 stands for 61472, or
        // 0xF020.
        const char16_t unit = (char16_t)(param < 0 ? param + 65536 : param);
        if (m_state.destination == kText) {
            PlaceCursor();
            m_cursor->insertText(QString(QChar(unit)), m_state.format);
        }
        m_skipChars = m_state.skipAfterUnicode;
        return;
    }
    if (RowDefinitionWord(w, param))
        return;
    // The words below may change the format, so earlier text is inserted with the old one.
    FlushText();
    QTextCharFormat& f = m_state.format;
    if (w == "plain") {
        f = m_default;
    } else if (w == "b") {
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    } else if (w == "i") {
        f.setFontItalic(on);
    } else if (w == "ul") {
        f.setFontUnderline(on);
    } else if (w == "ulnone") {
        f.setFontUnderline(false);
    } else if (w == "strike") {
        f.setFontStrikeOut(on);
    } else if (w == "fs") {
        // In half points: 21 gives 10.5.
        if (param > 0)
            f.setFontPointSize(param / 2.0);
    } else if (w == "f") {
        const auto font = m_fonts.find(param);
        if (font != m_fonts.end()) {
            f.setFontFamilies(QtFontFamilies(Utf8ToGbk(font->second.toStdString())));
            f.setProperty(kFaceProperty, font->second);
        }
    } else if (w == "cf") {
        // \cf0 and unknown entries mean the automatic colour, shown as black.
        if (param > 0 && param < (int)m_colors.size() && m_colors[param].isValid()) {
            f.setForeground(m_colors[param]);
            f.setProperty(kAutoColorProperty, false);
        } else {
            f.setForeground(QColor(0, 0, 0));
            f.setProperty(kAutoColorProperty, true);
        }
    } else if (w == "uc") {
        m_state.skipAfterUnicode = param;
    } else if (w == "pard") {
        m_state.alignment = Qt::AlignLeft;
        m_state.inTable = false;
    } else if (w == "ql") {
        m_state.alignment = Qt::AlignLeft;
    } else if (w == "qc") {
        m_state.alignment = Qt::AlignHCenter;
    } else if (w == "qr") {
        m_state.alignment = Qt::AlignRight;
    } else if (w == "qj") {
        m_state.alignment = Qt::AlignJustify;
    } else if (w == "intbl") {
        m_state.inTable = true;
    } else if (w == "cell") {
        EndCell();
    } else if (w == "row") {
        EndRow();
    }
}

// Takes the words that describe a row and returns true for them, even when they have no effect.
// The words before a \cellx fill m_cellBeingDefined; \cellx adds it to m_cells and starts the
// next. m_border points into m_cellBeingDefined and is null while no cell side is open.
bool RtfReader::RowDefinitionWord(const std::string& w, int param) {
    if (w == "trowd") {
        m_cells.clear();
        m_cellBeingDefined = CellDefinition();
        m_border = nullptr;
    } else if (w == "cellx") {
        m_cellBeingDefined.right = param;
        m_cells.push_back(m_cellBeingDefined);
        m_cellBeingDefined = CellDefinition();
        m_border = nullptr;
    } else if (w == "clmgf") {
        m_cellBeingDefined.mergeFirst = true;
    } else if (w == "clmrg") {
        m_cellBeingDefined.merged = true;
    } else if (w == "clbrdrt" || w == "clbrdrl" || w == "clbrdrb" || w == "clbrdrr") {
        static const char sides[] = "tlbr";
        // The last letter picks the side: clbrdrb ends in b, which is index 2 in tlbr, the bottom.
        m_border = &m_cellBeingDefined.sides[std::strchr(sides, w.back()) - sides];
        *m_border = BorderSide();
        m_cellBeingDefined.bordersNamed = true;
    } else if (IsOtherBorder(w)) {
        // Tested before the brdr prefix below: brdrt would otherwise count as a line style and
        // make the cell's side solid.
        m_border = nullptr;
    } else if (w.rfind("brdr", 0) == 0) {
        // The style, width and colour of the border begun last.
        if (!m_border)
            return true;
        // A style word not listed, such as brdrs, gives a single line; brdrdashsm matches the dash
        // prefix.
        if (w == "brdrw") m_border->width = param;
        else if (w == "brdrcf") m_border->color = param;
        else if (w == "brdrnone" || w == "brdrnil" || w == "brdrtbl") m_border->style = kNoBorder;
        else if (w == "brdrdb") m_border->style = kDouble;
        else if (w == "brdrdot") m_border->style = kDotted;
        else if (w.rfind("brdrdash", 0) == 0) m_border->style = kDashed;
        else m_border->style = kSingle;
    } else {
        return false;
    }
    return true;
}
