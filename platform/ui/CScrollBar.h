#pragma once
// Scroll bar controls; a move sends WM_HSCROLL or WM_VSCROLL to the parent.
#include "platform/ui/CWnd.h"

class QScrollBar;

class CScrollBar : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    int GetScrollPos() const;
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);
    BOOL SetScrollInfo(const SCROLLINFO* info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const;
    // A new bar's value catches up with its thumb before the bar handles input (see SetScrollPos).
    static void FollowThumbOnInput(QScrollBar* bar);

private:
    QScrollBar* Bar() const;
};
