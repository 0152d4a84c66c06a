/*
 * Holds the script of a test run in one state object: queued answers, dialog scripts, timers, the
 * clock and the records of what was shown. The object's address hangs on the application object as
 * a property, which lets modules with their own copy of this code share it. The static methods of
 * UiScript fill or read that state, while ActiveScript gives it out only between Begin and End.
 * Begin empties the queues, so it has to come before the answers are queued.
 */
#include "platform/ui/UiScript.h"

#include <QApplication>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/base/Clock.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScriptState.h"

namespace {

// Found by its text, so each module's own copy of the constant leads to the same property.
const char* const kProperty = "platform.ui.script";

// The application has to exist first, as SharedScriptState returns nullptr without it and the
// result is dereferenced here.
UiScriptState& State() {
    AfxEnsureApplication();
    return *SharedScriptState();
}

} // namespace

UiScriptState* SharedScriptState() {
    if (!qApp)
        return nullptr;
    QVariant v = qApp->property(kProperty);
    if (v.isValid())
        return reinterpret_cast<UiScriptState*>(v.value<quintptr>());
    // Made on first use. The pointer is stored as a plain number, so the modules sharing it must
    // be built with the same layout of UiScriptState.
    auto* state = new UiScriptState;
    qApp->setProperty(kProperty, QVariant::fromValue(reinterpret_cast<quintptr>(state)));
    return state;
}

UiScriptState* ActiveScript() {
    UiScriptState* s = SharedScriptState();
    return s && s->active ? s : nullptr;
}

void ScriptFailure(const CString& what) {
    UiScriptState* s = SharedScriptState();
    if (!s)
        return;
    // Recorded before the handler runs, so Failures() already includes it there. A handler that
    // returns lets the run go on; without one the process aborts.
    s->failures.push_back(what);
    if (s->failureHandler) {
        s->failureHandler(what);
        return;
    }
    std::fprintf(stderr, "unexpected in scripted run: %s\n", ToUtf8(what).c_str());
    std::abort();
}

// Each module has a clock of its own; the script's clock is the one they all follow. What a
// module sleeps while the script's clock stands is the script's time too; a module behind the
// script's clock moves on with it (tick count and all), one ahead of a clock set back follows it.
void SyncModuleClock() {
    UiScriptState* s = SharedScriptState();
    if (!s || !s->manualClock)
        return;
    // The starting value keeps the first call from taking a module's earlier manual time for time
    // slept.
    static int64_t synced = INT64_MIN;  // the script's clock as this module last took it
    const bool manual = platform::IsManualClock();
    const int64_t now = manual ? platform::NowMs() : 0;
    // With both clocks last at 1000, a module that slept to 1250 moves the script to 1250. With
    // the script at 5000, a module at 4000 advances by 1000. A module at 7000 that last synced at
    // 9000 is set back to 5000.
    if (manual && s->clockMs == synced && now > s->clockMs)
        s->clockMs = now;
    else if (manual && now < s->clockMs)
        platform::AdvanceClock(s->clockMs - now);
    else if (!manual || now != s->clockMs)
        platform::SetManualClock(s->clockMs);
    synced = s->clockMs;
}

void UiScript::Begin() {
    UiScriptState& s = State();
    // The failure handler outlives the reset, so it may be set before Begin; everything else in
    // the state starts anew.
    auto handler = s.failureHandler;
    s = UiScriptState();
    s.failureHandler = handler;
    s.active = true;
    ForgetMessagesShownOnce();
}

void UiScript::End() {
    UiScriptState& s = State();
    s.active = false;
    // The records stay readable after End, until the next Begin.
    s.timers.clear();
    s.dialogScripts.clear();
}

bool UiScript::IsActive() { return ActiveScript() != nullptr; }

