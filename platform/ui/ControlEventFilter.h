#pragma once
// Hands the Qt events of a window's widgets to the window as messages: mouse buttons with
// key flags and client points, keys and characters (after PreTranslateMessage up the parent
// chain), the wheel, focus changes and timers. A message that the window handles without
// asking for the default handling does not reach the widget.
#include <QObject>

#include "platform/base/Types.h"

class CWnd;
class QWidget;

class ControlEventFilter : public QObject {
public:
    // The one filter of this module, installed on every widget of a window.
    static ControlEventFilter* Instance();
    static void Install(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Mouse(CWnd* wnd, QWidget* widget, QEvent* event);
    bool Key(CWnd* wnd, QEvent* event);
    bool Paint(CWnd* wnd, QWidget* widget);
    // The colours that the parent's WM_CTLCOLOR handler gives the control.
    void ApplyControlColors(CWnd* wnd, QWidget* widget);
};

// The window and control ID that a widget carries.
CWnd* WindowOfWidget(const QObject* widget);
void SetWindowOfWidget(QObject* widget, CWnd* wnd);
// The window of the control's parent, the one its notifications go to.
CWnd* ParentWindow(QWidget* control);
// Sends WM_COMMAND (id, code) from a control to the window of its parent.
void NotifyParent(QWidget* control, UINT code);
// Sends WM_NOTIFY with the header filled in (source and ID); the parent's result.
LRESULT NotifyParent(QWidget* control, struct NMHDR* header);
// Sends a scroll message (WM_HSCROLL or WM_VSCROLL) from a scroll bar or trackbar.
void ScrollParent(QWidget* control, UINT message, UINT code, int position);
