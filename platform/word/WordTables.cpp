/*
 * Serves the tables, their borders and the bookmarks of a document. Adding a table changes the
 * block structure, so the range and the selection are both set into its first cell afterwards. A
 * bookmark handle holds only its name and looks up the atom in the model when its range is asked
 * for, so it follows edits made in between.
 */
#include "platform/word/Word.h"
#include "platform/word/WordModel.h"

namespace Word {

// Doc() only checks that the document can still be used; the style goes straight to the table the
// handle shares with the model.
void Borders::SetOutsideLineStyle(long style) { Doc(); m_table->outsideLineStyle = (int)style; }
void Borders::SetOutsideColorIndex(long index) { Doc(); m_table->outsideColorIndex = (int)index; }
void Borders::SetInsideLineStyle(long style) { Doc(); m_table->insideLineStyle = (int)style; }
void Borders::SetInsideColorIndex(long index) { Doc(); m_table->insideColorIndex = (int)index; }

Borders Table::GetBorders() { Doc(); return Borders(m_doc, m_table); }

Table Tables::Add(const Range& range, long rows, long columns) {
    DocumentModel& d = Doc();
    // Places are mere indexes and would point anywhere in another document, so the range must
    // belong to this one.
    if (!range.m_span || range.m_doc != m_doc)
        throw COleDispatchException("该区域不属于此文档。");
    Span& at = *range.m_span;
    if (at.place.header || at.place.InTable())
        throw COleDispatchException("无法在此位置插入表格。");
    if (rows < 1 || columns < 1 || columns > 63)
        throw COleDispatchException("数值超出范围。");
    const Span& selection = *d.selection;
    // Decided before AddTable splits the block, since the old places no longer describe the same
    // spot afterwards.
    const bool atSelection = selection.place.SameContent(at.place) && selection.place.offset == at.place.offset;
    // A copy, because AddTable inserts into the blocks that hold the mark. At the selection the
    // cells take the current typing format, elsewhere that of the surrounding text.
    const Format mark = atSelection ? d.insertion : d.At(at.place).mark;
    const Place first = d.AddTable(at.place, (int)rows, (int)columns, mark);
    at = Span{};
    at.place = first;
    *d.selection = Span{};
    d.selection->place = first;
    d.insertion = mark;
    return Table(m_doc, d.TableAt(first));
}

Range Bookmark::GetRange() {
    DocumentModel& d = Doc();
    auto span = std::make_shared<Span>();
    if (!d.FindBookmark(m_name.str(), span->place))
        throw COleDispatchException("请求的集合成员不存在。");
    return Range(m_doc, span);
}

Bookmark Bookmarks::Item(const CString& name) {
    Place p;
    if (!Doc().FindBookmark(name.str(), p))
        throw COleDispatchException("请求的集合成员不存在。");
    return Bookmark(m_doc, name);
}

Bookmark Bookmarks::Add(const CString& name, const Range& range) {
    DocumentModel& d = Doc();
    if (!range.m_span || range.m_doc != m_doc || name.IsEmpty())
        throw COleDispatchException("书签名无效。");
    Place old;
    // A name stands for one place: adding it again removes the earlier atom first.
    if (d.FindBookmark(name.str(), old)) {
        Content& c = d.At(old);
        c.atoms.erase(c.atoms.begin() + old.offset);
    }
    Atom mark;
    mark.kind = Atom::kBookmark;
    mark.text = name.str();
    // A copy of the place, so the range itself stays in front of the new bookmark.
    Place at = range.m_span->place;
    d.Insert(at, mark);
    Place& selection = d.selection->place;
    // The new atom shifts what follows it. A selection at the same offset moves too, from 1 to 2
    // for a bookmark put at 1, so text typed next lands behind the bookmark.
    if (selection.SameContent(range.m_span->place) && selection.offset >= range.m_span->place.offset)
        ++selection.offset;
    return Bookmark(m_doc, name);
}

} // namespace Word
