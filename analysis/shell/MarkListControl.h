#pragma once
// The check-box report list that the mark dialogs build in their client area.
#include "platform/ui/CListCtrl.h"

class CWnd;

// A report list of id 1105 over the client area shrunk by the margins, with full-row
// selection, grid lines, check boxes, the list font and two centred columns.
BOOL CreateMarkList(CListCtrl& list, CWnd* parent, const RECT& margins, const char* firstColumn,
                    const char* secondColumn);
