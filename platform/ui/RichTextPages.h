#pragma once
// Cuts a laid-out document into pages: whole lines, and whole rows of a table, so that no
// piece of text lands on two pages.
class QTextCursor;
class QTextDocument;

class RichTextPages {
public:
    // The first position that does not fit on a page of the height (in the document's
    // units) that starts at `first`; a page takes at least one line or table row.
    static int NextPageStart(QTextDocument* doc, int first, double height);
    // Narrows each table wider than the width (in the document's units), its fixed columns in
    // proportion, so that it stands within the page.
    static void FitTables(QTextDocument* doc, double width);
    // Copies [from, to) of the document to the cursor; table rows go whole, as tables with
    // their column widths.
    static void CopyRange(QTextDocument* doc, int from, int to, QTextCursor& out);
};
