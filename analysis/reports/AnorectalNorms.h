#pragma once
// The anorectal reference ranges g_anoReferenceRanges: the built-in rows, the load from
// table TAnoPara and the anorectal standard file, and the reference text of a row. None of
// them needs a drawing engine.
#include "platform/base/CString.h"

// Rows 1 to 22, empty limits, all enabled but rows 9, 10, 12, 14 and 20. Always true.
bool ResetAnorectalNorms();

// Reads the rows of TAnoPara into positions 0 to 21 in read order and the standard
// number from iniPara\AnoBZType.ini. True when a row was read and the file exists.
bool LoadAnorectalNorms();

// The reference text of a row from its lower and upper limit, "-" meaning none.
CString FormatAnorectalRange(const CString& lower, const CString& upper);
