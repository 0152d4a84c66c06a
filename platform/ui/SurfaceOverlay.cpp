#include "platform/ui/SurfaceOverlay.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

#include "platform/ui/CWnd.h"
#include "platform/ui/ScreenPictures.h"

SurfaceOverlay::SurfaceOverlay(CWnd* wnd, QWidget* control, bool direct)
    : QWidget(control), m_wnd(wnd), m_direct(direct) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_direct) {
        // Only this overlay gets a window of its own, not the controls beside it.
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    setGeometry(control->rect());
}

QPaintEngine* SurfaceOverlay::paintEngine() const {
    return m_direct ? nullptr : QWidget::paintEngine();
}

void SurfaceOverlay::paintEvent(QPaintEvent* event) {
    if (!m_wnd)
        return;
    // Grabbing the window paints the overlay into a picture of its own, as any widget.
    if (m_direct && !redirected(nullptr)) {
        std::lock_guard<std::recursive_mutex> lock(m_wnd->SurfaceLock());
        for (const QRect& asked : event->region())
            ScreenPictures::Put(this, *m_wnd->Surface(), asked);
        return;
    }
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
