/*
 * Builds the list control in code, placing it relative to the parent's client area, so the parent
 * window must already exist.
 */
#include "analysis/shell/MarkListControl.h"

#include "analysis/shell/GlobalObjects.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/WindowFont.h"
#include "resources/Velcora/resource.h"

BOOL CreateMarkList(CListCtrl& list, CWnd* parent, const RECT& margins, const char* firstColumn,
                    const char* secondColumn)
{
    CRect client;
    parent->GetClientRect(&client);
    // The margins are four distances from the edges, not a rectangle: a right margin of 20 ends
    // the list 20 pixels before the client's right edge.
    const CRect area(client.left + margins.left, client.top + margins.top, client.right - margins.right,
                     client.bottom - margins.bottom);
    if (!list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, area, parent, IDC_MARK_TABLE))
        return FALSE;
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);
    SetWindowFont(list, g_listTextFont);
    list.InsertColumn(0, firstColumn, LVCFMT_CENTER, 50);
    list.InsertColumn(1, secondColumn, LVCFMT_CENTER, 200);
    return TRUE;
}