void UiScript::AnswerMessageBox(int answer) { State().messageBoxAnswers.push_back(answer); }
void UiScript::AnswerFileDialog(const CString& path) { State().fileAnswers.push_back(path); }
void UiScript::AnswerFolderDialog(const CString& path) { State().folderAnswers.push_back(path); }
void UiScript::AnswerPrintDialog(const PrintAnswer& answer) { State().printAnswers.push_back(answer); }
void UiScript::AnswerColorDialog(int color) { State().colorAnswers.push_back(color); }
void UiScript::AnswerFontDialog(const CString& face, int points, BOOL bold) {
    State().fontAnswers.push_back({face, points, bold});
}
void UiScript::ChoosePopupMenu(UINT command) { State().menuChoices.push_back(command); }

void UiScript::OnDialog(UINT templateId, std::function<void(CDialog&)> script) {
    // Several scripts for one template are kept in the order they were added.
    State().dialogScripts[templateId].push_back(std::move(script));
}

void UiScript::CancelDialog(UINT templateId) {
    // Takes one place in the template's queue, like any other script, and goes through the
    // dialog's own command handling.
    OnDialog(templateId, [](CDialog& d) { d.SendMessage(WM_COMMAND, IDCANCEL, 0); });
}

void UiScript::OnAnyDialog(std::function<void(CDialog&)> script) { State().anyDialogScript = std::move(script); }

void UiScript::SetMessageBoxAnswerer(std::function<int(const ShownMessageBox&)> answerer) {
    State().messageBoxAnswerer = std::move(answerer);
}

// These references show the live state: they grow as the run goes on, and Begin empties them. Copy
// what must outlast it.
const std::vector<ShownMessageBox>& UiScript::MessageBoxes() { return State().messageBoxes; }
const std::vector<std::vector<ShownMenuItem>>& UiScript::PopupMenus() { return State().popupMenus; }
const std::vector<CString>& UiScript::ShellOpens() { return State().shellOpens; }
const std::vector<ShownFileDialog>& UiScript::FileDialogs() { return State().fileDialogs; }
const std::vector<CString>& UiScript::ProgressNotices() { return State().progressNotices; }
const std::vector<CString>& UiScript::Failures() { return State().failures; }

void UiScript::SetFailureHandler(std::function<void(const CString&)> handler) {
    State().failureHandler = std::move(handler);
}

void UiScript::SetClock(int64_t epochMs) {
    UiScriptState& s = State();
    s.manualClock = true;
    s.clockMs = epochMs;
    platform::SetManualClock(epochMs);
}

void UiScript::Tick(int64_t ms) {
    UiScriptState& s = State();
    // Without a clock set before, the current time becomes the start of the manual clock.
    if (!s.manualClock)
        SetClock(platform::NowMs());
    const int64_t end = s.clockMs + std::max<int64_t>(ms, 0);
    for (;;) {
        // Searched afresh in each round, because a handler may set or kill timers. From 0,
        // Tick(100) with a 40 ms timer fires at 40 and 80; the next is due at 120, so the loop
        // ends and the clock goes on to 100.
        auto next = std::min_element(s.timers.begin(), s.timers.end(),
                                     [](const ScriptedTimer& a, const ScriptedTimer& b) { return a.due < b.due; });
        if (next == s.timers.end() || next->due > end)
            break;
        // A timer that fell due while a handler slept runs late, the clock never goes back.
        platform::AdvanceClock(next->due - s.clockMs);
        s.clockMs = std::max(s.clockMs, next->due);
        // Moved on before the message is sent, as the handler may change the list and leave this
        // iterator invalid; window and ID are copied for the same reason. An interval of 0 counts
        // as 1, otherwise the loop would not end.
        next->due += std::max<UINT>(next->elapse, 1);
        CWnd* wnd = next->wnd;
        const UINT_PTR id = next->id;
        wnd->SendMessage(WM_TIMER, id, 0);
        // A handler that slept has moved the clock on already.
        s.clockMs = std::max(s.clockMs, platform::NowMs());
    }
    platform::AdvanceClock(end - s.clockMs);
    s.clockMs = std::max(s.clockMs, end);
}

void UiScript::SetWorkArea(const CRect& area) {
    UiScriptState& s = State();
    // The flag tells a set area from the default one; both last until Begin resets the state.
    s.fixedWorkArea = true;
    s.workArea = area;
}
