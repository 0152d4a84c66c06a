#pragma once
// Reads rich text into a document: paragraphs and alignment, bold, italic, underline,
// strike-out, sizes, faces, colours, tabs, line and page breaks, tables (their cells merged
// across and the sides of their borders), PNG, JPEG and bitmap pictures, and 8-bit text in
// the code page of the file (936 unless it says otherwise). Destinations it does not know are
// skipped.
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTable>
#include <map>
#include <string>
#include <vector>

class QTextDocument;

class RtfReader {
public:
    static constexpr int kMaxParameterDigits = 10;
    RtfReader(QTextDocument* document, const QTextCharFormat& defaultFormat);
    static bool IsRtf(const std::string& data);
    // Inserts at the cursor, which ends after the text read.
    void Read(const std::string& data, QTextCursor& cursor);

private:
    struct State {
        QTextCharFormat format;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool inTable = false;
        int destination = 0;  // 0 text; otherwise what the group collects or skips
        int skipAfterUnicode = 1;
    };

    // A side of a cell's border as the row definition gives it.
    struct BorderSide {
        int style = 0;
        int width = 0;  // twips
        int color = 0;  // colour-table index; 0 is automatic
    };
    // A cell of the row being defined, up to its right boundary.
    struct CellDefinition {
        int right = 0;
        bool mergeFirst = false;  // the first of cells merged across
        bool merged = false;      // merged into the cell before it
        bool bordersNamed = false;
        BorderSide sides[4];      // top, left, bottom, right
    };

    void ControlWord(const std::string& word, bool hasParam, int param);
    // The words of a row definition; false for any other word.
    bool RowDefinitionWord(const std::string& word, int param);
    void Text(const std::string& bytes);
    void FlushText();
    void EndParagraph();
    // Into the table cell or out of the table, as the paragraph's state says.
    void PlaceCursor();
    void EnterTableCell();
    void EndCell();
    void EndRow();
    // The merges and borders of the row being filled, as its definition gives them.
    void FormatRow();
    void LeaveTable();
    void EndPicture();
    void EndGroup(const State& closing);

    QTextDocument* m_document;
    QTextCursor* m_cursor = nullptr;
    QTextCharFormat m_default;
    std::vector<State> m_stack;
    State m_state;
    std::string m_pending;  // 8-bit text not yet inserted
    // Font numbers as the file gives them: any number, so they never size a table.
    std::map<int, QString> m_fonts;
    std::vector<QColor> m_colors;
    QColor m_colorBeingRead;
    bool m_colorComponentSeen = false;
    std::string m_fontNameBeingRead;
    int m_fontBeingRead = -1;
    int m_skipChars = 0;
    bool m_paragraphStarted = false;
    bool m_firstParagraph = true;

    // Tables: the cells of the row being defined and the table being filled. A table whose
    // first row names no side of a border is drawn with a grid, as it always was.
    std::vector<CellDefinition> m_cells;
    CellDefinition m_cellBeingDefined;
    BorderSide* m_border = nullptr;  // the side that border words describe, if a cell's
    QTextTable* m_table = nullptr;
    bool m_tableBordered = false;
    int m_row = 0;
    int m_column = 0;
    bool m_rowEnded = false;

    // The picture being read.
    std::string m_pictureHex;
    int m_pictureType = 0;
    int m_pictureWidthGoal = 0;
    int m_pictureHeightGoal = 0;
    int m_pictureScaleX = 100;
    int m_pictureScaleY = 100;
    int m_pictureCount = 0;
};
