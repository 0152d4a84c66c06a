/*
 * Shows a label styled as a tool tip near a screen point, and hides it when its timer runs out or
 * a followed widget sends one of the events the filter knows. The owner is followed from the
 * start.
 */
#include "platform/ui/ToolTipWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

ToolTipWindow::ToolTipWindow(QWidget* owner) : QLabel(owner, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setProperty("platform.tip", true);
    // Gone when the pointer leaves, a button is pressed or after ten seconds.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(10000);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
    Follow(owner);
}

void ToolTipWindow::ShowAt(const QPoint& global, const QString& text)
{
    if (text.isEmpty()) {
        hide();
        return;
    }
    setText(text);
    adjustSize();
    QPoint at = global + QPoint(2, 20);
    if (const QScreen* screen = QGuiApplication::screenAt(global)) {
        const QRect area = screen->geometry();
        at.setX(std::min(at.x(), area.right() - width()));
        // On a screen whose last row is 1079, a tip 20 high for a pointer at 1050 would reach from
        // 1070 to 1090, so it goes above the pointer, to 1026.
        if (at.y() + height() > area.bottom())
            at.setY(global.y() - height() - 4);
    }
    move(at);
    show();
    // Starting a running timer restarts it, so each new text gets its full time.
    m_timer->start();
}

bool ToolTipWindow::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        hide();
        break;
    default:
        break;
    }
    // The filter only watches; the widget still gets its event.
    return false;
}
