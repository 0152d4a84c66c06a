#pragma once
// The scroll bar of a window itself (WS_HSCROLL, WS_VSCROLL): along the bottom or right edge of
// its client area. Moving it sends WM_HSCROLL or WM_VSCROLL to the window with no control; it
// shows the position the window sets, as the window's own bar does. Left to the default
// handling, the message scrolls the window's children (ScrollChildren).
#include <QScrollBar>

#include "platform/base/Types.h"

class CWnd;
struct SCROLLINFO;

// The identifier a window's own parts (bars, sizing frame) show in the map of the windows: its
// control identifier, else the template it was made from.
unsigned WindowPartId(CWnd* wnd);

class WindowScrollBar : public QScrollBar {
public:
    // The window's bar (SB_HORZ or SB_VERT), made when `create` and there is none yet.
    static WindowScrollBar* Of(CWnd* wnd, int bar, bool create);
    // The room the window's shown bars take at the right and the bottom.
    static QSize Room(const QWidget* window);
    // Shows the range, page and position of the window's scroll information.
    void Show(const SCROLLINFO& info);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowScrollBar(CWnd* wnd, int bar);
    void Place();

    CWnd* m_wnd;
    int m_bar;
};

// Scrolls the window's children with its own bar (SB_HORZ or SB_VERT) as the scroll code asks
// (the line steps by 10 pixels, the page by the client size): the range is the extent of the
// children, the page the client size.
void ScrollChildren(CWnd* wnd, int bar, UINT code, int thumb);
// The window's horizontal bar shown while its client area is narrower than `width`, to reach
// the children beyond its right edge; wider, the children go back and the bar is hidden.
void ShowHorzScrollWhileNarrow(CWnd* wnd, int width);
