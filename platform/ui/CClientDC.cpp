/*
 * Lets a caller draw on a window's surface, holding the window's surface lock for the context's
 * whole life.
 */
#include "platform/ui/CClientDC.h"

#include "platform/ui/CWnd.h"

CClientDC::CClientDC(CWnd* wnd) : m_wnd(wnd) {
    if (!m_wnd)
        return;
    m_wnd->SurfaceLock().lock();
    AttachSurface(m_wnd->PrepareSurface());
}

CClientDC::~CClientDC() {
    if (!m_wnd)
        return;
    // The lock is released before the window is told of the drawing.
    m_wnd->SurfaceLock().unlock();
    m_wnd->SurfaceDrawn();
}
