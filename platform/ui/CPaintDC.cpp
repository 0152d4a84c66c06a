/*
 * Binds a device context to a window's surface, with the client area as its paint rectangle, and
 * uses it to draw a minimised window's icon.
 */
#include "platform/ui/CPaintDC.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/SystemMetrics.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_ps{} {
    if (!wnd)
        return;
    AttachSurface(wnd->PrepareSurface());
    wnd->GetClientRect(&m_ps.rcPaint);
}

BOOL PaintIconic(CWnd* wnd, void* icon) {
    if (!wnd->IsIconic())
        return FALSE;
    CPaintDC dc(wnd);
    wnd->SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect client;
    wnd->GetClientRect(&client);
    // A client 100 wide with a 32 wide icon gives x = 34.
    const int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, icon);
    return TRUE;
}
