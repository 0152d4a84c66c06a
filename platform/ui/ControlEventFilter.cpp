/*
 * Translates Qt events into window messages and passes control notifications up to the parent
 * window. SetWindowOfWidget ties a widget to its CWnd and Install puts the shared filter on it;
 * eventFilter then looks up the window and hands the event to Mouse, Key or Paint, or sends the
 * message itself. A true result ends the event there, a false one lets the widget react as usual.
 * A widget with no window tied to it keeps its plain Qt behaviour.
 */
#include "platform/ui/ControlEventFilter.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QVariant>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWheelEvent>

#include "platform/base/Gbk.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiScriptState.h"
#include "platform/ui/WndWidget.h"

namespace {

const char* const kWindowProperty = "platform.cwnd";

// Reports what is held down, not what changed: on a release Qt has already dropped the released
// button from the set.
UINT KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

// Qt's codes for digits and upper-case letters equal the virtual-key codes and pass unchanged,
// while function keys are shifted: Key_F5 becomes VK_F1 + 4. Zero means no counterpart, and Key
// then skips WM_KEYDOWN and goes on to the characters.
UINT VirtualKey(int key) {
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return (UINT)key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (UINT)(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

// The window's message; TRUE when the window took it without the default handling.
bool Deliver(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    wnd->SendMessage(message, wParam, lParam);
    // Read after the send, because the flag tells how the message just sent was handled.
    return !wnd->DefaultRequested();
}

} // namespace

CWnd* WindowOfWidget(const QObject* widget) {
    if (!widget)
        return nullptr;
    QVariant v = widget->property(kWindowProperty);
    return v.isValid() ? reinterpret_cast<CWnd*>(v.value<quintptr>()) : nullptr;
}

// The property holds the bare address and owns nothing, so it has to be set to null before the
// window goes away. A stored null reads back as "no window", just like a property that was never
// set.
void SetWindowOfWidget(QObject* widget, CWnd* wnd) {
    widget->setProperty(kWindowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(wnd)));
}

// Climbs the Qt parents, skipping plain widgets without a window and those that carry the
// control's own window, so a control never notifies itself.
CWnd* ParentWindow(QWidget* control) {
    CWnd* self = WindowOfWidget(control);
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (CWnd* parent = WindowOfWidget(w); parent && parent != self)
            return parent;
    return nullptr;
}

namespace {

// A control without a CWnd falls back on its "platform.id" property; if that is missing too, the
// ID is 0.
UINT ControlId(QWidget* control) {
    CWnd* self = WindowOfWidget(control);
    return self ? self->m_nID : control->property("platform.id").toUInt();
}

} // namespace

// The ID goes in the low word and the code in the high one: ID 1000 with code 5 gives 0x000503E8.
// The last argument is the control's widget, not its CWnd.
void NotifyParent(QWidget* control, UINT code) {
    if (CWnd* parent = ParentWindow(control))
        parent->SendMessage(WM_COMMAND, MAKELPARAM(ControlId(control), code), reinterpret_cast<LPARAM>(control));
}

// The caller fills in the code; source and ID are overwritten here. A result of 0 can also mean
// that there is no parent window.
LRESULT NotifyParent(QWidget* control, NMHDR* header) {
    header->hwndFrom = control;
    header->idFrom = ControlId(control);
    CWnd* parent = ParentWindow(control);
    return parent ? parent->SendMessage(WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header)) : 0;
}

// The position travels in 16 bits, so -1 arrives as 0xFFFF and 70000 as 4464. Unlike WM_COMMAND,
// the last argument is the control's CWnd, which is null for a control that has none.
void ScrollParent(QWidget* control, UINT message, UINT code, int position) {
    if (CWnd* parent = ParentWindow(control))
        parent->SendMessage(message, MAKELPARAM(code, (WORD)(short)position), reinterpret_cast<LPARAM>(WindowOfWidget(control)));
}

// Made on first use and never deleted, so the pointer stays valid for widgets that are destroyed
// late at exit.
ControlEventFilter* ControlEventFilter::Instance() {
    static ControlEventFilter* filter = new ControlEventFilter;
    return filter;
}

void ControlEventFilter::Install(QWidget* widget) {
    widget->installEventFilter(Instance());
    // Every window hears the pointer move with no button down, as it does its presses: what
    // the window under the pointer does not take goes on to its parent.
    widget->setMouseTracking(true);
    // A scroll area receives its mouse input through the viewport, a child widget, so that one
    // needs the filter and the tracking too. The property leads from the viewport back to the
    // area, which is where eventFilter looks for the window.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        area->viewport()->installEventFilter(Instance());
        area->viewport()->setMouseTracking(true);
        area->viewport()->setProperty("platform.viewportOf", QVariant::fromValue(reinterpret_cast<quintptr>(widget)));
    }
}

