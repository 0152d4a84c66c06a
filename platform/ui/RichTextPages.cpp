/*
 * Measures, shrinks and copies parts of a laid-out QTextDocument. NextPageStart walks the lines to
 * find where a page ends, and CopyRange takes a range into another document, switching between
 * runs of text and whole table rows. FitTables changes the layout, so it has to come before the
 * page search. Tables count here when they are direct children of the root frame, and each begins
 * at its start marker, one position before firstPosition.
 */
#include "platform/ui/RichTextPages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>

namespace {

// The table of the root frame that holds the position (its start marker included).
QTextTable* TableAt(QTextDocument* doc, int position) {
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            if (position >= t->firstPosition() - 1 && position <= t->lastPosition())
                return t;
    return nullptr;
}

// Each hit lowers the end, so what remains is the nearest table start in [from, end), or end
// itself when there is none.
int NextTableStart(QTextDocument* doc, int from, int end) {
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            if (t->firstPosition() - 1 >= from && t->firstPosition() - 1 < end)
                end = t->firstPosition() - 1;
    return end;
}

// The first table of the root frame that starts at or after the position.
QTextTable* TableFrom(QTextDocument* doc, int position) {
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            if (t->firstPosition() - 1 >= position)
                return t;
    return nullptr;
}

// One row past the last gives the first position after the table.
int RowStart(QTextTable* t, int row) { return row < t->rows() ? t->cellAt(row, 0).firstPosition() : t->lastPosition() + 1; }

} // namespace

int RichTextPages::NextPageStart(QTextDocument* doc, int first, double height) {
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const int textEnd = std::max(doc->characterCount() - 1, 0);
    double top = 0;
    {
        const QTextBlock b = doc->findBlock(first);
        const QTextLine line = b.layout()->lineForTextPosition(first - b.position());
        // Heights count from the top of the line that holds first, which may lie in the middle of
        // a paragraph.
        top = layout->blockBoundingRect(b).top() + (line.isValid() ? line.y() : 0);
    }
    bool anyLine = false;
    for (QTextBlock b = doc->findBlock(first); b.isValid(); b = b.next()) {
        const QRectF box = layout->blockBoundingRect(b);
        QTextLayout* tl = b.layout();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const int start = b.position() + line.textStart();
            // Lines that end at or before first belong to the previous page.
            if (start < first && start + line.textLength() <= first)
                continue;
            if (box.top() + line.y() + line.height() - top > height && anyLine) {
                QTextTable* table = TableAt(doc, start);
                // An empty paragraph right before a table starts on the table's marker and is
                // treated as text.
                if (!table || start < table->firstPosition())
                    return start;
                // A row that does not fit goes to the next page whole, unless it opens this one.
                const int row = table->cellAt(start).row();
                const int rowStart = RowStart(table, row);
                return rowStart > first ? rowStart : RowStart(table, row + 1);
            }
            anyLine = true;
        }
    }
    return textEnd;
}

void RichTextPages::FitTables(QTextDocument* doc, double width) {
    for (QTextFrame* f : doc->rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t)
            continue;
        QTextTableFormat format = t->format();
        QList<QTextLength> widths = format.columnWidthConstraints();
        double fixed = 0;
        for (const QTextLength& w : widths)
            if (w.type() == QTextLength::FixedLength)
                fixed += w.rawValue();
        const double over = doc->documentLayout()->frameBoundingRect(t).right() - width;
        if (fixed <= 0 || over <= 0)
            continue;
        // Columns of 400 and 200 in a table whose right edge stands 120 beyond the width are
        // scaled by (600 - 120) / 600 = 0.8, to 320 and 160. The fixed columns bear the whole
        // excess, because padding and borders keep their size.
        const double scale = std::max(fixed - over, 0.0) / fixed;
        for (QTextLength& w : widths)
            if (w.type() == QTextLength::FixedLength)
                w = QTextLength(QTextLength::FixedLength, w.rawValue() * scale);
        format.setColumnWidthConstraints(widths);
        t->setFormat(format);
    }
}

void RichTextPages::CopyRange(QTextDocument* doc, int from, int to, QTextCursor& out) {
    int position = from;
    while (position < to) {
        if (QTextTable* t = TableAt(doc, position)) {
            const int firstRow = position < t->firstPosition() ? 0 : t->cellAt(position).row();
            const int last = std::min(to - 1, t->lastPosition());
            int lastRow = last < t->firstPosition() ? 0 : t->cellAt(last).row();
            // No cell at that position: the copy runs to the last row.
            if (lastRow < 0)
                lastRow = t->rows() - 1;
            QTextCursor rows(doc);
            rows.setPosition(t->cellAt(firstRow, 0).firstPosition());
            rows.setPosition(t->cellAt(lastRow, t->columns() - 1).lastPosition(), QTextCursor::KeepAnchor);
            // Remembered so that TableFrom finds the new copy and not a table copied earlier.
            const int start = out.position();
            out.insertFragment(rows.selection());
            // A fragment of rows drops the table's column widths: the copy takes them back.
            if (QTextTable* copied = TableFrom(out.document(), start)) {
                QTextTableFormat format = copied->format();
                format.setColumnWidthConstraints(t->format().columnWidthConstraints());
                copied->setFormat(format);
            }
            out.movePosition(QTextCursor::End);
            // Continues after the copied rows, even when the range ends inside the last of them.
            position = RowStart(t, lastRow + 1);
        } else {
            // At least one position forward, so the loop ends.
            const int end = std::max(NextTableStart(doc, position, to), position + 1);
            QTextCursor run(doc);
            run.setPosition(position);
            run.setPosition(std::min(end, std::max(doc->characterCount() - 1, 0)), QTextCursor::KeepAnchor);
            out.insertFragment(run.selection());
            out.movePosition(QTextCursor::End);
            position = end;
        }
    }
}
