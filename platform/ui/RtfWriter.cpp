/*
 * Turns a text document into one RTF string. Write walks the root frame; Frame hands paragraphs to
 * Block and tables to Table, which sends the paragraphs of its cells through Block too, and Block
 * passes runs of text to Fragment and images to Picture. The result gathers in m_body while
 * FontIndex and ColorIndex fill their lists, so the header with both tables is put together after
 * the body. Pixels become twips at 15 to one.
 */
#include "platform/ui/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <QVariant>
#include <cstdio>

#include "platform/base/Gbk.h"
#include "platform/ui/RichEditWidget.h"

namespace {

std::string Number(const char* word, long value) { return std::string("\\") + word + std::to_string(value); }

// A text as 8-bit GBK escapes, with characters outside GBK as Unicode escapes.
std::string Escape(const QString& text) {
    std::string out;
    for (QChar qc : text) {
        const char16_t u = qc.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += (char)u;
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += (char)u;
        } else if (u < 0x20) {
            continue;
        } else {
            const std::string gbk = Utf16LeToGbk(&u, 1);
            if (gbk == "?" ) {
                out += "\\u" + std::to_string((int)(int16_t)u) + "?";
                continue;
            }
            for (unsigned char b : gbk) {
                char hex[8];
                std::snprintf(hex, sizeof(hex), "\\'%02x", b);
                out += hex;
            }
        }
    }
    return out;
}

} // namespace

RtfWriter::RtfWriter(const QTextDocument* document, const QTextCharFormat& defaultFormat)
    : m_document(document), m_default(defaultFormat) {}

std::string RtfWriter::Write() {
    m_body.clear();
    m_fonts.clear();
    m_colors.clear();
    // The default face goes in first so that it gets index 0, the font \deff0 names.
    FontIndex(m_default);
    Frame(m_document->rootFrame());
    std::string out = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i)
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset134 " + Escape(m_fonts[i]) + ";}";
    // The empty entry before the first semicolon is colour 0, automatic, so m_colors[0] is colour
    // 1.
    out += "}{\\colortbl ;";
    for (const QColor& c : m_colors)
        out += Number("red", c.red()) + Number("green", c.green()) + Number("blue", c.blue()) + ";";
    out += "}\\viewkind4\\uc1\\pard " + m_body + "}";
    return out;
}

void RtfWriter::Frame(QTextFrame* frame) {
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                Table(table);
            else
                Frame(child);
        } else {
            QTextFrame::iterator next = it;
            ++next;
            // The empty block that holds a table's place is the reader's to make.
            if (it.currentBlock().length() == 1 && !next.atEnd() && next.currentFrame())
                continue;
            Block(it.currentBlock(), false, next.atEnd() && frame == m_document->rootFrame());
        }
    }
}

void RtfWriter::Table(QTextTable* table) {
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    // A table drawn by its cells' sides names them all; one drawn with a grid names none.
    const bool bordered = table->format().borderCollapse();
    for (int r = 0; r < table->rows(); ++r) {
        m_body += "\\trowd";
        long right = 0;
        for (int c = 0; c < table->columns(); ++c) {
            // cellAt gives the same cell for every position it spans, so first and last mark its
            // left and right edges. A cell over columns 1 to 3 gets \clmgf at 1 and \clmrg at 2
            // and 3.
            const QTextTableCell cell = table->cellAt(r, c);
            const bool first = cell.column() == c, last = cell.column() + cell.columnSpan() - 1 == c;
            if (cell.columnSpan() > 1)
                m_body += first ? "\\clmgf" : "\\clmrg";
            if (bordered) {
                const QTextTableCellFormat format = cell.format().toTableCellFormat();
                Border("t", format.topBorderStyle(), format.topBorder(), format.topBorderBrush());
                // The columns inside a merged cell get no left or right line, or lines would cross
                // it.
                Border("l", first ? format.leftBorderStyle() : QTextFrameFormat::BorderStyle_None, format.leftBorder(),
                       format.leftBorderBrush());
                Border("b", format.bottomBorderStyle(), format.bottomBorder(), format.bottomBorderBrush());
                Border("r", last ? format.rightBorderStyle() : QTextFrameFormat::BorderStyle_None, format.rightBorder(),
                       format.rightBorderBrush());
            }
            const double px = c < widths.size() && widths[c].type() == QTextLength::FixedLength ? widths[c].rawValue() : 100.0;
            // \cellx takes the right boundary counted from the start of the row, not a width:
            // columns of 100 and 60 pixels give 1500 and 2400. It also closes the cell's
            // definition, so merge and border words must come before it.
            right += (long)(px * 15);
            m_body += Number("cellx", right);
        }
        m_body += " ";
        for (int c = 0; c < table->columns(); ++c) {
            // A cell's text is written once, at its top left position. The other positions still
            // get a \cell, because a row needs as many of them as its definition has \cellx.
            const QTextTableCell cell = table->cellAt(r, c);
            // The columns a merged cell covers past its first are empty cells.
            if (cell.row() == r && cell.column() == c)
                for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                    QTextFrame::iterator next = it;
                    ++next;
                    if (!it.currentFrame())
                        Block(it.currentBlock(), true, next.atEnd());
                }
            else
                m_body += "\\intbl ";
            m_body += "\\cell ";
        }
        m_body += "\\row ";
    }
    m_body += "\\pard ";
}

