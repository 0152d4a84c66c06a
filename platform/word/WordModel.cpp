/*
 * Holds a document as blocks in order, each a run of text atoms or a table, with the page header
 * beside them, and does the edits and walks on it. A Place names a position by indexes, At
 * resolves it to its content, and the inserting methods move the place they are given past the new
 * atoms. Places held elsewhere are not updated, so a caller that inserts before one must adjust
 * it. AddTable puts a text block behind each table it makes, and NextCharacter relies on that
 * block when it leaves the last cell.
 */
#include "platform/word/WordModel.h"

#include <algorithm>

#include "platform/base/Gbk.h"

namespace Word {

// One empty text block from the start, so that a default Place is valid and StoryEnd can use the
// last block.
DocumentModel::DocumentModel() { blocks.push_back(Block{}); }

Content& DocumentModel::At(const Place& p) {
    return const_cast<Content&>(static_cast<const DocumentModel*>(this)->At(p));
}

// The header flag is tested first and overrides the block and cell indexes. Nothing is
// range-checked: the place must come from this document in its present shape.
const Content& DocumentModel::At(const Place& p) const {
    if (p.header)
        return header;
    const Block& b = blocks[p.block];
    if (p.InTable())
        return b.table->rows[p.row][p.cell].content;
    return b.text;
}

Place DocumentModel::NextCharacter(const Place& p) const {
    const Content& c = At(p);
    int i = p.offset;
    // Bookmarks have no width, so they are stepped over together with the character behind them:
    // with a bookmark at 0 and a letter at 1, offset 0 moves to 2. If only bookmarks are left, the
    // place counts as the end of its content.
    while (i < (int)c.atoms.size() && c.atoms[i].kind == Atom::kBookmark)
        ++i;
    Place next = p;
    if (i < (int)c.atoms.size()) {
        next.offset = i + 1;
        return next;
    }
    // The header leads nowhere: at its end the place is returned unchanged.
    if (p.header)
        return p;
    next.offset = 0;
    if (p.InTable()) {
        const TableModel& t = *blocks[p.block].table;
        if (p.cell + 1 < (int)t.rows[p.row].size()) {
            ++next.cell;
        } else if (p.row + 1 < (int)t.rows.size()) {
            ++next.row;
            next.cell = 0;
        } else {
            // In a table of 2 rows and 3 columns, row 1, cell 2 leads here; the place then needs a
            // block behind the table to stand in.
            ++next.block;
            next.row = next.cell = -1;
        }
        return next;
    }
    if (p.block + 1 >= (int)blocks.size())
        return p;
    ++next.block;
    if (blocks[next.block].table)
        next.row = next.cell = 0;
    return next;
}

Place DocumentModel::StoryEnd() const {
    Place p;
    p.block = (int)blocks.size() - 1;
    p.offset = (int)blocks.back().text.atoms.size();
    return p;
}

// Searches the body in document order, tables cell by cell, but not the page header. p is written
// only when the name is found.
bool DocumentModel::FindBookmark(const std::string& name, Place& p) const {
    auto search = [&](const Content& c, Place at) {
        for (size_t i = 0; i < c.atoms.size(); ++i)
            if (c.atoms[i].kind == Atom::kBookmark && c.atoms[i].text == name) {
                at.offset = (int)i;
                p = at;
                return true;
            }
        return false;
    };
    for (int b = 0; b < (int)blocks.size(); ++b) {
        Place at;
        at.block = b;
        if (!blocks[b].table) {
            if (search(blocks[b].text, at))
                return true;
            continue;
        }
        const TableModel& t = *blocks[b].table;
        for (at.row = 0; at.row < (int)t.rows.size(); ++at.row)
            for (at.cell = 0; at.cell < (int)t.rows[at.row].size(); ++at.cell)
                if (search(t.rows[at.row][at.cell].content, at))
                    return true;
    }
    return false;
}

// p.offset may be at most the number of atoms; that value appends.
void DocumentModel::Insert(Place& p, const Atom& atom) {
    Content& c = At(p);
    c.atoms.insert(c.atoms.begin() + p.offset, atom);
    ++p.offset;
}

// One atom per character, so p moves by characters, not bytes: a letter, "\r\n" and a two-byte
// character are five bytes but three atoms. A lead byte at the very end has no partner and becomes
// an atom of one byte.
void DocumentModel::InsertText(Place& p, const std::string& gbk, const Format& format) {
    for (size_t i = 0; i < gbk.size(); ++i) {
        Atom a;
        a.format = format;
        const unsigned char ch = (unsigned char)gbk[i];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n')
                ++i;
            a.kind = Atom::kParagraph;
        } else if (IsGbkLeadByte(ch) && i + 1 < gbk.size()) {
            a.text = gbk.substr(i, 2);
            ++i;
        } else {
            a.text = std::string(1, (char)ch);
        }
        Insert(p, a);
    }
}

