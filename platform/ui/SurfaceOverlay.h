#pragma once
// Shows what was drawn through a device context onto a control that paints itself: the
// surface lies over the control until the control paints again.
#include <QWidget>

class CWnd;

class SurfaceOverlay : public QWidget {
public:
    SurfaceOverlay(CWnd* wnd, QWidget* control);
    void Detach() { m_wnd = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CWnd* m_wnd;
};
