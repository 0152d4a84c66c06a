#pragma once
// Cursors: the standard shapes by their resource names, the current cursor and the wait cursor.
#include "platform/ui/WinDefs.h"

// Standard cursor names, as numbers in place of resource strings.
#define IDC_ARROW reinterpret_cast<LPCTSTR>(32512)
#define IDC_IBEAM reinterpret_cast<LPCTSTR>(32513)
#define IDC_WAIT reinterpret_cast<LPCTSTR>(32514)
#define IDC_CROSS reinterpret_cast<LPCTSTR>(32515)
#define IDC_SIZEWE reinterpret_cast<LPCTSTR>(32644)
#define IDC_SIZENS reinterpret_cast<LPCTSTR>(32645)
#define IDC_SIZEALL reinterpret_cast<LPCTSTR>(32646)
#define IDC_HAND reinterpret_cast<LPCTSTR>(32649)

// A standard shape, or a cursor resource of the program (its number as the name).
HCURSOR LoadCursor(void* instance, LPCTSTR name);
// A cursor resource drawn in text: 32 rows of 32 characters, 'X' black, 'o' white, others
// transparent; (hotX, hotY) is the hot spot. The rows are kept by the caller.
void AddCursorResource(UINT id, int hotX, int hotY, const char* const* rows);
// The previous cursor; the shape shows over every window of the program.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// The hourglass while the object lives.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