// A side without style or width is still named, as \brdrnone, because the reader draws a grid when
// the first row names no side. Styles without a case below become a single line.
void RtfWriter::Border(const char* side, QTextFrameFormat::BorderStyle style, double width, const QBrush& brush) {
    m_body += std::string("\\clbrdr") + side;
    if (style == QTextFrameFormat::BorderStyle_None || width <= 0) {
        m_body += "\\brdrnone";
        return;
    }
    m_body += style == QTextFrameFormat::BorderStyle_Double   ? "\\brdrdb"
              : style == QTextFrameFormat::BorderStyle_Dotted ? "\\brdrdot"
              : style == QTextFrameFormat::BorderStyle_Dashed ? "\\brdrdash"
                                                              : "\\brdrs";
    m_body += Number("brdrw", (long)(width * 15));
    if (const int color = ColorIndex(brush.color()))
        m_body += Number("brdrcf", color);
}

void RtfWriter::Block(const QTextBlock& block, bool inTable, bool last) {
    const Qt::Alignment a = block.blockFormat().alignment();
    if (inTable)
        m_body += "\\intbl";
    // Each paragraph states its alignment, left included, since RTF carries it over \par to the
    // next one.
    if (a & Qt::AlignHCenter) m_body += "\\qc ";
    else if (a & Qt::AlignRight) m_body += "\\qr ";
    else if (a & Qt::AlignJustify) m_body += "\\qj ";
    else m_body += "\\ql ";
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            const QTextImageFormat image = format.toImageFormat();
            // Equal images side by side share a fragment, one character each, so a length of 3
            // means three pictures.
            for (int i = 0; i < fragment.length(); ++i)
                Picture(image.name(), image.width(), image.height());
            continue;
        }
        Fragment(format, fragment.text());
    }
    // The \cell mark or the end of the text closes the last paragraph; a \par there would read
    // back as an extra empty one.
    if (!inTable || !last)
        m_body += inTable ? "\\par " : (last ? "" : "\\par\r\n");
}

void RtfWriter::Fragment(const QTextCharFormat& format, const QString& text) {
    std::string codes = "\\plain";
    codes += Number("f", FontIndex(format));
    // \fs counts half points, rounded to the nearest: 10.5 points gives 21.
    const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : m_default.fontPointSize();
    codes += Number("fs", (long)(points * 2 + 0.5));
    if (format.fontWeight() >= QFont::Bold) codes += "\\b";
    if (format.fontItalic()) codes += "\\i";
    if (format.fontUnderline()) codes += "\\ul";
    if (format.fontStrikeOut()) codes += "\\strike";
    if (const int color = ColorIndex(format))
        codes += Number("cf", color);
    // The space ends the last control word; without it, text starting with a digit would change
    // that word's number.
    m_body += "{" + codes + " " + Escape(text) + "}";
}

void RtfWriter::Picture(const QString& name, double width, double height) {
    const QVariant resource = const_cast<QTextDocument*>(m_document)->resource(QTextDocument::ImageResource, QUrl(name));
    const QImage image = resource.value<QImage>();
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The goal sizes are in twips, so 200 pixels give 3000. A side the format leaves unset takes
    // the image's own size.
    const long w = (long)((width > 0 ? width : image.width()) * 15);
    const long h = (long)((height > 0 ? height : image.height()) * 15);
    m_body += "{\\pict\\pngblip" + Number("picw", image.width()) + Number("pich", image.height()) +
              Number("picwgoal", w) + Number("pichgoal", h) + "\r\n";
    static const char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < png.size(); ++i) {
        const unsigned char b = (unsigned char)png[i];
        m_body += digits[b >> 4];
        m_body += digits[b & 15];
        if (i % 64 == 63)
            m_body += "\r\n";
    }
    m_body += "}";
}

// Takes the run's own face, then the default format's, then the first of the run's families, which
// may be an empty name. The body already holds these indexes, so entries must keep their places
// until Write has printed the table.
int RtfWriter::FontIndex(const QTextCharFormat& format) {
    QVariant face = format.property(kFaceProperty);
    if (!face.isValid())
        face = m_default.property(kFaceProperty);
    const QString name = face.isValid() ? face.toString() : format.fontFamilies().toStringList().value(0);
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i] == name)
            return (int)i;
    m_fonts.push_back(name);
    return (int)m_fonts.size() - 1;
}

int RtfWriter::ColorIndex(const QTextCharFormat& format) {
    const QVariant automatic = format.property(kAutoColorProperty);
    if (!format.hasProperty(QTextFormat::ForegroundBrush) || (automatic.isValid() && automatic.toBool()))
        return 0;
    return ColorIndex(format.foreground().color());
}

// Counts from 1 because 0 is automatic. rgb() ignores alpha, so colours that differ only in
// transparency share an entry.
int RtfWriter::ColorIndex(const QColor& c) {
    for (size_t i = 0; i < m_colors.size(); ++i)
        if (m_colors[i].rgb() == c.rgb())
            return (int)i + 1;
    m_colors.push_back(c);
    return (int)m_colors.size();
}
