#pragma once
// A device context on a window's retained surface, outside painting: what it draws stays
// and shows at once. It holds the surface while it lives, so a worker thread may draw
// through it while the window paints.
#include "platform/gdi/CDC.h"

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC();

private:
    CWnd* m_wnd;
};
