#pragma once
// The state of one menu item as its command-update handler sets it.
#include "platform/base/CString.h"

class CMenu;

class CCmdUI {
public:
    void Enable(BOOL on = TRUE);
    void SetCheck(int check = 1);
    void SetText(LPCTSTR text);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
};
