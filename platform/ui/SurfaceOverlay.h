#pragma once
// Shows what was drawn through a device context onto a control that paints itself: the
// surface lies over the control until the control paints again. A direct overlay is a native
// window that puts the surface's pixels on the screen itself, from shared memory when the
// surface lies there.
#include <QWidget>

class CWnd;

class SurfaceOverlay : public QWidget {
public:
    SurfaceOverlay(CWnd* wnd, QWidget* control, bool direct);
    void Detach() { m_wnd = nullptr; }
    bool Direct() const { return m_direct; }
    QPaintEngine* paintEngine() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CWnd* m_wnd;
    bool m_direct;
};
