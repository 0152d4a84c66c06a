/*
 * Drives the program's dialogs from a text script. Parse turns the lines into a tree of Step,
 * where a dialog or panel step holds the steps up to its "end", and Run hands the steps of one
 * list to RunStep in order. Some steps queue an answer or a block in UiScript for a dialog that
 * opens later, others act at once on the dialog passed down, which is null at the top level. An
 * answer therefore has to stand before the step that makes the program ask for it. Errors end in
 * Fail, which does not return.
 */
#include "platform/ui/UiScriptFile.h"

#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/UiScript.h"

namespace {

// One script line, cut up in advance for the different kinds of step. For "text 1001 New name" the
// verb is "text", rest is "1001 New name", word is "1001" and tail is "New name". Only dialog and
// panel steps fill block.
struct Step {
    int line = 0;
    std::string verb;
    std::string word;  // first argument
    std::string rest;  // everything after the verb
    std::string tail;  // everything after the first argument
    std::vector<Step> block;
};

// Lists on standard error the boxes shown since the last call, numbered in the order of the
// answers, so that a script writer can count them.
void ListMessageBoxes()
{
    // Keeps its value between calls, so a box is printed once however often the list is looked
    // through.
    static size_t listed = 0;
    const std::vector<ShownMessageBox>& boxes = UiScript::MessageBoxes();
    for (; listed < boxes.size(); ++listed)
        std::fprintf(stderr, "ui script: box %zu: %s\n", listed + 1, ToUtf8(boxes[listed].text).c_str());
}

[[noreturn]] void Fail(int line, const std::string& what)
{
    ListMessageBoxes();
    std::fprintf(stderr, "ui script, line %d: %s\n", line, what.c_str());
    // _exit runs no destructors and no exit handlers and flushes no streams, so the message is
    // flushed by hand.
    std::fflush(stderr);
    _exit(3);
}

// Also strips the carriage return that std::getline leaves on a line ending in CR LF. A blank text
// gives an empty string.
std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Splits off the first word of the text.
std::string FirstWord(const std::string& text, std::string& after)
{
    const size_t end = text.find_first_of(" \t");
    // The text is read again after this assignment, so both arguments must not be the same string.
    after = end == std::string::npos ? std::string() : Trim(text.substr(end));
    return text.substr(0, end);
}

// Accepts the text only when strtol consumes all of it: "12" gives 12, while "12x" stops at the x
// and fails.
long Number(const Step& step, const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The test for empty text is needed because strtol would return 0 for it with end at the
    // terminator, just as after a good number.
    if (text.empty() || *end)
        Fail(step.line, "a number was expected, not \"" + text + "\"");
    return value;
}

// Parses lines from index i up to an "end" (inside a block) or the end of the text.
std::vector<Step> Parse(const std::vector<std::string>& lines, size_t& i, bool inBlock)
{
    std::vector<Step> steps;
    while (i < lines.size()) {
        std::string text = lines[i];
        const int line = (int)++i;
        // The cut is made wherever the '#' stands, so a text argument cannot contain one.
        const size_t hash = text.find('#');
        if (hash != std::string::npos)
            text.erase(hash);
        text = Trim(text);
        if (text.empty())
            continue;
        Step step;
        step.line = line;
        step.verb = FirstWord(text, step.rest);
        step.word = FirstWord(step.rest, step.tail);
        // The index already points past the "end", and the caller shares it by reference, so the
        // outer list goes on with the line after the block.
        if (step.verb == "end") {
            if (!inBlock)
                Fail(line, "\"end\" without \"dialog\" or \"panel\"");
            return steps;
        }
        // The recursion allows blocks inside blocks. With "dialog 100", "click 1", "end", the
        // inner call starts at index 1 and leaves the index at 3.
        if (step.verb == "dialog" || step.verb == "panel")
            step.block = Parse(lines, i, true);
        steps.push_back(std::move(step));
    }
    // The last line is reported, since that is where the missing "end" was noticed; the block may
    // have begun far above.
    if (inBlock)
        Fail((int)lines.size(), "a block without \"end\"");
    return steps;
}

// Finds the control named by the step's first argument. It returns a usable pointer or ends the
// program, so callers need no null test, but those that cast the result rely on the script naming
// a control of the right class.
CWnd* Control(const Step& step, CDialog* dialog)
{
    if (!dialog)
        Fail(step.line, "\"" + step.verb + "\" outside a dialog block");
    CWnd* control = dialog->GetDlgItem((int)Number(step, step.word));
    if (!control)
        Fail(step.line, "the dialog has no control " + step.word);
    return control;
}

// Declared ahead because RunStep and Run call each other for blocks.
void Run(const std::vector<Step>& steps, CDialog* dialog);

// The child dialog of the template inside the dialog (a panel of a window).
CDialog* ChildDialog(const Step& step, CDialog* dialog, UINT templateId)
{
    if (!dialog)
        Fail(step.line, "\"" + step.verb + "\" outside a dialog block");
    // findChildren searches all depths, so a panel nested in another panel is found too; the first
    // match wins.
    for (QWidget* w : dialog->m_hWnd->findChildren<QWidget*>())
        if (auto* d = dynamic_cast<CDialog*>(CWnd::FromHandle(w)); d && d->GetTemplateId() == templateId)
            return d;
    Fail(step.line, "the dialog has no panel " + step.word);
}

// Real time, with events handled, until the file exists: for work of threads.
void WaitForFile(const Step& step)
{
    const QString path = QString::fromStdString(step.rest);
    // 600 rounds with a pause of 50 ms make the 30 s of the message, not counting the time spent
    // in event handlers.
    for (int i = 0; i < 600; ++i) {
        QApplication::processEvents();
        if (QFileInfo::exists(path)) {
            // A file exists from the moment it is created, so its writer gets another 200 ms, and
            // events that arrived meanwhile are handled before the next step.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            QApplication::processEvents();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Fail(step.line, "no file " + step.rest + " after 30 s");
}

// Selects the row and then sends the notification, so that a handler which asks the list for its
// selection already finds the new one.
void ListNotify(const Step& step, CDialog* dialog, UINT code)
{
    CListCtrl* list = static_cast<CListCtrl*>(Control(step, dialog));
    const int row = (int)Number(step, step.tail);
    if (row >= list->GetItemCount())
        Fail(step.line, "the list has no row " + step.tail);
    // Row -1 equals no index, so all rows lose their selection and the notification carries item
    // -1, like a click on the empty area.
    for (int i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, i == row ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    NMITEMACTIVATE nm{};
    nm.hdr.hwndFrom = list->m_hWnd;
    nm.hdr.idFrom = (UINT_PTR)list->GetDlgCtrlID();
    nm.hdr.code = code;
    nm.iItem = row;
    // The message passes the address of a local structure, which is valid only until this function
    // returns.
    dialog->SendMessage(WM_NOTIFY, (WPARAM)list->GetDlgCtrlID(), reinterpret_cast<LPARAM>(&nm));
}

// Carries out one step. Verbs are recognised here and not in Parse, so a misspelt verb inside a
// dialog block shows up only when that dialog runs.
void RunStep(const Step& s, CDialog* dialog)
{
    const std::string& v = s.verb;
    if (v == "answer") {
        UiScript::AnswerMessageBox((int)Number(s, s.word));
    } else if (v == "file") {
        UiScript::AnswerFileDialog(FromUtf8(s.rest));
    } else if (v == "folder") {
        UiScript::AnswerFolderDialog(FromUtf8(s.rest));
    } else if (v == "print") {
        UiScript::AnswerPrintDialog(PrintAnswer{FromUtf8(s.rest), {}});
    } else if (v == "menu") {
        UiScript::ChoosePopupMenu((UINT)Number(s, s.word));
    } else if (v == "clock") {
        UiScript::SetClock(std::strtoll(s.word.c_str(), nullptr, 10));
    } else if (v == "tick") {
        UiScript::Tick(Number(s, s.word));
    } else if (v == "dialog") {
        // The block runs after the parsed list may be gone, so the callback owns a copy through
        // the shared pointer. Such a step only registers the block and must come before the step
        // that opens the dialog.
        auto block = std::make_shared<std::vector<Step>>(s.block);
        UiScript::OnDialog((UINT)Number(s, s.word), [block](CDialog& d) { Run(*block, &d); });
    } else if (v == "panel") {
        Run(s.block, ChildDialog(s, dialog, (UINT)Number(s, s.word)));
    } else if (v == "click") {
        // Called for its checks alone: a missing dialog or control ends the program here with the
        // script line.
        Control(s, dialog);
        dialog->ClickButton((UINT)Number(s, s.word));
    } else if (v == "check") {
        Control(s, dialog);
        dialog->CheckDlgButton((int)Number(s, s.word), BST_CHECKED);
        dialog->ClickButton((UINT)Number(s, s.word));
    } else if (v == "command") {
        if (!dialog)
            Fail(s.line, "\"command\" outside a dialog block");
        dialog->SendMessage(WM_COMMAND, (WPARAM)Number(s, s.word), 0);
    } else if (v == "text") {
        CWnd* control = Control(s, dialog);
        control->SetWindowText(FromUtf8(s.tail));
        // Sent after the text is set, so the handler reads the new text.
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(control->GetDlgCtrlID(), EN_CHANGE), 0);
    } else if (v == "choose") {
        CComboBox* combo = static_cast<CComboBox*>(Control(s, dialog));
        if (combo->SelectString(-1, FromUtf8(s.tail)) < 0)
            Fail(s.line, "the combo box has no item \"" + s.tail + "\"");
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(combo->GetDlgCtrlID(), CBN_SELCHANGE), 0);
    } else if (v == "row") {
        ListNotify(s, dialog, NM_CLICK);
    } else if (v == "dblclick") {
        ListNotify(s, dialog, NM_DBLCLK);
    } else if (v == "mouse") {
        std::string y;
        const std::string x = FirstWord(s.tail, y);
        const UINT panel = (UINT)Number(s, s.word);
        // Only panel 0 needs the test here, since ChildDialog makes its own for the others.
        if (!panel && !dialog)
            Fail(s.line, "\"mouse\" outside a dialog block");
        CDialog* target = panel ? ChildDialog(s, dialog, panel) : dialog;
        target->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(Number(s, x), Number(s, y)));
    } else if (v == "drag") {
        // drag PANEL X1 Y1 X2 Y2: the left button pressed at the first point, moved to the second
        // and released there.
        std::string rest = s.tail;
        int point[4];
        for (int& value : point) {
            // FirstWord needs its input and its remainder in separate strings, hence the copy.
            // When a coordinate is missing the word is empty and Number fails.
            const std::string text = rest;
            value = (int)Number(s, FirstWord(text, rest));
        }
        const UINT panel = (UINT)Number(s, s.word);
        if (!panel && !dialog)
            Fail(s.line, "\"drag\" outside a dialog block");
        CDialog* target = panel ? ChildDialog(s, dialog, panel) : dialog;
        target->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point[0], point[1]));
        target->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point[2], point[3]));
        // The button is already up in this message, so its flag is no longer set.
        target->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point[2], point[3]));
    } else if (v == "wait") {
        WaitForFile(s);
    } else if (v == "screenshot") {
        if (!dialog)
            Fail(s.line, "\"screenshot\" outside a dialog block");
        if (!dialog->m_hWnd->grab().save(QString::fromStdString(s.rest), "PNG"))
            Fail(s.line, "cannot write " + s.rest);
    } else if (v == "close") {
        if (!dialog)
            Fail(s.line, "\"close\" outside a dialog block");
        // Without a number the dialog ends with 2, which is IDCANCEL. If an earlier step has
        // already ended it, nothing happens.
        if (dialog->IsModalRunning())
            dialog->EndDialog((int)Number(s, s.word.empty() ? "2" : s.word));
    } else {
        Fail(s.line, "unknown step \"" + v + "\"");
    }
}

