#pragma once
// Writes a document as rich text in code page 936: paragraphs and alignment, bold,
// italic, underline, strike-out, sizes, faces, colours, tabs, line breaks, tables (their
// merged cells and the sides of their cells' borders) and pictures (as PNG); text outside
// GBK as Unicode escapes.
#include <QTextCharFormat>
#include <QTextFrame>
#include <map>
#include <string>
#include <vector>

class QTextBlock;
class QTextDocument;
class QTextTable;

class RtfWriter {
public:
    RtfWriter(const QTextDocument* document, const QTextCharFormat& defaultFormat);
    std::string Write();

private:
    void Frame(QTextFrame* frame);
    void Table(QTextTable* table);
    // One side of a cell's border in a row definition.
    void Border(const char* side, QTextFrameFormat::BorderStyle style, double width, const QBrush& brush);
    void Block(const QTextBlock& block, bool inTable, bool last);
    void Fragment(const QTextCharFormat& format, const QString& text);
    void Picture(const QString& name, double width, double height);
    int FontIndex(const QTextCharFormat& format);
    int ColorIndex(const QTextCharFormat& format);
    int ColorIndex(const QColor& color);

    const QTextDocument* m_document;
    QTextCharFormat m_default;
    std::string m_body;
    std::vector<QString> m_fonts;
    std::vector<QColor> m_colors;
};
