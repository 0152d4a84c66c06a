/*
 * Gives one interface to two Qt widgets, QLineEdit for a single line and QTextEdit for several.
 * The methods choose by casting the window, and with neither widget the setters change nothing.
 * Text is converted from GBK on its way in.
 */
#include "platform/ui/CEdit.h"

#include <QLineEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <algorithm>

#include "platform/base/Gbk.h"
#include "platform/ui/DialogTemplate.h"

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_EDIT, "", style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL) {
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd)) {
        const int length = (int)e->text().size();
        // A negative start removes the selection, and a negative end means the end of the text.
        // For "hello", SetSel(1, -1) gives a length of 5 - 1 = 4 and selects "ello".
        if (start < 0) {
            e->deselect();
            return;
        }
        const int to = end < 0 ? length : std::min(end, length);
        e->setSelection(std::min(start, length), to - std::min(start, length));
    } else if (auto* t = qobject_cast<QTextEdit*>(m_hWnd)) {
        QTextCursor c = t->textCursor();
        // The count includes the document's closing paragraph mark, so the last cursor position is
        // one less.
        const int length = t->document()->characterCount() - 1;
        if (start < 0) {
            c.clearSelection();
        } else {
            c.setPosition(std::min(start, length));
            // KeepAnchor leaves the anchor at start, which makes the move a selection.
            c.setPosition(end < 0 ? length : std::min(end, length), QTextCursor::KeepAnchor);
        }
        t->setTextCursor(c);
    }
}

void CEdit::GetSel(int& start, int& end) const {
    start = end = 0;
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd)) {
        // With nothing selected, selectionStart() is -1, so the cursor position serves as both
        // ends.
        start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        end = e->hasSelectedText() ? e->selectionEnd() : e->cursorPosition();
    } else if (auto* t = qobject_cast<QTextEdit*>(m_hWnd)) {
        start = t->textCursor().selectionStart();
        end = t->textCursor().selectionEnd();
    }
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL) {
    QString s = QString::fromStdString(GbkToUtf8(text ? text : ""));
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd)) {
        e->insert(s);
    } else if (auto* t = qobject_cast<QTextEdit*>(m_hWnd)) {
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t->textCursor().insertText(s);
    }
}

void CEdit::SetLimitText(UINT max) {
    // Zero restores QLineEdit's default limit. A multi-line edit ignores the call.
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd))
        e->setMaxLength(max ? (int)max : 32767);
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd))
        e->setReadOnly(readOnly);
    else if (auto* t = qobject_cast<QTextEdit*>(m_hWnd))
        t->setReadOnly(readOnly);
    else
        return FALSE;
    return TRUE;
}

int CEdit::GetLineCount() const {
    // Counts paragraphs, so a long line that wraps on screen still counts as one.
    if (auto* t = qobject_cast<QTextEdit*>(m_hWnd))
        return t->document()->blockCount();
    return m_hWnd ? 1 : 0;
}
