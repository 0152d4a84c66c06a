#pragma once
// The widget of a window that draws itself: dialogs, panels and custom children. It shows
// the window's retained surface and hands close, and size events to the window.
#include <QWidget>

class CWnd;

class WndWidget : public QWidget {
public:
    WndWidget(CWnd* wnd, QWidget* parent);
    void Detach() { m_wnd = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CWnd* m_wnd;
};
