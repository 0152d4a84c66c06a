/*
 * Passes Qt's paint, resize and close events on to the attached CWnd, which hears nothing more
 * once Detach has cleared the pointer.
 */
#include "platform/ui/WndWidget.h"

#include <QCloseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "platform/ui/CWnd.h"

WndWidget::WndWidget(CWnd* wnd, QWidget* parent) : QWidget(parent), m_wnd(wnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WndWidget::paintEvent(QPaintEvent*) {
    if (m_wnd)
        m_wnd->PaintFromQt(this);
}

void WndWidget::resizeEvent(QResizeEvent* event) {
    if (!m_wnd)
        return;
    {
        // Held while the old picture is copied and swapped, and released before WM_SIZE is sent.
        std::lock_guard<std::recursive_mutex> lock(m_wnd->SurfaceLock());
        QImage& surface = *m_wnd->Surface();
        QImage resized(event->size(), QImage::Format_RGB32);
        resized.fill(palette().color(QPalette::Window));
        if (!surface.isNull()) {
            QPainter p(&resized);
            p.drawImage(0, 0, surface);
        }
        surface = resized;
    }
    m_wnd->SendMessage(WM_SIZE, 0, MAKELPARAM(event->size().width(), event->size().height()));
}

void WndWidget::closeEvent(QCloseEvent* event) {
    // Ignored first, so Qt keeps the widget open and the WM_CLOSE handler decides.
    event->ignore();
    if (m_wnd)
        m_wnd->SendMessage(WM_CLOSE);
}
