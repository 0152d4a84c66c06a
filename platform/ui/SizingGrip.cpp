/*
 * Lays two thin strips over a window's right and bottom edges and turns a left-button drag on
 * either into a resize. The press stores the pointer and the window's size, each move computes the
 * new size from those two, and the release ends the drag. An event filter on the window puts the
 * strips back in place after every resize, including those the drag causes.
 */
#include "platform/ui/SizingGrip.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/ui/CWnd.h"
#include "platform/ui/WindowScrollBar.h"

namespace {

// The window keeps room for its frame and a little more.
constexpr int kSmallest = 3 * SizingGrip::kThickness;

} // namespace

SizingGrip::SizingGrip(CWnd* wnd, Qt::Orientation side) : QWidget(wnd->m_hWnd), m_wnd(wnd), m_side(side)
{
    setProperty("platform.grip", side == Qt::Horizontal ? "right" : "bottom");
    setProperty("platform.id", WindowPartId(wnd));
    setCursor(side == Qt::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    parentWidget()->installEventFilter(this);
    Place();
    show();
}

void SizingGrip::Install(CWnd* wnd)
{
    if (!wnd || !wnd->m_hWnd)
        return;
    // A window that already has a grip is left alone, so a second call adds no further pair.
    for (QObject* child : wnd->m_hWnd->children())
        if (dynamic_cast<SizingGrip*>(child))
            return;
    new SizingGrip(wnd, Qt::Horizontal);
    new SizingGrip(wnd, Qt::Vertical);
}

void SizingGrip::Place()
{
    const QWidget* window = parentWidget();
    // The corner belongs to the right strip: in a window of 100 by 50 the strips are (96,0 4x50)
    // and (0,46 96x4).
    if (m_side == Qt::Horizontal)
        setGeometry(window->width() - kThickness, 0, kThickness, window->height());
    else
        setGeometry(0, window->height() - kThickness, window->width() - kThickness, kThickness);
    // A child added later is stacked above the grips and would cover them.
    raise();
}

// A raised frame edge: light towards the window, dark outside.
void SizingGrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Light));
    if (m_side == Qt::Horizontal)
        p.drawLine(0, 0, 0, height() - 1);
    else
        p.drawLine(0, 0, width() - 1, 0);
    p.setPen(palette().color(QPalette::Dark));
    if (m_side == Qt::Horizontal)
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    else
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void SizingGrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_pressed = event->globalPosition().toPoint();
    m_startSize = parentWidget()->size();
    // The window being sized shows whole over its neighbours.
    parentWidget()->raise();
    m_wnd->SendMessage(WM_ENTERSIZEMOVE);
}

void SizingGrip::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    // Taken in screen coordinates, since the grip moves along with the edge it drags. From a width
    // of 100, a pull of 30 gives 130 and one of -95 stops at 12.
    const QPoint moved = event->globalPosition().toPoint() - m_pressed;
    QSize size = m_startSize;
    if (m_side == Qt::Horizontal)
        size.setWidth(std::max(m_startSize.width() + moved.x(), kSmallest));
    else
        size.setHeight(std::max(m_startSize.height() + moved.y(), kSmallest));
    parentWidget()->resize(size);
}

void SizingGrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    m_wnd->SendMessage(WM_EXITSIZEMOVE);
}

bool SizingGrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        Place();
    return QWidget::eventFilter(watched, event);
}
