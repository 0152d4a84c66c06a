/*
 * Gives a window scroll bars of its own as Qt child widgets and scrolls its child controls. User
 * actions on a bar become WM_HSCROLL or WM_VSCROLL messages to the window, which decides on the
 * position; Show then brings the bar in line with the range, page and position it is given.
 * ScrollChildren is a ready answer to such a message: it measures the children, stores the new
 * position and moves them.
 */
#include "platform/ui/WindowScrollBar.h"

#include <QEvent>
#include <algorithm>

#include "platform/ui/CWnd.h"
#include "platform/ui/SizingGrip.h"
#include "platform/ui/SystemMetrics.h"

namespace {

const char* const kProperty = "platform.windowbar";

} // namespace

// The control ID, or for a window without one the template number kept as a property of its
// widget; 0 when there is neither.
unsigned WindowPartId(CWnd* wnd)
{
    if (wnd->GetDlgCtrlID())
        return (unsigned)wnd->GetDlgCtrlID();
    return wnd->m_hWnd ? wnd->m_hWnd->property("platform.template").toUInt() : 0;
}

WindowScrollBar::WindowScrollBar(CWnd* wnd, int bar)
    : QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, wnd->m_hWnd), m_wnd(wnd), m_bar(bar)
{
    setProperty(kProperty, bar);
    setProperty("platform.id", WindowPartId(wnd));
    setVisible(false);
    // The bar has to follow its window's size and stay above its siblings, so it watches the
    // events of its parent.
    parentWidget()->installEventFilter(this);
    const UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    // Qt emits this signal when sliderPosition has moved but value has not, so the message carries
    // the place the user asked for. A dragged thumb falls to the default code, SB_THUMBTRACK.
    connect(this, &QAbstractSlider::actionTriggered, this, [this, message](int action) {
        UINT code = SB_THUMBTRACK;
        switch (action) {
        case SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case SliderSingleStepSub: code = SB_LINEUP; break;
        case SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case SliderPageStepSub: code = SB_PAGEUP; break;
        case SliderToMinimum: code = SB_TOP; break;
        case SliderToMaximum: code = SB_BOTTOM; break;
        default: break;
        }
        m_wnd->SendMessage(message, MAKELPARAM(code, (WORD)(short)sliderPosition()), 0);
    });
    connect(this, &QAbstractSlider::sliderReleased, this, [this, message] {
        m_wnd->SendMessage(message, MAKELPARAM(SB_THUMBPOSITION, (WORD)(short)sliderPosition()), 0);
        m_wnd->SendMessage(message, MAKELPARAM(SB_ENDSCROLL, 0), 0);
    });
    // The bar stands where the window put it, not where the action moved it.
    connect(this, &QAbstractSlider::valueChanged, this, [this](int value) {
        const int pos = m_wnd->GetScrollPos(m_bar);
        // During a drag the thumb stays under the mouse. Otherwise the bar jumps back to the
        // window's position, with signals blocked so that this does not call the handler again.
        if (value != pos && !isSliderDown()) {
            const QSignalBlocker block(this);
            setValue(pos);
        }
    });
}

// Finds the bar among the widget's direct children, so there is at most one for each direction
// when bars are made here. A new bar starts hidden and is deleted with its parent widget.
WindowScrollBar* WindowScrollBar::Of(CWnd* wnd, int bar, bool create)
{
    if (!wnd || !wnd->m_hWnd || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    for (QObject* child : wnd->m_hWnd->children())
        if (auto* b = dynamic_cast<WindowScrollBar*>(child); b && b->m_bar == bar)
            return b;
    return create ? new WindowScrollBar(wnd, bar) : nullptr;
}

// The horizontal bar costs height and the vertical one width. isVisibleTo also counts a bar whose
// window is not on the screen yet.
QSize WindowScrollBar::Room(const QWidget* window)
{
    QSize room(0, 0);
    for (QObject* child : window->children())
        if (auto* b = dynamic_cast<WindowScrollBar*>(child); b && b->isVisibleTo(window)) {
            if (b->m_bar == SB_HORZ)
                room.setHeight(GetSystemMetrics(SM_CYHSCROLL));
            else
                room.setWidth(GetSystemMetrics(SM_CXVSCROLL));
        }
    return room;
}

void WindowScrollBar::Show(const SCROLLINFO& info)
{
    // A change made by the program must not come back to the window as a scroll message.
    const QSignalBlocker block(this);
    const int page = std::max<int>((int)info.nPage, 1);
    setPageStep(page);
    setSingleStep(std::max(page / 10, 1));
    // Qt's maximum is the last position, not the last unit: 0 to 299 with a page of 100 gives 200.
    // When the page covers everything, the maximum falls to the minimum and the bar cannot move.
    setRange(info.nMin, std::max(info.nMin, info.nMax - page + 1));
    setValue(info.nPos);
    Place();
}

bool WindowScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    // A child added later would lie on top of the bar, so Place is needed then too, for its raise.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        Place();
    return QScrollBar::eventFilter(watched, event);
}