bool ControlEventFilter::eventFilter(QObject* watched, QEvent* event) {
    QWidget* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    QVariant owner = widget->property("platform.viewportOf");
    // From here on windowWidget is the widget tied to the window, while widget is the one that got
    // the event; they differ for a viewport.
    QWidget* windowWidget = owner.isValid() ? reinterpret_cast<QWidget*>(owner.value<quintptr>()) : widget;
    CWnd* wnd = WindowOfWidget(windowWidget);
    if (!wnd)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        // A scroll area's mouse events come through its viewport.
        if (widget == windowWidget && qobject_cast<QAbstractScrollArea*>(widget))
            return false;
        return Mouse(wnd, windowWidget, event);
    case QEvent::KeyPress:
        // A key event seen on a viewport is left to Qt, so that it is not translated there as well
        // as on the area.
        return widget == windowWidget && Key(wnd, event);
    case QEvent::ContextMenu: {
        // To the window, and up to its parents while nobody takes it.
        const QPoint global = static_cast<QContextMenuEvent*>(event)->globalPos();
        for (CWnd* w = wnd; w; w = w->GetParent()) {
            w->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(windowWidget), MAKELPARAM(global.x(), global.y()));
            if (!w->DefaultRequested())
                break;
        }
        // Taken even when no window wanted it; otherwise the widget could still bring up a menu of
        // its own.
        return true;
    }
    case QEvent::Paint:
        return Paint(wnd, widget);
    // A palette set while painting shows one paint late, so colours are also fetched on showing,
    // ahead of the first paint.
    case QEvent::Show:
        if (!dynamic_cast<WndWidget*>(widget))
            ApplyControlColors(wnd, widget);
        return false;
    case QEvent::Timer: {
        const int qtId = static_cast<QTimerEvent*>(event)->timerId();
        // Finds the window's own ID for the Qt timer. A timer that is not listed, such as one the
        // widget started for itself, passes on to the widget. Returning right after the send ends
        // the walk, whatever the handler did to the timers.
        for (const auto& [id, timer] : wnd->QtTimers())
            if (timer == qtId) {
                wnd->SendMessage(WM_TIMER, id, 0);
                return true;
            }
        return false;
    }
    default:
        return false;
    }
}

// A true result suppresses the widget's own drawing, so it is given just when the window's paint
// handler has drawn instead.
bool ControlEventFilter::Paint(CWnd* wnd, QWidget* widget) {
    if (dynamic_cast<WndWidget*>(widget))
        return false;
    // A control class of the system that paints itself.
    if (wnd->HasPaintHandler()) {
        wnd->PaintFromQt(widget);
        return true;
    }
    ApplyControlColors(wnd, widget);
    return false;
}

// Lets the parent's handler work on a throwaway device context, then reads the colours back from
// it into the widget's palette. Without a handler for WM_CTLCOLOR the palette stays untouched.
void ControlEventFilter::ApplyControlColors(CWnd* wnd, QWidget* widget) {
    CWnd* parent = ParentWindow(widget);
    if (!parent || !parent->HandlesMessage(WM_CTLCOLOR))
        return;
    UINT kind = CTLCOLOR_STATIC;
    // A read-only line edit keeps the static kind, as it does on Windows.
    if (auto* line = qobject_cast<QLineEdit*>(widget); line && !line->isReadOnly())
        kind = CTLCOLOR_EDIT;
    else if (qobject_cast<QListWidget*>(widget))
        kind = CTLCOLOR_LISTBOX;
    else if (qobject_cast<QPushButton*>(widget))
        kind = CTLCOLOR_BTN;
    // The context starts with the default colours: black text on the parent's background.
    const QColor parentBack = parent->m_hWnd->palette().color(QPalette::Window);
    const COLORREF defaultBack = RGB(parentBack.red(), parentBack.green(), parentBack.blue());
    CDC dc;
    // One pixel is enough: the context needs a surface, but what is drawn on it is discarded.
    dc.AttachSurface(std::make_shared<QImage>(1, 1, QImage::Format_RGB32));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(defaultBack);
    CtlColorArgs args{wnd, kind};
    auto* brush = reinterpret_cast<CBrush*>(parent->SendMessage(WM_CTLCOLOR, reinterpret_cast<WPARAM>(&dc),
                                                                reinterpret_cast<LPARAM>(&args)));
    const COLORREF text = dc.GetTextColor();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(GetRValue(text), GetGValue(text), GetBValue(text)));
    palette.setColor(QPalette::Text, QColor(GetRValue(text), GetGValue(text), GetBValue(text)));
    // An opaque text background of its own colours the control; else a brush of the handler's.
    bool fill = false;
    COLORREF back = 0;
    // The default serves as the mark for "not set": a handler that sets exactly the parent's
    // colour counts as having set none, and its brush decides. In transparent mode the brush
    // decides as well.
    if (dc.GetBkMode() == OPAQUE && dc.GetBkColor() != defaultBack) {
        fill = true;
        back = dc.GetBkColor();
    } else if (brush && brush->m_style != BS_NULL) {
        fill = true;
        back = brush->m_color;
    }
    if (fill) {
        palette.setColor(QPalette::Window, QColor(GetRValue(back), GetGValue(back), GetBValue(back)));
        palette.setColor(QPalette::Base, QColor(GetRValue(back), GetGValue(back), GetBValue(back)));
    }
    // A change shows from the next paint on.
    if (palette != widget->palette())
        widget->setPalette(palette);
    // Like the palette, set just on a change: both setters ask for a repaint, and as this runs
    // during painting, setting them blindly would repaint without end.
    if (widget->autoFillBackground() != fill)
        widget->setAutoFillBackground(fill);
}