// Lists the boxes before each step and once more at the end, so those raised by the last step are
// not lost.
void Run(const std::vector<Step>& steps, CDialog* dialog)
{
    for (const Step& step : steps) {
        ListMessageBoxes();
        RunStep(step, dialog);
    }
    ListMessageBoxes();
}

// Set only on the way through the environment variable; calling RunUiScriptText directly leaves it
// false.
bool g_scriptFileRunning = false;

} // namespace

bool UiScriptFileRunning() { return g_scriptFileRunning; }

void RunUiScriptText(const std::string& utf8Text)
{
    std::vector<std::string> lines;
    std::istringstream in(utf8Text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    size_t i = 0;
    // The whole text is parsed before anything is armed, so a missing or stray "end" stops the
    // program before the first step.
    const std::vector<Step> steps = Parse(lines, i, false);
    UiScript::Begin();
    // Installed before the steps run, because they can already cause unexpected events. Such
    // events have no script line, hence the 0.
    UiScript::SetFailureHandler([](const CString& what) { Fail(0, "unexpected: " + ToUtf8(what)); });
    Run(steps, nullptr);
}

// An empty variable counts as unset, but a named file that cannot be opened ends the program
// instead of letting it run unscripted.
bool RunUiScriptFileFromEnvironment()
{
    const char* path = std::getenv("MANOMETRY_UI_SCRIPT");
    if (!path || !*path)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail(0, std::string("cannot read ") + path);
    // Set before the steps run, so that code they reach already sees the scripted mode.
    g_scriptFileRunning = true;
    RunUiScriptText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    return true;
}
