#pragma once
// A device context on a window's retained surface, outside painting: what it draws stays
// and shows at once.
#include "platform/gdi/CDC.h"

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC();

private:
    CWnd* m_wnd;
};