// Splits the text block at p and sets the table between the halves. p must lie in a text block of
// the body. With two characters in block 0 and p behind them, block 0 keeps both, the table
// becomes block 1 and an empty text block follows as block 2.
Place DocumentModel::AddTable(const Place& p, int rows, int columns, const Format& mark) {
    auto table = std::make_shared<TableModel>();
    table->columns = columns;
    table->rows.assign(rows, std::vector<Cell>(columns));
    for (auto& row : table->rows)
        for (Cell& cell : row)
            cell.content.mark = mark;

    // This reference is last used before the inserts into blocks, which may move the elements.
    Block& at = blocks[p.block];
    Block after;
    after.text.mark = at.text.mark;
    after.text.atoms.assign(at.text.atoms.begin() + p.offset, at.text.atoms.end());
    at.text.atoms.resize(p.offset);
    Block tableBlock;
    tableBlock.table = table;
    int index = p.block + 1;
    // A table at the start of an empty block takes its place, unless a table stands before
    // it: two tables need a paragraph between them.
    if (at.text.atoms.empty() && !(p.block > 0 && blocks[p.block - 1].table)) {
        blocks[p.block] = tableBlock;
        index = p.block;
    } else {
        blocks.insert(blocks.begin() + index, tableBlock);
    }
    blocks.insert(blocks.begin() + index + 1, after);
    Place first;
    first.block = index;
    first.row = first.cell = 0;
    return first;
}

std::shared_ptr<TableModel> DocumentModel::TableAt(const Place& p) const {
    return p.InTable() && !p.header ? blocks[p.block].table : nullptr;
}

// lastCell is cut to the row's end. If no cell is left to join, the row stays as it is and the
// result is still the end of the first cell's text.
Place DocumentModel::MergeCells(const Place& first, int lastCell) {
    auto table = TableAt(first);
    Place end = first;
    if (!table)
        return end;
    std::vector<Cell>& row = table->rows[first.row];
    lastCell = std::min(lastCell, (int)row.size() - 1);
    Cell& target = row[first.cell];
    for (int c = first.cell + 1; c <= lastCell; ++c) {
        Content& source = row[c].content;
        // A paragraph mark separates two texts only; an empty cell on either side adds no blank
        // line.
        if (!target.content.atoms.empty() && !source.atoms.empty()) {
            Atom mark;
            mark.kind = Atom::kParagraph;
            mark.format = target.content.mark;
            target.content.atoms.push_back(mark);
        }
        target.content.atoms.insert(target.content.atoms.end(), source.atoms.begin(), source.atoms.end());
        // Spans are added up, so the row covers the same grid columns: spans 1, 1, 1 with the last
        // two joined become 1, 2.
        target.span += row[c].span;
    }
    // Erasing starts behind the target cell, so the reference to it stays valid for the lines
    // below.
    if (lastCell > first.cell)
        row.erase(row.begin() + first.cell + 1, row.begin() + lastCell + 1);
    end.offset = (int)target.content.atoms.size();
    return end;
}

// Sets the marks too, so text typed later in any cell matches. The page header keeps its own
// formats.
void DocumentModel::ApplyToStory(const Format& format) {
    auto apply = [&](Content& c) {
        c.mark = format;
        for (Atom& a : c.atoms)
            a.format = format;
    };
    for (Block& b : blocks) {
        apply(b.text);
        if (b.table)
            for (auto& row : b.table->rows)
                for (Cell& cell : row)
                    apply(cell.content);
    }
}

// Counts the paragraph marks before p, so the first paragraph is 0 and a place directly behind a
// mark already belongs to the next one.
int DocumentModel::ParagraphAt(const Place& p) const {
    const Content& c = At(p);
    int paragraph = 0;
    for (int i = 0; i < p.offset && i < (int)c.atoms.size(); ++i)
        paragraph += c.atoms[i].kind == Atom::kParagraph;
    return paragraph;
}

} // namespace Word
