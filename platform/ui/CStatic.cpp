/*
 * Creates a static text by passing the WC_STATIC class to CWnd::Create.
 */
#include "platform/ui/CStatic.h"

#include "platform/ui/DialogTemplate.h"

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
}
