#pragma once
// The three tables of the picture report, as the rich-text documents and the exported word
// document hold them, and their typing through the word processor.
#include <vector>

#include "platform/base/CString.h"
#include "platform/word/Word.h"

struct ReportCell {
    CString text;
    bool bold = false;
    int span = 1;  // cells of the row merged into this one
};
typedef std::vector<std::vector<ReportCell>> ReportRows;

// Patient number, hospital number, date; name, sex, age, height; clinical diagnosis.
ReportRows PatientTableRows();
// The sphincters and the oesophageal body: 18 rows of 6 cells before merging.
ReportRows ValueTableRows();
// The per-swallow values of ten swallows: rows 1 to 25 of the 26-row table (the last row
// stays empty). `blankTypeReferences` gives the first two parameter rows two blanks as
// their reference.
ReportRows ReferenceTableRows(bool blankTypeReferences);

// The table's line styles (0 none, 1 single) and colour indexes (1 black, 15 grey).
void SetTableBorders(Word::Table table, long outsideStyle, long outsideColor, long insideStyle, long insideColor);

// "%.1f"-style text of a record float.
CString FormatValue(const char* format, float value);

// Cell by cell through the selection, standing in the table's first cell: bold when the cell
// says so, the text, the merge over the cell's span, then a move right into the next cell.
// No move follows the last cell.
void TypeTableRows(Word::Selection& selection, Word::Font& font, const ReportRows& rows);
// The same through a range standing in the table's first cell.
void WriteTableRows(Word::Range& range, const ReportRows& rows);