void WindowScrollBar::Place()
{
    QWidget* window = parentWidget();
    const int across = GetSystemMetrics(m_bar == SB_HORZ ? SM_CYHSCROLL : SM_CXVSCROLL);
    WindowScrollBar* other = Of(m_wnd, m_bar == SB_HORZ ? SB_VERT : SB_HORZ, false);
    // Leaves the corner free when both bars show. In a window of 400 by 300 with bars 16 thick and
    // no frame, the horizontal one starts at y 284 and is 384 wide.
    const int corner = other && other->isVisibleTo(window) ? across : 0;
    // Inside the sizing frame, when the window has one.
    const int frame = window->findChild<SizingGrip*>(QString(), Qt::FindDirectChildrenOnly) ? SizingGrip::kThickness : 0;
    if (m_bar == SB_HORZ)
        setGeometry(0, window->height() - frame - across, std::max(window->width() - frame - corner, 0), across);
    else
        setGeometry(window->width() - frame - across, 0, across, std::max(window->height() - frame - corner, 0));
    raise();
}

void ScrollChildren(CWnd* wnd, int bar, UINT code, int thumb)
{
    if (!wnd || !wnd->m_hWnd || (bar != SB_HORZ && bar != SB_VERT))
        return;
    const bool across = bar == SB_HORZ;
    const int old = wnd->GetScrollPos(bar);
    int extent = 0;
    for (QObject* child : wnd->m_hWnd->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisibleTo(wnd->m_hWnd) || dynamic_cast<WindowScrollBar*>(w) ||
            w->property("platform.grip").isValid())
            continue;
        // Children have already been shifted by the old position, so it is added back. A right
        // edge at 249 with position 50 gives an extent of 300; with a client width of 200 the last
        // position is 100.
        extent = std::max(extent, (across ? w->geometry().right() : w->geometry().bottom()) + 1 + old);
    }
    CRect client;
    wnd->GetClientRect(&client);
    const int page = std::max(across ? client.Width() : client.Height(), 1);
    const int last = std::max(extent - page, 0);
    int pos = old;
    switch (code) {
    case SB_LINEUP: pos -= 10; break;
    case SB_LINEDOWN: pos += 10; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = thumb; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = last; break;
    // Other codes, such as SB_ENDSCROLL, change nothing.
    default: return;
    }
    pos = std::clamp(pos, 0, last);
    // The range ends at extent - 1, so that Show's formula, extent - 1 - page + 1, arrives at the
    // same last position as here.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(extent - 1, 0), (UINT)page, pos, 0};
    wnd->SetScrollInfo(bar, &info);
    // Content moves against the position: from 50 to 80 the children shift by -30.
    if (pos != old)
        wnd->ScrollWindow(across ? old - pos : 0, across ? 0 : old - pos);
}

void ShowHorzScrollWhileNarrow(CWnd* wnd, int width)
{
    CRect client;
    wnd->GetClientRect(&client);
    const BOOL narrow = client.Width() < width;
    // The children go back to position 0 before the bar disappears, since afterwards the user
    // could not scroll them back.
    if (!narrow)
        ScrollChildren(wnd, SB_HORZ, SB_TOP, 0);
    wnd->ShowScrollBar(SB_HORZ, narrow);
    // Applies the current position again, so that it is clamped to the new width. With an extent
    // of 300 and position 100, widening the client from 200 to 250 leaves a last position of 50.
    if (narrow)
        ScrollChildren(wnd, SB_HORZ, SB_THUMBPOSITION, wnd->GetScrollPos(SB_HORZ));
}
