/*
 * Builds dialogs from templates and runs them either modally, in a nested event loop, or modeless.
 * Both ways pass through CreateFromTemplate, which makes the window and its controls and then
 * calls OnInitDialog. EndDialog stores the result and stops the loop; DoModal then destroys the
 * window and returns that result. When a test script is active, RunScript is queued into the loop
 * and acts in place of the user.
 */
#include "platform/ui/CDialog.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "platform/base/Gbk.h"
#include "platform/base/MessageHook.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/ControlEventFilter.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/SizingGrip.h"
#include "platform/ui/UiScriptState.h"
#include "platform/ui/WndWidget.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

BOOL CDialog::CreateFromTemplate(QWidget* parent, bool modal) {
    AfxEnsureApplication();
    SyncModuleClock();
    const DialogTemplate* tmpl = ResourceTable::FindDialog(m_nIDTemplate);
    // A dialog that already has a window is refused, so one object cannot be opened twice at once.
    if (!tmpl || m_hWnd)
        return FALSE;
    // A modal run is a top-level window even if its template has WS_CHILD.
    const bool child = !modal && (tmpl->style & WS_CHILD);
    auto* w = new WndWidget(this, parent);
    if (!child) {
        w->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        w->setWindowTitle(QString::fromStdString(GbkToUtf8(tmpl->caption ? tmpl->caption : "")));
    }
    if (modal)
        w->setWindowModality(Qt::ApplicationModal);
    const CRect r = DialogUnitsToPixels(tmpl->x, tmpl->y, tmpl->cx, tmpl->cy);
    w->setGeometry(r.left, r.top, r.Width(), r.Height());
    w->setProperty("platform.template", m_nIDTemplate);
    BindWidget(w);
    m_style = tmpl->style;
    CreateTemplateControls(*tmpl);
    if (child && (tmpl->style & WS_THICKFRAME))
        SizingGrip::Install(this);
    // Must come before OnInitDialog, which may call EndDialog itself. Resetting later would lose
    // that result, and DoModal would start a loop for a dialog that has already ended.
    m_ended = false;
    m_nModalResult = -1;
    // TRUE asks for the default focus; FALSE keeps the focus the handler has set. The window is
    // not shown yet, so isVisible() would be false for its children, while isVisibleTo() tells
    // whether they will show with it.
    if (OnInitDialog()) {
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->isVisibleTo(w) && c->isEnabled() && c->focusPolicy() != Qt::NoFocus) {
                c->setFocus();
                break;
            }
    }
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    AfxEnsureApplication();
    QWidget* owner = m_pParentWnd && m_pParentWnd->m_hWnd ? m_pParentWnd->m_hWnd->window() : QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    if (!CreateFromTemplate(owner, true))
        return -1;
    if (!m_ended && m_hWnd) {
        CenterWindow();
        TopWidget()->show();
        QEventLoop loop;
        m_loop = &loop;
        // The zero timer fires once events are processed, so the script finds a running dialog.
        // With the widget as context, it does not fire after the widget is gone.
        if (ActiveScript())
            QTimer::singleShot(0, m_hWnd, [this] { RunScript(); });
        // Tested again because showing the window can run handlers that end the dialog, and an
        // exit() made before exec() would have no effect.
        if (!m_ended)
            loop.exec();
        // The loop is a local object, so the pointer must not outlive this block.
        m_loop = nullptr;
    }
    const DialogTemplate* tmpl = ResourceTable::FindDialog(m_nIDTemplate);
    platform::TellDialogReaders(tmpl && tmpl->caption ? tmpl->caption : "", (int)m_nModalResult);
    DestroyWindow();
    // The widgets go now: a library that ran the dialog may be unloaded once DoModal returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_nModalResult;
}

void CDialog::RunScript() {
    UiScriptState* s = ActiveScript();
    if (!s || m_ended)
        return;
    auto it = s->dialogScripts.find(m_nIDTemplate);
    // A script queued for this template goes first; the general one serves only when that queue is
    // missing or empty. With neither, the dialog is reported and cancelled, as nobody would close
    // it.
    if ((it == s->dialogScripts.end() || it->second.empty()) && s->anyDialogScript) {
        auto script = s->anyDialogScript;  // the script may set another
        script(*this);
        // A general script may leave the dialog open without a report; a queued one may not.
        if (!m_ended)
            EndDialog(IDCANCEL);
        return;
    }
    if (it == s->dialogScripts.end() || it->second.empty()) {
        CString what;
        what.Format("dialog %u opened without a script", m_nIDTemplate);
        ScriptFailure(what);
        EndDialog(IDCANCEL);
        return;
    }
    // Taken off the queue before it runs, so that a dialog of the same template opened by the
    // script gets the next entry.
    auto script = std::move(it->second.front());
    it->second.pop_front();
    script(*this);
    if (!m_ended) {
        CString what;
        what.Format("dialog %u left open by its script", m_nIDTemplate);
        ScriptFailure(what);
        EndDialog(IDCANCEL);
    }
}

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    m_ended = true;
    // exit() only marks the loop to stop: the calling handler finishes first, and DoModal destroys
    // the window afterwards. Without a loop a top-level dialog is just hidden, and a child panel
    // stays as it is.
    if (m_loop)
        m_loop->exit(result);
    else if (m_hWnd && !(GetStyle() & WS_CHILD))
        TopWidget()->hide();
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    if (!CreateFromTemplate(parent ? parent->m_hWnd : nullptr, false))
        return FALSE;
    if (GetStyle() & WS_VISIBLE)
        m_hWnd->show();
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // When the exchange fails, the dialog stays open with no result set.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE) || !m_hWnd)
        return FALSE;
    if (msg->wParam == VK_ESCAPE) {
        // Escape cancels whether or not the dialog has a Cancel button.
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    // A multi-line edit that wants Return keeps it.
    CWnd* focus = CWnd::FromHandle(msg->hwnd);
    if (qobject_cast<QTextEdit*>(msg->hwnd) && focus && (focus->GetStyle() & ES_WANTRETURN))
        return FALSE;
    // Return presses the default button, or IDOK when none is marked; among several, the last one
    // found counts.
    UINT id = IDOK;
    for (QPushButton* b : m_hWnd->findChildren<QPushButton*>())
        if (b->isDefault())
            id = b->property("platform.id").toUInt();
    ClickButton(id);
    return TRUE;
}

void CDialog::ClickButton(UINT id) {
    CWnd* button = GetDlgItem((int)id);
    // The ID goes in the low word and the notification code in the high word. The command is sent
    // even if the dialog has no such button, with 0 for the control.
    SendMessage(WM_COMMAND, MAKELPARAM(id, BN_CLICKED), button ? reinterpret_cast<LPARAM>(button->m_hWnd) : 0);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control)
        control->SetFocus();
}
