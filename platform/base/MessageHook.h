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

} // namespace platform
