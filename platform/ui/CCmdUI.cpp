/*
 * Passes the state chosen by an update handler on to the menu item at position m_nIndex; without a
 * menu the setters do nothing.
 */
#include "platform/ui/CCmdUI.h"

#include "platform/ui/CMenu.h"

void CCmdUI::Enable(BOOL on) {
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
}

void CCmdUI::SetCheck(int check) {
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(LPCTSTR text) {
    if (m_pMenu)
        if (CMenu::Item* item = m_pMenu->Find(m_nIndex, MF_BYPOSITION))
            item->text = text ? text : "";
}
