#include "platform/ui/SurfaceOverlay.h"

#include <QPainter>

#include "platform/ui/CWnd.h"

SurfaceOverlay::SurfaceOverlay(CWnd* wnd, QWidget* control) : QWidget(control), m_wnd(wnd) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(control->rect());
}

void SurfaceOverlay::paintEvent(QPaintEvent*) {
    if (!m_wnd)
        return;
    QPainter painter(this);
    std::lock_guard<std::recursive_mutex> lock(m_wnd->SurfaceLock());
    painter.drawImage(0, 0, *m_wnd->Surface());
}
