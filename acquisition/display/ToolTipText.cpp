/*
 * Resolves the tool's identifier, copies its text into the request's fixed buffer and raises the
 * tip without moving, resizing or activating it.
 */
#include "acquisition/display/ToolTipText.h"

#include <cstring>

#include "platform/ui/CWnd.h"
#include "platform/ui/ControlBarTypes.h"
#include "platform/ui/ResourceTable.h"

BOOL FillToolTipText(UINT id, NMHDR* header, LRESULT* result)
{
    auto* request = reinterpret_cast<TOOLTIPTEXT*>(header);
    UINT tool = id;
    if (request->uFlags & TTF_IDISHWND) {
        // With TTF_IDISHWND, idFrom holds the tool's window handle instead of an identifier.
        CWnd* window = CWnd::FromHandle(reinterpret_cast<HWND>(header->idFrom));
        tool = window ? (UINT)window->GetDlgCtrlID() : 0;
    }
    if (tool == 0)
        return FALSE;
    std::strncpy(request->szText, LoadToolTipText(tool), sizeof request->szText - 1);
    // strncpy writes no terminator when the text fills its limit.
    request->szText[sizeof request->szText - 1] = '\0';
    *result = 0;
    ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}
