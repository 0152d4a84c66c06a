#pragma once
// First-use messages (a settings file not stored yet) are shown once per program run: the
// start of the program and of every examination would repeat the same texts otherwise.
#include "platform/base/CString.h"

// True, the first time in this run, for a text: the caller shows it then.
bool FirstUseNoticeDue(const CString& text);
// Whether the text was due already in this run.
bool FirstUseNoticeShown(const CString& text);
// Tests begin each case as a fresh run.
void ResetFirstUseNotices();