bool ControlEventFilter::Mouse(CWnd* wnd, QWidget* widget, QEvent* event) {
    SyncModuleClock();
    if (event->type() == QEvent::Wheel) {
        auto* e = static_cast<QWheelEvent*>(event);
        const QPoint global = e->globalPosition().toPoint();
        const UINT flags = KeyFlags(e->buttons(), e->modifiers());
        // The signed wheel delta fills the high word and the key flags the low one: a notch down,
        // -120, with nothing held gives 0xFF880000. The point stays in screen coordinates, unlike
        // the client point of the button messages.
        return Deliver(wnd, WM_MOUSEWHEEL, MAKELPARAM(flags, (short)e->angleDelta().y()),
                       MAKELPARAM(global.x(), global.y()));
    }
    auto* e = static_cast<QMouseEvent*>(event);
    // Goes by way of the global position because the event may come from the viewport, whose
    // origin can differ from that of the window's widget.
    const QPoint p = widget->mapFromGlobal(e->globalPosition().toPoint());
    const LPARAM point = MAKELPARAM(p.x(), p.y());
    const UINT flags = KeyFlags(e->buttons(), e->modifiers());
    UINT message = WM_MOUSEMOVE;
    const bool right = e->button() == Qt::RightButton;
    const bool middle = e->button() == Qt::MiddleButton;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        message = right ? WM_RBUTTONDOWN : middle ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
        break;
    case QEvent::MouseButtonRelease:
        message = right ? WM_RBUTTONUP : middle ? WM_MBUTTONUP : WM_LBUTTONUP;
        break;
    case QEvent::MouseButtonDblClick:
        message = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
        break;
    default:
        break;
    }
    return Deliver(wnd, message, flags, point);
}

// One key press can give several messages: "a" sends WM_KEYDOWN with 0x41 and then WM_CHAR with
// 0x61. If the key-down is taken, by a PreTranslateMessage or by the window, no characters follow.
bool ControlEventFilter::Key(CWnd* wnd, QEvent* event) {
    auto* e = static_cast<QKeyEvent*>(event);
    const UINT vk = VirtualKey(e->key());
    if (vk) {
        MSG msg{wnd->m_hWnd, WM_KEYDOWN, vk, 1, 0, {0, 0}};
        for (CWnd* w = wnd; w; w = w->GetParent())
            if (w->PreTranslateMessage(&msg))
                return true;
        if (Deliver(wnd, WM_KEYDOWN, vk, 1))
            return true;
    }
    const std::string gbk = Utf8ToGbk(e->text().toStdString());
    bool eaten = false;
    // One message goes out for each GBK byte, so a Chinese character arrives as two. The unsigned
    // type keeps bytes from 0x80 up from turning negative and failing the control-character test
    // below.
    for (unsigned char c : gbk) {
        // Drops control characters other than backspace, return and tab: Escape (0x1B) or Ctrl+C
        // (0x03) gives no WM_CHAR.
        if (c < 0x20 && c != '\b' && c != '\r' && c != '\t')
            continue;
        MSG msg{wnd->m_hWnd, WM_CHAR, c, 1, 0, {0, 0}};
        bool pre = false;
        for (CWnd* w = wnd; w && !pre; w = w->GetParent())
            pre = w->PreTranslateMessage(&msg);
        // The earlier result stands last so that it cannot short-circuit Deliver; otherwise, once
        // a lead byte was taken, its trail byte would not be sent.
        eaten = pre || Deliver(wnd, WM_CHAR, c, 1) || eaten;
    }
    return eaten;
}
