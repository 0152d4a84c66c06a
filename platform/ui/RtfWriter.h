#pragma once
// Writes a document as rich text in code page 936: paragraphs and alignment, bold,
// italic, underline, strike-out, sizes, faces, colours, tabs, line breaks, tables and
// pictures (as PNG); text outside GBK as Unicode escapes.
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
    void Block(const QTextBlock& block, bool inTable, bool last);
    void Fragment(const QTextCharFormat& format, const QString& text);
    void Picture(const QString& name, double width, double height);
    int FontIndex(const QTextCharFormat& format);
    int ColorIndex(const QTextCharFormat& format);

    const QTextDocument* m_document;
    QTextCharFormat m_default;
    std::string m_body;
    std::vector<QString> m_fonts;
    std::vector<QColor> m_colors;
};
