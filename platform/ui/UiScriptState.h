#pragma once
// The process-wide state behind UiScript, shared by every module of the process.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/ui/UiScript.h"

struct ScriptedTimer {
    CWnd* wnd;
    UINT_PTR id;
    UINT elapse;
    int64_t due;
};

struct FontAnswer {
    CString face;
    int points;
    BOOL bold;
};

struct UiScriptState {
    bool active = false;
    std::deque<int> messageBoxAnswers;
    std::deque<CString> fileAnswers;
    std::deque<CString> folderAnswers;
    std::deque<PrintAnswer> printAnswers;
    std::deque<int> colorAnswers;
    std::deque<FontAnswer> fontAnswers;
    std::deque<UINT> menuChoices;
    std::map<UINT, std::deque<std::function<void(CDialog&)>>> dialogScripts;
    std::function<void(CDialog&)> anyDialogScript;
    std::function<int(const ShownMessageBox&)> messageBoxAnswerer;

    std::vector<ShownMessageBox> messageBoxes;
    std::vector<std::vector<ShownMenuItem>> popupMenus;
    std::vector<CString> shellOpens;
    std::vector<ShownFileDialog> fileDialogs;
    std::vector<CString> progressNotices;
    std::vector<CString> failures;
    std::function<void(const CString&)> failureHandler;

    bool manualClock = false;
    int64_t clockMs = 0;
    std::vector<ScriptedTimer> timers;

    bool fixedWorkArea = false;
    CRect workArea;
};

// nullptr before the application object exists.
UiScriptState* SharedScriptState();
// The scripted state when scripting is on, else nullptr.
UiScriptState* ActiveScript();
// Reports an unexpected event of a scripted run.
void ScriptFailure(const CString& what);
// Takes the next scripted answer of a dialog; without one the dialog is a failure.
template <typename T>
bool TakeScriptedAnswer(std::deque<T>& answers, const char* dialog, T& answer) {
    if (answers.empty()) {
        ScriptFailure(CString(dialog) + " without a scripted answer");
        return false;
    }
    answer = answers.front();
    answers.pop_front();
    return true;
}
// Brings this module's clock to the script's manual clock.
void SyncModuleClock();
