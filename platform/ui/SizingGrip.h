#pragma once
// The sizing frame of a child window (WS_CHILD | WS_THICKFRAME): a thin edge along its right
// and its bottom side that the user drags to resize the window. The window gets WM_SIZE while
// it changes and WM_EXITSIZEMOVE when the button is released, as at the end of a resize.
#include <QWidget>

class CWnd;

class SizingGrip : public QWidget {
public:
    static constexpr int kThickness = 4;
    // The two edges of the window's frame.
    static void Install(CWnd* wnd);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SizingGrip(CWnd* wnd, Qt::Orientation side);
    void Place();

    CWnd* m_wnd;
    Qt::Orientation m_side;  // Horizontal: the right edge, which changes the width
    QPoint m_pressed;
    QSize m_startSize;
    bool m_dragging = false;
};
