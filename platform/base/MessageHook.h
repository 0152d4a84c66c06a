#pragma once
// Message boxes for code below the window layer. The window layer (or a test) installs the
// box that shows the text; without one the text goes to the standard error stream and
// the answer is 1 (OK).
#include <functional>

#include "platform/base/CString.h"

namespace platform {

using MessageBoxHook = std::function<int(const CString& text, const CString& caption, UINT type)>;

// Returns the hook that was installed before.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
int ShowMessageBox(const CString& text, const CString& caption = CString(), UINT type = 0);

// Who reads the boxes besides the person answering them (the simulated devices' operator): told
// of every box when it shows (answer kBoxShown) and once it was answered, with the answer. The
// layer that shows a box tells them.
constexpr int kBoxShown = 0;
using MessageBoxReader = std::function<void(const CString& text, int answer)>;
void AddMessageBoxReader(MessageBoxReader reader);
void TellMessageBoxReaders(const CString& text, int answer);

// The same for the modal dialogs the person ends: told of each with its caption and result.
using DialogReader = std::function<void(const CString& caption, int result)>;
void AddDialogReader(DialogReader reader);
void TellDialogReaders(const CString& caption, int result);

// Messages shown at most once per run of the program, whoever asks for the same text again
// (the first-use messages of missing settings files). True, and the text noted, the first time.
bool FirstShowingThisRun(const CString& text);
bool ShownThisRun(const CString& text);
// Forgets them (a test's new run).
void ForgetMessagesShownThisRun();
// A box of OK through the installed box, once per run for the text; a repeat returns 1 (OK).
int ShowMessageBoxOnce(const CString& text);

} // namespace platform
