#pragma once
// The answer of the acquisition program's windows to a tool tip's request for its text: the
// text after the first "\n" of the tool's string resource, the tip raised above the windows.
// FALSE for a tool without an identifier.
#include "platform/ui/WinDefs.h"

struct NMHDR;

BOOL FillToolTipText(UINT id, NMHDR* header, LRESULT* result);
