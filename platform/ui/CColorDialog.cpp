/*
 * Asks for a colour and keeps it in m_color, which changes only when DoModal returns IDOK. An
 * active script answers in place of the Qt dialog.
 */
#include "platform/ui/CColorDialog.h"

#include <QColorDialog>

#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiScriptState.h"
#include "platform/ui/WinDefs.h"

CColorDialog::CColorDialog(COLORREF initial, DWORD, CWnd* parent) : m_color(initial), m_parent(parent) {}

INT_PTR CColorDialog::DoModal() {
    AfxEnsureApplication();
    if (UiScriptState* s = ActiveScript()) {
        int answer = -1;
        // A negative scripted answer stands for Cancel, and so does a missing one.
        if (!TakeScriptedAnswer(s->colorAnswers, "colour dialog", answer) || answer < 0)
            return IDCANCEL;
        m_color = (COLORREF)answer;
        return IDOK;
    }
    // window() climbs to the top-level widget, so that the dialog belongs to the whole window.
    const QColor chosen = QColorDialog::getColor(QColor(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color)),
                                                 m_parent && m_parent->m_hWnd ? m_parent->m_hWnd->window() : nullptr);
    if (!chosen.isValid())
        return IDCANCEL;
    m_color = RGB(chosen.red(), chosen.green(), chosen.blue());
    return IDOK;
}
