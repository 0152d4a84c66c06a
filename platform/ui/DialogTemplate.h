#pragma once
// Dialog templates in dialog units, as a deliverable's resources describe them.
#include <vector>

#include "platform/base/CRect.h"
#include "platform/ui/WinDefs.h"

// Window classes of template controls.
#define WC_BUTTON "Button"
#define WC_STATIC "Static"
#define WC_EDIT "Edit"
#define WC_COMBOBOX "ComboBox"
#define WC_LISTBOX "ListBox"
#define WC_SCROLLBAR "ScrollBar"
#define WC_LISTVIEW "SysListView32"
#define WC_TRACKBAR "msctls_trackbar32"
#define WC_PROGRESS "msctls_progress32"
#define WC_DATETIMEPICK "SysDateTimePick32"
#define WC_RICHEDIT20 "RichEdit20A"

struct DialogItemTemplate {
    const char* windowClass;
    const char* text;
    UINT id;
    DWORD style;
    short x, y, cx, cy;
};

struct DialogTemplate {
    UINT id;
    const char* caption;
    DWORD style;
    short x, y, cx, cy;
    const char* fontFace;
    int fontPointSize;
    std::vector<DialogItemTemplate> items;
};

// Dialog units to pixels with fixed base units (6 × 13 pixels, the 8-point dialog font),
// so layouts do not depend on the fonts of the machine.
inline constexpr int DLU_BASE_X = 6;
inline constexpr int DLU_BASE_Y = 13;
inline int DialogUnitsToPixelsX(int x) { return x * DLU_BASE_X / 4; }
inline int DialogUnitsToPixelsY(int y) { return y * DLU_BASE_Y / 8; }
inline CRect DialogUnitsToPixels(int x, int y, int cx, int cy) {
    return CRect(DialogUnitsToPixelsX(x), DialogUnitsToPixelsY(y),
                 DialogUnitsToPixelsX(x + cx), DialogUnitsToPixelsY(y + cy));
}
