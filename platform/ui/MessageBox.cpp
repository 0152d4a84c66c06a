/*
 * Shows a message box, or answers it from the active test script, and returns the Windows button
 * ID either way. The AfxMessageBox variants end in ShowMessageBox, which chooses between Scripted
 * and Shown and tells the registered readers of the text twice: when the box comes up and when it
 * is answered. Buttons() is the one list of what a box type offers, used to build the box, check
 * scripted answers and translate the click.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/base/Gbk.h"
#include "platform/base/MessageHook.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/ProgressNotice.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiScriptState.h"

namespace {

// IDCANCEL comes last wherever it is offered; Shown relies on that when a box is dismissed.
std::vector<int> Buttons(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int DefaultButton(UINT type) {
    const std::vector<int> buttons = Buttons(type);
    // MB_DEFBUTTON2 is 0x100 and gives index 1, so MB_YESNO defaults to IDNO. An index past the
    // last button falls back to the first.
    const size_t index = (type & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

QMessageBox::StandardButton Standard(int id) {
    switch (id) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

// The text must not be null here. The box is recorded before it is answered, so the answerer can
// be given the record.
int Scripted(UiScriptState& s, LPCTSTR text, const CString& caption, UINT type) {
    s.messageBoxes.push_back({text, caption, type});
    const std::vector<int> buttons = Buttons(type);
    // The answerer is asked only when the queue is empty; its answer goes through the queue and so
    // gets the same check as a queued one.
    if (s.messageBoxAnswers.empty() && s.messageBoxAnswerer)
        s.messageBoxAnswers.push_back(s.messageBoxAnswerer(s.messageBoxes.back()));
    if (s.messageBoxAnswers.empty()) {
        ScriptFailure(CString("message box without an answer: ") + text);
        return DefaultButton(type);
    }
    const int answer = s.messageBoxAnswers.front();
    s.messageBoxAnswers.pop_front();
    // An answer that the box does not offer is already off the queue, so it cannot spoil the next
    // box.
    if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
        ScriptFailure(CString("answer not offered by the message box: ") + text);
        return DefaultButton(type);
    }
    return answer;
}

int Answered(LPCTSTR text, int answer) {
    platform::TellMessageBoxReaders(text ? text : "", answer);
    return answer;
}

int Shown(CWnd* owner, LPCTSTR text, const CString& title, UINT type) {
    // A progress notice steps aside: the box asks or tells something about the work.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == kProgressNoticeName && window->isVisible())
            window->hide();
    QMessageBox box(owner && owner->m_hWnd ? owner->m_hWnd->window() : nullptr);
    box.setWindowTitle(QString::fromStdString(GbkToUtf8(title.str())));
    box.setText(QString::fromStdString(GbkToUtf8(text ? text : "")));
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    for (int id : Buttons(type))
        box.addButton(Standard(id));
    box.setDefaultButton(Standard(DefaultButton(type)));
    const int clicked = box.exec();
    // exec() returns Qt's button value, so the IDs are mapped forward again until one matches.
    for (int id : Buttons(type))
        if (Standard(id) == clicked)
            return id;
    // Reached when no offered button matches: a box with Cancel counts as cancelled, another one
    // gives its default button.
    return Buttons(type).back() == IDCANCEL ? IDCANCEL : DefaultButton(type);
}

} // namespace

int ShowMessageBox(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    // Comes first because a Qt widget cannot be created without an application object.
    AfxEnsureApplication();
    const CString title = caption ? CString(caption) : AfxGetAppName();
    platform::TellMessageBoxReaders(text ? text : "", platform::kBoxShown);
    if (UiScriptState* s = ActiveScript())
        return Answered(text, Scripted(*s, text ? text : "", title, type));
    return Answered(text, Shown(owner, text, title, type));
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    // Without an application object the box has no owner.
    CWinApp* app = AfxGetApp();
    return ShowMessageBox(app ? app->m_pMainWnd : nullptr, text, nullptr, type);
}

int AfxMessageBoxOnce(LPCTSTR text) {
    if (!platform::FirstShowingThisRun(text))
        return IDOK;
    return AfxMessageBox(text);
}

void ForgetMessagesShownOnce() { platform::ForgetMessagesShownThisRun(); }

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
    // The help ID is passed on, but the text overload ignores it.
    CString text;
    AfxLoadString(promptId, text);
    return AfxMessageBox(text, type, helpId);
}

void RouteLowerLayerMessageBoxes() {
    platform::SetMessageBoxHook([](const CString& text, const CString& caption, UINT type) {
        // A box without a caption gets the program's name and the main window as owner; one with a
        // caption has no owner.
        return caption.IsEmpty() ? AfxMessageBox(text, type) : ShowMessageBox(nullptr, text, caption, type);
    });
}
