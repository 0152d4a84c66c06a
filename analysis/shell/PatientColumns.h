#pragma once
// The patient columns that the query panel and the patient search list, and the keyword
// pattern of their "contains" searches.
#include "platform/base/CString.h"

struct ListColumn {
    const char* title;
    int width;  // pixels
};

// Headings of the patient lists in column order (17 columns, 24 in hospital-information mode).
extern const ListColumn kPatientListColumns[24];

// The 17 columns of table Patient, or all 24 in hospital-information mode, comma-separated.
CString PatientColumnList(BOOL hisMode);
// "field LIKE ? ESCAPE '!'" matches a text that contains the keyword as typed: the pattern
// has the keyword's wildcards and escape characters escaped, character by character (GBK).
extern const char* const kContainsCondition;
CString ContainsPattern(const CString& keyword);
// The keyword as a whole number (an optional sign and digits, blanks around allowed).
BOOL ParseWholeNumber(const CString& text, int& number);
// The leading digits after an optional sign, 0 when there are none.
int LeadingNumber(const CString& text);
