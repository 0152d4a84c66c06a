/*
 * Creates buttons through CWnd and maps their check state to the Qt button behind m_hWnd.
 */
#include "platform/ui/CButton.h"

#include <QAbstractButton>

#include "platform/ui/DialogTemplate.h"

BOOL CButton::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_BUTTON, text, style, rect, parent, id);
}

int CButton::GetCheck() const {
    // The cast gives null for a widget that is no button, which then reads as unchecked.
    auto* b = qobject_cast<QAbstractButton*>(m_hWnd);
    return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
    // Any value but BST_UNCHECKED checks the button.
    if (auto* b = qobject_cast<QAbstractButton*>(m_hWnd))
        b->setChecked(check != BST_UNCHECKED);
}
