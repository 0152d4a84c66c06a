#pragma once
// Message boxes. Under a test script the box is not shown: it is recorded and answered
// from the script's queue; a box with no queued answer is a failure of the script.
#include "platform/base/CString.h"
#include "platform/ui/WinDefs.h"

class CWnd;

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = 0);
int ShowMessageBox(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT type);
// A box of OK shown at most once per run of the program, whoever asks for the same text again
// (the first-use messages of missing settings files, the same record of texts as the lower
// layers' platform::ShowMessageBoxOnce); a repeat returns IDOK at once.
int AfxMessageBoxOnce(LPCTSTR text);
// Forgets which texts were shown once (a test script's new run).
void ForgetMessagesShownOnce();
// The boxes of the layers below the windows (database, device link, drawing) become the
// program's own boxes, scripted like them in tests.
void RouteLowerLayerMessageBoxes();
