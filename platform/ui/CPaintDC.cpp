#include "platform/ui/CPaintDC.h"

#include "platform/ui/CWnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_ps{} {
    if (!wnd)
        return;
    AttachSurface(wnd->PrepareSurface());
    wnd->GetClientRect(&m_ps.rcPaint);
}
