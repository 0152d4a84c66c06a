#pragma once
// The document model behind the automation objects: a story of text blocks and tables, a
// page header, bookmarks and inline pictures. Text is GBK. A place counts atoms: one per
// character, paragraph mark, page break or picture; a bookmark is an atom of no width.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace Word {

struct Format {
    bool bold = false;
    float size = 10.5f;  // points
    COLORREF color = 0;
};

struct PictureData {
    std::string png;  // the picture as PNG bytes
    int width = 0;
    int height = 0;
};

struct Atom {
    enum Kind { kChar, kParagraph, kPageBreak, kPicture, kBookmark };
    Kind kind = kChar;
    std::string text;  // the GBK bytes of a character; the name of a bookmark
    Format format;
    std::shared_ptr<const PictureData> picture;
};

// The text of a body block, a table cell or the page header.
struct Content {
    std::vector<Atom> atoms;
    Format mark;                 // the format that typing takes on entering the content
    std::vector<int> alignment;  // per paragraph: 0 left, 1 centred, 2 right
    int AlignmentOf(int paragraph) const {
        return paragraph < (int)alignment.size() ? alignment[paragraph] : 0;
    }
};

struct Cell {
    Content content;
    int span = 1;  // grid columns the cell covers
};

struct TableModel {
    int columns = 0;
    std::vector<std::vector<Cell>> rows;
    // Line styles (0 none, 1 single) and colour indexes (1 black, 15 grey).
    int outsideLineStyle = 1;
    int outsideColorIndex = 1;
    int insideLineStyle = 1;
    int insideColorIndex = 1;
};

struct Block {
    Content text;                       // a text block
    std::shared_ptr<TableModel> table;  // or a table
};

struct Place {
    int block = 0;
    int row = -1;
    int cell = -1;
    int offset = 0;
    bool header = false;
    bool InTable() const { return row >= 0; }
    bool SameContent(const Place& p) const {
        return header == p.header && block == p.block && row == p.row && cell == p.cell;
    }
};

// A selection or a range: a place, and when extended in a table the last cell it covers.
struct Span {
    Place place;
    int lastCell = -1;
    bool wholeStory = false;
};

class DocumentModel {
public:
    DocumentModel();

    std::vector<Block> blocks;
    Content header;
    bool landscape = false;

    std::shared_ptr<Span> selection = std::make_shared<Span>();
    Format insertion;  // the format that typed text takes
    Place mainPlace;   // where the selection was before it went into the page header
    std::shared_ptr<bool> ended = std::make_shared<bool>(false);  // its instance has quit

    Content& At(const Place& p);
    const Content& At(const Place& p) const;
    // One character on: into the next cell at a cell's end, out of the table after its last.
    Place NextCharacter(const Place& p) const;
    Place StoryEnd() const;
    // The place of a bookmark, or false.
    bool FindBookmark(const std::string& name, Place& p) const;
    // Inserts at p and moves p past what was inserted.
    void Insert(Place& p, const Atom& atom);
    void InsertText(Place& p, const std::string& gbk, const Format& format);
    // A table at a place of the body; returns its first cell.
    Place AddTable(const Place& p, int rows, int columns, const Format& mark);
    std::shared_ptr<TableModel> TableAt(const Place& p) const;
    // Joins cells first.cell to lastCell of the row into one; returns the end of its text.
    Place MergeCells(const Place& first, int lastCell);
    // Applies the format to every atom and every content.
    void ApplyToStory(const Format& format);
    int ParagraphAt(const Place& p) const;
};

} // namespace Word
