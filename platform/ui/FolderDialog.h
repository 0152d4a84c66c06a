#pragma once
// Folder browsing; under a test script the scripted folder is the answer.
#include "platform/base/CString.h"

class CWnd;

// The chosen folder, or an empty text when browsing was cancelled.
CString BrowseForFolder(CWnd* owner, LPCTSTR title);

