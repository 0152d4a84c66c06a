#pragma once
// The device context of a paint handler: it draws into the window's surface, which the
// window shows when the handler returns.
#include "platform/gdi/CDC.h"

class CWnd;

struct PAINTSTRUCT {
    RECT rcPaint;
    BOOL fErase;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);

    PAINTSTRUCT m_ps;
};

// The paint of a minimised dialog, as the class library's dialogs do it: the icon's background
// erased (WM_ICONERASEBKGND) and the icon drawn in the middle of the client area,
// x = (client width - icon width + 1) / 2 and likewise y. FALSE, painting nothing, while the
// window is not minimised.
BOOL PaintIconic(CWnd* wnd, void* icon);
