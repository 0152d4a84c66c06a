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
