#include "platform/ui/SurfaceOverlay.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/ui/CWnd.h"

SurfaceOverlay::SurfaceOverlay(CWnd* wnd, QWidget* control) : QWidget(control), m_wnd(wnd) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(control->rect());
}

void SurfaceOverlay::paintEvent(QPaintEvent* event) {
    if (!m_wnd)
        return;
    QPainter painter(this);
    std::lock_guard<std::recursive_mutex> lock(m_wnd->SurfaceLock());
    // Only the pixels asked for, each rectangle copied whole from a view of the surface's
    // pixels (with a source rectangle Qt blends through its thread pool).
    const QImage& surface = *m_wnd->Surface();
    const int bytes = surface.depth() / 8;
    for (const QRect& asked : event->region()) {
        const QRect r = asked & surface.rect();
        if (r.isEmpty())
            continue;
        if (bytes < 1) {
            painter.drawImage(r.topLeft(), surface, r);
            continue;
        }
        const QImage view(surface.constScanLine(r.top()) + (size_t)r.left() * bytes, r.width(), r.height(),
                          surface.bytesPerLine(), surface.format());
        painter.drawImage(r.topLeft(), view);
    }
}
