/*
 * Carries out what a caller does through the selection, ranges and fonts: moving, typing,
 * formatting, merging cells and inserting pictures. The document has one selection span and one
 * insertion format; typing uses both, and moving into other content replaces the format with that
 * content's mark. Ranges have spans of their own and leave the insertion format alone. Moves by
 * selection and range share MoveSpan, and inserted text, breaks and pictures end up as atoms in
 * the model.
 */
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cstdio>

#include "platform/base/Path.h"
#include "platform/word/Word.h"
#include "platform/word/WordModel.h"

CString COleException::GetErrorMessage() const {
    CString text;
    text.Format("自动化调用失败 (0x%08lX)。", (unsigned long)m_sc);
    return text;
}

namespace Word {

namespace {

// Moves a span right by characters, or extends it over cells; the selection's typing
// format follows it into the content it enters.
void MoveSpan(DocumentModel& d, Span& s, long count, bool extend, bool isSelection) {
    if (extend) {
        if (s.place.InTable()) {
            const int rowSize = (int)d.TableAt(s.place)->rows[s.place.row].size();
            // In a table the extension counts cells, and the first step covers the cell the span
            // stands in: from cell 1 a count of 2 gives 1 + 2 - 1 = 2. A span already extended
            // grows by the full count. The result is kept between the starting cell and the end of
            // the row.
            const int last = s.lastCell >= 0 ? s.lastCell + (int)count : s.place.cell + (int)count - 1;
            s.lastCell = std::max(s.place.cell, std::min(last, rowSize - 1));
        } else {
            for (long i = 0; i < count; ++i)
                s.place = d.NextCharacter(s.place);
        }
        return;
    }
    // Taken before the collapse, so that ending in another covered cell also counts as entering
    // new content.
    const Place before = s.place;
    if (s.lastCell >= 0) {
        // Collapses to the end of the covered cells; the next move leaves them.
        s.place.cell = s.lastCell;
        s.place.offset = (int)d.At(s.place).atoms.size();
        s.lastCell = -1;
    }
    s.wholeStory = false;
    for (long i = 0; i < count; ++i)
        s.place = d.NextCharacter(s.place);
    // Within the same content the format stays, so a font set before a move still holds after it.
    if (isSelection && !s.place.SameContent(before))
        d.insertion = d.At(s.place).mark;
}

void CollapseForTyping(Span& s) {
    s.lastCell = -1;
    s.wholeStory = false;
}

} // namespace

// The setters change what is typed next; existing text changes only while the whole story is
// selected. It then receives the complete insertion format, so size and weight become uniform
// along with the colour.
void Font::SetColor(long color) {
    DocumentModel& d = Doc();
    d.insertion.color = (COLORREF)color;
    if (d.selection->wholeStory)
        d.ApplyToStory(d.insertion);
}

void Font::SetSize(float points) {
    DocumentModel& d = Doc();
    d.insertion.size = points;
    if (d.selection->wholeStory)
        d.ApplyToStory(d.insertion);
}

void Font::SetBold(long bold) {
    DocumentModel& d = Doc();
    d.insertion.bold = bold != 0;
    if (d.selection->wholeStory)
        d.ApplyToStory(d.insertion);
}

float Font::GetSize() const { return Doc().insertion.size; }
long Font::GetBold() const { return Doc().insertion.bold ? 1 : 0; }

// Applies to the paragraph that holds the selection. Paragraphs before it without an entry are
// filled with 0, left: the first setting made in paragraph 2 gives the entries 0, 0 and the new
// value.
void ParagraphFormat::SetAlignment(long alignment) {
    DocumentModel& d = Doc();
    const Place& p = d.selection->place;
    Content& c = d.At(p);
    const int paragraph = d.ParagraphAt(p);
    if ((int)c.alignment.size() <= paragraph)
        c.alignment.resize(paragraph + 1, 0);
    c.alignment[paragraph] = (int)alignment;
}

// A span over a single cell is accepted and merges nothing. After a merge the span stands at the
// end of the joined text, and when it is the selection's span, the selection moves there.
void Cells::Merge() {
    DocumentModel& d = Doc();
    Span& s = *m_span;
    if (!s.place.InTable())
        throw COleDispatchException("所选内容不在表格中。");
    if (s.lastCell > s.place.cell)
        s.place = d.MergeCells(s.place, s.lastCell);
    s.lastCell = -1;
}

// Inserts at the range's place and leaves the range behind the new text; existing text stays. The
// format is the mark of the content, not the selection's insertion format.
void Range::SetText(const CString& text) {
    DocumentModel& d = Doc();
    CollapseForTyping(*m_span);
    d.InsertText(m_span->place, text.str(), d.At(m_span->place).mark);
}

void Range::Move(short, long count) { MoveSpan(Doc(), *m_span, count, false, false); }
void Range::MoveEnd(short, long count) {
    DocumentModel& d = Doc();
    // Marks the present cell as covered first, so the count adds cells to it: from cell 0 a count
    // of 1 reaches cell 1, where MoveSpan would otherwise stay at 0 + 1 - 1 = 0.
    if (m_span->place.InTable() && m_span->lastCell < 0)
        m_span->lastCell = m_span->place.cell;
    MoveSpan(d, *m_span, count, true, false);
}
Cells Range::GetCells() { Doc(); return Cells(m_doc, m_span); }

// Quick PNG compression: the document's pictures are small, and the office takes them as
// they come.
constexpr int kPictureCompression = 80;

void InlineShapes::AddPicture(const CString& fileName, long, long) {
    DocumentModel& d = Doc();
    QImage image(QString::fromStdString(NativePath(fileName)));
    if (image.isNull())
        throw COleDispatchException("无法插入图片：" + fileName);
    auto picture = std::make_shared<PictureData>();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // For PNG, Qt reads a high quality value as little compression; the picture stays lossless
    // either way.
    image.save(&buffer, "PNG", kPictureCompression);
    picture->png = png.toStdString();
    picture->width = image.width();
    picture->height = image.height();
    Atom a;
    a.kind = Atom::kPicture;
    a.format = d.insertion;
    a.picture = picture;
    CollapseForTyping(*d.selection);
    d.Insert(d.selection->place, a);
}

Font Selection::GetFont() { Doc(); return Font(m_doc); }

// The argument is not read: the Font setters have already written to the insertion format, so what
// remains is to spread it over a selected story.
void Selection::SetFont(const Font&) {
    DocumentModel& d = Doc();
    if (d.selection->wholeStory)
        d.ApplyToStory(d.insertion);
}

void Selection::TypeText(const CString& text) {
    DocumentModel& d = Doc();
    CollapseForTyping(*d.selection);
    d.InsertText(d.selection->place, text.str(), d.insertion);
}

void Selection::TypeParagraph() { TypeText("\r"); }

void Selection::MoveRight(short, long count, short extend) {
    DocumentModel& d = Doc();
    MoveSpan(d, *d.selection, count, extend == wdExtend, true);
}

void Selection::EndKey(short unit, short) {
    DocumentModel& d = Doc();
    Span& s = *d.selection;
    const Place before = s.place;
    s = Span{};
    // The end of the story is a place in the body. From the header, or with another unit, the
    // selection goes to the end of the content it is in.
    if (unit == wdStory && !before.header)
        s.place = d.StoryEnd();
    else
        s.place = before, s.place.offset = (int)d.At(before).atoms.size();
    if (!s.place.SameContent(before))
        d.insertion = d.At(s.place).mark;
}

// A move by 0 only collapses the span. The place is set to the story's end before that, so
// MoveSpan sees no change of content and a format just given to the whole story goes on for
// typing.
void Selection::EndOf(short, short) {
    DocumentModel& d = Doc();
    Span& s = *d.selection;
    if (s.wholeStory)
        s.place = d.StoryEnd();
    MoveSpan(d, s, 0, false, true);
}

void Selection::WholeStory() { Doc().selection->wholeStory = true; }

Range Selection::GetRange() {
    DocumentModel& d = Doc();
    // A copy, so that moving the range leaves the selection where it is. GetCells passes the
    // selection's own span instead, and a merge through it moves the selection.
    return Range(m_doc, std::make_shared<Span>(*d.selection));
}

Cells Selection::GetCells() { Doc(); return Cells(m_doc, m_doc->selection); }
InlineShapes Selection::GetInlineShapes() { Doc(); return InlineShapes(m_doc); }

void Selection::InsertBreak() {
    DocumentModel& d = Doc();
    Atom a;
    a.kind = Atom::kPageBreak;
    a.format = d.insertion;
    CollapseForTyping(*d.selection);
    d.Insert(d.selection->place, a);
}

ParagraphFormat Selection::GetParagraphFormat() { Doc(); return ParagraphFormat(m_doc); }

} // namespace Word
